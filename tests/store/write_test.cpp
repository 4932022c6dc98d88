// Saving the store's changes on the real server, read back from
// RDB$USER_PRIVILEGES after every save.
#include "db/connection.h"
#include "db/errors.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "store/u_wdx_load.h"
#include "store/u_wdx_state.h"
#include "store/u_wdx_write.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

using namespace wdx;

namespace {

// A row of RDB$USER_PRIVILEGES: privilege, grantor, grant option, field, user type, object type.
using Row = std::tuple<std::string, std::string, int, std::string, int, int>;

struct RecordingBar : TProgressBar {
    int maximum = -1;
    int position = 0;
    std::vector<int> positions;
    void SetMaximum(int m) override { maximum = m; }
    void SetPosition(int p) override {
        position = p;
        positions.push_back(p);
    }
    int Position() const override { return position; }
};

class WriteTest : public testing::Test {
protected:
    void SetUp() override {
        openAs(connection, "SYSDBA");
        store.DefaultDatabase = &connection;
        store.DefaultTransaction = &transaction;
        load();
    }

    void openAs(db::Connection& c, const std::string& user) {
        c.setDatabaseName(copy.path());
        c.setLoginPrompt(test::loginAs(user, test::sysdbaPassword()));
        c.open();
        store.ConnectedUser = user;
    }

    void load() {
        LoadObjectCatalogue();
        LoadPrivileges();
        CompleteMatrix();
    }

    // Edits a current slot as the main window does.
    void set(const char* user, const char* object, int slot, bool granted, bool grantOption) {
        TPrivilege* record = store.PrivList.FindPrivilege(user, object);
        ASSERT_NE(record, nullptr) << user << " / " << object;
        TPrivSlot& s = record->Current[static_cast<std::size_t>(slot)];
        s.Granted = granted;
        s.GrantOption = grantOption;
        s.Grantor.Assign(store.ConnectedUser);
    }

