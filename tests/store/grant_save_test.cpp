// What a save takes and leaves on Firebird 3: the least that reaches each
// slot, grantees of every kind, names as the server keeps them, the grants
// that go down the chain shown before saving, warnings, column grants and
// the owner's rows, in databases of SQL dialect 3 and 1. Every save is
// checked by the fixture's save(): the chain shown is what the server took,
// and a reload gives the saved copy.
#include "db/statement.h"
#include "save_fixture.h"
#include "store/load/load.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace wdx::store;
namespace db = wdx::db;
namespace test = wdx::test;
using test::Row;

namespace {

using GrantSaveTest = test::SaveTest;
using DialectOneTest = test::DialectOneSaveTest;

// Builds one expected chain entry. The letter goes through kindOfLetter and is dereferenced
// unchecked, so it must be one that names a privilege. The grantee has no type given and so is a
// user; grantOption tells whether the grant that goes carried the option.
ChainRemoval removal(const char* grantee, const char* object, char letter, const char* grantor,
                     bool grantOption = false, const char* column = "") {
    return {{{grantee}, {object}, *kindOfLetter(letter), column}, grantOption, grantor};
}

// Turns a chain into text lines so that a mismatch prints readably. A multiset ignores the order
// of the entries but still counts duplicates. BOB's entry from ALICE reads as BOB, a slash and the
// user type code, then "T_CHAIN S by ALICE with option".
std::multiset<std::string> described(const ChainRemovals& chain) {
    std::multiset<std::string> lines;
    for (const ChainRemoval& r : chain)
        lines.insert(r.slot.grantee.name + "/" + std::to_string(typeCode(r.slot.grantee.type)) +
                     " " + r.slot.object.name + " " + r.slot.letter() + " by " + r.grantor +
                     (r.slot.column.empty() ? "" : " on " + r.slot.column) +
                     (r.grantOption ? " with option" : ""));
    return lines;
}

// The statements the plan has for a slot; a slot it lacks is a failure.
std::vector<std::string> planned(const SavePlan& plan, const std::string& user,
                                 const std::string& object, char letter) {
    // The match is by grantee name, object name and letter only, and the first hit wins. Neither
    // the grantee's type nor the column is compared, so a test that gives a user and a role the
    // same name and slot cannot tell them apart here.
    for (const PlannedSlot& s : plan.changes) {
        if (s.slot.grantee.name == user && s.slot.object.name == object &&
            s.slot.letter() == letter)
            return s.statements;
    }
    // ADD_FAILURE does not stop the test. A caller that expects an empty list still fails when the
    // slot is missing, so an empty result without a failure means the plan has the slot and runs
    // nothing for it.
    ADD_FAILURE() << "no plan for " << user << " / " << object << " / " << letter;
    return {};
}

} // namespace

// The chain SYSDBA -> ALICE -> BOB -> CAROL -> ERIN, and ALICE -> DAVE.
TEST_F(GrantSaveTest, GrantOptionTakenFromAUserAnnouncesTheGrantsThatGoDownTheChain) {
    runAsSysdba({"create table T_CHAIN (ID integer)"});
    // GRANTED BY lets the one SYSDBA connection lay the whole chain in other users' names. The
    // last grant is a control: it has the same grantor and grantee as a link of the chain, but
    // another privilege.
    runAsSysdba({"grant select on T_CHAIN to ALICE with grant option",
                 "grant select on T_CHAIN to BOB with grant option granted by ALICE",
                 "grant select on T_CHAIN to CAROL with grant option granted by BOB",
                 "grant select on T_CHAIN to ERIN granted by CAROL",
                 "grant select on T_CHAIN to DAVE granted by ALICE",
                 "grant insert on T_CHAIN to BOB granted by ALICE"});
    // The store has to be read again after grants made straight on the server, or the plan would
    // be worked out without them.
    load();
    set("ALICE", "T_CHAIN", PrivilegeKind::Select, true, false);

    const SavePlan plan = planChanges(store);
    // ALICE's own slot is not part of the chain, only the grants that hang on it. BOB and CAROL
    // lose a grant with the option, ERIN and DAVE a plain one, and the flag of each entry says so.
    EXPECT_EQ(described(plan.chain), described({removal("BOB", "T_CHAIN", 'S', "ALICE", true),
                                                removal("CAROL", "T_CHAIN", 'S', "BOB", true),
                                                removal("ERIN", "T_CHAIN", 'S', "CAROL"),
                                                removal("DAVE", "T_CHAIN", 'S', "ALICE")}));
    // Four grants go down the chain, yet only ALICE's slot is a change with a statement: the
    // server's cascade removes the others.
    ASSERT_EQ(plan.changes.size(), 1u);
    EXPECT_EQ(plan.changes[0].statements,
              std::vector<std::string>{
                  "REVOKE GRANT OPTION FOR SELECT ON \"T_CHAIN\" FROM USER \"ALICE\""});

    EXPECT_TRUE(save().empty());
    // A row reads as privilege letter, grantor, grant option as 0 or 1, column (empty for the
    // whole object) and the grantee's type, followed by one more number. In these tests type 8
    // goes with users and PUBLIC, 13 with roles and 5 with procedures.
    EXPECT_EQ(rows("ALICE", "T_CHAIN"), (std::set<Row>{{"S", "SYSDBA", 0, "", 8, 0}}));
    EXPECT_EQ(rows("BOB", "T_CHAIN"), (std::set<Row>{{"I", "ALICE", 0, "", 8, 0}}))
        << "another privilege of the chain stays";
    EXPECT_TRUE(rows("CAROL", "T_CHAIN").empty());
    // The store no longer shows what went down the chain, in either copy.
    for (const char* user : {"BOB", "CAROL", "ERIN", "DAVE"}) {
        EXPECT_FALSE(store.privList.current({user}, {"T_CHAIN"}, PrivilegeKind::Select).granted)
            << user;
        EXPECT_FALSE(store.privList.saved({user}, {"T_CHAIN"}, PrivilegeKind::Select).granted)
            << user;
    }
}

