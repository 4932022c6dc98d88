/*
 * Picks icon indexes from a user's name or a stored type; the two object functions share
 * objectIcon and add only their own special case, a null entry or the user marker.
 */
#include "mainwin/row_icons.h"

#include "mainwin/icon_list.h"
#include "store/catalogue.h"

namespace wdx::mainwin {

namespace {

bool endsWith(std::string_view text, std::string_view end) {
    // The size test comes first: for a shorter text the subtraction would wrap around and substr
    // would throw.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

int objectIcon(store::ObjectType type) {
    switch (type) {
    case store::ObjectType::Relation:
        return iconIndex(Icon::Table);
    case store::ObjectType::Procedure:
        return iconIndex(Icon::Procedure);
    default:
        return NoIcon;
    }
}

} // namespace

int userIcon(std::string_view name) {
    // Must precede the ending tests, as "SYSDBA" also ends in "A".
    if (name == "SYSDBA")
        return iconIndex(Icon::Sysdba);
    if (endsWith(name, "ER"))
        return iconIndex(Icon::ManWithCap);
    if (endsWith(name, "A"))
        return iconIndex(Icon::Woman);
    return iconIndex(Icon::Man);
}

int catalogueObjectIcon(const store::CatalogueEntry* entry) {
    return entry ? objectIcon(entry->type) : NoIcon;
}

int listEntryIcon(store::ObjectType type) {
    return type == store::ObjectType::UserMarker ? iconIndex(Icon::Man) : objectIcon(type);
}

} // namespace wdx::mainwin
