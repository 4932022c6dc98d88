#pragma once

#include "store/privilege_list.h"

#include <optional>
#include <string_view>

#include "db/forward.h"

namespace wdx::store {

// The columns the store reads from RDB$USER_PRIVILEGES, in this order; a
// statement that reads rows starts with this line.
inline constexpr std::string_view GrantRowSelect =
    "select RDB$USER,RDB$RELATION_NAME,RDB$PRIVILEGE,RDB$GRANT_OPTION,RDB$GRANTOR,"
    "RDB$USER_TYPE,RDB$FIELD_NAME,RDB$OBJECT_TYPE";

// The row a statement that selects those columns is on: names lose only the
// padding of their CHAR columns; an empty grantor is a row that names none.
// The views last until the statement moves on.
GrantRow grantRowAt(const db::Statement& statement);

// The same row as an owning value; none for a letter of no privilege kind.
std::optional<PrivilegeRow> privilegeRowOf(const GrantRow& row);

// Every row of RDB$USER_PRIVILEGES of a privilege kind, as the database
// holds it, in the given transaction, which the caller starts and ends.
PrivilegeRows readPrivilegeRows(db::Connection& connection, db::Transaction& transaction);

} // namespace wdx::store