TEST_F(GrantSaveTest, ARevokeTakesEveryGrantorsRowsAndWhatTheRevokeeHadPassedOn) {
    runAsSysdba({"create table T_CHAIN (ID integer)"});
    // ALICE holds SELECT twice, from SYSDBA with the option and from BOB without it. ERIN and FRED
    // form a second branch that does not pass through ALICE and must survive.
    runAsSysdba({"grant select on T_CHAIN to ALICE with grant option",
                 "grant select on T_CHAIN to ALICE granted by BOB",
                 "grant select on T_CHAIN to DAVE granted by ALICE",
                 "grant select on T_CHAIN to ERIN with grant option",
                 "grant select on T_CHAIN to FRED granted by ERIN"});
    load();
    set("ALICE", "T_CHAIN", PrivilegeKind::Select, false, false);

    EXPECT_TRUE(save().empty());
    // DAVE's grant hangs on ALICE's and is the only entry of the chain. BOB's row belongs to the
    // revoked slot itself, so it is listed under otherGrantors instead.
    EXPECT_EQ(described(shownPlan().chain), described({removal("DAVE", "T_CHAIN", 'S', "ALICE")}));
    // The store shows SYSDBA's grant with the option; BOB's goes as well, and is shown.
    EXPECT_EQ(described(shownPlan().otherGrantors),
              described({removal("ALICE", "T_CHAIN", 'S', "BOB")}));
    // A REVOKE takes only the rows of the grantor it runs for, so an empty set here means that
    // both SYSDBA's and BOB's rows were revoked.
    EXPECT_TRUE(rows("ALICE", "T_CHAIN").empty());
    EXPECT_EQ(rows("FRED", "T_CHAIN"), (std::set<Row>{{"S", "ERIN", 0, "", 8, 0}}))
        << "another grantor's chain is left alone";
}

TEST_F(GrantSaveTest, GrantOptionGivenIsTheOptionAloneAndKeepsWhatWasPassedOn) {
    runAsSysdba({"create table T_OPT (ID integer)"});
    // Two starting points for the same request: CAROL has INSERT from SYSDBA, whose row can simply
    // gain the option, and SELECT only from ALICE, so SYSDBA has no row to raise there.
    runAsSysdba({"grant insert on T_OPT to CAROL", "grant insert on T_OPT to BOB granted by CAROL",
                 "grant select on T_OPT to CAROL granted by ALICE",
                 "grant select on T_OPT to DAVE granted by CAROL"});
    load();
    set("CAROL", "T_OPT", PrivilegeKind::Insert, true, true);
    set("CAROL", "T_OPT", PrivilegeKind::Select, true, true);

    EXPECT_TRUE(save().empty());
    // Giving an option takes nothing away, so nothing may be announced.
    EXPECT_TRUE(shownPlan().chain.empty());
    // A single GRANT is enough, as the server raises the option on the row that exists. Revoking
    // first would take BOB's INSERT down the chain.
    EXPECT_EQ(
        planned(shownPlan(), "CAROL", "T_OPT", 'I'),
        std::vector<std::string>{"GRANT INSERT ON \"T_OPT\" TO USER \"CAROL\" WITH GRANT OPTION"});
    // INSERT stays one row whose option went from 0 to 1. SELECT now has two: ALICE's old one
    // without the option and a new one from SYSDBA with it.
    EXPECT_EQ(rows("CAROL", "T_OPT"), (std::set<Row>{{"I", "SYSDBA", 1, "", 8, 0},
                                                     {"S", "ALICE", 0, "", 8, 0},
                                                     {"S", "SYSDBA", 1, "", 8, 0}}))
        << "ALICE's grant, which does not contradict, is left alone";
    EXPECT_EQ(rows("BOB", "T_OPT"), (std::set<Row>{{"I", "CAROL", 0, "", 8, 0}}));
    EXPECT_EQ(rows("DAVE", "T_OPT"), (std::set<Row>{{"S", "CAROL", 0, "", 8, 0}}));
}

