#include "store/write/write.h"

#include "db/connection.h"
#include "db/errors.h"
#include "db/transaction.h"
#include "store/store_session.h"
#include "store/write/read_back.h"
#include "store/write/save_journal.h"
#include "store/write/write_form.h"

#include <algorithm>
#include <set>

namespace wdx::store {

namespace {

// A changed slot, in the list's order, with what was asked of it.
struct ChangedSlot {
    SlotKey slot;
    AskedSlot asked;
};

std::vector<ChangedSlot> changedSlots(const PrivList& list) {
    std::vector<ChangedSlot> changes;
    for (SlotKey& slot : list.changedSlots()) {
        AskedSlot asked{list.current(slot.grantee, slot.object, slot.kind), {}};
        if (const ColumnGrants* columns = list.askedColumns(slot.grantee, slot.object, slot.kind))
            asked.columns = *columns;
        changes.push_back({std::move(slot), std::move(asked)});
    }
    return changes;
}

// What a walk learned of each changed slot.
struct SlotOutcome {
    bool refused = false;
    std::string refusal;
    std::vector<std::string> statements;
    std::string warnings;
};

// The bar of one save: one step per changed slot, never back, also when a
// walk over the changes is done again.
class Progress {
public:
    explicit Progress(ProgressBar* bar)
        : m_bar(bar) {}
    void reach(int position) {
        if (m_bar && position > m_bar->position())
            m_bar->setPosition(position);
    }

private:
    ProgressBar* m_bar;
};

// One walk over the changed changes in list order, each written unless it was
// refused before, then once more for what later changes took from earlier
// ones. Returns whether a slot refused on this walk had already changed
// something in the transaction.
bool walk(const std::vector<ChangedSlot>& changes, SlotWriter& writer,
          std::vector<SlotOutcome>& outcomes, Progress& progress, SaveJournal* journal) {
    bool halfWritten = false;
    const auto write = [&](std::size_t i, bool again) {
        const ChangedSlot& s = changes[i];
        SlotOutcome& outcome = outcomes[i];
        const auto refuse = [&](const std::exception& e) {
            outcome.refused = true;
            outcome.refusal = e.what();
            // What ran of the slot on its first writing is in the transaction too.
            halfWritten = halfWritten || writer.wroteSomething() || again;
        };
        const auto keepRan = [&] {
            const auto& ran = writer.statements();
            outcome.statements.insert(outcome.statements.end(), ran.begin(), ran.end());
            if (journal) {
                for (const std::string& statement : ran)
                    journal->ran(statement);
            }
        };
        writer.beginSlot();
        try {
            const std::string warnings =
                again ? writer.writeSlotAgain(s.slot, s.asked) : writer.writeSlot(s.slot, s.asked);
            if (!warnings.empty())
                outcome.warnings += (outcome.warnings.empty() ? "" : "\n") + warnings;
        } catch (const db::ServerError& e) {
            keepRan();
            if (journal && !writer.refusedStatement().empty())
                journal->refused(writer.refusedStatement(), e.what());
            // No later slot could be written, or the save was asked to stop:
            // the save ends instead of refusing one slot.
            if (e.isLostConnection() || e.isCancelled())
                throw;
            refuse(e);
            return;
        } catch (const SlotRefusal& e) {
            refuse(e);
        }
        keepRan();
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        progress.reach(static_cast<int>(i) + 1);
        if (!outcomes[i].refused)
            write(i, false);
    }
    for (std::size_t i = 0; i < changes.size(); ++i) {
        if (!outcomes[i].refused)
            write(i, true);
    }
    return halfWritten;
}

// The grants removed down the chain, without those of changes revoked as asked.
ChainRemovals announced(const ChainRemovals& chain, const std::vector<ChangedSlot>& changes) {
    ChainRemovals shown;
    for (const ChainRemoval& r : chain) {
        const bool revokedAsAsked =
            std::any_of(changes.begin(), changes.end(), [&r](const auto& s) {
                return !s.asked.state.granted && s.slot.grantee == r.slot.grantee &&
                       s.slot.object == r.slot.object && s.slot.kind == r.slot.kind;
            });
        if (!revokedAsAsked)
            shown.push_back(r);
    }
    return shown;
}

// The rows revoked of other grantors than the one the list shows for the slot.
PrivilegeRows otherGrantorsOf(const PrivilegeRows& revoked, const PrivList& list) {
    PrivilegeRows others;
    for (const PrivilegeRow& r : revoked) {
        const PrivSlot shown = list.saved(r.slot.grantee, r.slot.object, r.slot.kind);
        const std::string_view grantor = r.grantor.empty() ? NoGrantor : r.grantor;
        if (!shown.granted || grantor != shown.grantor)
            others.push_back(r);
    }
    return others;
}

// Every removal of the chain is one of those shown.
bool isListedIn(ChainRemovals chain, ChainRemovals shown) {
    for (const ChainRemoval& r : chain) {
        const auto listed = std::find(shown.begin(), shown.end(), r);
        if (listed == shown.end())
            return false;
        shown.erase(listed);
    }
    return true;
}

std::string describe(const ChainRemoval& r) {
    return std::string(1, r.slot.letter()) + " on \"" + r.slot.object.name + "\" of \"" +
           r.slot.grantee.name + "\", granted by \"" + r.grantor + "\"";
}

ObjectLetters objectLettersOf(const std::vector<ChangedSlot>& changes) {
    ObjectLetters objects;
    for (const ChangedSlot& s : changes) {
        std::string& letters = objects[s.slot.object];
        const char letter = s.slot.letter();
        if (letters.find(letter) == std::string::npos)
            letters.push_back(letter);
    }
    return objects;
}

std::vector<ObjectRef> objectsOf(const std::vector<ChangedSlot>& changes) {
    std::set<ObjectRef> objects;
    for (const ChangedSlot& s : changes)
        objects.insert(s.slot.object);
    return {objects.begin(), objects.end()};
}

bool reached(const AskedSlot& asked, const PrivSlot& held, const ColumnGrants* heldColumns) {
    if (asked.state.onColumns && isWholeObjectGrant(asked.columns))
        return held.granted && !heldColumns &&
               held.grantOption == asked.columns.front().grantOption;
    if (asked.state.onColumns)
        return held.granted && heldColumns && *heldColumns == asked.columns;
    // Asked on the whole object, an option's change keeps the columns granted.
    return asked.state.granted == held.granted &&
           (!asked.state.granted || asked.state.grantOption == held.grantOption);
}

std::string heldText(const PrivSlot& held) {
    if (!held.granted)
        return "not granted";
    return held.grantOption ? "granted with grant option" : "granted without grant option";
}

// Puts the bar back to 0 however the save ends.
struct BarReset {
    ProgressBar& bar;
    ~BarReset() { bar.setPosition(0); }
};

WriteTarget targetOf(StoreSession& session, bool planOnly) {
    db::Connection& connection = session.database();
    return {connection, session.idleTransaction(), session.objectCatalogue,
            connection.databaseSqlDialect(), planOnly};
}

// The session's own writers, else those of the server's write form.
SlotWriterFactory serverWriters(StoreSession& session) {
    if (session.writers)
        return session.writers;
    return slotWriterFactory(writeFormOf(session.database()));
}

// Writes the changes in one transaction and commits it, walking again while
// a refused slot or another session spoils a walk; the journal learns what
// became of every statement. Returns what the committed walk took beyond
// the slots: grants down the chain and other grantors' grants.
ChainRemovals writeInWalks(const std::vector<ChangedSlot>& changes, const PrivList& list,
                           const SavePlan* shown, const WriteTarget& target,
                           const SlotWriterFactory& makeWriter, std::vector<SlotOutcome>& outcomes,
                           Progress& progress, SaveJournal& journal) {
    const ObjectLetters objectLetters = objectLettersOf(changes);
    // Every walk reads and writes in one snapshot of the database; one that
    // another session changed meanwhile is walked again.
    for (int walks = 1;; ++walks) {
        db::TransactionScope transaction(target.transaction, db::Transaction::Isolation::Snapshot);
        const std::unique_ptr<SlotWriter> writer = makeWriter(target);
        writer->readAhead(objectLetters);
        for (SlotOutcome& outcome : outcomes) {
            outcome.statements.clear();
            outcome.warnings.clear();
        }
        if (walk(changes, *writer, outcomes, progress, &journal)) {
            // A refused slot had already changed part of what it stands for:
            // undo the whole transaction and write the others again without
            // it, so that a refused slot leaves the database as it was.
            journal.rolledBack("a statement of the save was refused: the others run again without "
                               "its change");
            continue;
        }
        // What the save takes beyond the slots as shown must have been shown.
        ChainRemovals chain = announced(writer->chainRemovals(), changes);
        const PrivilegeRows others = otherGrantorsOf(writer->revokedRows(), list);
        chain.insert(chain.end(), others.begin(), others.end());
        ChainRemovals listed;
        if (shown) {
            listed = shown->chain;
            listed.insert(listed.end(), shown->otherGrantors.begin(), shown->otherGrantors.end());
        }
        if (shown && !isListedIn(chain, listed)) {
            const auto unlisted = std::find_if(chain.begin(), chain.end(), [&](const auto& r) {
                return std::find(listed.begin(), listed.end(), r) == listed.end();
            });
            throw ChainChanged(
                "The database changed since the save was planned: it would "
                "now also remove " +
                (unlisted != chain.end() ? describe(*unlisted) : std::string("more grants")) +
                ". Nothing was saved.");
        }
        if (!writer->readStillHolds()) {
            if (walks == MostWalks)
                throw SaveGaveUp();
            journal.rolledBack("another session changed these privileges meanwhile: the save "
                               "runs again");
            continue;
        }
        transaction.commit();
        journal.committed();
        return chain;
    }
}

} // namespace

SaveGaveUp::SaveGaveUp()
    : std::runtime_error("Other sessions kept changing these privileges while saving. Nothing "
                         "was saved; save again.") {}

SavePlan planChanges(StoreSession& session) {
    return planChanges(session, serverWriters(session));
}

SavePlan planChanges(StoreSession& session, const SlotWriterFactory& makeWriter) {
    const PrivList& list = session.privList;
    const WriteTarget target = targetOf(session, true);
    const std::vector<ChangedSlot> changes = changedSlots(list);
    std::vector<SlotOutcome> outcomes(changes.size());
    Progress noBar(nullptr);
    db::TransactionScope transaction(target.transaction, db::Transaction::Isolation::Snapshot);
    const std::unique_ptr<SlotWriter> writer = makeWriter(target);
    writer->readAhead(objectLettersOf(changes));
    walk(changes, *writer, outcomes, noBar, nullptr);
    SavePlan plan;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const ChangedSlot& s = changes[i];
        plan.changes.push_back({s.slot, outcomes[i].statements, outcomes[i].refusal});
    }
    plan.chain = announced(writer->chainRemovals(), changes);
    plan.otherGrantors = otherGrantorsOf(writer->revokedRows(), list);
    transaction.commit();
    return plan;
}

