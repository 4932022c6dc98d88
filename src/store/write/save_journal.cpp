/*
 * Holds the statements of a transaction until its end is known, so that the audit log gets each
 * with its final outcome.
 */
#include "store/write/save_journal.h"

#include "db/connection.h"
#include "store/store_session.h"

namespace wdx::store {

SaveJournal::SaveJournal(const StoreSession& store)
    : m_session{store.login.user, store.login.role, store.connection().databaseName()}
    , m_action("save") {}

SaveJournal::~SaveJournal() {
    // Finds nothing waiting after a commit or an earlier rollback, and then records nothing.
    rolledBack("the save ended before its commit");
}

void SaveJournal::ran(const std::string& statement) {
    // Done is provisional: rolledBack changes it while the record still waits.
    m_waiting.push_back({m_action, statement, audit::Outcome::Done, {}});
}

void SaveJournal::refused(const std::string& statement, const std::string& serverText) {
    m_waiting.push_back({m_action, statement, audit::Outcome::Refused, serverText});
}

void SaveJournal::committed() {
    flush();
}

void SaveJournal::rolledBack(const std::string& reason) {
    for (audit::Record& r : m_waiting) {
        if (r.outcome == audit::Outcome::Done) {
            r.outcome = audit::Outcome::RolledBack;
            r.message = reason;
        }
    }
    flush();
}

void SaveJournal::flush() {
    if (m_waiting.empty())
        return;
    audit::record(m_session, m_waiting);
    // Emptied so that the next walk's records do not carry these again.
    m_waiting.clear();
}

} // namespace wdx::store