TEST_F(GrantSaveTest, GranteesKeepTheirKind) {
    set("R_AUDIT", "T_ORDERS", PrivilegeKind::Select, true, true, ObjectType::Role);
    set("P_READER", "T_ORDERS", PrivilegeKind::Insert, true, false, ObjectType::Procedure);
    set("TRG_SRC", "T_ORDERS", PrivilegeKind::Select, false, false, ObjectType::Trigger);
    // Neither a procedure nor a trigger can hold the grant option.
    set("P_READER", "T_ORDERS", PrivilegeKind::Select, true, true, ObjectType::Procedure);
    set("P_ORDER_COUNT", "T_ORDERS", PrivilegeKind::Select, true, true, ObjectType::Procedure);
    set("TRG_SRC", "T_ORDERS", PrivilegeKind::Insert, true, true, ObjectType::Trigger);

    // Six slots are set and three are refused, each for asking the option for a procedure or
    // trigger. The other three are saved all the same, so a refusal does not hold back the rest.
    const SlotFailures failures = save();
    ASSERT_EQ(failures.size(), 3u);
    // Failures come sorted by slot and not in the order of the set() calls: P_ORDER_COUNT was set
    // after P_READER but is reported first.
    EXPECT_EQ(failures[0].slot.grantee, (Grantee{"P_ORDER_COUNT", ObjectType::Procedure}));
    EXPECT_EQ(failures[1].slot.grantee, (Grantee{"P_READER", ObjectType::Procedure}));
    EXPECT_EQ(failures[2].slot.grantee, (Grantee{"TRG_SRC", ObjectType::Trigger}));
    for (const SlotFailure& f : failures)
        EXPECT_NE(f.message.find("cannot hold the grant option"), std::string::npos) << f.message;
    EXPECT_EQ(rows("R_AUDIT", "T_ORDERS"), (std::set<Row>{{"S", "SYSDBA", 1, "", 13, 0}}));
    // The INSERT asked without the option is saved. The refused SELECT keeps the row it had, still
    // with option 0, so a refusal neither raises nor removes an existing grant.
    EXPECT_EQ(rows("P_READER", "T_ORDERS"),
              (std::set<Row>{{"I", "SYSDBA", 0, "", 5, 0}, {"S", "SYSDBA", 0, "", 5, 0}}));
    // The SELECT was revoked and the refused INSERT left no row. A grant asked with an option that
    // cannot be held is not quietly made without it.
    EXPECT_TRUE(rows("TRG_SRC", "T_ORDERS").empty());
    EXPECT_EQ(rows("P_ORDER_COUNT", "T_ORDERS"), (std::set<Row>{{"S", "SYSDBA", 0, "", 5, 0}}));
    // A grantee is a name together with a type, and one given by name alone is a user. Had the
    // statement lacked the word ROLE, the grant could have landed on a user called R_AUDIT.
    EXPECT_FALSE(store.privList.hasGrantee({"R_AUDIT"})) << "no user of a role's name";
    EXPECT_EQ(planned(shownPlan(), "R_AUDIT", "T_ORDERS", 'S'),
              std::vector<std::string>{
                  "GRANT SELECT ON \"T_ORDERS\" TO ROLE \"R_AUDIT\" WITH GRANT OPTION"});
}

TEST_F(GrantSaveTest, NamesThatDifferOnlyInCaseAreTwoUsers) {
    set("DAVE", "T_ORDERS", PrivilegeKind::Select, true, false);
    EXPECT_TRUE(save().empty());
    // Both rows must be there at once. An unquoted Dave would be folded to upper case by the
    // server and mean DAVE.
    EXPECT_EQ(rows("DAVE", "T_ORDERS"), (std::set<Row>{{"S", "SYSDBA", 0, "", 8, 0}}));
    EXPECT_EQ(rows("Dave", "T_ORDERS"), (std::set<Row>{{"S", "SYSDBA", 0, "", 8, 0}}));

    set("Dave", "T_ORDERS", PrivilegeKind::Select, false, false);
    // The second save revokes from Dave alone. If case were lost anywhere on the way, DAVE's row
    // from the first save would be the one to go.
    EXPECT_TRUE(save().empty());
    EXPECT_TRUE(rows("Dave", "T_ORDERS").empty());
    EXPECT_EQ(rows("DAVE", "T_ORDERS"), (std::set<Row>{{"S", "SYSDBA", 0, "", 8, 0}}));
    EXPECT_TRUE(store.privList.saved({"DAVE"}, {"T_ORDERS"}, PrivilegeKind::Select).granted);
}

TEST_F(GrantSaveTest, ANameThatBeginsWithABlankKeepsIt) {
    set("DAVE", " lead", PrivilegeKind::Select, false, false);
    set("CAROL", " lead", PrivilegeKind::Insert, true, false);
    // One revoke and one grant on the same object. Trimming the front of the name would turn "
    // lead" into "lead", and neither statement would reach this object.
    EXPECT_TRUE(save().empty());
    EXPECT_TRUE(rows("DAVE", " lead").empty());
    EXPECT_EQ(rows("CAROL", " lead"), (std::set<Row>{{"I", "SYSDBA", 0, "", 8, 0}}));
}

