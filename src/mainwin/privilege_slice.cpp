/*
 * Leads from a grid row to a name, then to a user and object, then to the store's record, each
 * step calling the one before and an empty name ending in no record.
 */
#include "mainwin/privilege_slice.h"

namespace wdx::mainwin {

std::string rowNameOf(const PrivilegeSlice& slice, int row) {
    // With 3 names, row 3 reads entry 2 and row 4 gives an empty name.
    if (row < 1 || row > slice.rowNameCount())
        return {};
    return slice.rowName(row - 1);
}

CellNames cellNames(const PrivilegeSlice& slice, int row) {
    std::string name = rowNameOf(slice, row);
    if (slice.byObject())
        return {std::move(name), slice.currentObject()};
    return {slice.currentUser(), std::move(name)};
}

store::Privilege* findCellPrivilege(const PrivilegeSlice& slice, int column, int row) {
    if (column < 1 || row < 1)
        return nullptr;
    const CellNames names = cellNames(slice, row);
    if (names.user.empty() || names.object.empty())
        return nullptr;
    return slice.privList().findPrivilege(names.user, names.object);
}

} // namespace wdx::mainwin
