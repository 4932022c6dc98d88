#include "store/load/grant_rows.h"

#include "common/ascii_text.h"
#include "db/statement.h"
#include "store/statement_factory.h"

namespace wdx::store {

GrantRow grantRowAt(const db::Statement& statement) {
    const std::string_view privilege = statement.fieldAsView(2);
    GrantRow row;
    row.user = common::trimTrailingBlanks(statement.fieldAsView(0));
    row.object = common::trimTrailingBlanks(statement.fieldAsView(1));
    row.letter = privilege.empty() ? NoPrivilegeLetter : privilege.front();
    // 1 the grant option, 2 a membership's admin option; anything else none.
    const auto option = statement.fieldAsInt(3);
    row.grantOption = option == 1 || option == 2 ? static_cast<int>(option) : 0;
    row.grantor = common::trimTrailingBlanks(statement.fieldAsView(4));
    row.userType = static_cast<ObjectType>(statement.fieldAsInt(5));
    row.field = common::trimTrailingBlanks(statement.fieldAsView(6));
    row.objectType = static_cast<ObjectType>(statement.fieldAsInt(7));
    return row;
}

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
    const auto statement =
        newStatementOn({GrantRowSelect, "from RDB$USER_PRIVILEGES"}, connection, transaction);
    PrivilegeRows rows;
    for (statement->execute(); !statement->eof(); statement->next()) {
        if (auto row = privilegeRowOf(grantRowAt(*statement)))
            rows.push_back(std::move(*row));
    }
    return rows;
}

} // namespace wdx::store