TEST_F(GrantSaveTest, ARevokeTheServerAnswersWithAWarningIsReportedAndStaysPending) {
    // System grants name no grantor: no REVOKE reaches them.
    set("PUBLIC", "RDB$ROLES", PrivilegeKind::Select, false, false);
    set("DAVE", "T_ORDERS", PrivilegeKind::Insert, true, false);

    // Revoking a grant that is not there succeeds with a warning and raises no error, so the save
    // has to look at the warnings to notice that nothing changed.
    const SlotFailures failures = save();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].slot, (SlotKey{{"PUBLIC"}, {"RDB$ROLES"}, PrivilegeKind::Select, {}}));
    EXPECT_NE(failures[0].message.find("not granted"), std::string::npos) << failures[0].message;
    // PUBLIC is written bare, without the word USER and without quotes; quoted, it would be an
    // ordinary name.
    EXPECT_EQ(planned(shownPlan(), "PUBLIC", "RDB$ROLES", 'S'),
              std::vector<std::string>{"REVOKE SELECT ON \"RDB$ROLES\" FROM PUBLIC"})
        << "tried once";
    // The empty second value is the grantor. The row is the same after the attempt.
    EXPECT_EQ(rows("PUBLIC", "RDB$ROLES"), (std::set<Row>{{"S", "", 0, "", 8, 0}}));
    // The current copy says not granted while the saved copy below still says granted. That
    // difference is what keeps the change pending, so both halves are checked.
    EXPECT_FALSE(store.privList.current({"PUBLIC"}, {"RDB$ROLES"}, PrivilegeKind::Select).granted)
        << "still pending";
    EXPECT_TRUE(store.privList.saved({"PUBLIC"}, {"RDB$ROLES"}, PrivilegeKind::Select).granted);
    // The grant set in the same save goes through although the other slot failed.
    EXPECT_EQ(rows("DAVE", "T_ORDERS"), (std::set<Row>{{"I", "SYSDBA", 0, "", 8, 0}}));
}

TEST_F(GrantSaveTest, ColumnGrantsKeepTheirColumns) {
    // FRED's UPDATE is made of two column rows from two grantors, and only QTY carries the option.
    // HUGO's REFERENCES covers the single column ID.
    runAsSysdba({"grant update (QTY) on T_ORDERS to FRED with grant option",
                 "grant update (NOTE) on T_ORDERS to FRED granted by ALICE",
                 "grant update (QTY) on T_ORDERS to GINA granted by FRED",
                 "grant references (ID) on T_ORDERS to HUGO"});
    load();
    set("FRED", "T_ORDERS", PrivilegeKind::Update, true, false);
    set("HUGO", "T_ORDERS", PrivilegeKind::Reference, true, true);

    EXPECT_TRUE(save().empty());
    // Only the QTY row has an option to lose, so it alone gets a statement. NOTE, granted by ALICE
    // without the option, needs none.
    EXPECT_EQ(planned(shownPlan(), "FRED", "T_ORDERS", 'U'),
              std::vector<std::string>{
                  "REVOKE GRANT OPTION FOR UPDATE (\"QTY\") ON \"T_ORDERS\" FROM USER \"FRED\""});
    EXPECT_EQ(rows("FRED", "T_ORDERS"),
              (std::set<Row>{{"U", "ALICE", 0, "NOTE", 8, 0}, {"U", "SYSDBA", 0, "QTY", 8, 0}}));
    EXPECT_EQ(rows("GINA", "T_ORDERS"), (std::set<Row>{{"U", "FRED", 0, "QTY", 8, 0}}))
        << "FRED still holds rows of UPDATE: the server takes nothing down the chain";
    // The option was added to the row on ID. A GRANT that left out the column would have added a
    // second row for the whole table.
    EXPECT_EQ(rows("HUGO", "T_ORDERS"), (std::set<Row>{{"R", "SYSDBA", 1, "ID", 8, 0}}));

    const ColumnGrants* columns =
        store.privList.columnGrants({"FRED"}, {"T_ORDERS"}, PrivilegeKind::Update);
    // columnGrants answers with a pointer that is dereferenced next, so the test must stop here if
    // there is none.
    ASSERT_NE(columns, nullptr);
    // Both columns remain, and QTY now shows false. The entries tell nothing of their different
    // grantors.
    EXPECT_EQ(*columns, (ColumnGrants{{"NOTE", false}, {"QTY", false}}));
}

TEST_F(GrantSaveTest, GrantedByIsWrittenForEveryGrantorButTheServersCurrentUser) {
    // A grantor whose name differs from the connected user's only in case.
    runAsSysdba({"grant delete on T_ORDERS to FRED granted by \"sysdba\"",
                 "grant delete on T_ORDERS to FRED"});
    load();
    store.login.user = "sysdba"; // as if the login as typed were taken: no guide to the grantor
    set("FRED", "T_ORDERS", PrivilegeKind::Delete, false, false);

    EXPECT_TRUE(save().empty());
    // SYSDBA's own row is revoked without GRANTED BY, the row of "sysdba" with it. Going by the
    // login name, the clause would end up on the wrong one of the two, since the login now reads
    // "sysdba" while the server knows the connection as SYSDBA.
    EXPECT_EQ(planned(shownPlan(), "FRED", "T_ORDERS", 'D'),
              (std::vector<std::string>{
                  "REVOKE DELETE ON \"T_ORDERS\" FROM USER \"FRED\"",
                  "REVOKE DELETE ON \"T_ORDERS\" FROM USER \"FRED\" GRANTED BY \"sysdba\""}));
    EXPECT_TRUE(rows("FRED", "T_ORDERS").empty());
}

