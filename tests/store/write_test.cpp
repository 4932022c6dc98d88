// Saving the store's changes on the real server, read back from
// RDB$USER_PRIVILEGES after every save.
#include "attachment_probe.h"
#include "db/connection.h"
#include "db/errors.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "privilege_rows.h"
#include "store/grant_writer.h"
#include "store/load.h"
#include "store/store_module.h"
#include "store/write.h"
#include "store/write_form.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

using namespace wdx::store;
namespace db = wdx::db;
namespace test = wdx::test;

namespace {

// A row of RDB$USER_PRIVILEGES: privilege, grantor, grant option, field, user type, object type.
using Row = std::tuple<std::string, std::string, int, std::string, int, int>;
// A whole row: user and object, then the rest as above.
using FullRow = std::tuple<std::string, std::string, Row>;

struct RecordingBar : ProgressBar {
    int maximum = -1;
    std::vector<int> positions;
    // Called at every step forward, with the new position.
    std::function<void(int)> onStep;

    void setMaximum(int m) override { maximum = m; }
    void setPosition(int p) override {
        positions.push_back(p);
        if (p > 0 && onStep)
            onStep(p);
    }
    int position() const override { return positions.empty() ? 0 : positions.back(); }

    // The position each walk over the changed slots reached. A walk starts at
    // 0 and moves one step at a time; anything else is a failure.
    std::vector<int> walks() const {
        std::vector<int> reached;
        int previous = 0;
        for (int p : positions) {
            if (p == previous + 1) {
                if (previous == 0)
                    reached.push_back(0);
                reached.back() = p;
            } else if (p != 0) {
                ADD_FAILURE() << "the bar moves from " << previous << " to " << p;
            }
            previous = p;
        }
        return reached;
    }
};

class WriteTest : public testing::Test {
protected:
    void SetUp() override {
        openAs(connection, "SYSDBA");
        store.defaultDatabase = &connection;
        store.defaultTransaction = &transaction;
        load();
    }

    void openAs(db::Connection& c, const std::string& user) {
        c.setDatabaseName(database);
        c.setLoginPrompt(test::loginAs(user, test::sysdbaPassword()));
        c.open();
        store.connectedUser = user;
        attachment = test::attachmentId(c);
    }

    void reopen() {
        connection.close();
        openAs(connection, store.connectedUser);
    }

    // From here on the test works on its file through the embedded engine,
    // which takes the file for itself: the server must have closed it.
    void useEmbeddedEngine() {
        connection.close();
        database = copy.file();
        openAs(connection, store.connectedUser);
    }

    void load() {
        loadObjectCatalogue();
        loadPrivileges();
        completeMatrix();
    }

    // Edits a current slot as the main window does.
    void set(const char* user, const char* object, SlotIndex slot, bool granted, bool grantOption) {
        Privilege* record = store.privList.findPrivilege(user, object);
        ASSERT_NE(record, nullptr) << user << " / " << object;
        PrivSlot& s = record->current[slot];
        s.granted = granted;
        s.grantOption = grantOption;
        s.grantor.assign(store.connectedUser);
    }

    // Saves as the main window does: what was written is taken as saved.
    SlotFailures save() {
        const SlotFailures failures = applyChanges(store.privList, bar);
        store.privList.storeCurrentExcept(failures);
        return failures;
    }

    // Runs statements in one transaction of another SYSDBA connection.
    void runAsSysdba(std::initializer_list<const char*> statements) {
        db::Connection other;
        test::openAsSysdba(other, database);
        db::Transaction t(other);
        db::TransactionScope scope(t);
        for (const char* sql : statements)
            db::Statement::executeImmediate(t, sql, 3);
        scope.commit();
    }

    std::set<Row> rows(const std::string& user, const std::string& object) {
        std::set<Row> result;
        for (const FullRow& row : allRows()) {
            if (std::get<0>(row) == user && std::get<1>(row) == object)
                result.insert(std::get<2>(row));
        }
        return result;
    }

    std::multiset<FullRow> allRows() {
        std::multiset<FullRow> result;
        for (const test::PrivilegeRow& r : test::readPrivilegeRows(database)) {
            result.insert(
                {r.user, r.object,
                 Row{r.privilege, r.grantor, r.grantOption, r.field, r.userType, r.objectType}});
        }
        return result;
    }

    // Neither the store's transaction nor any of its statements is left on the server.
    void expectNothingOpen() {
        EXPECT_EQ(test::openOnServer(database, attachment), test::OpenOnServer{});
    }

