#pragma once

#include "store/object_type.h"

#include <string_view>

namespace wdx::store {
struct CatalogueEntry;
}

namespace wdx::mainwin {

// Which icon of the icon list a name shows, in the grid's name column and in
// the object list.

// Names are compared exactly, case included, in this order: "SYSDBA" gives
// Sysdba; a name ending in "ER" gives ManWithCap; one ending in "A" gives
// Woman; any other name, the empty one too, gives Man.
int userIcon(std::string_view name);
// An object row by the type that the catalogue holds for its name: relation
// Table, procedure Procedure, any other type or no entry NoIcon.
int catalogueObjectIcon(const store::CatalogueEntry* entry);
// An object list entry by its stored type: relation Table, procedure
// Procedure, the user marker Man, any other type NoIcon.
int listEntryIcon(store::ObjectType type);

} // namespace wdx::mainwin
