/*
 * Guards a session's connection and transaction, throwing instead of handing out a closed
 * connection or an active transaction.
 */
#include "store/store_session.h"

#include <stdexcept>

namespace wdx::store {

StoreSession::~StoreSession() {
    // The login's names go before the connection closes.
    login = {};
}

db::Connection& StoreSession::database() {
    if (!m_connection.isConnected())
        throw std::logic_error("The store's database is not open");
    return m_connection;
}

// A closed connection is reported first, before the transaction is looked at.
db::Transaction& StoreSession::idleTransaction() {
    (void)database();
    if (m_transaction.isActive())
        throw std::logic_error("The store's transaction is still active");
    return m_transaction;
}

} // namespace wdx::store
