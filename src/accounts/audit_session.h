#pragma once

#include "audit/audit_log.h"
#include "common/secret.h"
#include "db/forward.h"

namespace wdx::accounts {

// The audit log's session of a connection: the login and role it was opened
// with, and its database.
audit::Session auditSession(db::Connection& connection);

// Logs one account statement (its password left out) with its outcome.
void logAccountStatement(db::Connection& connection, const common::Secret& statement,
                         audit::Outcome outcome, const std::string& message = {});

} // namespace wdx::accounts
