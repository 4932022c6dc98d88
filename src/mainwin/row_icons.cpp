#include "mainwin/row_icons.h"

#include "mainwin/icon_list.h"
#include "store/catalogue.h"

namespace wdx::mainwin {

namespace {

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

} // namespace

int userIcon(std::string_view name) {
    if (name == "SYSDBA")
        return iconIndex(Icon::Sysdba);
    if (endsWith(name, "ER"))
        return iconIndex(Icon::ManWithCap);
    if (endsWith(name, "A"))
        return iconIndex(Icon::Woman);
    return iconIndex(Icon::Man);
}

int catalogueObjectIcon(const store::CatalogueEntry* entry) {
    if (!entry)
        return NoIcon;
    switch (entry->type) {
    case store::ObjectType::Relation:
        return iconIndex(Icon::Table);
    case store::ObjectType::Procedure:
        return iconIndex(Icon::Procedure);
    default:
        return NoIcon;
    }
}

int listEntryIcon(store::ObjectType type) {
    switch (type) {
    case store::ObjectType::Relation:
        return iconIndex(Icon::Table);
    case store::ObjectType::Procedure:
        return iconIndex(Icon::Procedure);
    case store::ObjectType::UserMarker:
        return iconIndex(Icon::Man);
    default:
        return NoIcon;
    }
}

} // namespace wdx::mainwin