TEST_F(GrantSaveTest, TheOwnersRowsAreRefusedBeforeAnythingRuns) {
    set("ALICE", "T_ALICE", PrivilegeKind::Delete, false, false);
    set("ALICE", "P_ALICE", PrivilegeKind::Execute, false, false);
    set("SYSDBA", "T_ORDERS", PrivilegeKind::Select, true, false);
    set("DAVE", "T_ALICE", PrivilegeKind::Select, true, false);
    // The owner's rows are kept from before the save for comparison. The two assertions that
    // follow rule out empty sets, with which the later comparisons would prove nothing.
    const std::set<Row> table = rows("ALICE", "T_ALICE");
    const std::set<Row> procedure = rows("ALICE", "P_ALICE");
    ASSERT_FALSE(table.empty());
    ASSERT_FALSE(procedure.empty());

    const SlotFailures failures = save();
    ASSERT_EQ(failures.size(), 3u);
    // The order is by grantee and then object: ALICE with P_ALICE, ALICE with T_ALICE, then
    // SYSDBA, although T_ALICE was set first.
    EXPECT_EQ(failures[0].slot.object.name, "P_ALICE");
    EXPECT_EQ(failures[1].slot.object.name, "T_ALICE");
    EXPECT_EQ(failures[2].slot.grantee.name, "SYSDBA");
    for (const SlotFailure& f : failures)
        EXPECT_NE(f.message.find("owns"), std::string::npos) << f.message;
    EXPECT_EQ(rows("ALICE", "T_ALICE"), table);
    EXPECT_EQ(rows("ALICE", "P_ALICE"), procedure);
    // DAVE's grant on the same table is not about the owner and is saved, with SYSDBA as its
    // grantor even though ALICE owns the table.
    EXPECT_EQ(rows("DAVE", "T_ALICE"), (std::set<Row>{{"S", "SYSDBA", 0, "", 8, 0}}));
    // The refused slot is still in the plan, with no statements. Were it absent, planned() would
    // add a failure.
    EXPECT_TRUE(planned(shownPlan(), "ALICE", "T_ALICE", 'D').empty());
}

TEST_F(GrantSaveTest, ASlotReachedEarlierIsReachedAgainWhenALaterOneTakesItDownTheChain) {
    runAsSysdba({"create table T_CHAIN (ID integer)"});
    runAsSysdba({"grant select on T_CHAIN to ALICE with grant option",
                 "grant select on T_CHAIN to AARON with grant option granted by ALICE"});
    load();
    // AARON comes first: his option goes, then ALICE's takes his grant away.
    set("AARON", "T_CHAIN", PrivilegeKind::Select, true, false);
    set("ALICE", "T_CHAIN", PrivilegeKind::Select, true, false);

    EXPECT_TRUE(save().empty());
    // The entry has no option flag although AARON was granted the option: his own change has
    // already removed it by the time ALICE's takes the grant away.
    EXPECT_EQ(described(shownPlan().chain), described({removal("AARON", "T_CHAIN", 'S', "ALICE")}));
    // The first statement drops the option from ALICE's row. Her change then removes that row
    // altogether, so a second statement grants SELECT anew to reach the state asked for, granted
    // without the option.
    EXPECT_EQ(planned(shownPlan(), "AARON", "T_CHAIN", 'S'),
              (std::vector<std::string>{"REVOKE GRANT OPTION FOR SELECT ON \"T_CHAIN\" FROM USER "
                                        "\"AARON\" GRANTED BY \"ALICE\"",
                                        "GRANT SELECT ON \"T_CHAIN\" TO USER \"AARON\""}));
    // The grantor has changed from ALICE to SYSDBA, because the row is the new one and not what
    // was left of the old.
    EXPECT_EQ(rows("AARON", "T_CHAIN"), (std::set<Row>{{"S", "SYSDBA", 0, "", 8, 0}}));
}

