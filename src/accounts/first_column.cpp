/*
 * Runs one query from the start of its transaction to the commit and returns its first column as
 * strings.
 */
#include "accounts/first_column.h"

#include "common/ascii_text.h"
#include "db/statement.h"
#include "db/statement_factory.h"
#include "db/transaction.h"

namespace wdx::accounts {

std::vector<std::string> readFirstColumn(db::Connection& connection, db::Transaction& transaction,
                                         std::initializer_list<std::string_view> lines,
                                         Padding padding,
                                         const std::function<void(db::Statement&)>& bind) {
    db::TransactionScope scope(transaction);
    const auto statement = db::newStatementOn(lines, connection, transaction);
    // The parameters are set between the creation of the statement and its execution; an empty
    // function, the default, serves queries without any.
    if (bind)
        bind(*statement);
    std::vector<std::string> values;
    for (statement->execute(); !statement->eof(); statement->next()) {
        const std::string_view value = statement->fieldAsView(0);
        // With Padding::Keep, values that differ only in trailing blanks stay apart; names from
        // padded columns need the trimming.
        values.emplace_back(padding == Padding::Keep ? value : common::trimTrailingBlanks(value));
    }
    statement->close();
    scope.commit();
    return values;
}

} // namespace wdx::accounts
