#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <memory>
#include <vector>

namespace wdx::store {

// An ordered list of object references, kept sorted by the comparison that
// a descendant supplies. An owning list frees its items when it is cleared
// or destroyed.
template <class T> class SortList {
public:
    explicit SortList(bool ownsObjects)
        : m_ownsObjects(ownsObjects) {}
    virtual ~SortList() { freeItems(); }
    SortList(const SortList&) = delete;
    SortList& operator=(const SortList&) = delete;

    bool ownsObjects() const { return m_ownsObjects; }
    int count() const { return static_cast<int>(m_items.size()); }
    T* item(int index) const { return m_items[static_cast<std::size_t>(index)]; }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    virtual void clear() {
        freeItems();
        m_items.clear();
    }

    // Binary search for the lower bound of key: returns whether an equal item
    // exists; index is the first position whose item is not below the key.
    bool find(const T& key, int& index) const {
        int low = 0;
        int high = count() - 1;
        bool found = false;
        while (low <= high) {
            const int middle = (low + high) / 2;
            const int r = compare(*m_items[static_cast<std::size_t>(middle)], key);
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

    // The item equal to the key, or null.
    T* itemEqualTo(const T& key) const {
        int index = 0;
        return find(key, index) ? item(index) : nullptr;
    }

    // Inserts the item where find puts it; an equal item is not checked for.
    // The list takes the item over.
    int addSorted(std::unique_ptr<T> item) {
        assert(m_ownsObjects);
        const int index = insertSorted(item.get());
        item.release();
        return index;
    }
    // For a list that does not own its items.
    int addSorted(T& item) {
        assert(!m_ownsObjects);
        return insertSorted(&item);
    }

    // Inserts many items at once, each where addSorted would put it, in one
    // merge instead of one shift of the list per item. The items come sorted
    // and equal neither each other nor any item of the list.
    void addSortedMany(std::vector<std::unique_ptr<T>> sortedItems) {
        assert(m_ownsObjects);
        const auto less = [this](const T* a, const T* b) { return compare(*a, *b) < 0; };
        const auto middle = static_cast<std::ptrdiff_t>(m_items.size());
        m_items.reserve(m_items.size() + sortedItems.size());
        for (auto& item : sortedItems)
            m_items.push_back(item.release());
        std::inplace_merge(m_items.begin(), m_items.begin() + middle, m_items.end(), less);
    }

protected:
    virtual int compare(const T& item, const T& key) const = 0;

    // Frees every item of an owning list; the entries stay until clear empties the list.
    void freeItems() {
        if (!m_ownsObjects)
            return;
        for (T*& item : m_items) {
            delete item;
            item = nullptr;
        }
    }

private:
    int insertSorted(T* item) {
        int index = 0;
        find(*item, index);
        m_items.insert(m_items.begin() + index, item);
        return index;
    }

    std::vector<T*> m_items;
    bool m_ownsObjects;
};

} // namespace wdx::store
