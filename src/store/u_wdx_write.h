#pragma once

#include <string>
#include <string_view>

namespace wdx {

namespace db {
class Connection;
}

// How a server takes privilege changes: Firebird 3 and later refuse DML on
// system tables, so changes go as GRANT and REVOKE statements; InterBase and
// older Firebird servers take rows written into RDB$USER_PRIVILEGES.
enum class TWriteForm { wf_Statements, wf_Rows };

// Decided from the engine version the server reports (isc_info_firebird_version):
// "Firebird 3.0" or later gives statements; no Firebird version (InterBase)
// or an older one gives rows.
TWriteForm WriteFormForVersion(std::string_view serverVersion);
TWriteForm WriteFormOf(const db::Connection& connection);

// A name as a delimited identifier of SQL dialect 3: inner double quotes doubled.
std::string QuoteIdentifier(std::string_view name);

} // namespace wdx