TEST_F(GrantSaveTest, TheChainShownIsWhatTheServerTakesInEveryOrderOfRows) {
    // Cases where the rule of the server is easy to get wrong: a user who
    // keeps a row of the privilege passes nothing down the chain; the last of
    // a user's rows to go decides; grants on columns go along; a role and a
    // user of one name count as one name.
    struct Case {
        // Shown in the trace of a failing check, so that the failure names its case.
        const char* what;
        // Written against a table called T, which the loop replaces by the table of the case. They
        // run in the order listed, since later grants build on earlier ones.
        std::vector<std::string> grants;
        std::string user;
        ObjectType userType;
        // The privilege to change; granted and grantOption are the state asked for, not the one
        // the grants leave.
        PrivilegeKind slot;
        bool granted;
        bool grantOption;
    } const cases[] = {
        {"option taken while a row of another grantor remains",
         {"grant select on T to DAVE with grant option",
          "grant select on T to DAVE granted by ALICE",
          "grant select on T to ERIN granted by DAVE"},
         "DAVE",
         ObjectType::User,
         PrivilegeKind::Select,
         true,
         false},
        {"two grantors of the option, each revoked in turn",
         {"grant select on T to DAVE with grant option",
          "grant select on T to DAVE with grant option granted by ALICE",
          "grant select on T to ERIN granted by DAVE"},
         "DAVE",
         ObjectType::User,
         PrivilegeKind::Select,
         false,
         false},
        {"a grant on the whole object and one on a column of one grantor",
         {"grant update on T to DAVE with grant option", "grant update (QTY) on T to DAVE",
          "grant update (QTY) on T to ERIN granted by DAVE"},
         "DAVE",
         ObjectType::User,
         PrivilegeKind::Update,
         false,
         false},
        {"the option only on a column",
         {"grant update on T to DAVE", "grant update (QTY) on T to DAVE with grant option",
          "grant update on T to ERIN with grant option granted by DAVE",
          "grant update (QTY) on T to FRED granted by ERIN"},
         "DAVE",
         ObjectType::User,
         PrivilegeKind::Update,
         false,
         false},
        {"a cycle of grants",
         {"grant select on T to ALICE with grant option",
          "grant select on T to BOB with grant option granted by ALICE",
          "grant select on T to ALICE with grant option granted by BOB",
          "grant select on T to DAVE granted by ALICE"},
         "ALICE",
         ObjectType::User,
         PrivilegeKind::Select,
         false,
         false},
        {"a role that passes on what a user of its name granted",
         {"create role R_T", "grant select on T to role R_T with grant option",
          "grant select on T to CAROL granted by R_T"},
         "R_T",
         ObjectType::Role,
         PrivilegeKind::Select,
         false,
         false},
    };
    // Each case gets its own table, T_CASE1, T_CASE2 and so on, so the grants of one case cannot
    // feed the chain of another.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string table = "T_CASE" + std::to_string(++n);
        runAsSysdba({"create table " + table + " (ID integer, QTY integer)"});
        // Taken by value because the text is edited in place and the cases are const.
        for (std::string grant : c.grants) {
            // The six characters include both blanks, so "grant select on T to DAVE" becomes
            // "grant select on T_CASE1 to DAVE", while the T in R_T is left alone. "create role
            // R_T" has no match and runs as it stands.
            const auto at = grant.find(" on T ");
            if (at != std::string::npos)
                grant.replace(at, 6, " on " + table + " ");
            runAsSysdba({grant});
        }
        load();
        set(c.user, table, c.slot, c.granted, c.grantOption, c.userType);
        // No chain is spelled out per case, because the comparison with the server is made within
        // save(). In the first case, for instance, DAVE keeps rows of SELECT, so ERIN's grant
        // stays.
        EXPECT_TRUE(save().empty());
    }
}

TEST_F(GrantSaveTest, ASaveThatWouldTakeMoreThanTheShownPlanWritesNothing) {
    set("ALICE", "T_ORDERS", PrivilegeKind::Select, true, false);
    // This plan is kept on purpose while the database moves on, as when a user looks at the
    // announced chain for a while before agreeing to it.
    const SavePlan shown = planChanges(store);
    EXPECT_EQ(described(shown.chain), described({removal("CAROL", "T_ORDERS", 'S', "ALICE")}));
    // Another connection has ALICE pass her select on before the save.
    runAsSysdba({"grant select on T_ORDERS to FRED granted by ALICE"});
    // Read after the other connection's grant, so that equality later means the save itself wrote
    // nothing.
    const std::vector<test::PrivilegeRow> before = allRows();

    // FRED's new grant would now go as well, but the shown plan names only CAROL's. The save
    // refuses instead of taking a grant nobody was told about.
    EXPECT_THROW(applyChanges(store, bar, shown), ChainChanged);
    EXPECT_EQ(allRows(), before);
    // The change is still pending after the refusal, so it can be planned again without being set
    // again.
    EXPECT_EQ(store.privList.changeCount(), 1);
    EXPECT_EQ(bar.position(), 0);
    expectNothingOpen();

    // Planned and shown again, the save goes ahead.
    EXPECT_TRUE(save().empty());
    // save() makes a new plan, which now has FRED's grant beside CAROL's.
    EXPECT_EQ(described(shownPlan().chain), described({removal("CAROL", "T_ORDERS", 'S', "ALICE"),
                                                       removal("FRED", "T_ORDERS", 'S', "ALICE")}));
}

