#pragma once

#include <ibase.h>

namespace wdx::db {

class Connection;

// A transaction on one connection. Destroying an active transaction rolls it back.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    Connection& connection() const { return m_connection; }

    // Starting an active transaction is an error.
    void start();
    void commit();
    // Ends the transaction even when the server cannot be reached any more;
    // the server's error, if any, is thrown afterwards.
    void rollback();
    bool isActive() const { return m_handle != 0; }

    isc_tr_handle* handle() { return &m_handle; }

private:
    friend class Connection;
    // The connection closes: forget the transaction without a call to the server.
    void abandon() noexcept;

    Connection& m_connection;
    isc_tr_handle m_handle = 0;
};

// Starts a transaction and rolls it back at scope exit unless it was committed.
class TransactionScope {
public:
    explicit TransactionScope(Transaction& transaction);
    ~TransactionScope();
    TransactionScope(const TransactionScope&) = delete;
    TransactionScope& operator=(const TransactionScope&) = delete;

    void commit();

private:
    Transaction& m_transaction;
};

} // namespace wdx::db
