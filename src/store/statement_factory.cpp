/*
 * Builds statements on the live store module's connection and transaction, both of which must be
 * set by then.
 */
#include "store/statement_factory.h"

#include "db/statement.h"
#include "store/store_module.h"

namespace wdx::store {

std::unique_ptr<db::Statement> newStatement(std::initializer_list<std::string_view> lines) {
    const StoreModule& store = storeModule();
    return newStatementOn(lines, store.database(), store.transaction());
}

} // namespace wdx::store
