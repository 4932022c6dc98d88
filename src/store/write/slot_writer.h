#pragma once

#include "db/forward.h"
#include "store/catalogue.h"
#include "store/chain_removal.h"
#include "store/column_grants.h"
#include "store/privilege.h"
#include "store/slot_key.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace wdx::store {

// What the writers of one walk over the changed slots work on: the store's
// connection and transaction, the catalogue of the objects,
// and the SQL dialect of the database. A writer that only plans builds what
// it would run and follows it in its model of the rows, but runs nothing.
struct WriteTarget {
    db::Connection& connection;
    db::Transaction& transaction;
    const ObjectCatalogue& catalogue;
    int sqlDialect = 3;
    bool planOnly = false;
};

// A changed slot the program will not write (an object type it has no
// statement for, the owner's privileges, a name the dialect cannot write):
// refused like a slot the server refuses, before anything of it runs, and
// the save goes on.
class SlotRefusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a changed slot is asked to become: its state and, when it is asked on
// chosen columns only (state.onColumns), those columns with their options.
struct AskedSlot {
    PrivSlot state;
    ColumnGrants columns;
};

// The objects of the changed slots of a walk, each with the letters of its
// changed slots, each letter once.
using ObjectLetters = std::map<ObjectRef, std::string>;

// Writes one changed slot in the save's transaction, the slots in the order
// of the list. It throws db::ServerError when the server refuses and
// SlotRefusal when the slot cannot be written; anything else is a fault of
// the program and ends the save.
class SlotWriter {
public:
    virtual ~SlotWriter() = default;

    // Before the first slot of a walk: what the walk will write, so that a
    // writer that reads the database first reads it all at once instead of
    // object by object. Nothing by default.
    virtual void readAhead(const ObjectLetters& objects);

    // Returns what the server warned of while writing the slot (empty when
    // nothing): a warning is part of the result, not a success.
    virtual std::string writeSlot(const SlotKey& slot, const AskedSlot& asked) = 0;
    // After every changed slot was written once: what a slot written earlier
    // needs again because a later one took away, down the chain, what it had
    // reached. Nothing by default.
    virtual std::string writeSlotAgain(const SlotKey& slot, const AskedSlot& asked);

    // Just before the commit: whether what the writer read when the walk
    // began is still what the database holds, as another connection would
    // now read it. A commit by another session since then can change what
    // the server takes down the chain. Yes by default.
    virtual bool readStillHolds();

    void beginSlot() {
        m_executed = 0;
        m_statements.clear();
        m_refused.clear();
    }
    // The slot that failed had already changed something in the transaction.
    bool wroteSomething() const { return m_executed > 0; }
    // The statements of the slot since beginSlot, in the order they run (or,
    // planning, would run).
    const std::vector<std::string>& statements() const { return m_statements; }
    // The statement of the slot that the server refused; empty when none was.
    const std::string& refusedStatement() const { return m_refused; }
    // The grants the statements so far took away down the chain.
    const ChainRemovals& chainRemovals() const { return m_chain; }
    // The rows the statements so far revoked themselves, or took the option of.
    const PrivilegeRows& revokedRows() const { return m_revoked; }

protected:
    // Counts a statement that changed the transaction.
    void countExecuted() { ++m_executed; }
    void addStatement(std::string text) { m_statements.push_back(std::move(text)); }
    void noteRefused(std::string text) { m_refused = std::move(text); }
    void addChainRemovals(const ChainRemovals& removed) {
        m_chain.insert(m_chain.end(), removed.begin(), removed.end());
    }
    void addRevokedRows(const PrivilegeRows& revoked) {
        m_revoked.insert(m_revoked.end(), revoked.begin(), revoked.end());
    }

private:
    int m_executed = 0;
    std::vector<std::string> m_statements;
    std::string m_refused;
    ChainRemovals m_chain;
    PrivilegeRows m_revoked;
};

// Makes the writer of one walk over the changed slots.
using SlotWriterFactory = std::function<std::unique_ptr<SlotWriter>(const WriteTarget&)>;

} // namespace wdx::store
