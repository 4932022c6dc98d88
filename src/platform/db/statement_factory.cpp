#include "db/statement_factory.h"

#include "db/statement.h"

namespace wdx::db {

std::unique_ptr<Statement> newStatementOn(std::initializer_list<std::string_view> lines,
                                          Connection& connection, Transaction& transaction) {
    auto statement = std::make_unique<Statement>(connection, transaction);
    for (const std::string_view line : lines)
        statement->addSql(line);
    return statement;
}

} // namespace wdx::db
