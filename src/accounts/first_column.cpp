#include "accounts/first_column.h"

#include "db/statement.h"
#include "db/transaction.h"
#include "store/statement_factory.h"

namespace wdx::accounts {

std::vector<std::string> readFirstColumn(db::Connection& connection, db::Transaction& transaction,
                                         std::initializer_list<std::string_view> lines,
                                         Padding padding,
                                         const std::function<void(db::Statement&)>& bind) {
    db::TransactionScope scope(transaction);
    const auto statement = store::newStatementOn(lines, connection, transaction);
    if (bind)
        bind(*statement);
    std::vector<std::string> values;
    for (statement->execute(); !statement->eof(); statement->next()) {
        const std::string_view value = statement->fieldAsView(0);
        values.push_back(padding == Padding::Keep ? std::string(value)
                                                  : withoutTrailingBlanks(value));
    }
    statement->close();
    scope.commit();
    return values;
}

std::string withoutTrailingBlanks(std::string_view text) {
    const std::size_t end = text.find_last_not_of(' ');
    return std::string(end == std::string_view::npos ? std::string_view()
                                                     : text.substr(0, end + 1));
}

} // namespace wdx::accounts
