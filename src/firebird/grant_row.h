#pragma once

#include "db/forward.h"
#include "firebird/object_type.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wdx::firebird {

// A letter that selects no kind: what an empty RDB$PRIVILEGE reads as.
inline constexpr char NoPrivilegeLetter = ' ';

// One row of RDB$USER_PRIVILEGES as read: names without the padding of
// their CHAR columns; an empty grantor is a row that names none. The views
// last until the statement moves on.
struct GrantRow {
    std::string_view user;
    ObjectType userType = ObjectType::User;
    std::string_view object;
    ObjectType objectType = ObjectType::Relation;
    char letter = NoPrivilegeLetter;
    // RDB$GRANT_OPTION: 1 the grant option, 2 the admin option of a
    // membership; any other value reads as 0, none.
    int grantOption = 0;
    std::string_view grantor;
    // Empty for a grant on the whole object.
    std::string_view field;
};

// The columns read from RDB$USER_PRIVILEGES, in this order; a statement
// that reads rows starts with this line.
inline constexpr std::string_view GrantRowSelect =
    "select RDB$USER,RDB$RELATION_NAME,RDB$PRIVILEGE,RDB$GRANT_OPTION,RDB$GRANTOR,"
    "RDB$USER_TYPE,RDB$FIELD_NAME,RDB$OBJECT_TYPE";

// The row a statement that selects those columns is on.
GrantRow grantRowAt(const db::Statement& statement);

// Every row of RDB$USER_PRIVILEGES, in one pass, in the given transaction
// (which the caller starts and ends), each handed to take as it is read.
// The server's errors reach the caller.
void readGrantRows(db::Connection& connection, db::Transaction& transaction,
                   const std::function<void(const GrantRow&)>& take);

// A grantee as RDB$USER_PRIVILEGES names it: RDB$USER and RDB$USER_TYPE.
struct GranteeKey {
    std::string name;
    ObjectType type = ObjectType::User;
    friend bool operator==(const GranteeKey&, const GranteeKey&) = default;
};

// The rows a read takes: those granted to each listed grantee. An empty
// filter takes none.
struct GrantRowFilter {
    std::vector<GranteeKey> grantees;
};

// The rows the filter takes, each once, as readGrantRows reads them, looked
// up by the server's index on RDB$USER (a pass over every row would cost
// what reading them all costs). Names are bound as parameters.
void readGrantRows(db::Connection& connection, db::Transaction& transaction,
                   const GrantRowFilter& filter, const std::function<void(const GrantRow&)>& take);

} // namespace wdx::firebird
