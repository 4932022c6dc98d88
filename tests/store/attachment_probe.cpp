/*
 * Looks at one attachment from outside, through the server's monitoring tables. A test takes the
 * id from the connection under test, then passes it to the other functions, which log in as SYSDBA
 * on a second connection for the length of the call. The number queries share one helper that runs
 * each in its own transaction.
 */
#include "attachment_probe.h"

#include "db/statement.h"
#include "db/transaction.h"
#include "support/test_env.h"

#include <ostream>

namespace wdx::test {

namespace {

// A negative parameter means that the SQL has no placeholder, so zero is still bound as a value.
std::int64_t readNumber(db::Connection& connection, const char* sql, std::int64_t param = -1) {
    db::Transaction transaction(connection);
    db::TransactionScope scope(transaction);
    db::Statement statement(connection, transaction);
    statement.addSql(sql);
    if (param >= 0)
        statement.setParamInt(0, param);
    statement.execute();
    const std::int64_t value = statement.fieldAsInt(0);
    statement.close();
    scope.commit();
    return value;
}

} // namespace

std::int64_t attachmentId(db::Connection& connection) {
    return readNumber(connection, "select CURRENT_CONNECTION from RDB$DATABASE");
}

// The two counts come from separate snapshots, transactions first, so they can differ if the
// attachment is working meanwhile.
OpenOnServer openOnServer(const std::string& database, std::int64_t attachment) {
    db::Connection monitor;
    openAsSysdba(monitor, database);
    // Each read starts a transaction of its own, and with it a fresh snapshot.
    return {static_cast<int>(readNumber(
                monitor, "select count(*) from MON$TRANSACTIONS where MON$ATTACHMENT_ID = ?",
                attachment)),
            static_cast<int>(readNumber(
                monitor, "select count(*) from MON$STATEMENTS where MON$ATTACHMENT_ID = ?",
                attachment))};
}

// In Firebird, deleting an attachment's row from this monitoring table makes the server disconnect
// it.
void killAttachment(const std::string& database, std::int64_t attachment) {
    db::Connection admin;
    openAsSysdba(admin, database);
    db::Transaction transaction(admin);
    db::TransactionScope scope(transaction);
    db::Statement kill(admin, transaction);
    kill.addSql("delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID = ?");
    kill.setParamInt(0, attachment);
    kill.execute();
    scope.commit();
}

void PrintTo(const OpenOnServer& open, std::ostream* os) {
    *os << open.transactions << " transactions, " << open.statements << " statements";
}

} // namespace wdx::test
