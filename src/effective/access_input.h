#pragma once

#include "firebird/identities.h"
#include "firebird/object_type.h"
#include "firebird/privilege_kind.h"

#include <string>
#include <string_view>
#include <vector>

namespace wdx::effective {

// The computation speaks Firebird's vocabulary (src/firebird).
using firebird::AdminRoleName;
using firebird::DdlClass;
using firebird::ddlClasses;
using firebird::ddlClassOf;
using firebird::isDdlClass;
using firebird::kindAppliesTo;
using firebird::kindIndex;
using firebird::kindInfo;
using firebird::kindsOn;
using firebird::ObjectType;
using firebird::PrivilegeKind;
using firebird::PublicName;
using firebird::sqlWords;
using firebird::SysdbaName;
using firebird::typeCode;

// What the computation of effective privileges starts from, as plain owning
// values: the rows of RDB$USER_PRIVILEGES of a privilege kind, the objects
// with their owners, and who owns the database. The store can fill it with
// its pending edits applied as well as the loader can from the database.
//
// A row as the computation keeps it: an owning copy of a firebird::GrantRow,
// its letter made a kind.
struct GrantRow {
    std::string grantee;
    ObjectType granteeType = ObjectType::User;
    std::string object;
    ObjectType objectType = ObjectType::Relation;
    PrivilegeKind kind = PrivilegeKind::Select;
    // 0 none, 1 grant option, 2 admin option (membership).
    int grantOption = 0;
    // Empty when the row names none (the engine's own rows).
    std::string grantor;
    // Empty: the whole object.
    std::string field;
};

// Where a view's column comes from: a column of a table or view it selects
// from. Computed columns have none.
struct BaseColumn {
    std::string column;
    std::string relation;
    std::string field;
};

struct DbObject {
    std::string name;
    ObjectType type = ObjectType::Relation;
    std::string owner;
    bool system = false;
    bool view = false;
    // A relation's columns in their order.
    std::vector<std::string> columns;
    // A view's: to grant a privilege on it one needs the grant option on
    // the base column of each view column concerned, down to the tables.
    std::vector<BaseColumn> bases;
};

struct AccessInput {
    std::vector<GrantRow> grants;
    // Relations, procedures, functions, packages, sequences, exceptions and
    // roles; the metadata classes need not be listed.
    std::vector<DbObject> objects;
    // The user who created the database: he may do everything in it.
    std::string databaseOwner;
};

} // namespace wdx::effective
