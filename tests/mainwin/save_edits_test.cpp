// Saving and dropping the grid's edits on the real server, on the session's
// worker: planned and saved as two jobs, the progress one step per changed
// slot, refused slots kept pending, and a failed save losing nothing.
#include "../store/privilege_rows.h"

#include "db/connection.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "jobs/session_worker.h"
#include "mainwin/pending_sql.h"
#include "mainwin/save_edits.h"
#include "store/load/load.h"
#include "store/store_session.h"
#include "store/write/statement_groups.h"
#include "store/write/write_form.h"
#include "support/test_env.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

using namespace wdx;
using namespace wdx::mainwin;
using store::PrivilegeKind;

namespace {

// The store's bar, keeping what it was told.
class RecordingBar : public store::ProgressBar {
public:
    void setMaximum(int maximum) override { m_maximum = maximum; }
    void setPosition(int position) override { m_position = position; }
    int position() const override { return m_position; }

private:
    int m_maximum = 0;
    int m_position = 0;
};

// The server's own writer, keeping a log of the statements it ran, in the
// order they ran.
class LoggingWriter : public store::SlotWriter {
public:
    // Takes ownership of the wrapped writer, but holds the log by reference, so the vector must
    // outlive this object. One log can gather the statements of several writers made by the same
    // factory.
    LoggingWriter(std::unique_ptr<store::SlotWriter> writer, std::vector<std::string>& log)
        : m_writer(std::move(writer))
        , m_log(log) {}

    std::string writeSlot(const store::SlotKey& slot, const store::AskedSlot& asked) override {
        return logged([&] { return m_writer->writeSlot(slot, asked); });
    }
    std::string writeSlotAgain(const store::SlotKey& slot, const store::AskedSlot& asked) override {
        return logged([&] { return m_writer->writeSlotAgain(slot, asked); });
    }

private:
    // Runs one write on the wrapped writer and then copies what that writer recorded into this one
    // and into the log. Whoever applies the changes holds this wrapper, so accounts left in the
    // wrapped writer would not reach it.
    template <typename Write> std::string logged(Write write) {
        // takeOver copies the whole statement list without an offset, so it relies on the wrapped
        // writer starting a fresh list here. Otherwise the statements of earlier slots would be
        // logged twice.
        m_writer->beginSlot();
        try {
            std::string warnings = write();
            takeOver();
            return warnings;
        } catch (...) {
            // What ran before the failure is taken over too. The exception then goes on unchanged,
            // so the caller still sees the slot as failed.
            takeOver();
            throw;
        }
    }
    // Statements are copied whole, as they are per slot. Chain removals and revoked rows are
    // treated as lists that grow over the writer's life, so just the part beyond the last taken
    // position is passed on.
    void takeOver() {
        for (const std::string& sql : m_writer->statements()) {
            m_log.push_back(sql);
            addStatement(sql);
        }
        if (m_writer->wroteSomething())
            countExecuted();
        const store::ChainRemovals& chain = m_writer->chainRemovals();
        // With 2 entries taken earlier and 5 there now, entries 2 to 4 are added and the mark
        // moves to 5. The list must not shrink between calls, or the start of the range would lie
        // beyond its end.
        addChainRemovals({chain.begin() + static_cast<std::ptrdiff_t>(m_chainTaken), chain.end()});
        m_chainTaken = chain.size();
        const store::PrivilegeRows& revoked = m_writer->revokedRows();
        addRevokedRows(
            {revoked.begin() + static_cast<std::ptrdiff_t>(m_revokedTaken), revoked.end()});
        m_revokedTaken = revoked.size();
    }

    std::unique_ptr<store::SlotWriter> m_writer;
    std::vector<std::string>& m_log;
    // How many entries of the wrapped writer's two growing lists have already been passed on. They
    // are carried over from slot to slot, so they must not be reset by a new write.
    std::size_t m_chainTaken = 0;
    std::size_t m_revokedTaken = 0;
};

// Gives each test its own writable database copy, a store loaded from it and a worker on that
// store. Tests change the store through set(), save through the worker, and then compare two
// views: slot() shows the store in memory, rowExists() the rows read from the database.
class SaveEdits : public testing::Test {
protected:
    SaveEdits() {
        test::openAsSysdba(connection, database);
        // The connection is opened by the test helper, so the login is filled in by hand. set()
        // takes the grantor of an edit from it.
        store.login = {"SYSDBA", ""};
        load();
        QObject::connect(&worker, &jobs::SessionWorker::started,
                         [this](const QString& title) { jobs.push_back(title); });
        QObject::connect(&worker, &jobs::SessionWorker::progressed,
                         [this](qint64, qint64 maximum) { maxima.push_back(maximum); });
    }

