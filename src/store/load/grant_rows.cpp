#include "store/load/grant_rows.h"

#include "db/statement.h"
#include "db/statement_factory.h"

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
    // a row crosses the wire in a few dozen bytes instead of hundreds of blanks.
    const auto statement = db::newStatementOn(
        {"select trim(trailing from RDB$USER),trim(trailing from RDB$RELATION_NAME),"
         "RDB$PRIVILEGE,RDB$GRANT_OPTION,trim(trailing from RDB$GRANTOR),RDB$USER_TYPE,"
         "trim(trailing from RDB$FIELD_NAME),RDB$OBJECT_TYPE",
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
