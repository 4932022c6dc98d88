/*
 * Registers the single live store module and hands out its connection and transaction as
 * references, throwing while a pointer is still null. storeModule() works only between the
 * module's constructor and destructor.
 */
#include "store/store_module.h"

#include "db/transaction.h"

#include <cassert>
#include <stdexcept>

namespace wdx::store {

namespace {
StoreModule* liveModule = nullptr;
}

StoreModule::StoreModule() {
    assert(!liveModule && "one store module at a time");
    liveModule = this;
}

StoreModule::~StoreModule() {
    login = {};
    liveModule = nullptr;
}

db::Connection& StoreModule::database() const {
    if (!defaultDatabase)
        throw std::logic_error("The store has no database connection");
    return *defaultDatabase;
}

db::Transaction& StoreModule::transaction() const {
    if (!defaultTransaction)
        throw std::logic_error("The store has no transaction");
    return *defaultTransaction;
}

// Goes through transaction() first, so a transaction not yet set throws its own error before the
// activity test.
db::Transaction& StoreModule::idleTransaction() const {
    db::Transaction& idle = transaction();
    if (idle.isActive())
        throw std::logic_error("The store's transaction is still active");
    return idle;
}

StoreModule& storeModule() {
    assert(liveModule && "the store module is not created");
    return *liveModule;
}

} // namespace wdx::store