    void load() { store::loadStore(store); }
    // A missing object is reported as a failure but does not stop the test: a reference made from
    // the bare name is returned, so that no null entry is used.
    store::ObjectRef objectNamed(const char* object) const {
        const store::CatalogueEntry* entry = store.objectCatalogue.find(object);
        EXPECT_NE(entry, nullptr) << object;
        return entry ? entry->ref() : store::ObjectRef{object};
    }
    store::PrivSlot slot(const char* user, const char* object, PrivilegeKind kind) const {
        return store.privList.current({user}, objectNamed(object), kind);
    }
    // An edit as the grid makes it.
    void set(const char* user, const char* object, PrivilegeKind kind, bool granted, bool option) {
        // The grantor becomes the connected user even when the edit revokes. A slot can therefore
        // count as changed though both of its flags are as they were.
        store.privList.setCurrent({user}, objectNamed(object), kind,
                                  {granted, option, store.login.user});
    }
    // Compares user, object and the privilege's letter, such as "I" for INSERT, but not the
    // grantor. It stays true as long as one grant of that privilege is left, whoever gave it.
    bool rowExists(const std::string& user, const std::string& object, const std::string& p) {
        const auto rows = test::readPrivilegeRows(database);
        return std::any_of(rows.begin(), rows.end(), [&](const test::PrivilegeRow& r) {
            return r.user == user && r.object == object && r.privilege == p;
        });
    }
    // The save's jobs have ended, the transaction with them.
    void expectPutBack() {
        EXPECT_FALSE(worker.busy());
        EXPECT_FALSE(transaction.isActive());
    }

    // For saves that take nothing down the chain: never asked.
    const ChainQuestion askNothing = [](const store::SavePlan&) {
        // Records the failure, then answers no, so a question that should not have come up does
        // not go on to write.
        ADD_FAILURE() << "asked about the chain";
        return false;
    };