    test::WritableDatabase copy{testing::UnitTest::GetInstance()->current_test_info()->name()};
    std::string database = copy.path();
    StoreModule store;
    db::Connection connection;
    db::Transaction transaction{connection};
    std::int64_t attachment = 0;
    RecordingBar bar;
};

// Writes the first changed slot for real, then meets a fault of the program.
class FaultyWriter : public SlotWriter {
public:
    FaultyWriter(const WriteTarget& target, std::function<void()> fault)
        : m_real(target)
        , m_fault(std::move(fault)) {}

    void writeSlot(const UserPriv& user, const Privilege& record, int slot,
                   const PrivSlot& current) override {
        if (m_slots++ > 0)
            m_fault();
        m_real.writeSlot(user, record, slot, current);
    }

private:
    GrantWriter m_real;
    std::function<void()> m_fault;
    int m_slots = 0;
};

} // namespace

TEST(WriteForm, ChosenFromTheReportedEngineVersion) {
    struct Case {
        const char* version;
        WriteForm form;
    } const cases[] = {
        {"LI-V3.0.11.33637 Firebird 3.0", WriteForm::Statements},
        {"WI-V4.0.2.2816 Firebird 4.0", WriteForm::Statements},
        {"LI-V10.0.0.1 Firebird 10.0", WriteForm::Statements},
        {"WI-V2.5.9.27139 Firebird 2.5", WriteForm::Rows},
        {"", WriteForm::Rows}, // InterBase reports no Firebird version
    };
    for (const Case& c : cases)
        EXPECT_EQ(writeFormForVersion(c.version), c.form) << c.version;
}

TEST(QuoteIdentifier, DoublesInnerDoubleQuotes) {
    EXPECT_EQ(quoteIdentifier("T_ORDERS"), "\"T_ORDERS\"");
    EXPECT_EQ(quoteIdentifier("O'Hara's"), "\"O'Hara's\"");
    EXPECT_EQ(quoteIdentifier("a\"b"), "\"a\"\"b\"");
}

TEST_F(WriteTest, EachKindOfChangeWritesWhatItStandsFor) {
    // Not granted -> granted, on a table and on a procedure.
    set("DAVE", "T_ORDERS", SlotIndex::Insert, true, false);
    set("DAVE", "P_ORDER_COUNT", SlotIndex::Execute, true, true);
    // Granted (by two grantors) -> not granted.
    set("CAROL", "T_ORDERS", SlotIndex::Select, false, false);
    // Granted -> granted with another grant option.
    set("CAROL", "T_ORDERS", SlotIndex::Insert, true, false);
    // Granted on two columns -> granted with grant option: one grant on the whole table.
    set("ERIN", "T_ORDERS", SlotIndex::Update, true, true);
    // Not granted -> not granted with another option: nothing to write.
    set("DAVE", "T_ORDERS", SlotIndex::Delete, false, true);
    ASSERT_EQ(store.privList.changeCount(), 6);

    const SlotFailures failures = save();
    EXPECT_TRUE(failures.empty()) << failures.front().message;
    EXPECT_EQ(bar.maximum, 6);
    EXPECT_EQ(bar.walks(), std::vector<int>{6});
    EXPECT_EQ(bar.position(), 0);
    EXPECT_EQ(store.privList.changeCount(), 0);
    expectNothingOpen();

    EXPECT_EQ(rows("DAVE", "T_ORDERS"), (std::set<Row>{{"I", "SYSDBA", 0, "", 8, 0}}));
    EXPECT_EQ(rows("DAVE", "P_ORDER_COUNT"), (std::set<Row>{{"X", "SYSDBA", 1, "", 8, 5}}));
    EXPECT_EQ(rows("CAROL", "T_ORDERS"), (std::set<Row>{{"I", "SYSDBA", 0, "", 8, 0}}));
    EXPECT_EQ(rows("ERIN", "T_ORDERS"), (std::set<Row>{{"U", "SYSDBA", 1, "", 8, 0}}));

    // Reading the database again gives back the saved matrix.
    const Privilege* carol = store.privList.findPrivilege("CAROL", "T_ORDERS");
    const PrivSlots savedCarol = carol->saved;
    load();
    carol = store.privList.findPrivilege("CAROL", "T_ORDERS");
    for (std::size_t i = 0; i < SlotCount; ++i) {
        EXPECT_EQ(carol->current[i].granted, savedCarol[i].granted) << i;
        EXPECT_EQ(carol->current[i].grantOption, savedCarol[i].grantOption) << i;
    }
    EXPECT_TRUE(store.privList.findPrivilege("DAVE", "P_ORDER_COUNT")
                    ->current[SlotIndex::Execute]
                    .grantOption);
    EXPECT_FALSE(
        store.privList.findPrivilege("DAVE", "T_ORDERS")->current[SlotIndex::Delete].granted);
}

