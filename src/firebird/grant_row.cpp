#include "firebird/grant_row.h"

#include "common/ascii_text.h"
#include "db/statement.h"
#include "db/statement_factory.h"

namespace wdx::firebird {

GrantRow grantRowAt(const db::Statement& statement) {
    const std::string_view privilege = statement.fieldAsView(2);
    GrantRow row;
    row.user = common::trimTrailingBlanks(statement.fieldAsView(0));
    row.object = common::trimTrailingBlanks(statement.fieldAsView(1));
    row.letter = privilege.empty() ? NoPrivilegeLetter : privilege.front();
    const auto option = statement.fieldAsInt(3);
    row.grantOption = option == 1 || option == 2 ? static_cast<int>(option) : 0;
    row.grantor = common::trimTrailingBlanks(statement.fieldAsView(4));
    row.userType = static_cast<ObjectType>(statement.fieldAsInt(5));
    row.field = common::trimTrailingBlanks(statement.fieldAsView(6));
    row.objectType = static_cast<ObjectType>(statement.fieldAsInt(7));
    return row;
}

void readGrantRows(db::Connection& connection, db::Transaction& transaction,
                   const std::function<void(const GrantRow&)>& take) {
    const auto statement =
        db::newStatementOn({GrantRowSelect, "from RDB$USER_PRIVILEGES"}, connection, transaction);
    for (statement->execute(); !statement->eof(); statement->next())
        take(grantRowAt(*statement));
}

} // namespace wdx::firebird
