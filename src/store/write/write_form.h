#pragma once

#include "store/write/slot_writer.h"

#include <string_view>

namespace wdx::db {
class Connection;
}

namespace wdx::store {

// How a server takes privilege changes: Firebird 3 and later refuse DML on
// system tables, so changes go as GRANT and REVOKE statements; InterBase and
// older Firebird servers take rows written into RDB$USER_PRIVILEGES.
enum class WriteForm { Statements, Rows };

// Decided from the engine version the server reports (isc_info_firebird_version):
// "Firebird 3.0" or later gives statements; no Firebird version (InterBase)
// or an older one gives rows.
WriteForm writeFormForVersion(std::string_view serverVersion);
WriteForm writeFormOf(const db::Connection& connection);

// The writers of that form.
SlotWriterFactory slotWriterFactory(WriteForm form);

} // namespace wdx::store
