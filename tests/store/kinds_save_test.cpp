// Saving every kind of privilege beside those of relations and procedures,
// each in the statement form of its kind, on the real server and read back.
#include "save_fixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace wdx::store;
namespace test = wdx::test;
using test::Row;

namespace {

// Every test follows one path: edit slots in the store, call save(), then hold the plan of that
// save against the rows read back. The plan shows which SQL was chosen and the rows show what the
// server made of it, so one without the other would not prove a kind works.
class KindsSaveTest : public test::SaveTest {
protected:
    KindsSaveTest()
        : SaveTest("kinds-template.fdb") {}

    // The statements the plan has for a slot of that grantee, object and kind.
    std::vector<std::string> planned(const Grantee& grantee, const std::string& object,
                                     PrivilegeKind kind) const {
        // The first slot that fits is returned. The object's type is not compared, only its name,
        // so a test must not plan two objects of one name for the same grantee and kind.
        for (const PlannedSlot& s : shownPlan().changes) {
            if (s.slot.grantee == grantee && s.slot.object.name == object && s.slot.kind == kind)
                return s.statements;
        }
        // Without this a slot missing from the plan would look like one planned with no
        // statements. The failure is not fatal, so the caller still compares the empty list and
        // the other cases run.
        ADD_FAILURE() << "no plan for " << grantee.name << " / " << object;
        return {};
    }
};

// A Grantee built from a name alone, such as {"KIM"}, stands for a user, so a role has to give its
// type.
const Grantee Role(const char* name) {
    return {name, ObjectType::Role};
}

// Type codes of grantees, as the fifth field of a Row holds them; the sixth field is the type of
// the object.
constexpr int UserType = 8;
constexpr int RoleType = 13;

} // namespace