TEST_F(WriteTest, NamesWithQuotesAndBlanksAreWrittenAsTheyAre) {
    set("o'neil", "Order Lines", SlotIndex::Select, false, false);
    set("Mary Ann", "O'Hara's", SlotIndex::Select, true, false);
    store.privList.ensureUser("we\"ird one");
    completeMatrix();
    set("we\"ird one", "O'Hara's", SlotIndex::Reference, true, true);
    set("PUBLIC", "p_lower case", SlotIndex::Execute, true, false);

    EXPECT_TRUE(save().empty());
    EXPECT_EQ(rows("o'neil", "Order Lines").size(), 4u);
    EXPECT_EQ(rows("Mary Ann", "O'Hara's"), (std::set<Row>{{"S", "SYSDBA", 0, "", 8, 0}}));
    EXPECT_EQ(rows("we\"ird one", "O'Hara's"), (std::set<Row>{{"R", "SYSDBA", 1, "", 8, 0}}));
    EXPECT_EQ(rows("PUBLIC", "p_lower case"), (std::set<Row>{{"X", "SYSDBA", 0, "", 8, 5}}));
}

TEST_F(WriteTest, RefusedSlotsAreReportedAndStayPendingWhileOthersCommit) {
    // Refused by the server: the table is gone.
    set("DAVE", "T_UNGRANTED", SlotIndex::Select, true, false);
    runAsSysdba({"drop table T_UNGRANTED"});
    // Refused by the program: a role has no select to grant.
    set("DAVE", "R_CLERK", SlotIndex::Select, true, false);
    set("DAVE", "T_ORDERS", SlotIndex::Insert, true, false);

    const SlotFailures failures = save();
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0].objectName, "R_CLERK");
    EXPECT_NE(failures[0].message.find("neither a relation nor a procedure"), std::string::npos)
        << failures[0].message;
    EXPECT_EQ(failures[1].userName, "DAVE");
    EXPECT_EQ(failures[1].objectName, "T_UNGRANTED");
    EXPECT_EQ(failures[1].letter, 'S');
    EXPECT_NE(failures[1].message.find("T_UNGRANTED"), std::string::npos) << failures[1].message;
    EXPECT_EQ(rows("DAVE", "T_ORDERS"), (std::set<Row>{{"I", "SYSDBA", 0, "", 8, 0}}));
    EXPECT_EQ(rows("DAVE", "R_CLERK"), (std::set<Row>{{"M", "SYSDBA", 0, "", 8, 13}}));
    EXPECT_EQ(store.privList.changeCount(), 2) << "the refused slots are still pending";
    for (const char* object : {"T_UNGRANTED", "R_CLERK"}) {
        const Privilege* record = store.privList.findPrivilege("DAVE", object);
        EXPECT_TRUE(record->current[SlotIndex::Select].granted) << object;
        EXPECT_FALSE(record->saved[SlotIndex::Select].granted) << object;
    }
    expectNothingOpen();
}

TEST_F(WriteTest, SlotRefusedHalfwayLeavesNoTrace) {
    // BOB may revoke his own grant to CAROL but not ALICE's.
    connection.close();
    openAs(connection, "BOB");
    load();
    set("CAROL", "T_ORDERS", SlotIndex::Select, false, false);
    set("DAVE", "T_ORDERS", SlotIndex::Select, true, false);
    const std::set<Row> carolBefore = rows("CAROL", "T_ORDERS");

    const SlotFailures failures = save();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].userName, "CAROL");
    EXPECT_EQ(rows("CAROL", "T_ORDERS"), carolBefore) << "BOB's own revoke was undone too";
    EXPECT_EQ(rows("DAVE", "T_ORDERS"), (std::set<Row>{{"S", "BOB", 0, "", 8, 0}}));
    EXPECT_EQ(store.privList.changeCount(), 1);
    // Written twice, the second time without the refused slot; the bar
    // counts it on both walks.
    EXPECT_EQ(bar.maximum, 2);
    EXPECT_EQ(bar.walks(), (std::vector<int>{2, 2}));
    EXPECT_EQ(bar.position(), 0);
    expectNothingOpen();
}