SlotFailures applyChanges(StoreSession& session, ProgressBar& bar) {
    return applyChanges(session, bar, serverWriters(session));
}

SlotFailures applyChanges(StoreSession& session, ProgressBar& bar, const SavePlan& shown) {
    return applyChanges(session, bar, serverWriters(session), &shown);
}

SlotFailures applyChanges(StoreSession& session, ProgressBar& bar,
                          const SlotWriterFactory& makeWriter, const SavePlan* shown) {
    return takeWrittenSave(session, writeChanges(session, bar, makeWriter, shown));
}

WrittenSave writeChanges(StoreSession& session, ProgressBar& bar, const SavePlan* shown) {
    return writeChanges(session, bar, serverWriters(session), shown);
}

struct WrittenSave::Content {
    std::vector<ChangedSlot> changes;
    std::vector<SlotOutcome> outcomes;
    std::vector<ObjectRef> objects;
    // What the database holds now of those objects.
    PrivList rows;
    // The slots the save changed, asked or taken along, each with its column empty.
    std::set<SlotKey> ours;
};

WrittenSave::WrittenSave()
    : m_content(std::make_unique<Content>()) {}
WrittenSave::~WrittenSave() = default;
WrittenSave::WrittenSave(WrittenSave&&) noexcept = default;
WrittenSave& WrittenSave::operator=(WrittenSave&&) noexcept = default;

