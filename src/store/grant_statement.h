#pragma once

#include "store/object_type.h"

#include <string>
#include <vector>

namespace wdx::store {

class SqlNames;

// One GRANT or REVOKE of one privilege on one object to one grantee, as
// the writer plans it: the text it runs is made from this, and the model
// of the privilege rows follows it.
struct GrantStatement {
    enum class Action {
        Grant,             // GRANT ... [WITH GRANT OPTION]
        Revoke,            // REVOKE ...
        RevokeGrantOption, // REVOKE GRANT OPTION FOR ...
    };

    Action action = Action::Grant;
    bool withGrantOption = false;
    int slot = 0;
    std::string objectName;
    ObjectType objectType = ObjectType::Relation;
    std::string grantee;
    ObjectType granteeType = ObjectType::User;
    // The one column it is about; empty for the whole object.
    std::string column;
    // The grantor in whose name it runs (GRANTED BY); empty for the
    // connected user, in whose name it runs by default.
    std::string grantedBy;
};

// The statement's text, its names written as the names writer writes them
// (SlotRefusal when one cannot be written in the database's dialect).
std::string statementText(const GrantStatement& statement, const SqlNames& names);

// The privilege's keyword: SELECT, INSERT, UPDATE, DELETE, REFERENCES, EXECUTE.
const char* privilegeWord(int slot);

} // namespace wdx::store
