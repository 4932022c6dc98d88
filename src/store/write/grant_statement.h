#pragma once

#include "store/slot_key.h"

#include <string>

namespace wdx::store {

class SqlNames;

// One GRANT or REVOKE of one slot, as the writer plans it: the text it
// runs is made from this, and the model of the privilege rows follows it.
struct GrantStatement {
    enum class Action {
        Grant,        // GRANT ... [WITH GRANT OPTION | WITH ADMIN OPTION]
        Revoke,       // REVOKE ...
        RevokeOption, // REVOKE GRANT OPTION FOR / ADMIN OPTION FOR ...
    };

    Action action = Action::Grant;
    bool withOption = false;
    // Its column is the one column it is about; empty for the whole object.
    SlotKey slot;
    // The grantor in whose name it runs (GRANTED BY); empty for the
    // connected user, in whose name it runs by default.
    std::string grantedBy;
};

// The statement's text in the form of its kind, its names written as the
// names writer writes them (SlotRefusal when one cannot be written in the
// database's dialect, or the kind has no statement for that object or
// grantee).
std::string statementText(const GrantStatement& statement, const SqlNames& names);
// The same appended to text; on a refusal text may hold part of it.
void appendStatementText(std::string& text, const GrantStatement& statement, const SqlNames& names);

// Refuses (SlotRefusal) a slot whose kind is not held on its object.
void requireKindApplies(const SlotKey& slot);

// The privilege as a statement names it: "SELECT", "CREATE TABLE",
// "ALTER DATABASE"; for a membership the role's name, written as given.
std::string privilegeWords(PrivilegeKind kind, const ObjectRef& object);

} // namespace wdx::store