// All cases are staged first and written by a single save, so no two of them may share a grantee
// and object: each expected set of rows holds everything that pair has afterwards.
TEST_F(KindsSaveTest, EveryKindIsWrittenInTheFormOfItsKind) {
    struct Case {
        Grantee grantee;
        const char* object;
        PrivilegeKind kind;
        bool granted;
        // One flag serves both options. For a membership it gives WITH ADMIN OPTION and a 2 in the
        // row, as for ALICE on R_EMPTY; for other kinds it gives WITH GRANT OPTION and a 1, as for
        // R_AUDIT on E_STOCK.
        bool option;
        // Exactly one statement per slot. The SQL$ names never appear in it: Create on SQL$VIEWS
        // becomes CREATE VIEW, without an ON clause.
        std::string statement;
        std::set<Row> rowsAfter;
    };
    // In a membership row the role is the object, so its code stands in the sixth field, while
    // RoleType in the fifth marks a role that receives something.
    const int R = typeCode(ObjectType::Role);
    const Case cases[] = {
        {{"KIM"},
         "R_CLERK",
         PrivilegeKind::Member,
         true,
         false,
         "GRANT \"R_CLERK\" TO USER \"KIM\"",
         {{"M", "SYSDBA", 0, "", UserType, R}}},
        {{"ALICE"},
         "R_EMPTY",
         PrivilegeKind::Member,
         true,
         true,
         "GRANT \"R_EMPTY\" TO USER \"ALICE\" WITH ADMIN OPTION",
         {{"M", "SYSDBA", 2, "", UserType, R}}},
        {{"BOB"},
         "R_CLERK",
         PrivilegeKind::Member,
         false,
         false,
         "REVOKE \"R_CLERK\" FROM USER \"BOB\"",
         {}},
        {{"ALICE"},
         "SEQ_STOCK",
         PrivilegeKind::Usage,
         true,
         false,
         "GRANT USAGE ON SEQUENCE \"SEQ_STOCK\" TO USER \"ALICE\"",
         {{"G", "SYSDBA", 0, "", UserType, 14}}},
        {Role("R_AUDIT"),
         "E_STOCK",
         PrivilegeKind::Usage,
         true,
         true,
         "GRANT USAGE ON EXCEPTION \"E_STOCK\" TO ROLE \"R_AUDIT\" WITH GRANT OPTION",
         {{"G", "SYSDBA", 1, "", RoleType, 7}}},
        {{"KIM"},
         "F_TAX",
         PrivilegeKind::Execute,
         true,
         false,
         "GRANT EXECUTE ON FUNCTION \"F_TAX\" TO USER \"KIM\"",
         {{"X", "SYSDBA", 0, "", UserType, 15}}},
        {{"BOB"},
         "PK_BILLING",
         PrivilegeKind::Execute,
         false,
         false,
         "REVOKE EXECUTE ON PACKAGE \"PK_BILLING\" FROM USER \"BOB\"",
         {}},
        {{"BOB"},
         "SQL$VIEWS",
         PrivilegeKind::Create,
         true,
         false,
         "GRANT CREATE VIEW TO USER \"BOB\"",
         {{"C", "SYSDBA", 0, "", UserType, 22}}},
        {{"ALICE"},
         "SQL$TABLES",
         PrivilegeKind::Create,
         false,
         false,
         "REVOKE CREATE TABLE FROM USER \"ALICE\"",
         {}},
        {Role("R_CLERK"),
         "SQL$DATABASE",
         PrivilegeKind::AlterAny,
         true,
         false,
         "GRANT ALTER DATABASE TO ROLE \"R_CLERK\"",
         {{"L", "SYSDBA", 0, "", RoleType, 20}}},
        {Role("R_AUDIT"),
         "SQL$PROCEDURES",
         PrivilegeKind::DropAny,
         true,
         false,
         "GRANT DROP ANY PROCEDURE TO ROLE \"R_AUDIT\"",
         {{"O", "SYSDBA", 0, "", RoleType, 23}}},
        // A role of a user's name: its own row, the user's untouched.
        {Role("KIM"),
         "T_STOCK",
         PrivilegeKind::Insert,
         true,
         false,
         "GRANT INSERT ON \"T_STOCK\" TO ROLE \"KIM\"",
         {{"I", "SYSDBA", 0, "", RoleType, 0},
          {"S", "SYSDBA", 0, "", RoleType, 0},
          {"U", "SYSDBA", 0, "", UserType, 0}}},
    };
    for (const Case& c : cases)
        set(c.grantee, objectNamed(c.object), c.kind, c.granted, c.option);

    const SlotFailures failures = save();
    // The message is streamed only when the check fails, that is when there is a first failure to
    // read; on an empty list front() is not reached.
    EXPECT_TRUE(failures.empty()) << failures.front().message;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        EXPECT_EQ(planned(c.grantee, c.object, c.kind), std::vector<std::string>{c.statement});
        std::set<Row> held;
        // The lookup goes by name only, so the rows of a user and a role both called KIM come back
        // together. For T_STOCK that is wanted: two rows of type 13 and one of type 8 show that
        // the user's update grant survived the role's insert.
        for (const Row& r : rows(c.grantee.name, c.object)) {
            // Rows of the same name's other kinds of grantee count only where listed.
            if (std::get<4>(r) == typeCode(c.grantee.type) || c.grantee.name == "KIM")
                held.insert(r);
        }
        EXPECT_EQ(held, c.rowsAfter);
    }
}

