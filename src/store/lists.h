#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <memory>
#include <vector>

namespace wdx {

// An ordered list of object references, kept sorted by the comparison that
// a descendant supplies. An owning list frees its items when it is cleared
// or destroyed.
template <class T> class TSortList {
public:
    explicit TSortList(bool ownsObjects)
        : ownsObjects_(ownsObjects) {}
    virtual ~TSortList() { FreeItems(); }
    TSortList(const TSortList&) = delete;
    TSortList& operator=(const TSortList&) = delete;

    bool OwnsObjects() const { return ownsObjects_; }
    int Count() const { return static_cast<int>(items_.size()); }
    T* Item(int index) const { return items_[static_cast<std::size_t>(index)]; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    virtual void Clear() {
        FreeItems();
        items_.clear();
    }

    // Binary search for the lower bound of key: returns whether an equal item
    // exists; index is the first position whose item is not below the key.
    bool Find(const T& key, int& index) const {
        int low = 0;
        int high = Count() - 1;
        bool found = false;
        while (low <= high) {
            const int middle = (low + high) / 2;
            const int r = Compare(*items_[static_cast<std::size_t>(middle)], key);
            if (r < 0) {
                low = middle + 1;
            } else {
                high = middle - 1;
                if (r == 0)
                    found = true;
            }
        }
        index = low;
        return found;
    }

    // Inserts the item where Find puts it; an equal item is not checked for.
    // The list takes the item over.
    int AddSorted(std::unique_ptr<T> item) {
        assert(ownsObjects_);
        const int index = insertSorted(item.get());
        item.release();
        return index;
    }
    // For a list that does not own its items.
    int AddSorted(T& item) {
        assert(!ownsObjects_);
        return insertSorted(&item);
    }

    // Inserts many items at once, each where AddSorted would put it, in one
    // merge instead of one shift of the list per item. The items come sorted
    // and equal neither each other nor any item of the list.
    void AddSortedMany(std::vector<std::unique_ptr<T>> sortedItems) {
        assert(ownsObjects_);
        const auto less = [this](const T* a, const T* b) { return Compare(*a, *b) < 0; };
        const auto middle = static_cast<std::ptrdiff_t>(items_.size());
        items_.reserve(items_.size() + sortedItems.size());
        for (auto& item : sortedItems)
            items_.push_back(item.release());
        std::inplace_merge(items_.begin(), items_.begin() + middle, items_.end(), less);
    }

protected:
    virtual int Compare(const T& item, const T& key) const = 0;

    // Frees every item of an owning list; the entries stay until Clear empties the list.
    void FreeItems() {
        if (!ownsObjects_)
            return;
        for (T*& item : items_) {
            delete item;
            item = nullptr;
        }
    }

private:
    int insertSorted(T* item) {
        int index = 0;
        Find(*item, index);
        items_.insert(items_.begin() + index, item);
        return index;
    }

    std::vector<T*> items_;
    bool ownsObjects_;
};

} // namespace wdx