    // The copy carries the name of the running test. The order of the members from here on
    // matters: the path comes from the copy, the references point into the store, and the worker
    // is built last on the store and destroyed before it.
    test::WritableDatabase copy{testing::UnitTest::GetInstance()->current_test_info()->name()};
    std::string database = copy.path();
    store::StoreSession store;
    db::Connection& connection = store.connection();
    db::Transaction& transaction = store.transaction();
    jobs::SessionWorker worker{store};
    // The jobs' titles, and the maxima their progress showed.
    QStringList jobs;
    std::vector<qint64> maxima;
};

TEST_F(SaveEdits, TheSaveIsPlannedAndWrittenOnTheWorkerOneStepPerChangedSlot) {
    set("DAVE", "T_ORDERS", PrivilegeKind::Insert, true, false);
    set("DAVE", "P_ORDER_COUNT", PrivilegeKind::Execute, true, true);
    set("ERIN", "T_ORDERS", PrivilegeKind::Delete, true, false);

    const SaveOutcome outcome = saveEdits(worker, askNothing);
    EXPECT_TRUE(outcome.written);
    EXPECT_TRUE(outcome.refused.empty());
    EXPECT_EQ(jobs, (QStringList{"planning the save", "saving"}));
    // The last maximum reported belongs to the saving job, which started after the planning. Three
    // slots were set above, hence 3.
    EXPECT_EQ(maxima.back(), 3) << "one step per changed slot";
    expectPutBack();
    EXPECT_EQ(store.privList.changeCount(), 0);
    EXPECT_TRUE(rowExists("DAVE", "T_ORDERS", "I"));
    EXPECT_TRUE(rowExists("ERIN", "T_ORDERS", "D"));

    // What is read again equals what was saved.
    load();
    // Without the load() above, these checks would read the values set() put into the store, not
    // those the database holds.
    EXPECT_TRUE(slot("DAVE", "P_ORDER_COUNT", PrivilegeKind::Execute).grantOption);
    EXPECT_TRUE(slot("DAVE", "T_ORDERS", PrivilegeKind::Insert).granted);
    EXPECT_FALSE(slot("DAVE", "T_ORDERS", PrivilegeKind::Insert).grantOption);
}

TEST_F(SaveEdits, RefusedSlotsStayPendingAndAreDescribed) {
    set("DAVE", "T_UNGRANTED", PrivilegeKind::Select, true, false);
    set("DAVE", "T_ORDERS", PrivilegeKind::Insert, true, false);
    {
        // Another connection makes the first edit impossible.
        db::Connection other;
        test::openAsSysdba(other, database);
        db::Transaction t(other);
        db::TransactionScope scope(t);
        (void)db::Statement::executeImmediate(t, "drop table T_UNGRANTED", 3);
        // The drop has to be committed before the save begins, since the save runs on a different
        // connection. The table was still there when the store was loaded, so the edit itself
        // could be made.
        scope.commit();
    }

    const store::SlotFailures refused = saveEdits(worker, askNothing).refused;
    ASSERT_EQ(refused.size(), 1u);
    expectPutBack();
    // Two edits were pending and one was written, so 1 is left. The refused slot still shows the
    // value the user asked for, not the one loaded.
    EXPECT_EQ(store.privList.changeCount(), 1);
    EXPECT_TRUE(slot("DAVE", "T_UNGRANTED", PrivilegeKind::Select).granted);
    EXPECT_TRUE(rowExists("DAVE", "T_ORDERS", "I"));
    const QString line = refusalLine(refused.front());
    EXPECT_TRUE(line.startsWith("SELECT on T_UNGRANTED for DAVE: ")) << line.toStdString();
    EXPECT_TRUE(line.contains("T_UNGRANTED", Qt::CaseSensitive)) << line.toStdString();
}

TEST_F(SaveEdits, ASaveThatFailsAsAWholeKeepsEveryEdit) {
    set("DAVE", "T_ORDERS", PrivilegeKind::Insert, true, false);
    set("CAROL", "T_ORDERS", PrivilegeKind::Select, false, false);
    // With no connection the failure concerns the save as a whole and not one slot, so it comes
    // out as an exception instead of a list of refusals.
    connection.close();
    EXPECT_ANY_THROW(saveEdits(worker, askNothing));
    expectPutBack();
    EXPECT_EQ(store.privList.changeCount(), 2);
    // rowExists is given the database path and not the store's connection, so it can still read
    // after the close above.
    EXPECT_FALSE(rowExists("DAVE", "T_ORDERS", "I"));
}

// ALICE holds SELECT on T_ORDERS with grant option and passed it on to
// CAROL: revoking ALICE's takes CAROL's grant by ALICE down the chain.
TEST_F(SaveEdits, GrantsTakenDownTheChainAreAskedForFirst) {
    set("ALICE", "T_ORDERS", PrivilegeKind::Select, false, false);
    // Taken after the edit, which has changed just the store in memory. It is the state the
    // database must still have once the question is answered with no.
    const auto rowsBefore = test::readPrivilegeRows(database);
    std::vector<QStringList> asked;
    const auto answer = [&](bool goOn) {
        // The answer is captured by value because the returned question outlives the call that
        // made it. The list is captured by reference so that both saves add to the same one.
        return [&asked, goOn](const store::SavePlan& plan) {
            asked.push_back(takenAlongLines(plan));
            EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "no hourglass while asking";
            return goOn;
        };
    };

    const SaveOutcome no = saveEdits(worker, answer(false));
    EXPECT_FALSE(no.written);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], QStringList{"SELECT on T_ORDERS for CAROL, granted by ALICE"});
    // The title list gathers over the whole test, so this check must come before the second save
    // adds its own jobs.
    EXPECT_EQ(jobs, QStringList{"planning the save"}) << "nothing was written";
    expectPutBack();
    EXPECT_EQ(test::readPrivilegeRows(database), rowsBefore) << "nothing written";
    EXPECT_EQ(store.privList.changeCount(), 1) << "the edit is still pending";

    const SaveOutcome yes = saveEdits(worker, answer(true));
    EXPECT_TRUE(yes.written);
    EXPECT_TRUE(yes.refused.empty());
    // The second save makes a new plan and asks again: the earlier no is not remembered, and
    // neither is the plan it was given for.
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_FALSE(rowExists("ALICE", "T_ORDERS", "S"));
    EXPECT_EQ(store.privList.changeCount(), 0);
    // CAROL keeps BOB's grant; the store says so without a reload.
    const store::PrivSlot carol = slot("CAROL", "T_ORDERS", PrivilegeKind::Select);
    EXPECT_TRUE(carol.granted);
    EXPECT_EQ(carol.grantor, "BOB");
    // Reading the database again must give the same grantor that the store worked out after the
    // save without a reload.
    load();
    EXPECT_EQ(slot("CAROL", "T_ORDERS", PrivilegeKind::Select).grantor, "BOB");
    EXPECT_FALSE(slot("ALICE", "T_ORDERS", PrivilegeKind::Select).granted);
}

