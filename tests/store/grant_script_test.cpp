// The grants as a script: its statements, their order, and the round trip
// through isql-fb onto a copy of a fixture made without its grants.
#include "db/connection.h"
#include "db/transaction.h"
#include "privilege_rows.h"
#include "store/load/grant_rows.h"
#include "store/script/grant_script.h"
#include "store/write/sql_names.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace wdx::store;
namespace db = wdx::db;
namespace test = wdx::test;

namespace {

// Makes one row as if read from the database. The object is taken by value and moved in; the type
// defaults to a user and the column to none, which means the whole object.
PrivilegeRow row(const char* grantee, ObjectRef object, PrivilegeKind kind, bool option,
                 const char* grantor, ObjectType granteeType = ObjectType::User,
                 const char* column = "") {
    return {{{grantee, granteeType}, std::move(object), kind, column}, option, grantor};
}

// Comment lines get a leading "-- ", so an expected text without it also asserts that the line is
// a statement that will run.
std::vector<std::string> texts(const std::vector<ScriptLine>& lines) {
    std::vector<std::string> result;
    for (const ScriptLine& l : lines)
        result.push_back((l.comment ? "-- " : "") + l.text);
    return result;
}

// Shared by the tests that build scripts from rows made by hand; under dialect 3 the names come
// out in double quotes.
const SqlNames DialectThree(3, nullptr);

} // namespace

TEST(GrantScript, EachRowOneStatementInTheFormOfItsKindWithGrantorAndOption) {
    const ObjectRef orders{"T_ORDERS"};
    const PrivilegeRows rows = {
        row("BOB", orders, PrivilegeKind::Update, true, "SYSDBA", ObjectType::User, "QTY"),
        row("R_CLERK", {"SEQ1", ObjectType::Generator}, PrivilegeKind::Usage, false, "SYSDBA",
            ObjectType::Role),
        row("KIM", {"SQL$TABLES", ObjectType::DdlTables}, PrivilegeKind::Create, false, "SYSDBA"),
        row("PUBLIC", {"PK", ObjectType::Package}, PrivilegeKind::Execute, false, "SYSDBA"),
        row("P_READ", orders, PrivilegeKind::Select, false, "SYSDBA", ObjectType::Procedure),
        row("KIM", {"R_CLERK", ObjectType::Role}, PrivilegeKind::Member, true, "SYSDBA"),
        // Made by the database itself: the engine's rows and the owner's.
        row("PUBLIC", {"RDB$ROLES"}, PrivilegeKind::Select, false, ""),
        row("SYSDBA", orders, PrivilegeKind::Select, true, "SYSDBA"),
    };
    // Eight rows give six statements, as the last two are left out. The forms differ by kind: a
    // membership has ADMIN instead of GRANT OPTION, a generator is written as SEQUENCE, the right
    // to create tables names no object, and PUBLIC has neither USER nor quotes.
    EXPECT_EQ(texts(grantScript(rows, DialectThree)),
              (std::vector<std::string>{
                  // Memberships first, then by object and grantee.
                  "GRANT \"R_CLERK\" TO USER \"KIM\" WITH ADMIN OPTION GRANTED BY \"SYSDBA\"",
                  "GRANT EXECUTE ON PACKAGE \"PK\" TO PUBLIC GRANTED BY \"SYSDBA\"",
                  "GRANT USAGE ON SEQUENCE \"SEQ1\" TO ROLE \"R_CLERK\" GRANTED BY \"SYSDBA\"",
                  "GRANT CREATE TABLE TO USER \"KIM\" GRANTED BY \"SYSDBA\"",
                  "GRANT UPDATE (\"QTY\") ON \"T_ORDERS\" TO USER \"BOB\" WITH GRANT OPTION "
                  "GRANTED BY \"SYSDBA\"",
                  "GRANT SELECT ON \"T_ORDERS\" TO PROCEDURE \"P_READ\" GRANTED BY \"SYSDBA\"",
              }));
    // Statements get a semicolon, comments do not. The line break inside the comment becomes a
    // blank, since otherwise "b" would start a line of its own and be run as SQL. COMMIT closes
    // the script.
    EXPECT_EQ(scriptText({{"GRANT X TO Y", false}, {"not written: a\nb", true}}),
              "GRANT X TO Y;\n-- not written: a b\nCOMMIT;\n");
}

