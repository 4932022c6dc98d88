#pragma once

#include "mainwin/draw_grid.h"
#include "mainwin/grid_model.h"
#include "mainwin/privilege_slice.h"

#include <string>
#include <vector>

namespace wdx::mainwin {

// Every change of a privilege made in the grid goes through these: they
// change the store's current copy only, under three rules:
// - the connected user's own privileges never change;
// - a procedure changes only in column X, a relation only in S to R; an
//   object of any other kind (a domain, a character set, the database
//   itself) is read-only, since its privileges are none of these six and
//   could not be saved;
// - a slot changes only while nobody or the connected user granted it.
// A slot that the rules refuse stays as it was, without a word. None of them
// paints or signals; the model does, once per command.

// The data column of execute; S to R are the columns before it.
inline constexpr int ExecuteColumn = 6;

// Whether data column 1 to 6 may change on an object of the catalogue entry's kind.
bool kindApplies(const store::CatalogueEntry* entry, int column);

// The granted flag of a cell's slot; false for a cell without a record.
bool cellGranted(const PrivilegeSlice& slice, int column, int row);

// Whether the rules let setCellSlot change the cell's slot.
bool cellEditable(const PrivilegeSlice& slice, int column, int row);

// Changes the slot of one cell where the rules allow it: granted and grant
// option as given, the connected user as its grantor. Returns whether the
// rules allowed it.
bool setCellSlot(const PrivilegeSlice& slice, int column, int row, bool granted, bool grantOption);

// setCellSlot for the cell and, when the grid is by user, for the same
// object of every ticked user in list order (the ticks are ignored by
// object). Returns the store's change count afterwards.
int applyCellEdit(const PrivilegeSlice& slice, const std::vector<std::string>& tickedUsers,
                  int column, int row, bool granted, bool grantOption);

// The cells of a rectangle in the order the edits take them: column by
// column from left to right, and within each column row by row from top to
// bottom.
std::vector<GridCoord> cellsInEditOrder(const GridRect& rect);

// applyCellEdit for each cell of the rectangle in edit order. Returns the
// store's change count afterwards, counted once.
int editCells(const PrivilegeSlice& slice, const std::vector<std::string>& tickedUsers,
              const GridRect& rect, SelectionEdit edit, bool grantOption);

} // namespace wdx::mainwin