TEST_F(DialectOneTest, SavesRunInTheDatabasesDialectWithPlainNames) {
    // DAVE is put in the list of grantees before a slot is set for him below.
    store.privList.ensureGrantee({"DAVE"});
    set("ALICE", "T_ORDERS", PrivilegeKind::Select, true, false);
    set("DAVE", "T_ORDERS", PrivilegeKind::Insert, true, true);
    set("R_CLERK", "T_ORDERS", PrivilegeKind::Select, true, true, ObjectType::Role);
    set("P_ORDER_COUNT", "T_ORDERS", PrivilegeKind::Select, false, false, ObjectType::Procedure);
    set("ERIN", "T_ORDERS", PrivilegeKind::Update, true, false);
    set("PUBLIC", "P_ORDER_COUNT", PrivilegeKind::Execute, false, false);

    EXPECT_TRUE(save().empty());
    // Taking ALICE's option removes BOB's grant, which had the option, and through it CAROL's.
    EXPECT_EQ(described(shownPlan().chain),
              described({removal("BOB", "T_ORDERS", 'S', "ALICE", true),
                         removal("CAROL", "T_ORDERS", 'S', "BOB")}));
    // No quotes around the names: in dialect 1 double quotes delimit strings, so a name can only
    // be written plainly.
    EXPECT_EQ(planned(shownPlan(), "DAVE", "T_ORDERS", 'I'),
              std::vector<std::string>{"GRANT INSERT ON T_ORDERS TO USER DAVE WITH GRANT OPTION"});
    // ERIN holds UPDATE on the column QTY and not on the table, so the statement that takes the
    // option has to name the column.
    EXPECT_EQ(planned(shownPlan(), "ERIN", "T_ORDERS", 'U'),
              std::vector<std::string>{
                  "REVOKE GRANT OPTION FOR UPDATE (QTY) ON T_ORDERS FROM USER ERIN"});
    EXPECT_EQ(rows("ALICE", "T_ORDERS"), (std::set<Row>{{"S", "SYSDBA", 0, "", 8, 0}}));
    // BOB went down the chain without a change of his own, so this checks the server's cascade in
    // dialect 1 as well.
    EXPECT_TRUE(rows("BOB", "T_ORDERS").empty());
    EXPECT_EQ(rows("DAVE", "T_ORDERS"), (std::set<Row>{{"I", "SYSDBA", 1, "", 8, 0}}));
    EXPECT_EQ(rows("R_CLERK", "T_ORDERS"), (std::set<Row>{{"S", "SYSDBA", 1, "", 13, 0}}));
    EXPECT_TRUE(rows("P_ORDER_COUNT", "T_ORDERS").empty());
    EXPECT_EQ(rows("ERIN", "T_ORDERS"), (std::set<Row>{{"U", "SYSDBA", 0, "QTY", 8, 0}}));
    EXPECT_TRUE(rows("PUBLIC", "P_ORDER_COUNT").empty());
}

TEST_F(DialectOneTest, ANameDialectOneCannotWritePlainlyIsRefusedBeforeAnythingRuns) {
    // Users added in the window: one of them under a name dialect 1 has no
    // way to write, one under a word the server reserves.
    for (const char* user : {"Mary Ann", "dave", "ROWS", "FRED"})
        store.privList.ensureGrantee({user});
    for (const char* user : {"Mary Ann", "dave", "ROWS", "FRED"})
        set(user, "T_ORDERS", PrivilegeKind::Select, true, false);
    // Taken after the users and their slots were put in the store, just before the save, to count
    // what the save alone adds.
    const std::vector<test::PrivilegeRow> before = allRows();

    const SlotFailures failures = save();
    ASSERT_EQ(failures.size(), 3u);
    std::set<std::string> refused;
    // The names are gathered in a set, so the check does not depend on the order in which the
    // refusals are reported.
    for (const SlotFailure& f : failures) {
        refused.insert(f.slot.grantee.name);
        EXPECT_NE(f.message.find("cannot be written in SQL dialect 1"), std::string::npos)
            << f.message;
        EXPECT_TRUE(planned(shownPlan(), f.slot.grantee.name, "T_ORDERS", 'S').empty());
    }
    // The first has a blank, the second would be read as DAVE because unquoted names are folded to
    // upper case, and the third is a reserved word.
    EXPECT_EQ(refused, (std::set<std::string>{"Mary Ann", "dave", "ROWS"}));
    EXPECT_EQ(rows("FRED", "T_ORDERS"), (std::set<Row>{{"S", "SYSDBA", 0, "", 8, 0}}));
    // One row more than before is FRED's, the only name of the four that can be written plainly.
    EXPECT_EQ(allRows().size(), before.size() + 1) << "nothing else was written";
}

TEST_F(GrantSaveTest, AGrantAnotherSessionCommitsDuringTheSaveIsNeverTakenUnannounced) {
    set("ALICE", "T_ORDERS", PrivilegeKind::Select, true, false);
    const SavePlan shown = planChanges(store);
    // When the save starts the plan is still right, so only a check made during the save can
    // notice what follows.
    EXPECT_EQ(described(shown.chain), described({removal("CAROL", "T_ORDERS", 'S', "ALICE")}));
    // Once the save has read the rows, another session has ALICE pass her
    // select on: taking her option would now take that grant too.
    bool granted = false;
    // The progress callback is the way into the middle of a running save. It commits a grant from
    // another session at the first step.
    bar.onStep = [&](int) {
        // exchange sets the flag and returns its old value, so the grant is made on the first step
        // only, however many steps follow.
        if (!std::exchange(granted, true))
            runAsSysdba({"grant select on T_ORDERS to FRED granted by ALICE"});
    };

    EXPECT_THROW(applyChanges(store, bar, shown), ChainChanged);
    // Makes sure the exception came with the grant in place and not from something earlier in the
    // save.
    EXPECT_TRUE(granted);
    // The other session's grant is committed and stays; refusing the save must not undo it.
    EXPECT_EQ(rows("FRED", "T_ORDERS"), (std::set<Row>{{"S", "ALICE", 0, "", 8, 0}}));
    EXPECT_EQ(rows("ALICE", "T_ORDERS"), (std::set<Row>{{"S", "SYSDBA", 1, "", 8, 0}}))
        << "nothing of the save was committed";
    EXPECT_EQ(store.privList.changeCount(), 1);
    expectNothingOpen();

    // The callback holds a reference to a local variable of this test, so it is taken off the bar
    // before the test ends.
    bar.onStep = nullptr;
    EXPECT_TRUE(save().empty());
    EXPECT_EQ(described(shownPlan().chain), described({removal("CAROL", "T_ORDERS", 'S', "ALICE"),
                                                       removal("FRED", "T_ORDERS", 'S', "ALICE")}));
}

