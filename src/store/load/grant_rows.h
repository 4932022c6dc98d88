#pragma once

#include "store/privilege_list.h"

#include <optional>
#include <string_view>

#include "db/forward.h"

namespace wdx::store {

// The rows are read as firebird/grant_row.h reads them.
using firebird::grantRowAt;
using firebird::GrantRowSelect;
using firebird::readGrantRows;

// The same row as an owning value; none for a letter of no privilege kind.
std::optional<PrivilegeRow> privilegeRowOf(const GrantRow& row);

// Every row of RDB$USER_PRIVILEGES of a privilege kind, as the database
// holds it, in the given transaction, which the caller starts and ends.
PrivilegeRows readPrivilegeRows(db::Connection& connection, db::Transaction& transaction);

} // namespace wdx::store