    TSlotFailures save() {
        const TSlotFailures failures = store.PrivList.ApplyChanges(bar);
        store.PrivList.StoreCurrentExcept(failures);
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
                {std::string(TrimName(s.fieldAsText(0))), std::string(TrimName(s.fieldAsText(1))),
                 static_cast<int>(s.fieldAsInt(2)), std::string(TrimName(s.fieldAsText(3))),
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
        TWriteForm form;
    } const cases[] = {
        {"LI-V3.0.11.33637 Firebird 3.0", TWriteForm::wf_Statements},
        {"WI-V4.0.2.2816 Firebird 4.0", TWriteForm::wf_Statements},
        {"LI-V10.0.0.1 Firebird 10.0", TWriteForm::wf_Statements},
        {"WI-V2.5.9.27139 Firebird 2.5", TWriteForm::wf_Rows},
        {"", TWriteForm::wf_Rows}, // InterBase reports no Firebird version
    };
    for (const Case& c : cases)
        EXPECT_EQ(WriteFormForVersion(c.version), c.form) << c.version;
}

TEST(QuoteIdentifier, DoublesInnerDoubleQuotes) {
    EXPECT_EQ(QuoteIdentifier("T_ORDERS"), "\"T_ORDERS\"");
    EXPECT_EQ(QuoteIdentifier("O'Hara's"), "\"O'Hara's\"");
    EXPECT_EQ(QuoteIdentifier("a\"b"), "\"a\"\"b\"");
}

TEST_F(WriteTest, EachKindOfChangeWritesWhatItStandsFor) {
    // Not granted -> granted, on a table and on a procedure.
    set("DAVE", "T_ORDERS", si_Insert, true, false);
    set("DAVE", "P_ORDER_COUNT", si_Execute, true, true);
    // Granted (by two grantors) -> not granted.
    set("CAROL", "T_ORDERS", si_Select, false, false);
    // Granted -> granted with another grant option.
    set("CAROL", "T_ORDERS", si_Insert, true, false);
    // Granted on two columns -> granted with grant option: one grant on the whole table.
    set("ERIN", "T_ORDERS", si_Update, true, true);
    // Not granted -> not granted with another option: nothing to write.
    set("DAVE", "T_ORDERS", si_Delete, false, true);
    ASSERT_EQ(store.PrivList.ChangeCount(), 6);

    const TSlotFailures failures = save();
    EXPECT_TRUE(failures.empty()) << failures.front().Message;
    EXPECT_EQ(bar.maximum, 6);
    EXPECT_EQ(bar.position, 0);
    EXPECT_EQ(store.PrivList.ChangeCount(), 0);

    EXPECT_EQ(rows("DAVE", "T_ORDERS"), (std::set<Row>{{"I", "SYSDBA", 0, "", 8, 0}}));
    EXPECT_EQ(rows("DAVE", "P_ORDER_COUNT"), (std::set<Row>{{"X", "SYSDBA", 1, "", 8, 5}}));
    EXPECT_EQ(rows("CAROL", "T_ORDERS"), (std::set<Row>{{"I", "SYSDBA", 0, "", 8, 0}}));
    EXPECT_EQ(rows("ERIN", "T_ORDERS"), (std::set<Row>{{"U", "SYSDBA", 1, "", 8, 0}}));

    // Reading the database again gives back the saved matrix.
    const TPrivilege* carol = store.PrivList.FindPrivilege("CAROL", "T_ORDERS");
    const TPrivSlots savedCarol = carol->Saved;
    load();
    carol = store.PrivList.FindPrivilege("CAROL", "T_ORDERS");
    for (std::size_t i = 0; i < SlotCount; ++i) {
        EXPECT_EQ(carol->Current[i].Granted, savedCarol[i].Granted) << i;
        EXPECT_EQ(carol->Current[i].GrantOption, savedCarol[i].GrantOption) << i;
    }
    EXPECT_TRUE(
        store.PrivList.FindPrivilege("DAVE", "P_ORDER_COUNT")->Current[si_Execute].GrantOption);
    EXPECT_FALSE(store.PrivList.FindPrivilege("DAVE", "T_ORDERS")->Current[si_Delete].Granted);
}

TEST_F(WriteTest, NamesWithQuotesAndBlanksAreWrittenAsTheyAre) {
    set("o'neil", "Order Lines", si_Select, false, false);
    set("Mary Ann", "O'Hara's", si_Select, true, false);
    store.PrivList.EnsureUser("we\"ird one");
    CompleteMatrix();
    set("we\"ird one", "O'Hara's", si_Reference, true, true);
    set("PUBLIC", "p_lower case", si_Execute, true, false);

    EXPECT_TRUE(save().empty());
    EXPECT_EQ(rows("o'neil", "Order Lines").size(), 4u);
    EXPECT_EQ(rows("Mary Ann", "O'Hara's"), (std::set<Row>{{"S", "SYSDBA", 0, "", 8, 0}}));
    EXPECT_EQ(rows("we\"ird one", "O'Hara's"), (std::set<Row>{{"R", "SYSDBA", 1, "", 8, 0}}));
    EXPECT_EQ(rows("PUBLIC", "p_lower case"), (std::set<Row>{{"X", "SYSDBA", 0, "", 8, 5}}));
}

TEST_F(WriteTest, RefusedSlotIsReportedAndStaysPendingWhileOthersCommit) {
    set("DAVE", "T_UNGRANTED", si_Select, true, false);
    set("DAVE", "T_ORDERS", si_Insert, true, false);
    {
        db::Connection other;
        test::openAsSysdba(other, copy.path());
        db::Transaction t(other);
        db::TransactionScope scope(t);
        db::Statement::executeImmediate(t, "drop table T_UNGRANTED", 1);
        scope.commit();
    }

    const TSlotFailures failures = save();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].UserName, "DAVE");
    EXPECT_EQ(failures[0].ObjectName, "T_UNGRANTED");
    EXPECT_EQ(failures[0].Letter, 'S');
    EXPECT_NE(failures[0].Message.find("T_UNGRANTED"), std::string::npos) << failures[0].Message;
    EXPECT_EQ(rows("DAVE", "T_ORDERS"), (std::set<Row>{{"I", "SYSDBA", 0, "", 8, 0}}));
    EXPECT_EQ(store.PrivList.ChangeCount(), 1) << "the refused slot is still pending";
    EXPECT_TRUE(store.PrivList.FindPrivilege("DAVE", "T_UNGRANTED")->Current[si_Select].Granted);
    EXPECT_FALSE(store.PrivList.FindPrivilege("DAVE", "T_UNGRANTED")->Saved[si_Select].Granted);
}

