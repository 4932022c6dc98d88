#include "store/load/grant_rows.h"

#include "db/statement.h"
#include "db/statement_factory.h"

#include <string>

namespace wdx::store {

std::optional<PrivilegeRow> privilegeRowOf(const GrantRow& row) {
    const auto kind = kindOfLetter(row.letter);
    if (!kind)
        return std::nullopt;
    PrivilegeRow value;
    value.slot.grantee = {std::string(row.user), row.userType};
    value.slot.object = {std::string(row.object), row.objectType};
    value.slot.kind = *kind;
    value.slot.column = std::string(row.field);
    value.grantOption = row.grantOption != 0;
    value.grantor = std::string(row.grantor);
    return value;
}

PrivilegeRows readPrivilegeRows(db::Connection& connection, db::Transaction& transaction) {
    // The columns of GrantRowSelect, the names' padding cut by the server:
    // a row crosses the wire in a few dozen bytes instead of hundreds of
    // blanks. As octets the names need no conversion to the connection's
    // character set, which costs the server a sixth of the time it takes
    // to send a million rows; the catalogue's UNICODE_FSS is UTF-8 already.
    const auto name = [](const char* column) {
        return std::string("cast(trim(trailing from ") + column +
               ") as varchar(93) character set octets)";
    };
    const auto statement = db::newStatementOn(
        {"select " + name("RDB$USER") + "," + name("RDB$RELATION_NAME") +
             ",cast(RDB$PRIVILEGE as char(6) character set octets),RDB$GRANT_OPTION," +
             name("RDB$GRANTOR") + ",RDB$USER_TYPE," + name("RDB$FIELD_NAME") + ",RDB$OBJECT_TYPE",
         "from RDB$USER_PRIVILEGES"},
        connection, transaction);
    PrivilegeRows rows;
    for (statement->execute(); !statement->eof(); statement->next()) {
        if (auto row = privilegeRowOf(grantRowAt(*statement)))
            rows.push_back(std::move(*row));
    }
    return rows;
}

} // namespace wdx::store