TEST_F(WriteTest, RowFormOnAServerThatRefusesItReportsEverySlot) {
    set("DAVE", "T_ORDERS", SlotIndex::Insert, true, false);
    set("CAROL", "T_ORDERS", SlotIndex::Select, false, false);
    const std::multiset<FullRow> before = allRows();

    const SlotFailures failures =
        applyChanges(store.privList, bar, slotWriterFactory(WriteForm::Rows));
    ASSERT_EQ(failures.size(), 2u);
    for (const SlotFailure& f : failures)
        EXPECT_NE(f.message.find("system table RDB$USER_PRIVILEGES"), std::string::npos)
            << f.message;
    EXPECT_EQ(allRows(), before) << "neither the insert nor the delete was done";
    expectNothingOpen();
}

TEST_F(WriteTest, SecondSaveAndEmptySaveExecuteNothing) {
    set("DAVE", "T_ORDERS", SlotIndex::Insert, true, false);
    EXPECT_TRUE(save().empty());
    const std::multiset<FullRow> after = allRows();

    bar.positions.clear();
    EXPECT_TRUE(save().empty());
    EXPECT_EQ(bar.maximum, 0);
    EXPECT_EQ(bar.walks(), std::vector<int>{}) << "the bar stays at 0";
    EXPECT_EQ(allRows(), after);
    EXPECT_FALSE(transaction.isActive());

    // Revoked and granted again with the same option: not changed, nothing written.
    set("CAROL", "T_ORDERS", SlotIndex::Insert, false, false);
    set("CAROL", "T_ORDERS", SlotIndex::Insert, true, true);
    EXPECT_TRUE(save().empty());
    EXPECT_EQ(bar.maximum, 0);
    EXPECT_EQ(allRows(), after);
}

TEST_F(WriteTest, BarMovesOncePerChangedSlot) {
    set("DAVE", "T_ORDERS", SlotIndex::Select, true, false);
    set("DAVE", "T_ORDERS", SlotIndex::Insert, true, false);
    set("ERIN", "T_ORDERS", SlotIndex::Update, false, false);
    EXPECT_TRUE(save().empty());
    EXPECT_EQ(bar.maximum, 3);
    EXPECT_EQ(bar.walks(), std::vector<int>{3});
    EXPECT_EQ(bar.position(), 0);
}

TEST_F(WriteTest, AFaultOfTheProgramEndsTheSaveInsteadOfRefusingASlot) {
    struct Case {
        const char* what;
        std::function<void()> fault;
    } const cases[] = {
        // What the data layer throws for a statement used wrongly.
        {"a misused statement", [] { throw db::UsageError("Parameter 'NOPE' not found"); }},
        {"a slot index past the end", [] { (void)PrivilegeLetters.at(SlotCount); }},
    };
    set("DAVE", "T_ORDERS", SlotIndex::Insert, true, false);
    set("ERIN", "T_ORDERS", SlotIndex::Delete, true, false);
    const std::multiset<FullRow> before = allRows();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bar.positions.clear();
        const auto faulty = [&c](const WriteTarget& target) {
            return std::make_unique<FaultyWriter>(target, c.fault);
        };
        EXPECT_THROW(applyChanges(store.privList, bar, faulty), std::logic_error);
        EXPECT_EQ(bar.walks(), std::vector<int>{2});
        EXPECT_EQ(bar.position(), 0);
        EXPECT_FALSE(transaction.isActive());
        EXPECT_EQ(allRows(), before) << "the slot written first was undone";
        EXPECT_EQ(store.privList.changeCount(), 2);
        expectNothingOpen();
    }
}

