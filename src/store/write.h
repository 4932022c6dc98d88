#pragma once

#include "store/privilege_list.h"
#include "store/slot_failure.h"

#include <optional>
#include <string>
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

// A name as a delimited identifier of SQL dialect 3: inner double quotes doubled.
std::string quoteIdentifier(std::string_view name);

// The progress bar of a save: the store sets its maximum and position.
class ProgressBar {
public:
    virtual ~ProgressBar() = default;
    virtual void setMaximum(int maximum) = 0;
    virtual void setPosition(int position) = 0;
    virtual int position() const = 0;
};

// Writes the changed slots to the database in one transaction and commits;
// returns the slots the server refused (they wrote nothing). A failed start
// or commit throws, and then nothing is written.
SlotFailures applyChanges(const PrivList& list, ProgressBar& bar);
SlotFailures applyChanges(const PrivList& list, ProgressBar& bar,
                          std::optional<WriteForm> forcedForm);

} // namespace wdx::store
