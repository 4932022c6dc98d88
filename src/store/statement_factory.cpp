#include "store/statement_factory.h"

#include "db/statement.h"
#include "store/store_module.h"

namespace wdx::store {

std::unique_ptr<db::Statement> newStatement(std::initializer_list<std::string_view> lines) {
    const StoreModule& store = storeModule();
    return newStatementOn(lines, store.database(), store.transaction());
}

std::unique_ptr<db::Statement> newStatementOn(std::initializer_list<std::string_view> lines,
                                              db::Connection& connection,
                                              db::Transaction& transaction) {
    auto statement = std::make_unique<db::Statement>(connection, transaction);
    for (std::string_view line : lines)
        statement->addSql(line);
    return statement;
}

} // namespace wdx::store
