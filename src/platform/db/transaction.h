#pragma once

#include <ibase.h>

namespace wdx::db {

class Connection;

// A transaction on one connection. Destroying an active transaction rolls it
// back; once the connection is destroyed, the transaction is inactive and its
// operations throw UsageError.
class Transaction {
public:
    // Read committed sees every commit as it happens; a snapshot sees the
    // database as it was when the transaction started.
    enum class Isolation { ReadCommitted, Snapshot };

    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Starting an active transaction, or one whose connection is not open, is misuse.
    void start(Isolation isolation = Isolation::ReadCommitted);
    void commit();
    // Ends the transaction even when the server cannot be reached any more;
    // the server's error, if any, is thrown afterwards.
    void rollback();
    bool isActive() const { return m_handle != 0; }

private:
    friend class Connection;
    friend class Statement;
    Connection& connection() const;
    void requireActive() const;
    // The connection closes: roll back on the server, a failure (a lost
    // attachment) ignored, and forget the handle.
    void abandon() noexcept;
    // The connection is destroyed (after abandon): nothing is linked any more.
    void detach() noexcept { m_connection = nullptr; }

    Connection* m_connection;
    isc_tr_handle m_handle = 0;
};

// Starts a transaction and rolls it back at scope exit unless it was committed.
class TransactionScope {
public:
    explicit TransactionScope(Transaction& transaction, Transaction::Isolation isolation =
                                                            Transaction::Isolation::ReadCommitted);
    ~TransactionScope();
    TransactionScope(const TransactionScope&) = delete;
    TransactionScope& operator=(const TransactionScope&) = delete;

    void commit();

private:
    Transaction& m_transaction;
};

} // namespace wdx::db
