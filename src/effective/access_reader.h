#pragma once

#include "effective/access_input.h"
#include "firebird/grant_row.h"

namespace wdx::db {
class Connection;
class Transaction;
} // namespace wdx::db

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

// The same two parts, in a transaction the caller starts and ends: the
// objects and the database's owner; the rows of a privilege kind that the
// filter takes, added to the input's.
void readAccessObjects(db::Connection& connection, db::Transaction& transaction,
                       AccessInput& input);
void readGrants(db::Connection& connection, db::Transaction& transaction,
                const firebird::GrantRowFilter& filter, AccessInput& input);

} // namespace wdx::effective