// As isql -x writes them: one statement for the privileges of one grantee
// on a whole table with the same option and grantor, in its order.
TEST(GrantScript, PrivilegesOfOneGranteeOnATableShareAStatement) {
    const ObjectRef t{"T"};
    // The rows vary one thing at a time, the option, the column, the grantor or the object, to
    // show what keeps privileges from sharing a statement.
    const PrivilegeRows rows = {
        row("ALICE", t, PrivilegeKind::Select, true, "SYSDBA"),
        row("ALICE", t, PrivilegeKind::Reference, true, "SYSDBA"),
        row("ALICE", t, PrivilegeKind::Delete, true, "SYSDBA"),
        row("ALICE", t, PrivilegeKind::Insert, false, "SYSDBA"),
        row("ALICE", t, PrivilegeKind::Update, true, "SYSDBA", ObjectType::User, "QTY"),
        row("ALICE", t, PrivilegeKind::Update, true, "KIM"),
        row("ALICE", {"R1", ObjectType::Role}, PrivilegeKind::Member, false, "SYSDBA"),
        row("ALICE", {"R2", ObjectType::Role}, PrivilegeKind::Member, false, "SYSDBA"),
        // CAROL's come after ALICE's option, which gave them.
        row("CAROL", t, PrivilegeKind::Select, false, "ALICE"),
        row("CAROL", t, PrivilegeKind::Delete, false, "ALICE"),
        row("CAROL", t, PrivilegeKind::Insert, false, "SYSDBA"),
        row("AARON", t, PrivilegeKind::Insert, false, "SYSDBA"),
    };
    // Twelve rows give nine statements. ALICE's three with the same option and grantor are joined
    // as DELETE, SELECT, REFERENCES, whatever their order in the rows. INSERT has no option, KIM
    // is another grantor and QTY is a column, so each stands alone, and so does each role.
    EXPECT_EQ(texts(grantScript(rows, DialectThree)),
              (std::vector<std::string>{
                  "GRANT \"R1\" TO USER \"ALICE\" GRANTED BY \"SYSDBA\"",
                  "GRANT \"R2\" TO USER \"ALICE\" GRANTED BY \"SYSDBA\"",
                  "GRANT INSERT ON \"T\" TO USER \"AARON\" GRANTED BY \"SYSDBA\"",
                  "GRANT INSERT ON \"T\" TO USER \"ALICE\" GRANTED BY \"SYSDBA\"",
                  "GRANT UPDATE ON \"T\" TO USER \"ALICE\" WITH GRANT OPTION GRANTED BY \"KIM\"",
                  "GRANT DELETE, SELECT, REFERENCES ON \"T\" TO USER \"ALICE\" WITH GRANT OPTION "
                  "GRANTED BY \"SYSDBA\"",
                  "GRANT UPDATE (\"QTY\") ON \"T\" TO USER \"ALICE\" WITH GRANT OPTION "
                  "GRANTED BY \"SYSDBA\"",
                  "GRANT INSERT ON \"T\" TO USER \"CAROL\" GRANTED BY \"SYSDBA\"",
                  "GRANT DELETE, SELECT ON \"T\" TO USER \"CAROL\" GRANTED BY \"ALICE\"",
              }));
}

TEST(GrantScript, AGrantorsOwnGrantComesBeforeTheGrantsItMade) {
    const ObjectRef t{"T"};
    // Listed in the order a sort by grantee would give: CAROL's grantor BOB
    // got his option from ALICE, who got hers from SYSDBA.
    const PrivilegeRows rows = {
        row("ALICE", t, PrivilegeKind::Select, true, "SYSDBA"),
        row("BOB", t, PrivilegeKind::Select, true, "ALICE"),
        row("AARON", t, PrivilegeKind::Select, false, "CAROL"),
        row("CAROL", t, PrivilegeKind::Select, true, "BOB"),
        row("DAVE", {"R1", ObjectType::Role}, PrivilegeKind::Member, false, "KIM"),
        row("KIM", {"R1", ObjectType::Role}, PrivilegeKind::Member, true, "SYSDBA"),
        // A cycle still gives every row.
        row("X", {"U"}, PrivilegeKind::Delete, true, "Y"),
        row("Y", {"U"}, PrivilegeKind::Delete, true, "X"),
    };
    std::vector<std::string> grantees;
    // Six characters on from the start of USER, past the word, the blank and the quote, is the
    // first letter of the grantee's name.
    for (const ScriptLine& l : grantScript(rows, DialectThree))
        grantees.push_back(l.text.substr(l.text.find("USER") + 6, 1));
    // K and D are the memberships. The first A is ALICE and the second AARON, held back until
    // CAROL has her option. X and Y wait for each other, so neither can be first by rule, yet both
    // are written.
    EXPECT_EQ(grantees, (std::vector<std::string>{"K", "D", "A", "B", "C", "A", "X", "Y"}));
}

TEST(GrantScript, FiltersTakeGranteesObjectsAndKinds) {
    const PrivilegeRows rows = {
        row("ALICE", {"T"}, PrivilegeKind::Select, false, "SYSDBA"),
        row("ALICE", {"U"}, PrivilegeKind::Insert, false, "SYSDBA"),
        row("BOB", {"T"}, PrivilegeKind::Insert, false, "SYSDBA"),
    };
    ScriptFilter byUser;
    // A part of the filter that is left empty does not restrict anything: with only the grantee
    // given, both of ALICE's rows pass.
    byUser.grantees = {"ALICE"};
    EXPECT_EQ(grantScript(rows, DialectThree, byUser).size(), 2u);
    ScriptFilter byObjectAndKind;
    byObjectAndKind.objects = {"T"};
    byObjectAndKind.kinds = {PrivilegeKind::Insert};
    // Both conditions have to hold. ALICE's row on T is SELECT and her INSERT is on U, so only
    // BOB's remains.
    const auto lines = grantScript(rows, DialectThree, byObjectAndKind);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("\"BOB\""), std::string::npos);
}

