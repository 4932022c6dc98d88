#pragma once

#include "effective/access_input.h"

#include <string>
#include <vector>

namespace wdx::effective {

// One use that an object's body makes of another object, as the server
// checks it: SELECT, INSERT, UPDATE, DELETE on a relation, EXECUTE on a
// procedure, function or package, USAGE on a sequence or an exception.
struct Use {
    std::string object;
    // Relation for tables and views alike.
    ObjectType type = ObjectType::Relation;
    PrivilegeKind privilege = PrivilegeKind::Select;
    friend bool operator==(const Use&, const Use&) = default;
};

// A view, procedure, function, package or trigger, with what its body uses.
// Its type is the one it has as a grantee (View, Trigger, Procedure,
// Function, Package): the rows granted to it are its own.
struct UsingObject {
    std::string name;
    ObjectType type = ObjectType::Procedure;
    // Views: their owner, whose rights count for what the view reads.
    std::string owner;
    // Triggers: the relation and the statements that fire them.
    std::string relation;
    bool onInsert = false;
    bool onUpdate = false;
    bool onDelete = false;
    std::vector<Use> uses;
};

// Every object of the database that uses others, read from RDB$DEPENDENCIES
// with the kinds of use from the bodies.
struct ObjectUses {
    std::vector<UsingObject> objects;
};

// The word for the type of an object on the way: "view", "procedure",
// "function", "package", "trigger", "table" for a relation.
const char* kindWord(ObjectType type);

} // namespace wdx::effective