TEST_F(WriteTest, SlotRefusedHalfwayLeavesNoTrace) {
    // BOB may revoke his own grant to CAROL but not ALICE's.
    connection.close();
    openAs(connection, "BOB");
    load();
    set("CAROL", "T_ORDERS", si_Select, false, false);
    set("DAVE", "T_ORDERS", si_Select, true, false);
    const std::set<Row> carolBefore = rows("CAROL", "T_ORDERS");

    const TSlotFailures failures = save();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].UserName, "CAROL");
    EXPECT_EQ(rows("CAROL", "T_ORDERS"), carolBefore) << "BOB's own revoke was undone too";
    EXPECT_EQ(rows("DAVE", "T_ORDERS"), (std::set<Row>{{"S", "BOB", 0, "", 8, 0}}));
    EXPECT_EQ(store.PrivList.ChangeCount(), 1);
    // Written twice: the second time without the refused slot.
    EXPECT_EQ(bar.positions, (std::vector<int>{0, 0, 1, 2, 0, 1, 2, 0}));
}

TEST_F(WriteTest, RowFormOnAServerThatRefusesItReportsEverySlot) {
    set("DAVE", "T_ORDERS", si_Insert, true, false);
    set("CAROL", "T_ORDERS", si_Select, false, false);
    const TSlotFailures failures = store.PrivList.ApplyChanges(bar, TWriteForm::wf_Rows);
    ASSERT_EQ(failures.size(), 2u);
    for (const TSlotFailure& f : failures)
        EXPECT_NE(f.Message.find("system table RDB$USER_PRIVILEGES"), std::string::npos)
            << f.Message;
    EXPECT_EQ(rows("DAVE", "T_ORDERS"), std::set<Row>{});
    EXPECT_EQ(store.PrivList.ChangeCount(), 2) << "nothing is taken as saved";
}

TEST_F(WriteTest, SecondSaveAndEmptySaveExecuteNothing) {
    set("DAVE", "T_ORDERS", si_Insert, true, false);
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
    set("CAROL", "T_ORDERS", si_Insert, false, false);
    set("CAROL", "T_ORDERS", si_Insert, true, true);
    const std::set<Row> carol = rows("CAROL", "T_ORDERS");
    EXPECT_TRUE(save().empty());
    EXPECT_EQ(bar.maximum, 0);
    EXPECT_EQ(rows("CAROL", "T_ORDERS"), carol);
}

TEST_F(WriteTest, BarMovesOncePerChangedSlot) {
    set("DAVE", "T_ORDERS", si_Select, true, false);
    set("DAVE", "T_ORDERS", si_Insert, true, false);
    set("ERIN", "T_ORDERS", si_Update, false, false);
    save();
    EXPECT_EQ(bar.maximum, 3);
    EXPECT_EQ(bar.positions, (std::vector<int>{0, 0, 1, 2, 3, 0}));
}

TEST_F(WriteTest, TransactionThatCannotStartWritesNothing) {
    set("DAVE", "T_ORDERS", si_Insert, true, false);
    transaction.start();
    EXPECT_THROW(store.PrivList.ApplyChanges(bar), db::UsageError);
    transaction.rollback();
    EXPECT_EQ(bar.position, 0);
    EXPECT_EQ(rows("DAVE", "T_ORDERS"), std::set<Row>{});
    EXPECT_EQ(store.PrivList.ChangeCount(), 1);
}
