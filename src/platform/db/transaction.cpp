#include "db/transaction.h"

#include "db/connection.h"
#include "db/errors.h"

namespace wdx::db {

namespace {

// Read committed, record versions, no waiting on locks: a conflict with
// another connection is reported at once instead of hanging the window.
const char transactionParams[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                  isc_tpb_rec_version, isc_tpb_nowait};

} // namespace

Transaction::Transaction(Connection& connection)
    : connection_(connection) {
    connection_.attachTransaction(this);
}

Transaction::~Transaction() {
    if (isActive()) {
        ISC_STATUS_ARRAY status;
        isc_rollback_transaction(status, &handle_);
        handle_ = 0;
    }
    connection_.detachTransaction(this);
}

void Transaction::start() {
    if (isActive())
        throw ServerError("Transaction is already active");
    connection_.requireConnected();
    ISC_STATUS_ARRAY status;
    isc_start_transaction(status, &handle_, 1, connection_.handle(),
                          static_cast<unsigned short>(sizeof transactionParams), transactionParams);
    if (status[0] == isc_arg_gds && status[1] != 0) {
        handle_ = 0;
        throw ServerError::fromStatus(status);
    }
}

void Transaction::commit() {
    if (!isActive())
        throw ServerError("Transaction is not active");
    ISC_STATUS_ARRAY status;
    isc_commit_transaction(status, &handle_);
    checkStatus(status);
    handle_ = 0;
}

void Transaction::rollback() {
    if (!isActive())
        throw ServerError("Transaction is not active");
    ISC_STATUS_ARRAY status;
    isc_rollback_transaction(status, &handle_);
    handle_ = 0;
    checkStatus(status);
}

void Transaction::abandon() noexcept {
    if (isActive()) {
        ISC_STATUS_ARRAY status;
        isc_rollback_transaction(status, &handle_);
        handle_ = 0;
    }
}

TransactionScope::TransactionScope(Transaction& transaction)
    : transaction_(transaction) {
    transaction_.start();
}

TransactionScope::~TransactionScope() {
    if (!transaction_.isActive())
        return;
    try {
        transaction_.rollback();
    } catch (const ServerError&) {
        // The connection is gone; the transaction has been forgotten all the same.
    }
}

void TransactionScope::commit() {
    transaction_.commit();
}

} // namespace wdx::db
