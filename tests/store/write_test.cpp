// Saving the store's changes: the kinds of change, refusals, the bar, faults
// of the program, lost connections and refused commits, on the real server
// and read back from RDB$USER_PRIVILEGES after every save.
#include "attachment_probe.h"
#include "db/errors.h"
#include "db/statement.h"
#include "save_fixture.h"
#include "store/load/load.h"
#include "store/write/grant_writer.h"
#include "store/write/sql_names.h"
#include "store/write/write_form.h"
#include "unsettled_writers.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using namespace wdx::store;
namespace db = wdx::db;
namespace test = wdx::test;
using test::Row;

namespace {

using WriteTest = test::SaveTest;

// Writes the first changed slot for real, then meets a fault of the program.
class FaultyWriter : public SlotWriter {
public:
    // The real writer gets the same target the save hands over, so its first slot is written as
    // part of that save and has to be undone with it.
    FaultyWriter(const WriteTarget& target, std::function<void()> fault)
        : m_real(target)
        , m_fault(std::move(fault)) {}

    std::string writeSlot(const SlotKey& slot, const AskedSlot& asked) override {
        // The count is tested before it goes up: the first call sees 0 and writes, the second sees
        // 1 and runs the fault before anything of its slot is written. A fault that throws never
        // reaches the line below.
        if (m_slots++ > 0)
            m_fault();
        return m_real.writeSlot(slot, asked);
    }

private:
    GrantWriter m_real;
    std::function<void()> m_fault;
    int m_slots = 0;
};

} // namespace

// The major version decides, read as a number: 3, 4 and 10 give statements and 2.5 gives rows.
// Compared as text, "10" would sort before "3" and choose the wrong form. An empty version falls
// back to rows.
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

// A plain name starts with a capital letter, goes on with capitals, digits, $ or _, and has at
// most 31 characters: the 31-character case passes and the same name with one more digit does not.
// Small letters are out because an undelimited name is read back in capitals, so Dave would become
// DAVE.
TEST(SqlNames, DelimitedInDialectThreePlainOnlyWhereDialectOneReadsThemBack) {
    struct Case {
        const char* name;
        bool plain;
    } const cases[] = {
        {"T_ORDERS", true},
        {"T$1", true},
        {"A", true},
        {"RDB$ROLES", true},
        {"Dave", false},
        {"dave", false},
        {"Mary Ann", false},
        {" lead", false},
        {"1ST", false},
        {"_X", false},
        {"O'HARA", false},
        {"A\"B", false},
        {"J\xC3\x96RG", false},
        {"", false},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", true},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", false}, // longer than the catalogue keeps
    };
    for (const Case& c : cases)
        EXPECT_EQ(isPlainName(c.name), c.plain) << c.name;

    // No test for reserved words is given here: in dialect 3 the names come out delimited, and a
    // delimited word cannot be mistaken for a keyword.
    const SqlNames three(3, nullptr);
    EXPECT_EQ(three.identifier("Mary Ann"), "\"Mary Ann\"");
    // A quote inside the name is doubled, so the three characters a"b become six with the
    // delimiters.
    EXPECT_EQ(three.identifier("a\"b"), "\"a\"\"b\"");
    // The length is passed because a string built from the literal alone would stop at the NUL and
    // hold just "A".
    EXPECT_THROW((void)three.identifier(std::string("A\0B", 3)), SlotRefusal)
        << "a NUL cannot be sent";
    // Dialect 1 has no delimited identifiers, so a name that cannot stand plain has to be refused.
    // "Mary Ann" fails by its form; ROWS has a plain form but fails the word test given here.
    const SqlNames one(1, [](std::string_view word) { return word == "ROWS"; });
    EXPECT_EQ(one.identifier("T_ORDERS"), "T_ORDERS");
    EXPECT_THROW((void)one.identifier("Mary Ann"), SlotRefusal);
    EXPECT_THROW((void)one.identifier("ROWS"), SlotRefusal);
}