// The first and third edits keep the privilege and drop only its option; the second takes the
// privilege away altogether. Either way, what the grantee had passed on can no longer stand.
TEST_F(KindsSaveTest, TheOptionOfEveryKindGoesWithWhatItPassedOn) {
    set("ALICE", "R_CLERK", PrivilegeKind::Member, true, false);
    set("BOB", "SEQ_STOCK", PrivilegeKind::Usage, false, false);
    set("BOB", "SQL$GENERATORS", PrivilegeKind::DropAny, true, false);

    const SlotFailures failures = save();
    EXPECT_TRUE(failures.empty()) << failures.front().message;
    EXPECT_EQ(planned({"ALICE"}, "R_CLERK", PrivilegeKind::Member),
              std::vector<std::string>{"REVOKE ADMIN OPTION FOR \"R_CLERK\" FROM USER \"ALICE\""});
    EXPECT_EQ(
        planned({"BOB"}, "SQL$GENERATORS", PrivilegeKind::DropAny),
        std::vector<std::string>{"REVOKE GRANT OPTION FOR DROP ANY SEQUENCE FROM USER \"BOB\""});
    // The memberships ALICE gave, and the usage BOB passed on, went down the chain.
    std::set<std::string> chain;
    // The chain lists removals nobody asked for but which follow from the edits, each with the
    // grantor whose right to pass it on has gone.
    for (const ChainRemoval& r : shownPlan().chain)
        chain.insert(r.slot.grantee.name + " " + r.slot.object.name + " by " + r.grantor);
    EXPECT_EQ(chain, (std::set<std::string>{"DAVE R_CLERK by ALICE", "ERIN SEQ_STOCK by BOB"}));
    // The row stays and only its option field falls to 0, unlike DAVE's and ERIN's rows below,
    // which disappear.
    EXPECT_EQ(rows("ALICE", "R_CLERK"), (std::set<Row>{{"M", "SYSDBA", 0, "", UserType, 13}}));
    EXPECT_TRUE(rows("DAVE", "R_CLERK").empty());
    EXPECT_TRUE(rows("ERIN", "SEQ_STOCK").empty());
    EXPECT_EQ(rows("BOB", "SQL$GENERATORS"), (std::set<Row>{{"O", "SYSDBA", 0, "", UserType, 26}}));
}

TEST_F(KindsSaveTest, CombinationsTheServerRefusesAreRefusedBeforeAnythingRuns) {
    set(Role("R_AUDIT"), objectNamed("R_CLERK"), PrivilegeKind::Member, true, false);
    set("ALICE", "T_STOCK", PrivilegeKind::Execute, true, false);
    set("ALICE", "SQL$DATABASE", PrivilegeKind::Create, true, false);
    set("ALICE", "F_TAX", PrivilegeKind::Execute, true, false);
    // Counted after the edits, which change only the store until save() runs.
    const std::size_t before = allRows().size();

    const SlotFailures failures = save();
    // The count comes before the set below, which would merge equal messages, and it shows that
    // the fourth edit was not refused.
    ASSERT_EQ(failures.size(), 3u);
    std::set<std::string> messages;
    for (const SlotFailure& f : failures)
        messages.insert(f.message);
    EXPECT_EQ(messages, (std::set<std::string>{
                            "A role is granted to users only, not to \"R_AUDIT\"",
                            "EXECUTE does not apply to the relation \"T_STOCK\"",
                            "CREATE does not apply to the database \"SQL$DATABASE\"",
                        }));
    // A refused slot stays in the plan with its reason but without statements, so nothing of it
    // can reach the server.
    for (const PlannedSlot& s : shownPlan().changes) {
        if (!s.refusal.empty()) {
            EXPECT_TRUE(s.statements.empty()) << s.refusal;
        }
    }
    EXPECT_EQ(allRows().size(), before + 1) << "only ALICE's execute of the function was written";
}

// Firebird 3.0.11 breaks a table's ACL on a grant on its columns once a
// package holds a grant on it: the save refuses it with the reason, writes
// nothing of it, and the table stays usable.
TEST_F(KindsSaveTest, AGrantOnColumnsThatBreaksTheServersAclIsRefused) {
    // This grant bypasses the store, so load() must follow for the store to know of it, and the
    // row count is taken after both so that it includes the new row.
    runAsSysdba({"GRANT SELECT ON T_STOCK TO PACKAGE PK_BILLING"});
    load();
    const std::size_t before = allRows().size();
    store.privList.setCurrentColumns({"ALICE"}, objectNamed("T_STOCK"), PrivilegeKind::Reference,
                                     {{"NOTE", false}}, "SYSDBA");
    const SlotFailures failures = save();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].message.find("bad ACL (293)"), std::string::npos) << failures[0].message;
    EXPECT_EQ(allRows().size(), before);
    // A grant on the whole table must still succeed and add its one row, which shows the table's
    // ACL was left intact.
    runAsSysdba({"GRANT SELECT ON T_STOCK TO USER ALICE"});
    EXPECT_EQ(allRows().size(), before + 1);
}