WrittenSave writeChanges(StoreSession& session, ProgressBar& bar,
                         const SlotWriterFactory& makeWriter, const SavePlan* shown) {
    const PrivList& list = session.privList;
    WrittenSave written;
    WrittenSave::Content& w = *written.m_content;
    w.changes = changedSlots(list);
    bar.setMaximum(static_cast<int>(w.changes.size()));
    bar.setPosition(0);
    BarReset reset{bar};
    const WriteTarget target = targetOf(session, false);
    w.outcomes.resize(w.changes.size());
    Progress progress(&bar);
    SaveJournal journal(session);
    try {
        const ChainRemovals taken =
            writeInWalks(w.changes, list, shown, target, makeWriter, w.outcomes, progress, journal);
        for (const ChangedSlot& s : w.changes)
            w.ours.insert({s.slot.grantee, s.slot.object, s.slot.kind, {}});
        for (const ChainRemoval& r : taken)
            w.ours.insert({r.slot.grantee, r.slot.object, r.slot.kind, {}});
    } catch (const std::exception& e) {
        journal.rolledBack(e.what());
        throw;
    }
    bar.committed();

    // What the database holds now, read back for every object the save touched.
    w.objects = objectsOf(w.changes);
    {
        db::TransactionScope transaction(target.transaction);
        readObjectRows(w.rows, w.objects, target.connection, target.transaction,
                       session.objectCatalogue.entries().size());
        transaction.commit();
    }
    return written;
}

std::size_t WrittenSave::changedElsewhere(const PrivList& list) const {
    return slotsChangedElsewhere(list, m_content->rows, m_content->objects, m_content->ours);
}

SlotFailures takeWrittenSave(StoreSession& session, WrittenSave written) {
    PrivList& list = session.privList;
    WrittenSave::Content& w = *written.m_content;
    takeSavedCopies(list, w.rows, w.objects);

    SlotFailures failures;
    for (std::size_t i = 0; i < w.changes.size(); ++i) {
        const ChangedSlot& s = w.changes[i];
        const SlotOutcome& outcome = w.outcomes[i];
        if (outcome.refused) {
            failures.push_back({s.slot, outcome.refusal});
            continue;
        }
        const PrivSlot held = list.saved(s.slot.grantee, s.slot.object, s.slot.kind);
        if (reached(s.asked, held, list.columnGrants(s.slot.grantee, s.slot.object, s.slot.kind))) {
            list.setCurrent(s.slot.grantee, s.slot.object, s.slot.kind, held);
            continue;
        }
        failures.push_back(
            {s.slot, !outcome.warnings.empty()
                         ? outcome.warnings
                         : "The database did not take this change: after the save it holds the "
                           "privilege " +
                               heldText(held)});
    }
    return failures;
}

} // namespace wdx::store
