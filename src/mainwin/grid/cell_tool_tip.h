#pragma once

#include "mainwin/grid/privilege_slice.h"
#include "store/privilege.h"
#include "store/privilege_list.h"

#include <QString>

#include <string>
#include <vector>

namespace wdx::mainwin {

// The privilege a data column stands for, as SQL names it ("SELECT",
// "USAGE", "CREATE" ...; "membership" for M); empty for any other column.
QString privilegeName(int column);

// A kind of privilege on an object in words: "SELECT on T_ORDERS",
// "membership of role R1", "CREATE TABLE", "ALTER DATABASE".
QString privilegeOnObject(store::PrivilegeKind kind, const store::ObjectRef& object);

// What one slot holds, a fact a line: granted or not, by whom, the grant
// (or, for a membership, admin) option, the columns it is held on (when
// held on some columns only), and whether it differs from the saved copy.
QString slotDescription(const store::PrivSlot& current, const store::PrivSlot& saved,
                        const std::vector<std::string>& columns,
                        store::PrivilegeKind kind = store::PrivilegeKind::Select);

// One grantor's grant of a slot: "granted by ALICE, with grant option",
// "granted by BOB on the column NOTE only".
QString grantorLine(const store::GrantorGrant& grant, store::PrivilegeKind kind);

// The tooltip of a grid cell: the privilege, the object and the grantee,
// then the slot's description, or for a slot that several grantors granted
// each one's grant (after the pending edit, if any); for a kind that does
// not apply, why. Empty for fixed cells and cells that stand for nothing.
QString privilegeCellToolTip(const PrivilegeSlice& slice, int column, int row);

} // namespace wdx::mainwin