TEST_F(SaveEdits, AChainThatGrewSinceTheQuestionIsAskedAgain) {
    set("ALICE", "T_ORDERS", PrivilegeKind::Select, false, false);
    std::vector<QStringList> asked;
    const SaveOutcome outcome = saveEdits(worker, [&](const store::SavePlan& plan) {
        asked.push_back(takenAlongLines(plan));
        // The extra grant is made during the first question, after that plan was made and before
        // anything is written. A second round leaves the chain alone, so the save can finish.
        if (asked.size() == 1) {
            // Meanwhile ALICE passes her SELECT on to DAVE too.
            db::Connection alice;
            alice.setDatabaseName(database);
            // ALICE grants through her own login, so the new row has her as its grantor and hangs
            // on the privilege being revoked.
            alice.setLoginPrompt(test::loginAs("ALICE", test::sysdbaPassword()));
            alice.open();
            db::Transaction t(alice);
            db::TransactionScope scope(t);
            (void)db::Statement::executeImmediate(t, "grant select on T_ORDERS to DAVE", 3);
            scope.commit();
        }
        return true;
    });
    EXPECT_TRUE(outcome.written);
    // The first plan knew of CAROL alone. The yes to it does not cover DAVE, so the second
    // question lists both.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1], (QStringList{"SELECT on T_ORDERS for CAROL, granted by ALICE",
                                     "SELECT on T_ORDERS for DAVE, granted by ALICE"}));
    EXPECT_FALSE(rowExists("DAVE", "T_ORDERS", "S"));
    EXPECT_FALSE(rowExists("ALICE", "T_ORDERS", "S"));
}

// Each time the question is answered, ALICE passes her SELECT on to one
// more user: every save finds its plan stale, and the last plan gives up.
TEST_F(SaveEdits, AChainThatKeepsGrowingIsGivenUpAfterTheLastPlan) {
    set("ALICE", "T_ORDERS", PrivilegeKind::Select, false, false);
    db::Connection alice;
    alice.setDatabaseName(database);
    alice.setLoginPrompt(test::loginAs("ALICE", test::sysdbaPassword()));
    alice.open();
    int asked = 0;
    const ChainQuestion grantMeanwhile = [&](const store::SavePlan&) {
        ++asked;
        db::Transaction t(alice);
        db::TransactionScope scope(t);
        (void)db::Statement::executeImmediate(
            t, "grant select on T_ORDERS to ALSO_" + std::to_string(asked), 3);
        scope.commit();
        return true;
    };
    try {
        saveEdits(worker, grantMeanwhile);
        ADD_FAILURE() << "the save reported success";
    } catch (const store::SaveGaveUp& e) {
        EXPECT_EQ(std::string(e.what()), "Other sessions kept changing these privileges while "
                                         "saving. Nothing was saved; save again.");
    }
    EXPECT_EQ(asked, store::MostPlans) << "each plan asked about once, then no more";
    EXPECT_TRUE(rowExists("ALICE", "T_ORDERS", "S")) << "nothing was saved";
    EXPECT_TRUE(rowExists("CAROL", "T_ORDERS", "S"));
    // This grant was committed by ALICE's own transaction, so giving up the save does not undo it.
    EXPECT_TRUE(rowExists("ALSO_1", "T_ORDERS", "S"));
    EXPECT_EQ(store.privList.changeCount(), 1) << "the edit is still pending";
    expectPutBack();
}

