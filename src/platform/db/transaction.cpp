#include "db/transaction.h"

#include "db/connection.h"
#include "db/errors.h"

namespace wdx::db {

namespace {

// No waiting on locks: a conflict with another connection is reported at
// once instead of hanging the window.
const char readCommittedParams[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                    isc_tpb_rec_version, isc_tpb_nowait};
const char snapshotParams[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_concurrency,
                               isc_tpb_nowait};

} // namespace

Transaction::Transaction(Connection& connection)
    : m_connection(&connection) {
    m_connection->addTransaction(this);
}

Transaction::~Transaction() {
    if (!m_connection)
        return;
    abandon();
    m_connection->removeTransaction(this);
}

Connection& Transaction::connection() const {
    if (!m_connection)
        throw UsageError("The transaction's connection no longer exists");
    return *m_connection;
}

void Transaction::requireActive() const {
    if (!isActive())
        throw UsageError("Transaction is not active");
}

void Transaction::start(Isolation isolation) {
    if (isActive())
        throw UsageError("Transaction is already active");
    Connection& c = connection();
    c.requireConnected();
    ISC_STATUS_ARRAY status;
    const bool snapshot = isolation == Isolation::Snapshot;
    isc_start_transaction(
        status, &m_handle, 1, &c.m_handle,
        static_cast<unsigned short>(snapshot ? sizeof snapshotParams : sizeof readCommittedParams),
        snapshot ? snapshotParams : readCommittedParams);
    if (failed(status)) {
        m_handle = 0;
        throw ServerError::fromStatus(status);
    }
}

void Transaction::commit() {
    requireActive();
    ISC_STATUS_ARRAY status;
    isc_commit_transaction(status, &m_handle);
    checkStatus(status);
    m_handle = 0;
}

void Transaction::rollback() {
    requireActive();
    ISC_STATUS_ARRAY status;
    isc_rollback_transaction(status, &m_handle);
    m_handle = 0;
    checkStatus(status);
}

void Transaction::abandon() noexcept {
    if (isActive()) {
        ISC_STATUS_ARRAY status;
        isc_rollback_transaction(status, &m_handle);
        m_handle = 0;
    }
}

TransactionScope::TransactionScope(Transaction& transaction, Transaction::Isolation isolation)
    : m_transaction(transaction) {
    m_transaction.start(isolation);
}

TransactionScope::~TransactionScope() {
    if (!m_transaction.isActive())
        return;
    try {
        m_transaction.rollback();
    } catch (const ServerError&) {
        // The connection is gone; the transaction has been forgotten all the same.
    }
}

void TransactionScope::commit() {
    m_transaction.commit();
}

} // namespace wdx::db