TEST_F(WriteTest, EachKindOfChangeWritesWhatItStandsFor) {
    // Not granted -> granted, on a table and on a procedure.
    set("DAVE", "T_ORDERS", PrivilegeKind::Insert, true, false);
    set("DAVE", "P_ORDER_COUNT", PrivilegeKind::Execute, true, true);
    // Granted (by two grantors) -> not granted.
    set("CAROL", "T_ORDERS", PrivilegeKind::Select, false, false);
    // Granted with grant option by BOB -> granted without: BOB's grant stays.
    set("CAROL", "T_ORDERS", PrivilegeKind::Insert, true, false);
    // Granted on two columns -> with grant option: on those columns only.
    set("ERIN", "T_ORDERS", PrivilegeKind::Update, true, true);
    // Not granted -> not granted with another option: nothing to write.
    set("DAVE", "T_ORDERS", PrivilegeKind::Delete, false, true);
    // All six edits count as changes, the last one too, because the option is compared even where
    // neither copy is granted. It still yields no row: DAVE ends with only his insert on the
    // table.
    ASSERT_EQ(store.privList.changeCount(), 6);

    const SlotFailures failures = save();
    // The message after << is built only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(failures.empty()) << failures.front().message;
    EXPECT_TRUE(shownPlan().chain.empty());

    // A row gives the privilege's letter, the grantor, the grant option and the column, empty for
    // a whole table. The last number goes with the kind of object: 0 for the tables here, 5 for
    // the procedures and 13 for the role.
    EXPECT_EQ(rows("DAVE", "T_ORDERS"), (std::set<Row>{{"I", "SYSDBA", 0, "", 8, 0}}));
    EXPECT_EQ(rows("DAVE", "P_ORDER_COUNT"), (std::set<Row>{{"X", "SYSDBA", 1, "", 8, 5}}));
    // Both select grants are gone. The insert grant still names BOB as its grantor and has lost
    // only its option, so it was not replaced by a new grant from SYSDBA.
    EXPECT_EQ(rows("CAROL", "T_ORDERS"), (std::set<Row>{{"I", "BOB", 0, "", 8, 0}}));
    // One edited slot became two rows, one for each column it was granted on. A row with an empty
    // column would mean that the right had spread to the whole table.
    EXPECT_EQ(rows("ERIN", "T_ORDERS"),
              (std::set<Row>{{"U", "SYSDBA", 1, "NOTE", 8, 0}, {"U", "SYSDBA", 1, "QTY", 8, 0}}));
    // The list in memory must show the new option as well, without another load.
    const ColumnGrants* columns =
        store.privList.columnGrants({"ERIN"}, {"T_ORDERS"}, PrivilegeKind::Update);
    ASSERT_NE(columns, nullptr);
    EXPECT_EQ(*columns, (ColumnGrants{{"NOTE", true}, {"QTY", true}}));
}

TEST_F(WriteTest, ASaveOverEveryObjectIsExactAndItsReadBackTakesTheObjectsOtherRows) {
    // Every relation and procedure, system ones too, read ahead together.
    std::size_t objects = 0;
    for (const CatalogueEntry& entry : store.objectCatalogue.entries()) {
        const bool procedure = entry.type == ObjectType::Procedure;
        if (entry.type != ObjectType::Relation && !procedure)
            continue;
        // Each type gets a privilege that applies to it; one that does not would be refused and
        // the save would report a failure.
        const PrivilegeKind kind = procedure ? PrivilegeKind::Execute : PrivilegeKind::Select;
        // Slots already granted are passed over, so objects counts only those that this loop
        // really edits.
        if (store.privList.current({"DAVE"}, entry.ref(), kind).granted)
            continue;
        set({"DAVE"}, entry.ref(), kind, true, false);
        ++objects;
    }
    ASSERT_GT(objects, 50u);
    // Another connection grants, after the load, what the save does not touch.
    runAsSysdba({"grant delete on T_AUDIT to FRED"});

    // FRED's grant was committed after the load, on a table that this save also writes to. It must
    // neither fail the save nor be lost by it.
    const SlotFailures failures = save();
    EXPECT_TRUE(failures.empty()) << failures.front().message;
    EXPECT_EQ(rows("DAVE", "T_AUDIT"), (std::set<Row>{{"S", "SYSDBA", 0, "", 8, 0}}));
    // The read-back took every row of the objects the save touched.
    EXPECT_TRUE(store.privList.saved({"FRED"}, {"T_AUDIT"}, PrivilegeKind::Delete).granted);
}

