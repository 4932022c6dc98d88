/*
 * Chooses an icon index from a user's name or from a stored object type, and keeps small pixmaps
 * of the grantees' icons. Grantees that are neither PUBLIC nor users share objectIcon with the
 * catalogue's objects and the list entries, so a new type needs its case only there.
 */
#include "mainwin/grid/row_icons.h"

#include "firebird/identities.h"
#include "mainwin/grid/icon_list.h"
#include "store/catalogue.h"

#include <array>

namespace wdx::mainwin {

namespace {

// The size is compared first: for a text shorter than the end the subtraction would wrap around
// and substr would throw.
bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

int objectIcon(store::ObjectType type, bool view) {
    using store::ObjectType;
    if (store::isDdlClass(type))
        return iconIndex(Icon::Database);
    switch (type) {
    case ObjectType::Relation:
        // A view can also arrive stored as a relation, and then only the flag tells it from a
        // table.
        return iconIndex(view ? Icon::View : Icon::Table);
    case ObjectType::View:
        return iconIndex(Icon::View);
    case ObjectType::Procedure:
        return iconIndex(Icon::Procedure);
    case ObjectType::Trigger:
        return iconIndex(Icon::Trigger);
    case ObjectType::Role:
        return iconIndex(Icon::Role);
    case ObjectType::Generator:
        return iconIndex(Icon::Sequence);
    case ObjectType::Exception:
        return iconIndex(Icon::Exception);
    case ObjectType::Function:
        return iconIndex(Icon::Function);
    case ObjectType::Package:
        return iconIndex(Icon::Package);
    default:
        return NoIcon;
    }
}

} // namespace

int userIcon(std::string_view name) {
    // This must come before the endings: "SYSDBA" itself ends in "A" and would otherwise get
    // Woman.
    if (name == firebird::SysdbaName)
        return iconIndex(Icon::Sysdba);
    if (endsWith(name, "ER"))
        return iconIndex(Icon::ManWithCap);
    if (endsWith(name, "A"))
        return iconIndex(Icon::Woman);
    return iconIndex(Icon::Man);
}

int granteeIcon(const store::Grantee& grantee) {
    if (grantee.isPublic())
        return iconIndex(Icon::Public);
    if (grantee.type == store::ObjectType::User)
        return userIcon(grantee.name);
    return objectIcon(grantee.type, false);
}

int catalogueObjectIcon(const store::CatalogueEntry* entry) {
    return entry ? objectIcon(entry->type, entry->view) : NoIcon;
}

QPixmap granteeDecoration(const store::Grantee& grantee) {
    static const IconList icons;
    // The pixmaps are made on first use and shared by all later calls; as QPixmaps they belong to
    // the GUI thread.
    static std::array<QPixmap, IconList::Count> small;
    const int index = granteeIcon(grantee);
    // Keeps an index outside the icon list from reaching the array; such a grantee gets a null
    // pixmap.
    if (index < 0 || index >= IconList::Count)
        return {};
    QPixmap& pixmap = small[static_cast<std::size_t>(index)];
    // A null pixmap marks an icon not yet scaled.
    if (pixmap.isNull())
        pixmap = QPixmap::fromImage(
            icons.image(index).scaled(GranteeDecorationSize, GranteeDecorationSize,
                                      Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return pixmap;
}

int listEntryIcon(store::ObjectType type, bool view) {
    // The user marker is no case of objectIcon's switch, so it is told apart here.
    return type == store::ObjectType::UserMarker ? iconIndex(Icon::Man) : objectIcon(type, view);
}

} // namespace wdx::mainwin
