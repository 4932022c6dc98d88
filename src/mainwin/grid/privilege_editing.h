#pragma once

#include "mainwin/grid/grid_coord.h"
#include "mainwin/grid/grid_model.h"
#include "mainwin/grid/privilege_slice.h"

#include <string>
#include <vector>

namespace wdx::mainwin {

// Every change of a privilege made in the grid goes through these: they
// change the store's current copy only, under the store's edit rules (the
// connected user's own privileges never change; a kind changes only on the
// objects it applies to and for the grantees it can be granted to; a slot
// granted by another user changes only for an administrator). A slot the
// rules refuse stays as it was. None of them paints or signals; the model
// does, once per command.

// Why the rules refuse an edit of the cell's own slot; None when it may
// change, KindDoesNotApply for a cell that stands for nothing.
store::EditRefusal cellRefusal(const PrivilegeSlice& slice, int column, int row);
bool cellEditable(const PrivilegeSlice& slice, int column, int row);
// The granted flag of a cell's slot; false for a cell that stands for nothing.
bool cellGranted(const PrivilegeSlice& slice, int column, int row);

// What the writes of one command did: the slots the rules let it write and
// those whose granted flag or grant option changed, those the rules
// refused, and the first refusal in words; apart, the first cell of a
// rectangle whose kind does not apply.
struct EditTally {
    int allowed = 0;
    int changed = 0;
    int refused = 0;
    std::string firstRefusal;
    std::string firstNotApplying;
};

// Changes the slot of one cell where the rules allow it: granted and grant
// option as given, the connected user as its grantor, on the whole object.
// Returns whether the rules allowed it.
bool setCellSlot(const PrivilegeSlice& slice, int column, int row, bool granted, bool grantOption);

// Grants the grantee the kind on the whole object, without grant option,
// where the rules allow it, as a cell's edit does; a grantee the store does
// not list yet (a trigger that holds nothing) is listed first. Returns the
// store's change count afterwards; the tally, if given, says what it did.
int grantSlot(const PrivilegeSlice& slice, const store::Grantee& grantee,
              const store::ObjectRef& object, store::PrivilegeKind kind,
              EditTally* tally = nullptr);

// setCellSlot for the cell and, when the grid is by user, for the same
// object of every ticked grantee in list order (the ticks are ignored by
// object). Returns the store's change count afterwards; the tally, if
// given, counts every refusal.
int applyCellEdit(const PrivilegeSlice& slice, const std::vector<store::Grantee>& tickedUsers,
                  int column, int row, bool granted, bool grantOption, EditTally* tally = nullptr);

// The slot of the cell and, by user, of every ticked grantee asked on the
// columns (each with its option; none: revoked), where the rules allow it
// and its kind is granted on columns. Returns the change count afterwards.
int applyColumnsEdit(const PrivilegeSlice& slice, const std::vector<store::Grantee>& tickedUsers,
                     int column, int row, const store::ColumnGrants& columns);

// The columns a cell's slot holds or is asked on; empty for the whole object
// and for nothing.
store::ColumnGrants cellColumns(const PrivilegeSlice& slice, int column, int row);

// The cells of a rectangle in the order the edits take them: column by
// column from left to right, and within each column row by row from top to
// bottom.
std::vector<GridCoord> cellsInEditOrder(const GridRect& rect);

// applyCellEdit for each cell of the rectangle in edit order. Returns the
// store's change count afterwards, counted once. The tally, if given,
// leaves out the cells whose kind does not apply to the row, which a
// rectangle takes in as a matter of course.
int editCells(const PrivilegeSlice& slice, const std::vector<store::Grantee>& tickedUsers,
              const GridRect& rect, SelectionEdit edit, bool grantOption,
              EditTally* tally = nullptr);

} // namespace wdx::mainwin