TEST_F(WriteTest, NamesWithQuotesAndBlanksAreWrittenAsTheyAre) {
    set("o'neil", "Order Lines", PrivilegeKind::Select, false, false);
    set("Mary Ann", "O'Hara's", PrivilegeKind::Select, true, false);
    // This grantee is put in the list by hand, ahead of the edit that gives it its first
    // privilege.
    store.privList.ensureGrantee({"we\"ird one"});
    set("we\"ird one", "O'Hara's", PrivilegeKind::Reference, true, true);
    set("PUBLIC", "p_lower case", PrivilegeKind::Execute, true, false);

    EXPECT_TRUE(save().empty());
    // Only the select goes; the four other rows of this grantee on the table stay.
    EXPECT_EQ(rows("o'neil", "Order Lines").size(), 4u);
    EXPECT_EQ(rows("Mary Ann", "O'Hara's"), (std::set<Row>{{"S", "SYSDBA", 0, "", 8, 0}}));
    EXPECT_EQ(rows("we\"ird one", "O'Hara's"), (std::set<Row>{{"R", "SYSDBA", 1, "", 8, 0}}));
    EXPECT_EQ(rows("PUBLIC", "p_lower case"), (std::set<Row>{{"X", "SYSDBA", 0, "", 8, 5}}));
}

TEST_F(WriteTest, RefusedSlotsAreReportedAndStayPendingWhileOthersCommit) {
    // Refused by the server: the table is gone.
    set("DAVE", "T_UNGRANTED", PrivilegeKind::Select, true, false);
    runAsSysdba({"drop table T_UNGRANTED"});
    // Refused by the program: select does not apply to a role.
    set("DAVE", "R_CLERK", PrivilegeKind::Select, true, false);
    set("DAVE", "T_ORDERS", PrivilegeKind::Insert, true, false);

    const SlotFailures failures = save();
    // An ASSERT, as the lines below index the list. Failures do not come in the order of the
    // edits: the role was edited second and is reported first.
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0].slot.object, (ObjectRef{"R_CLERK", ObjectType::Role}));
    EXPECT_NE(failures[0].message.find("does not apply to the role"), std::string::npos)
        << failures[0].message;
    EXPECT_EQ(failures[1].slot, (SlotKey{{"DAVE"}, {"T_UNGRANTED"}, PrivilegeKind::Select, {}}));
    EXPECT_NE(failures[1].message.find("T_UNGRANTED"), std::string::npos) << failures[1].message;
    EXPECT_EQ(rows("DAVE", "T_ORDERS"), (std::set<Row>{{"I", "SYSDBA", 0, "", 8, 0}}));
    // The membership in the role is a row of its own and is untouched by the refused select.
    EXPECT_EQ(rows("DAVE", "R_CLERK"), (std::set<Row>{{"M", "SYSDBA", 0, "", 8, 13}}));
    EXPECT_EQ(store.privList.changeCount(), 2) << "the refused slots are still pending";
    for (const char* object : {"T_UNGRANTED", "R_CLERK"}) {
        const ObjectRef ref = objectNamed(object);
        // A pending slot is one whose two copies differ: current keeps what was asked for and
        // saved what the database holds, so the next save tries it again.
        EXPECT_TRUE(store.privList.current({"DAVE"}, ref, PrivilegeKind::Select).granted) << object;
        EXPECT_FALSE(store.privList.saved({"DAVE"}, ref, PrivilegeKind::Select).granted) << object;
    }
    // The plan said so before anything ran, for the slot the program refuses.
    const auto refused =
        std::find_if(shownPlan().changes.begin(), shownPlan().changes.end(),
                     [](const PlannedSlot& s) { return s.slot.object.name == "R_CLERK"; });
    ASSERT_NE(refused, shownPlan().changes.end());
    // The plan and the save give the same text for this refusal, so what is shown beforehand is
    // what gets reported.
    EXPECT_EQ(refused->refusal, failures[0].message);
    EXPECT_TRUE(refused->statements.empty());
}

