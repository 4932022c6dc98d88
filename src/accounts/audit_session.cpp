/*
 * Writes account statements to the audit log under the login, role and database of their
 * connection. A statement stays in its Secret until the password is masked, so only the masked
 * text reaches the log entry.
 */
#include "accounts/audit_session.h"

#include "audit/password_mask.h"
#include "db/connection.h"

namespace wdx::accounts {

audit::Session auditSession(db::Connection& connection) {
    return {connection.params().value("USER_NAME"), connection.params().value("SQL_ROLE_NAME"),
            connection.databaseName()};
}

void logAccountStatement(db::Connection& connection, const common::Secret& statement,
                         audit::Outcome outcome, const std::string& message) {
    // Masked before it is copied out of the Secret.
    audit::record(auditSession(connection),
                  {{"account", audit::withoutPasswords(statement.view()), outcome, message}});
}

} // namespace wdx::accounts
