// What the server holds open for one attachment, and cutting it off, seen
// from a second SYSDBA connection of the same database.
#pragma once

#include "db/connection.h"

#include <cstdint>
#include <iosfwd>
#include <string>

namespace wdx::test {

// The server's id of the connection's attachment (its CURRENT_CONNECTION).
std::int64_t attachmentId(db::Connection& connection);

struct OpenOnServer {
    int transactions = 0;
    int statements = 0;
    bool operator==(const OpenOnServer&) const = default;
};
void PrintTo(const OpenOnServer& open, std::ostream* os);

// The transactions and statements that the attachment holds on the server
// (MON$TRANSACTIONS, MON$STATEMENTS).
OpenOnServer openOnServer(const std::string& database, std::int64_t attachment);

// Ends the attachment as an administrator or a server shutdown would.
void killAttachment(const std::string& database, std::int64_t attachment);

} // namespace wdx::test