TEST_F(WriteTest, SlotRefusedHalfwayLeavesNoTrace) {
    // BOB may revoke his own grant to CAROL but not ALICE's.
    connection.close();
    // The store is loaded again under this login, and from here on grants without a named grantor
    // are BOB's.
    openAs("BOB");
    load();
    set("CAROL", "T_ORDERS", PrivilegeKind::Select, false, false);
    set("DAVE", "T_ORDERS", PrivilegeKind::Select, true, false);
    const std::set<Row> carolBefore = rows("CAROL", "T_ORDERS");

    const SlotFailures failures = save();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].slot.grantee.name, "CAROL");
    // The slot takes two statements, and the server refuses the second. The first is undone with
    // it, while DAVE's slot in the same save is committed: undoing goes by slot, not by save.
    EXPECT_EQ(rows("CAROL", "T_ORDERS"), carolBefore) << "BOB's own revoke was undone too";
    EXPECT_EQ(rows("DAVE", "T_ORDERS"), (std::set<Row>{{"S", "BOB", 0, "", 8, 0}}));
    EXPECT_EQ(store.privList.changeCount(), 1);
    // BOB's own grant is revoked first, in his name; ALICE's in hers.
    const PlannedSlot& carol = shownPlan().changes.front();
    ASSERT_EQ(carol.slot.grantee.name, "CAROL");
    // BOB's own grant is revoked without naming a grantor; a grant made by someone else needs
    // GRANTED BY to be reached.
    EXPECT_EQ(carol.statements,
              (std::vector<std::string>{
                  "REVOKE SELECT ON \"T_ORDERS\" FROM USER \"CAROL\"",
                  "REVOKE SELECT ON \"T_ORDERS\" FROM USER \"CAROL\" GRANTED BY \"ALICE\""}));
}

TEST_F(WriteTest, RowFormOnAServerThatRefusesItReportsEverySlot) {
    set("DAVE", "T_ORDERS", PrivilegeKind::Insert, true, false);
    set("CAROL", "T_ORDERS", PrivilegeKind::Select, false, false);
    const std::vector<test::PrivilegeRow> before = allRows();

    // Passes the row form outright instead of leaving the choice to the server's version. One edit
    // needs an insert and the other a delete, so both ways of changing a row meet the refusal.
    const SlotFailures failures = applyChanges(store, bar, slotWriterFactory(WriteForm::Rows));
    ASSERT_EQ(failures.size(), 2u);
    for (const SlotFailure& f : failures)
        EXPECT_NE(f.message.find("system table RDB$USER_PRIVILEGES"), std::string::npos)
            << f.message;
    EXPECT_EQ(allRows(), before) << "neither the insert nor the delete was done";
    EXPECT_EQ(store.privList.changeCount(), 2);
    expectNothingOpen();
    expectReloadEqualsSaved();
}

TEST_F(WriteTest, SecondSaveAndEmptySaveExecuteNothing) {
    set("DAVE", "T_ORDERS", PrivilegeKind::Insert, true, false);
    EXPECT_TRUE(save().empty());
    const std::vector<test::PrivilegeRow> after = allRows();

    // The first save made the saved copies equal to the current ones, so there is no changed slot
    // left. The bar's maximum is the number of changed slots, here 0.
    EXPECT_TRUE(save().empty());
    EXPECT_EQ(bar.maximum, 0);
    EXPECT_TRUE(shownPlan().changes.empty());
    EXPECT_EQ(allRows(), after);

    // Revoked and granted again with the same option: not changed, nothing written.
    set("CAROL", "T_ORDERS", PrivilegeKind::Insert, false, false);
    set("CAROL", "T_ORDERS", PrivilegeKind::Insert, true, true);
    EXPECT_TRUE(save().empty());
    EXPECT_EQ(bar.maximum, 0);
    EXPECT_EQ(allRows(), after);
}

TEST_F(WriteTest, BarMovesOncePerChangedSlot) {
    set("DAVE", "T_ORDERS", PrivilegeKind::Select, true, false);
    set("DAVE", "T_ORDERS", PrivilegeKind::Insert, true, false);
    set("ERIN", "T_ORDERS", PrivilegeKind::Update, false, false);
    EXPECT_TRUE(save().empty());
    EXPECT_EQ(bar.maximum, 3);
    // The bar starts at 0, takes one step for each of the three slots and goes back to 0 at the
    // end.
    EXPECT_EQ(bar.positions, (std::vector<int>{0, 1, 2, 3, 0}));
}

