#pragma once

#include "effective/access_input.h"

namespace wdx::db {
class Connection;
}

namespace wdx::effective {

// Reads the input of the computation from an open connection, in one
// transaction: every row of RDB$USER_PRIVILEGES of a privilege kind (read as
// firebird/grant_row.h reads them); the relations (with their
// columns), procedures, functions, packages, sequences, exceptions and
// roles with their owners; the database's owner. Names lose only the
// padding of their CHAR columns. The server's errors reach the caller.
AccessInput readAccessInput(db::Connection& connection);
// The same without the privilege rows: the objects, their owners, columns
// and bases, and the database's owner.
AccessInput readAccessObjects(db::Connection& connection);

} // namespace wdx::effective
