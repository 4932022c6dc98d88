// Saving the store's changes on the real server, read back from
// RDB$USER_PRIVILEGES after every save.
#include "db/connection.h"
#include "db/errors.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "store/ascii_text.h"
#include "store/load.h"
#include "store/store_module.h"
#include "store/write.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

using namespace wdx::store;
namespace db = wdx::db;
namespace test = wdx::test;

namespace {

// A row of RDB$USER_PRIVILEGES: privilege, grantor, grant option, field, user type, object type.
using Row = std::tuple<std::string, std::string, int, std::string, int, int>;

struct RecordingBar : ProgressBar {
    int maximum = -1;
    std::vector<int> positions;
    void setMaximum(int m) override { maximum = m; }
    void setPosition(int p) override { positions.push_back(p); }
    int position() const override { return positions.empty() ? 0 : positions.back(); }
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
        c.setDatabaseName(copy.path());
        c.setLoginPrompt(test::loginAs(user, test::sysdbaPassword()));
        c.open();
        store.connectedUser = user;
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

    SlotFailures save() {
        const SlotFailures failures = applyChanges(store.privList, bar);
        store.privList.storeCurrentExcept(failures);
        return failures;
    }

    std::set<Row> rows(const std::string& user, const std::string& object) {
        db::Connection reader;
        test::openAsSysdba(reader, copy.path());
        db::Transaction t(reader);
        db::TransactionScope scope(t);
        db::Statement s(reader, t);
        s.addSql("select RDB$PRIVILEGE, RDB$GRANTOR, RDB$GRANT_OPTION, RDB$FIELD_NAME,");
        s.addSql("  RDB$USER_TYPE, RDB$OBJECT_TYPE from RDB$USER_PRIVILEGES");
        s.addSql("where RDB$USER = ? and RDB$RELATION_NAME = ?");
        s.setParamText(0, user);
        s.setParamText(1, object);
        std::set<Row> result;
        for (s.execute(); !s.eof(); s.next()) {
            result.insert(
                {std::string(trimText(s.fieldAsText(0))), std::string(trimText(s.fieldAsText(1))),
                 static_cast<int>(s.fieldAsInt(2)), std::string(trimText(s.fieldAsText(3))),
                 static_cast<int>(s.fieldAsInt(4)), static_cast<int>(s.fieldAsInt(5))});
        }
        return result;
    }

    test::WritableDatabase copy{testing::UnitTest::GetInstance()->current_test_info()->name()};
    StoreModule store;
    db::Connection connection;
    db::Transaction transaction{connection};
    RecordingBar bar;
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
    EXPECT_EQ(bar.position(), 0);
    EXPECT_EQ(store.privList.changeCount(), 0);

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

TEST_F(WriteTest, RefusedSlotIsReportedAndStaysPendingWhileOthersCommit) {
    set("DAVE", "T_UNGRANTED", SlotIndex::Select, true, false);
    set("DAVE", "T_ORDERS", SlotIndex::Insert, true, false);
    {
        db::Connection other;
        test::openAsSysdba(other, copy.path());
        db::Transaction t(other);
        db::TransactionScope scope(t);
        db::Statement::executeImmediate(t, "drop table T_UNGRANTED", 1);
        scope.commit();
    }

    const SlotFailures failures = save();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].userName, "DAVE");
    EXPECT_EQ(failures[0].objectName, "T_UNGRANTED");
    EXPECT_EQ(failures[0].letter, 'S');
    EXPECT_NE(failures[0].message.find("T_UNGRANTED"), std::string::npos) << failures[0].message;
    EXPECT_EQ(rows("DAVE", "T_ORDERS"), (std::set<Row>{{"I", "SYSDBA", 0, "", 8, 0}}));
    EXPECT_EQ(store.privList.changeCount(), 1) << "the refused slot is still pending";
    EXPECT_TRUE(
        store.privList.findPrivilege("DAVE", "T_UNGRANTED")->current[SlotIndex::Select].granted);
    EXPECT_FALSE(
        store.privList.findPrivilege("DAVE", "T_UNGRANTED")->saved[SlotIndex::Select].granted);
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
    // Written twice: the second time without the refused slot.
    EXPECT_EQ(bar.positions, (std::vector<int>{0, 0, 1, 2, 0, 1, 2, 0}));
}

TEST_F(WriteTest, RowFormOnAServerThatRefusesItReportsEverySlot) {
    set("DAVE", "T_ORDERS", SlotIndex::Insert, true, false);
    set("CAROL", "T_ORDERS", SlotIndex::Select, false, false);
    const SlotFailures failures = applyChanges(store.privList, bar, WriteForm::Rows);
    ASSERT_EQ(failures.size(), 2u);
    for (const SlotFailure& f : failures)
        EXPECT_NE(f.message.find("system table RDB$USER_PRIVILEGES"), std::string::npos)
            << f.message;
    EXPECT_EQ(rows("DAVE", "T_ORDERS"), std::set<Row>{});
    EXPECT_EQ(store.privList.changeCount(), 2) << "nothing is taken as saved";
}

TEST_F(WriteTest, SecondSaveAndEmptySaveExecuteNothing) {
    set("DAVE", "T_ORDERS", SlotIndex::Insert, true, false);
    EXPECT_TRUE(save().empty());
    const std::set<Row> after = rows("DAVE", "T_ORDERS");

    bar.positions.clear();
    EXPECT_TRUE(save().empty());
    EXPECT_EQ(bar.maximum, 0);
    for (int p : bar.positions)
        EXPECT_EQ(p, 0);
    EXPECT_EQ(rows("DAVE", "T_ORDERS"), after);
    EXPECT_FALSE(transaction.isActive());

    // Revoked and granted again with the same option: not changed, nothing written.
    set("CAROL", "T_ORDERS", SlotIndex::Insert, false, false);
    set("CAROL", "T_ORDERS", SlotIndex::Insert, true, true);
    const std::set<Row> carol = rows("CAROL", "T_ORDERS");
    EXPECT_TRUE(save().empty());
    EXPECT_EQ(bar.maximum, 0);
    EXPECT_EQ(rows("CAROL", "T_ORDERS"), carol);
}

TEST_F(WriteTest, BarMovesOncePerChangedSlot) {
    set("DAVE", "T_ORDERS", SlotIndex::Select, true, false);
    set("DAVE", "T_ORDERS", SlotIndex::Insert, true, false);
    set("ERIN", "T_ORDERS", SlotIndex::Update, false, false);
    save();
    EXPECT_EQ(bar.maximum, 3);
    EXPECT_EQ(bar.positions, (std::vector<int>{0, 0, 1, 2, 3, 0}));
}

TEST_F(WriteTest, TransactionThatCannotStartWritesNothing) {
    set("DAVE", "T_ORDERS", SlotIndex::Insert, true, false);
    transaction.start();
    EXPECT_THROW(applyChanges(store.privList, bar), db::ServerError);
    transaction.rollback();
    EXPECT_EQ(bar.position(), 0);
    EXPECT_EQ(rows("DAVE", "T_ORDERS"), std::set<Row>{});
    EXPECT_EQ(store.privList.changeCount(), 1);
}