TEST_F(WriteTest, ConnectionLostMidwayEndsTheSaveAndKeepsTheChanges) {
    // Through the embedded engine, in this process: cutting off an attachment
    // of the shared server in the middle of a transaction that had run GRANT
    // and REVOKE coincided with crashes of that server.
    useEmbeddedEngine();
    set("CAROL", "T_ORDERS", SlotIndex::Select, false, false);
    set("DAVE", "P_ORDER_COUNT", SlotIndex::Execute, true, false);
    set("DAVE", "T_ORDERS", SlotIndex::Insert, true, false);
    const std::multiset<FullRow> before = allRows();
    bar.onStep = [this](int position) {
        if (position == 2)
            test::killAttachment(database, attachment);
    };

    EXPECT_THROW(applyChanges(store.privList, bar), db::ServerError);
    EXPECT_EQ(bar.walks(), std::vector<int>{2}) << "nothing was tried after the loss";
    EXPECT_EQ(bar.position(), 0);
    EXPECT_FALSE(transaction.isActive());
    EXPECT_EQ(allRows(), before) << "CAROL's revoke, written before the loss, was undone";
    EXPECT_EQ(store.privList.changeCount(), 3);

    // Connected again, the same changes are saved.
    bar.onStep = nullptr;
    reopen();
    EXPECT_TRUE(save().empty());
    EXPECT_EQ(rows("DAVE", "T_ORDERS"), (std::set<Row>{{"I", "SYSDBA", 0, "", 8, 0}}));
    EXPECT_EQ(rows("DAVE", "P_ORDER_COUNT"), (std::set<Row>{{"X", "SYSDBA", 0, "", 8, 5}}));
    EXPECT_EQ(rows("CAROL", "T_ORDERS"), (std::set<Row>{{"I", "BOB", 1, "", 8, 0}}));
    EXPECT_EQ(store.privList.changeCount(), 0);
}

TEST_F(WriteTest, CommitTheServerRefusesWritesNothingAndKeepsTheChanges) {
    // A database trigger that refuses the commits of the attachments listed.
    runAsSysdba({"create table REFUSED_COMMITS (ATTACHMENT_ID bigint)",
                 "create exception E_COMMIT_REFUSED 'Commit refused'"});
    runAsSysdba({"create trigger REFUSE_COMMIT on transaction commit as begin"
                 " if (exists(select 1 from REFUSED_COMMITS"
                 " where ATTACHMENT_ID = current_connection))"
                 " then exception E_COMMIT_REFUSED; end"});
    reopen(); // an attachment takes the database's triggers when it opens
    load();
    set("DAVE", "T_ORDERS", SlotIndex::Insert, true, false);
    set("CAROL", "T_ORDERS", SlotIndex::Select, false, false);
    const std::multiset<FullRow> before = allRows();
    const std::string refuse =
        "insert into REFUSED_COMMITS values (" + std::to_string(attachment) + ")";
    runAsSysdba({refuse.c_str()});

    try {
        applyChanges(store.privList, bar);
        ADD_FAILURE() << "the save reported success";
    } catch (const db::ServerError& e) {
        EXPECT_NE(std::string(e.what()).find("E_COMMIT_REFUSED"), std::string::npos) << e.what();
    }
    EXPECT_EQ(bar.walks(), std::vector<int>{2}) << "every slot was written before the commit";
    EXPECT_EQ(bar.position(), 0);
    EXPECT_FALSE(transaction.isActive());
    EXPECT_EQ(allRows(), before);
    EXPECT_EQ(store.privList.changeCount(), 2);
    expectNothingOpen();

    runAsSysdba({"delete from REFUSED_COMMITS"});
    EXPECT_TRUE(save().empty());
    EXPECT_EQ(rows("DAVE", "T_ORDERS"), (std::set<Row>{{"I", "SYSDBA", 0, "", 8, 0}}));
}

TEST_F(WriteTest, MisuseOfTheStoreIsAProgrammingError) {
    set("DAVE", "T_ORDERS", SlotIndex::Insert, true, false);
    const std::multiset<FullRow> before = allRows();

    // The store starts and ends its transaction itself.
    transaction.start();
    EXPECT_THROW(applyChanges(store.privList, bar), std::logic_error);
    EXPECT_THROW(loadPrivileges(), std::logic_error);
    EXPECT_TRUE(transaction.isActive()) << "the caller's transaction is left alone";
    transaction.rollback();
    EXPECT_EQ(bar.position(), 0);
    EXPECT_EQ(store.privList.changeCount(), 1) << "the failed load emptied nothing";

    // Without a connection or a transaction.
    store.defaultDatabase = nullptr;
    EXPECT_THROW(applyChanges(store.privList, bar), std::logic_error);
    EXPECT_THROW(loadObjectCatalogue(), std::logic_error);
    store.defaultDatabase = &connection;
    store.defaultTransaction = nullptr;
    EXPECT_THROW(applyChanges(store.privList, bar), std::logic_error);
    EXPECT_THROW(loadPrivileges(), std::logic_error);

    EXPECT_EQ(allRows(), before);
    EXPECT_EQ(store.privList.changeCount(), 1);
}