TEST_F(GrantSaveTest, ColumnGrantsAreMadeOnTheColumnsChosen) {
    const ObjectRef orders{"T_ORDERS"};
    const ObjectRef lines{"Order Lines"};
    PrivList& list = store.privList;
    // Columns for a grantee that holds none; one column fewer for ERIN (QTY,
    // NOTE); and for o'neil, who holds UPDATE on the whole table, one column.
    list.setCurrentColumns({"FRED"}, orders, PrivilegeKind::Update,
                           {{"NOTE", false}, {"QTY", true}}, "SYSDBA");
    // The list is the full set of columns wanted, not a difference. Naming only QTY asks for NOTE
    // to be revoked.
    list.setCurrentColumns({"ERIN"}, orders, PrivilegeKind::Update, {{"QTY", false}}, "SYSDBA");
    list.setCurrentColumns({"o'neil"}, lines, PrivilegeKind::Update, {{"ID", false}}, "SYSDBA");
    // The columns already granted are no change.
    list.setCurrentColumns({"ERIN"}, orders, PrivilegeKind::Reference, {}, "SYSDBA");
    // Four calls, three changes: the one for ERIN's REFERENCES does not count.
    EXPECT_EQ(list.changeCount(), 3);
    // Columns that were asked for but not yet saved are kept apart from those granted. After the
    // save this pointer is null.
    ASSERT_NE(list.askedColumns({"FRED"}, orders, PrivilegeKind::Update), nullptr);

    EXPECT_TRUE(save().empty());
    // WITH GRANT OPTION applies to all the columns of a statement, so NOTE without it and QTY with
    // it cannot share one.
    EXPECT_EQ(planned(shownPlan(), "FRED", "T_ORDERS", 'U'),
              (std::vector<std::string>{
                  "GRANT UPDATE (\"NOTE\") ON \"T_ORDERS\" TO USER \"FRED\"",
                  "GRANT UPDATE (\"QTY\") ON \"T_ORDERS\" TO USER \"FRED\" WITH GRANT OPTION"}));
    // QTY is already as asked, so only the missing column NOTE leads to a statement.
    EXPECT_EQ(
        planned(shownPlan(), "ERIN", "T_ORDERS", 'U'),
        std::vector<std::string>{"REVOKE UPDATE (\"NOTE\") ON \"T_ORDERS\" FROM USER \"ERIN\""});
    // The grant on the whole table has to go, or it would still cover every column and the choice
    // of ID would mean nothing.
    EXPECT_EQ(
        planned(shownPlan(), "o'neil", "Order Lines", 'U'),
        (std::vector<std::string>{"REVOKE UPDATE ON \"Order Lines\" FROM USER \"o'neil\"",
                                  "GRANT UPDATE (\"ID\") ON \"Order Lines\" TO USER \"o'neil\""}));
    EXPECT_EQ(rows("FRED", "T_ORDERS"),
              (std::set<Row>{{"U", "SYSDBA", 0, "NOTE", 8, 0}, {"U", "SYSDBA", 1, "QTY", 8, 0}}));
    EXPECT_EQ(rows("ERIN", "T_ORDERS"), (std::set<Row>{{"U", "SYSDBA", 0, "QTY", 8, 0}}));
    // Only the two rows in question are counted, since rows() also returns whatever else he holds
    // on this table.
    const std::set<Row> oneil = rows("o'neil", "Order Lines");
    EXPECT_EQ(oneil.count({"U", "SYSDBA", 0, "ID", 8, 0}), 1u);
    EXPECT_EQ(oneil.count({"U", "SYSDBA", 0, "", 8, 0}), 0u);
    // The columns granted are what the store shows now.
    const ColumnGrants* fred = list.columnGrants({"FRED"}, orders, PrivilegeKind::Update);
    ASSERT_NE(fred, nullptr);
    EXPECT_EQ(*fred, (ColumnGrants{{"NOTE", false}, {"QTY", true}}));
    EXPECT_EQ(list.askedColumns({"FRED"}, orders, PrivilegeKind::Update), nullptr);
    // The same list that was a change before the save now equals what is granted, so the count
    // stays at zero.
    list.setCurrentColumns({"FRED"}, orders, PrivilegeKind::Update,
                           {{"NOTE", false}, {"QTY", true}}, "SYSDBA");
    EXPECT_EQ(list.changeCount(), 0) << "asking again for what is granted is no change";
}