TEST_F(SaveEdits, ThePreviewShowsWhatTheSaveRuns) {
    set("DAVE", "T_ORDERS", PrivilegeKind::Insert, true, false);
    set("DAVE", "T_ORDERS", PrivilegeKind::Delete, true, false);
    set("CAROL", "T_ORDERS", PrivilegeKind::Insert, true, false); // BOB's grant loses its option
    set("DAVE", "R_CLERK", PrivilegeKind::Select, true, false);   // a role has no SELECT
    // This plan just feeds the two texts. The save below makes its own plan from the same
    // unchanged edits, so the comparison also needs planning to give the same result twice.
    const store::SavePlan shown = store::planChanges(store);
    const QStringList preview = pendingChangesSql(shown);
    const QStringList planned = plannedStatementsSql(shown);

    std::vector<std::string> ran;
    // Wraps the real statement writer for whatever target it is asked for. The writers share one
    // log, which keeps the statements in running order across slots.
    const auto logging = [&ran](const store::WriteTarget& target) {
        return std::make_unique<LoggingWriter>(
            store::slotWriterFactory(store::WriteForm::Statements)(target), ran);
    };
    RecordingBar progress;
    const store::SavePlan plan = store::planChanges(store);
    // Applied directly and not through saveEdits, because the logging factory has to be passed in
    // here.
    const store::SlotFailures refused = store::applyChanges(store, progress, logging, &plan);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused.front().slot.object.name, "R_CLERK");

    // The statements of the lines, the refusal's comment and the commit taken out.
    const auto statementsOf = [](QStringList lines) {
        // The lines are passed by value, so removing the commit and the comment leaves the
        // caller's list whole for the failure messages.
        EXPECT_EQ(lines.takeLast(), "COMMIT;");
        const auto comment = std::find_if(lines.begin(), lines.end(), [](const QString& line) {
            return line.startsWith("-- refused: ");
        });
        EXPECT_NE(comment, lines.end()) << lines.join('\n').toStdString();
        if (comment != lines.end()) {
            EXPECT_TRUE(comment->startsWith("-- refused: SELECT on R_CLERK for DAVE: "))
                << comment->toStdString();
            lines.erase(comment);
        }
        return lines;
    };
    const auto linesOf = [](const std::vector<std::string>& statements) {
        QStringList lines;
        for (const std::string& sql : statements)
            lines << QString::fromStdString(sql) + ";";
        return lines;
    };
    // Compares order as well as content: the planned text has one line per statement that ran, in
    // the same sequence.
    EXPECT_EQ(statementsOf(planned), linesOf(ran));
    // DAVE's two grants on the table read as one statement, as isql -x writes them.
    const QStringList statements = statementsOf(preview);
    EXPECT_EQ(statements, linesOf(store::groupedStatements(ran)));
    // DAVE's INSERT and DELETE share one line and CAROL's change takes the other. The refused
    // SELECT on the role was a comment and has been taken out already.
    ASSERT_EQ(statements.size(), 2) << preview.join('\n').toStdString();
    EXPECT_TRUE(std::any_of(statements.begin(), statements.end(), [](const QString& line) {
        return line.startsWith("GRANT DELETE, INSERT ON \"T_ORDERS\" TO USER \"DAVE\"");
    })) << preview.join('\n').toStdString();
}

TEST_F(SaveEdits, CancelPutsBackFlagsAndGrantors) {
    set("DAVE", "T_ORDERS", PrivilegeKind::Insert, true, true);
    set("CAROL", "T_ORDERS", PrivilegeKind::Select, false, false);
    // Revoked by hand from nobody's grant: only the grantor changed.
    set("DAVE", "T_ORDERS", PrivilegeKind::Delete, false, false);
    // Works on the privilege list alone, without the worker or the database: the edits were not
    // written, so there is nothing on the server to put back.
    cancelEdits(store.privList);
    EXPECT_EQ(store.privList.changeCount(), 0);
    const store::PrivSlot dave = slot("DAVE", "T_ORDERS", PrivilegeKind::Insert);
    EXPECT_FALSE(dave.granted);
    EXPECT_FALSE(dave.grantOption);
    EXPECT_TRUE(dave.grantor.empty());
    EXPECT_TRUE(slot("DAVE", "T_ORDERS", PrivilegeKind::Delete).grantor.empty());
    EXPECT_TRUE(slot("CAROL", "T_ORDERS", PrivilegeKind::Select).granted);
    // The edit had put SYSDBA here as grantor. Putting back the flag alone would leave that name
    // on a grant somebody else made.
    EXPECT_NE(slot("CAROL", "T_ORDERS", PrivilegeKind::Select).grantor, "SYSDBA");
}

} // namespace
