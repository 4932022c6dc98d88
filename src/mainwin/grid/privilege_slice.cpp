/*
 * Turns the grid's row and column numbers, which count from 1 after the fixed ones, into the
 * grantee, object and kind they stand for; numbers out of range give an empty target or no kind.
 */
#include "mainwin/grid/privilege_slice.h"

namespace wdx::mainwin {

CellTarget cellTarget(const PrivilegeSlice& slice, int row) {
    if (row < 1 || row > slice.rowCount())
        return {};
    if (slice.byObject())
        return {slice.rowGrantee(row - 1), slice.currentObject()};
    return {slice.currentUser(), slice.rowObject(row - 1)};
}

std::optional<store::PrivilegeKind> columnKind(int column) {
    if (column < 1 || column > store::KindCount)
        return std::nullopt;
    return store::kindAt(column - 1);
}

} // namespace wdx::mainwin
