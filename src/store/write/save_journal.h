#pragma once

#include "audit/audit_log.h"

#include <string>
#include <vector>

namespace wdx::store {

class StoreSession;

// What one save ran, for the audit log, in the order it ran: the statements
// of the transaction under way wait for its end (done at the commit, rolled
// back otherwise); a statement the server refused keeps its text.
class SaveJournal {
public:
    // Of the store session's connection and login.
    explicit SaveJournal(const StoreSession& store);
    // Statements still waiting were rolled back with their transaction.
    ~SaveJournal();
    SaveJournal(const SaveJournal&) = delete;
    SaveJournal& operator=(const SaveJournal&) = delete;

    void ran(const std::string& statement);
    void refused(const std::string& statement, const std::string& serverText);
    // The transaction of the statements so far was committed.
    void committed();
    // It was rolled back, for the reason given.
    void rolledBack(const std::string& reason);

private:
    void flush();

    audit::Session m_session;
    std::string m_action;
    std::vector<audit::Record> m_waiting;
};

} // namespace wdx::store
