#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wdx {

// Object type codes of RDB$OBJECT_TYPE, and the program's own user marker.
enum TObjectType : int {
    ot_Relation = 0,
    ot_Procedure = 5,
    ot_UserMarker = 255,
};
// RDB$USER_TYPE of a user grantee.
inline constexpr int UserTypeUser = 8;

struct TCatalogueEntry {
    std::string Name;
    int Type = ot_Relation;
};

// The objects of RDB$USER_PRIVILEGES with their type codes, in the order of
// the catalogue query. The same name may occur once per type code.
class TObjectCatalogue {
public:
    const std::vector<TCatalogueEntry>& Entries() const { return entries_; }
    int Count() const { return static_cast<int>(entries_.size()); }
    void Clear() { entries_.clear(); }
    void Append(std::string name, int type) { entries_.push_back({std::move(name), type}); }

    // The first entry whose name equals the given one without regard to case; null if none.
    const TCatalogueEntry* Find(std::string_view name) const;

private:
    std::vector<TCatalogueEntry> entries_;
};

// A text with an integer, as the window's lists hold their items.
struct TListItem {
    std::string Text;
    int Value = 0;
};
using TItemList = std::vector<TListItem>;

} // namespace wdx