namespace {

// The name gives two databases: with ".fdb" the source that has the grants, with
// "-bare-template.fdb" the template for the copy without them.
struct Fixture {
    const char* name;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Fixture. Without it a failure would show the bytes of the struct.
void PrintTo(const Fixture& f, std::ostream* os) {
    *os << f.name;
}

class GrantScriptRoundTrip : public testing::TestWithParam<Fixture> {};

// GoogleTest allows only letters, digits and underscores in these names, so "privs-dialect1"
// becomes "privs_dialect1".
std::string fixtureName(const testing::TestParamInfo<Fixture>& param) {
    std::string name = param.param.name;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

// Sorted, so that two databases compare equal whatever order the server returns their rows in.
PrivilegeRows rowsOf(db::Connection& connection) {
    db::Transaction t(connection);
    db::TransactionScope scope(t);
    PrivilegeRows rows = readPrivilegeRows(connection, t);
    scope.commit();
    std::sort(rows.begin(), rows.end());
    return rows;
}

std::string exportScript(db::Connection& connection) {
    db::Transaction t(connection);
    db::TransactionScope scope(t);
    const std::vector<ScriptLine> lines = databaseGrantScript(connection, t);
    scope.commit();
    // A comment line stands for a grant that was not written, so the copy could not match. Failing
    // here names that grant, where the later comparison would only show two different lists.
    for (const ScriptLine& l : lines)
        EXPECT_FALSE(l.comment) << l.text;
    return scriptText(lines);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Fixtures, GrantScriptRoundTrip,
                         testing::Values(Fixture{"privs"}, Fixture{"kinds"},
                                         Fixture{"privs-dialect1"}),
                         fixtureName);

// isql-fb runs the exported script on a copy made from the same DDL without
// its grants, refusing none: the same rows, nothing missing, nothing added.
TEST_P(GrantScriptRoundTrip, TheScriptRecreatesExactlyTheRowsOnACopyWithoutGrants) {
    const std::string fixture = GetParam().name;
    db::Connection source;
    test::openAsSysdba(source, test::serverDatabase(fixture + ".fdb"));
    const std::string script = exportScript(source);
    // Read from the source itself, so the test needs no list of expected grants and follows any
    // change to the fixture.
    const PrivilegeRows expected = rowsOf(source);

    const std::string testName = testing::UnitTest::GetInstance()->current_test_info()->name();
    test::WritableDatabase bare(testName, fixture + "-bare-template.fdb");
    {
        // This connection lives only in the inner block and is gone before isql opens the
        // database.
        db::Connection copy;
        test::openAsSysdba(copy, bare.path());
        // If the copy already had the grants, even an empty script would pass the comparison at
        // the end.
        ASSERT_NE(rowsOf(copy), expected) << "the copy starts without the grants";
    }

    const test::ProcessRun isql = test::runIsql(bare.path(), script);
    // The script is printed along with the errors, since it exists only in memory and the failing
    // statement could not be found otherwise.
    EXPECT_EQ(isql.exitCode, 0) << isql.err << "\n" << script;

    // A new connection, so the rows read are those that isql committed.
    db::Connection copy;
    test::openAsSysdba(copy, bare.path());
    EXPECT_EQ(rowsOf(copy), expected);
}

// Rows of a table that the server breaks its ACL on when they are granted
// (a package's on its columns beside other grants on its columns) are
// named in comments, the others written.
TEST(GrantScript, APackagesGrantOnColumnsBesideOthersIsNamedInAComment) {
    const ObjectRef t{"T2"};
    // The package's grant on C1 appears twice, on T2 beside X's column grant and on T3 alone. Only
    // the company of the other grant makes the difference.
    const PrivilegeRows rows = {
        row("PK1", t, PrivilegeKind::Update, false, "SYSDBA", ObjectType::Package, "C1"),
        row("X", t, PrivilegeKind::Update, false, "SYSDBA", ObjectType::User, "C2"),
        row("PK1", {"T3"}, PrivilegeKind::Update, false, "SYSDBA", ObjectType::Package, "C1"),
    };
    const std::vector<std::string> lines = texts(grantScript(rows, DialectThree));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "GRANT UPDATE (\"C2\") ON \"T2\" TO USER \"X\" GRANTED BY \"SYSDBA\"");
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the line and leaves the rest of the wording free.
    EXPECT_EQ(lines[1].rfind("-- not written: UPDATE (C1) on \"T2\" for package \"PK1\"", 0), 0u)
        << lines[1];
    EXPECT_NE(lines[1].find("bad ACL (293)"), std::string::npos) << lines[1];
    // The same grant on T3 is written as a normal statement, so packages are not left out as such.
    EXPECT_EQ(lines[2], "GRANT UPDATE (\"C1\") ON \"T3\" TO PACKAGE \"PK1\" GRANTED BY \"SYSDBA\"");
}
