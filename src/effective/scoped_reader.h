#pragma once

#include "effective/access_input.h"
#include "effective/object_uses.h"
#include "firebird/login.h"

namespace wdx::db {
class Connection;
}

namespace wdx::effective {

using firebird::Login;

// What reach and needs are computed from: the rows and the objects, and
// what the objects use.
struct ReachInput {
    AccessInput access;
    ObjectUses uses;
};

// Readers that take from RDB$USER_PRIVILEGES only the rows one question is
// answered from, so that a big database is not read whole for one user.
// Each reads in one transaction, with every object (readAccessObjects), and
// gives the same answer as the input of every row (readAccessInput,
// readObjectUses). The server's errors reach the caller.

// One login's effective privileges: her rows and PUBLIC's (every
// membership that lets her name a role among them), and those of the roles
// that count for the login: each role she may name, or the one named if
// she may name it.
AccessInput readLoginInput(db::Connection& connection, const Login& login);

// Her reach and the needs that fail her statements: the same rows, what the
// objects use, and the rows granted to each view, routine and trigger on
// the ways her privileges open and to the owners of those views.
ReachInput readReachInput(db::Connection& connection, const Login& login);

// The needs of every object: what the objects use, the rows granted to each
// of them, to the owners of the views and to PUBLIC.
ReachInput readNeedsInput(db::Connection& connection);

} // namespace wdx::effective
