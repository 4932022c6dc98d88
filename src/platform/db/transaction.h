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

    Connection& connection() const { return connection_; }

    // Starting an active transaction is an error.
    void start();
    void commit();
    // Ends the transaction even when the server cannot be reached any more;
    // the server's error, if any, is thrown afterwards.
    void rollback();
    bool isActive() const { return handle_ != 0; }

    isc_tr_handle* handle() { return &handle_; }

private:
    friend class Connection;
    // The connection closes: forget the transaction without a call to the server.
    void abandon() noexcept;

    Connection& connection_;
    isc_tr_handle handle_ = 0;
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
    Transaction& transaction_;
};

} // namespace wdx::db
