#pragma once

#include "mainwin/privilege_slice.h"
#include "store/privilege.h"

#include <QString>

#include <string>
#include <vector>

namespace wdx::mainwin {

// The privilege a data column 1 to 6 stands for, as SQL names it
// ("SELECT" ... "EXECUTE"); empty for any other column.
QString privilegeName(int column);

// What one slot holds, a fact a line: granted or not, by whom, the grant
// option, the columns it is held on (when held on some columns only), and
// whether it differs from the saved copy.
QString slotDescription(const store::PrivSlot& current, const store::PrivSlot& saved,
                        const std::vector<std::string>& columns);

// The tooltip of a grid cell: the privilege, the object and the user, then
// the slot's description. Empty for fixed cells and cells without a record.
QString privilegeCellToolTip(const PrivilegeSlice& slice, int column, int row);

} // namespace wdx::mainwin