TEST_F(WriteTest, AFaultOfTheProgramEndsTheSaveInsteadOfRefusingASlot) {
    // Both faults must arrive as std::logic_error, the class the check below catches. The second
    // gets there through at(), which throws std::out_of_range for an index beyond the six letters.
    struct Case {
        const char* what;
        std::function<void()> fault;
    } const cases[] = {
        // What the data layer throws for a statement used wrongly.
        {"a misused statement", [] { throw db::UsageError("Parameter 'NOPE' not found"); }},
        {"an index past the end", [] { (void)std::string("SIUDRX").at(KindCount); }},
    };
    set("DAVE", "T_ORDERS", PrivilegeKind::Insert, true, false);
    set("ERIN", "T_ORDERS", PrivilegeKind::Delete, true, false);
    const std::vector<test::PrivilegeRow> before = allRows();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The bar is shared by both rounds, so the positions of the first would otherwise count in
        // highest() for the second.
        bar.positions.clear();
        const auto faulty = [&c](const WriteTarget& target) {
            return std::make_unique<FaultyWriter>(target, c.fault);
        };
        EXPECT_THROW(applyChanges(store, bar, faulty), std::logic_error);
        // The bar moves to a slot's number before that slot is written: the fault comes in the
        // second slot, and the bar already stands at 2.
        EXPECT_EQ(bar.highest(), 2);
        EXPECT_FALSE(transaction.isActive());
        EXPECT_EQ(allRows(), before) << "the slot written first was undone";
        // Both edits are still pending, which also lets the next case start from the same state.
        EXPECT_EQ(store.privList.changeCount(), 2);
        expectNothingOpen();
    }
}

TEST_F(WriteTest, ConnectionLostMidwayEndsTheSaveAndKeepsTheChanges) {
    // Through the embedded engine, in this process: cutting off an attachment
    // of the shared server in the middle of a transaction that had run GRANT
    // and REVOKE coincided with crashes of that server.
    useEmbeddedEngine();
    set("CAROL", "T_ORDERS", PrivilegeKind::Select, false, false);
    set("DAVE", "P_ORDER_COUNT", PrivilegeKind::Execute, true, false);
    set("DAVE", "T_ORDERS", PrivilegeKind::Insert, true, false);
    const std::vector<test::PrivilegeRow> before = allRows();
    // Position 2 is announced after the first slot is written and before the second, so the loss
    // falls between them. The hook has to be cleared before the next save, which passes position 2
    // as well.
    bar.onStep = [this](int position) {
        if (position == 2)
            test::killAttachment(database, attachment);
    };

    EXPECT_THROW(applyChanges(store, bar), db::ServerError);
    EXPECT_EQ(bar.highest(), 2) << "nothing was tried after the loss";
    EXPECT_FALSE(transaction.isActive());
    EXPECT_EQ(allRows(), before) << "CAROL's revoke, written before the loss, was undone";
    EXPECT_EQ(store.privList.changeCount(), 3);

    // Connected again, the same changes are saved.
    bar.onStep = nullptr;
    // Only the connection is renewed. The store is not loaded again, so the save below works from
    // the edits kept in memory.
    reopen();
    EXPECT_TRUE(save().empty());
    EXPECT_EQ(rows("DAVE", "T_ORDERS"), (std::set<Row>{{"I", "SYSDBA", 0, "", 8, 0}}));
    EXPECT_EQ(rows("DAVE", "P_ORDER_COUNT"), (std::set<Row>{{"X", "SYSDBA", 0, "", 8, 5}}));
    EXPECT_EQ(rows("CAROL", "T_ORDERS"), (std::set<Row>{{"I", "BOB", 1, "", 8, 0}}));
}

TEST_F(WriteTest, CommitTheServerRefusesWritesNothingAndKeepsTheChanges) {
    // A database trigger that refuses the commits of the attachments listed.
    runAsSysdba({"create table REFUSED_COMMITS (ATTACHMENT_ID bigint)",
                 "create exception E_COMMIT_REFUSED 'Commit refused'"});
    // Created after the table and the exception, since its body names both.
    runAsSysdba({"create trigger REFUSE_COMMIT on transaction commit as begin"
                 " if (exists(select 1 from REFUSED_COMMITS"
                 " where ATTACHMENT_ID = current_connection))"
                 " then exception E_COMMIT_REFUSED; end"});
    reopen(); // an attachment takes the database's triggers when it opens
    load();
    set("DAVE", "T_ORDERS", PrivilegeKind::Insert, true, false);
    set("CAROL", "T_ORDERS", PrivilegeKind::Select, false, false);
    const std::vector<test::PrivilegeRow> before = allRows();
    // The id is known only after reopening, and the row goes in last: from here on this
    // attachment's commits are refused, while the load above could still end normally.
    runAsSysdba({"insert into REFUSED_COMMITS values (" + std::to_string(attachment) + ")"});

    // Caught by hand instead of with EXPECT_THROW, because the text has to show that the trigger
    // refused the commit and not that something else failed.
    try {
        applyChanges(store, bar);
        ADD_FAILURE() << "the save reported success";
    } catch (const db::ServerError& e) {
        EXPECT_NE(std::string(e.what()).find("E_COMMIT_REFUSED"), std::string::npos) << e.what();
    }
    EXPECT_EQ(bar.highest(), 2) << "every slot was written before the commit";
    EXPECT_FALSE(transaction.isActive());
    EXPECT_EQ(allRows(), before);
    EXPECT_EQ(store.privList.changeCount(), 2);
    expectNothingOpen();

    // The same attachment may commit again once its row is gone, so the kept edits are saved
    // without reconnecting or loading.
    runAsSysdba({"delete from REFUSED_COMMITS"});
    EXPECT_TRUE(save().empty());
    EXPECT_EQ(rows("DAVE", "T_ORDERS"), (std::set<Row>{{"I", "SYSDBA", 0, "", 8, 0}}));
}

