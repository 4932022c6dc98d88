#pragma once

#include "store/object_type.h"

#include <QPixmap>

#include <string_view>

namespace wdx::store {
struct CatalogueEntry;
struct Grantee;
} // namespace wdx::store

namespace wdx::mainwin {

// Which icon of the icon list a name shows, in the grid's name column and in
// the object list.

// A user's icon by its name, compared exactly, case included, in this order:
// "SYSDBA" gives Sysdba; a name ending in "ER" gives ManWithCap; one ending
// in "A" gives Woman; any other name, the empty one too, gives Man.
int userIcon(std::string_view name);
// A grantee's icon by its kind: users as userIcon, PUBLIC everyone, roles,
// procedures, triggers, views, functions and packages their own.
int granteeIcon(const store::Grantee& grantee);
// An object's icon by its type, a view's (a relation the catalogue marks as
// one) its own; NoIcon for types without one and for no entry.
int catalogueObjectIcon(const store::CatalogueEntry* entry);
// An object list entry by its stored type, views told by the flag.
int listEntryIcon(store::ObjectType type, bool view = false);

// The grantee's icon as the user list draws it beside the name, small
// enough for its rows.
inline constexpr int GranteeDecorationSize = 12;
QPixmap granteeDecoration(const store::Grantee& grantee);

} // namespace wdx::mainwin