TEST_F(WriteTest, ARecheckThatNeverHoldsGivesUpAfterTheLastWalkWithNothingWritten) {
    set("DAVE", "T_ORDERS", PrivilegeKind::Insert, true, false);
    const std::vector<test::PrivilegeRow> before = allRows();
    // By default its re-check fails every time. The factories it hands out keep a pointer to it,
    // so it has to outlive their use.
    test::Unsettled unsettled;
    try {
        applyChanges(store, bar, unsettled.writers());
        ADD_FAILURE() << "the save reported success";
    } catch (const SaveGaveUp& e) {
        EXPECT_EQ(std::string(e.what()), "Other sessions kept changing these privileges while "
                                         "saving. Nothing was saved; save again.");
    }
    // Each walk makes a new writer and asks for one re-check, so both counts end at the same
    // limit.
    EXPECT_EQ(unsettled.writersMade, MostWalks) << "one fresh snapshot per walk, then no more";
    EXPECT_EQ(unsettled.rechecks, MostWalks);
    EXPECT_EQ(bar.position(), 0);
    EXPECT_EQ(allRows(), before);
    EXPECT_EQ(store.privList.changeCount(), 1) << "the edit stays pending";
    expectNothingOpen();

    // Once the database holds still, the same edit saves.
    unsettled.recheckFails = false;
    store.writers = unsettled.writers();
    EXPECT_TRUE(save().empty());
    // Exactly one re-check more: save() was given no writers, so it used those set in the session,
    // and it succeeded on its first walk.
    EXPECT_EQ(unsettled.rechecks, MostWalks + 1) << "the session's writers saved";
    EXPECT_EQ(rows("DAVE", "T_ORDERS"), (std::set<Row>{{"I", "SYSDBA", 0, "", 8, 0}}));
}

TEST_F(WriteTest, MisuseOfTheStoreIsAProgrammingError) {
    set("DAVE", "T_ORDERS", PrivilegeKind::Insert, true, false);
    const std::vector<test::PrivilegeRow> before = allRows();

    // The store starts and ends its transaction itself.
    transaction.start();
    // Each call has to refuse before it touches the transaction or the lists. Otherwise the
    // caller's transaction would be ended, or the load would have dropped the pending edit.
    EXPECT_THROW(applyChanges(store, bar), std::logic_error);
    EXPECT_THROW(planChanges(store), std::logic_error);
    EXPECT_THROW(loadStore(store), std::logic_error);
    EXPECT_TRUE(transaction.isActive()) << "the caller's transaction is left alone";
    transaction.rollback();
    EXPECT_EQ(bar.position(), 0);
    EXPECT_EQ(store.privList.changeCount(), 1) << "the failed load emptied nothing";

    // With the session's database closed.
    connection.close();
    EXPECT_THROW(applyChanges(store, bar), std::logic_error);
    EXPECT_THROW(planChanges(store), std::logic_error);
    EXPECT_THROW(loadStore(store), std::logic_error);
    EXPECT_THROW(relationColumns(store, "T_ORDERS"), std::logic_error);
    EXPECT_EQ(bar.position(), 0);

    // The rows can still be read with the session's connection closed, so this check does not
    // depend on it.
    EXPECT_EQ(allRows(), before);
    EXPECT_EQ(store.privList.changeCount(), 1);
}
