// The real wardex binary on the command line, with no display: exit codes,
// the script alone on stdout and messages on stderr, the round trip of
// grants through isql-fb, diff and its --apply, effective privileges, and
// the password asked at a terminal without echo.
#include "db/connection.h"
#include "db/transaction.h"
#include "effective/access_index.h"
#include "effective/access_reader.h"
#include "effective/access_text.h"
#include "effective/effective_privileges.h"
#include "store/load/grant_rows.h"
#include "support/test_env.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace db = wdx::db;
namespace store = wdx::store;
namespace test = wdx::test;

namespace {

using CommandRun = test::ProcessRun;

// The environment of a run: no display of any kind, SYSDBA's login in
// ISC_USER and ISC_PASSWORD unless the run leaves the password out.
QProcessEnvironment commandEnvironment(bool withPassword) {
    // Read anew on each call, so a variable that a test sets with qputenv before a run reaches the
    // program.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes as well, since it could have Qt run on a platform that needs no
    // display, and the message about the missing display would not come.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    environment.insert("ISC_USER", "SYSDBA");
    // Leaving the variable unset is not enough when the tests themselves run with ISC_PASSWORD:
    // the other branch takes the inherited one out.
    if (withPassword)
        environment.insert("ISC_PASSWORD", QString::fromStdString(test::sysdbaPassword()));
    else
        environment.remove("ISC_PASSWORD");
    return environment;
}

// Runs the program with the input on its standard input; its standard
// output goes to outputFile when one is given.
CommandRun wardexWith(const std::vector<std::string>& arguments, const std::string& input,
                      const QString& outputFile = {}) {
    QStringList list;
    for (const std::string& a : arguments)
        list << QString::fromStdString(a);
    QProcess process;
    process.setProcessEnvironment(commandEnvironment(true));
    // A session of its own has no terminal: nothing is asked, even when the
    // tests run from one.
    process.setChildProcessModifier([] { setsid(); });
    // With the output sent to a file, the result's out has nothing to collect; a test that uses
    // this looks at the exit code and at err.
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    process.start(WARDEX_PROGRAM, list);
    // The tests expect exit codes from 0 to 3, so -1 fails every one of them and the text tells
    // why.
    if (!process.waitForStarted())
        return {-1, {}, "did not start"};
    process.write(QByteArray::fromStdString(input));
    // Marks the end of the input. Without it a program that reads a script from standard input
    // would go on waiting for more.
    process.closeWriteChannel();
    return test::finishProcess(process);
}

// The run without input, and the one that can leave the password out. It has a session of its own
// too, so that a missing password cannot be asked for at the terminal the tests run from.
CommandRun wardex(const std::vector<std::string>& arguments, bool withPassword = true) {
    QStringList list;
    for (const std::string& a : arguments)
        list << QString::fromStdString(a);
    QProcess process;
    process.setProcessEnvironment(commandEnvironment(withPassword));
    process.setChildProcessModifier([] { setsid(); });
    process.start(WARDEX_PROGRAM, list);
    if (!process.waitForStarted())
        return {-1, {}, "did not start"};
    // The program finds its standard input at its end, should it read from it.
    process.closeWriteChannel();
    return test::finishProcess(process);
}

// Reads the rows over a connection of its own, so each call sees what is committed by then. They
// are sorted because the tests compare two databases, or one before and after a run, and the order
// in which rows are read must not count.
store::PrivilegeRows rowsOf(const std::string& database) {
    db::Connection connection;
    test::openAsSysdba(connection, database);
    db::Transaction t(connection);
    db::TransactionScope scope(t);
    store::PrivilegeRows rows = store::readPrivilegeRows(connection, t);
    scope.commit();
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The script has to close its last statement with a semicolon, as COMMIT is put right behind it. A
// failed assertion leaves this function alone: the test that called it is marked as failed but
// runs on.
void runSql(const std::string& database, const std::string& script) {
    const test::ProcessRun isql = test::runIsql(database, script + "COMMIT;\n");
    ASSERT_EQ(isql.exitCode, 0) << isql.err;
}

// Splits at line breaks; the one that ends the text adds no empty entry, so back() is the last
// line written. Empty lines within the text are kept.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The name of a test with parameters ends in a slash and its index. The slash becomes an
// underscore, as in "Name_0", because the result names a database and would otherwise read as a
// folder.
std::string testName() {
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

} // namespace

// The parameter is the fixture's name with underscores; the test turns them into the hyphens of
// the file's name, so "privs_dialect1" opens "privs-dialect1.fdb".
class GrantsRoundTrip : public testing::TestWithParam<const char*> {};

INSTANTIATE_TEST_SUITE_P(Fixtures, GrantsRoundTrip, testing::Values("privs", "privs_dialect1"));

// The script on stdout, piped into isql-fb on a copy made from the same DDL
// without grants, gives exactly the rows of the fixture; isql refuses none.
TEST_P(GrantsRoundTrip, TheScriptOnStdoutRecreatesTheRowsOnACopyWithoutGrants) {
    std::string fixture = GetParam();
    std::replace(fixture.begin(), fixture.end(), '_', '-');
    const std::string source = test::serverDatabase(fixture + ".fdb");
    const CommandRun run = wardex({"grants", source});
    ASSERT_EQ(run.exitCode, 0) << testing::PrintToString(run);
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = linesOf(run.out);
    ASSERT_FALSE(lines.empty());
    // The script commits for itself at its end, so it can be given to isql-fb below just as it is.
    EXPECT_EQ(lines.back(), "COMMIT;");
    // rfind with position 0 looks at the line's start alone. Each line has to begin a statement,
    // so one broken over two lines would fail here.
    for (const std::string& line : lines)
        EXPECT_TRUE(line.rfind("GRANT ", 0) == 0 || line == "COMMIT;") << line;

    test::WritableDatabase bare(testName(), fixture + "-bare-template.fdb");
    const store::PrivilegeRows expected = rowsOf(source);
    // Makes sure that the copy starts out different; if it held the rows already, the comparison
    // at the end would prove nothing.
    ASSERT_NE(rowsOf(bare.path()), expected);
    const test::ProcessRun isql = test::runIsql(bare.path(), run.out);
    EXPECT_EQ(isql.exitCode, 0) << isql.err;
    EXPECT_EQ(rowsOf(bare.path()), expected);
}

TEST(Grants, FiltersTakeOnlyTheirGrants) {
    // The name and the kind are given in lower case and still have to find CAROL and INSERT.
    const CommandRun run = wardex(
        {"grants", test::serverDatabase("privs.fdb"), "--grantee", "carol", "--kind", "insert"});
    ASSERT_EQ(run.exitCode, 0) << testing::PrintToString(run);
    // The whole output is compared, so any other grant that slipped through the filters would
    // show. The grantor is not SYSDBA, hence the GRANTED BY at the statement's end.
    EXPECT_EQ(linesOf(run.out),
              (std::vector<std::string>{"GRANT INSERT ON \"T_ORDERS\" TO USER \"CAROL\" WITH "
                                        "GRANT OPTION GRANTED BY \"BOB\";",
                                        "COMMIT;"}));
}

namespace {

// Two copies of the kinds fixture that differ in every kind of privilege, on
// columns and on the whole object, by grants and by options.
constexpr const char* SourceChanges = R"(
GRANT UPDATE (QTY) ON T_STOCK TO USER BOB;
GRANT REFERENCES (ID, QTY) ON T_STOCK TO USER ERIN WITH GRANT OPTION;
GRANT UPDATE ON T_STOCK TO USER DAVE;
)";
// Several lines meet those of the source on purpose. DAVE has UPDATE on the whole table there and
// on QTY alone here, so the diff has to go from a column to the table. KIM is named both as a role
// and as a user, which must be kept apart.
constexpr const char* TargetChanges = R"(
REVOKE SELECT ON T_STOCK FROM ROLE KIM;
GRANT INSERT ON T_STOCK TO USER BOB;
GRANT UPDATE ON T_STOCK TO USER KIM WITH GRANT OPTION;
GRANT DELETE ON T_STOCK TO USER ALICE;
GRANT REFERENCES ON T_STOCK TO ROLE R_CLERK;
REVOKE EXECUTE ON FUNCTION F_TAX FROM ROLE R_CLERK;
GRANT EXECUTE ON PROCEDURE P_RESTOCK TO USER BOB;
REVOKE R_AUDIT FROM USER KIM;
GRANT R_AUDIT TO USER BOB;
GRANT R_CLERK TO USER KIM WITH ADMIN OPTION;
REVOKE USAGE ON EXCEPTION E_STOCK FROM USER ALICE;
GRANT USAGE ON SEQUENCE SEQ_STOCK TO USER KIM;
REVOKE CREATE TABLE FROM USER ALICE;
GRANT CREATE VIEW TO ROLE R_AUDIT;
GRANT ALTER ANY TABLE TO USER KIM;
REVOKE DROP ANY SEQUENCE FROM USER BOB;
GRANT DROP ANY TABLE TO PUBLIC;
GRANT UPDATE (NOTE) ON T_STOCK TO USER ERIN;
GRANT UPDATE (QTY) ON T_STOCK TO USER DAVE;
)";

} // namespace

TEST(Diff, ApplyMakesTheTargetEqualInEveryKindAndASecondDiffPrintsNothing) {
    // Both copies belong to the same test, so the endings keep their names apart.
    test::WritableDatabase source(testName() + "_source", "kinds-template.fdb");
    test::WritableDatabase target(testName() + "_target", "kinds-template.fdb");
    runSql(source.path(), SourceChanges);
    runSql(target.path(), TargetChanges);
    const store::PrivilegeRows before = rowsOf(target.path());
    // If the two sets of changes left the databases equal, every check below would pass without
    // testing anything.
    ASSERT_NE(before, rowsOf(source.path()));

    const CommandRun shown = wardex({"diff", source.path(), target.path()});
    // Exit code 1 says that there are statements to run, not that the command failed; standard
    // error stays empty.
    EXPECT_EQ(shown.exitCode, 1) << testing::PrintToString(shown);
    EXPECT_EQ(shown.err, "");
    const std::vector<std::string> statements = linesOf(shown.out);
    ASSERT_FALSE(statements.empty());
    EXPECT_EQ(statements.back(), "COMMIT;");
    // The sides differ in no role or object, so the output has no comment lines, just statements.
    for (const std::string& line : statements)
        EXPECT_TRUE(line.rfind("GRANT ", 0) == 0 || line.rfind("REVOKE ", 0) == 0 ||
                    line == "COMMIT;")
            << line;
    EXPECT_EQ(rowsOf(target.path()), before) << "a diff without --apply changes nothing";

    const CommandRun applied = wardex({"diff", source.path(), target.path(), "--apply"});
    EXPECT_EQ(applied.exitCode, 0) << testing::PrintToString(applied);
    // What --apply prints is what the plain diff announced, statement for statement, so the first
    // can serve as a preview of the second.
    EXPECT_EQ(applied.out, shown.out);

    const CommandRun again = wardex({"diff", source.path(), target.path()});
    EXPECT_EQ(again.exitCode, 0) << testing::PrintToString(again);
    // No COMMIT either: without statements there is nothing to end.
    EXPECT_EQ(again.out, "");
    // The grants the diff made are SYSDBA's, as those of the fixture.
    EXPECT_EQ(rowsOf(target.path()), rowsOf(source.path()));
}

TEST(Diff, WhatOnlyOneSideHasIsListedAsCommentsAndLeftAlone) {
    test::WritableDatabase source(testName() + "_source", "kinds-template.fdb");
    test::WritableDatabase target(testName() + "_target", "kinds-template.fdb");
    // The source gets a role that the target lacks, and the target a table that the source lacks.
    // NEWBIE is new as well, but as a user needs no definition in the target, so that grant can be
    // carried over.
    runSql(source.path(), "CREATE ROLE R_NEW;\nGRANT SELECT ON T_STOCK TO USER NEWBIE;\n"
                          "GRANT SELECT ON T_STOCK TO ROLE R_NEW;\n");
    runSql(target.path(), "CREATE TABLE T_EXTRA (ID INTEGER);\n"
                          "GRANT SELECT ON T_EXTRA TO USER ALICE;\n");
    const store::PrivilegeRows before = rowsOf(target.path());

    // A user is the server's: never one-sided.
    const CommandRun run = wardex({"diff", source.path(), target.path(), "--apply"});
    EXPECT_EQ(run.exitCode, 0) << testing::PrintToString(run);
    // R_NEW is told twice, once as the grantee of a privilege and once as a role. ALICE's grant on
    // T_EXTRA is not revoked, since the source does not know the table at all.
    EXPECT_EQ(linesOf(run.out), (std::vector<std::string>{
                                    "-- only in SOURCE: grantee role \"R_NEW\"",
                                    "-- only in SOURCE: role \"R_NEW\"",
                                    "-- only in TARGET: relation \"T_EXTRA\"",
                                    "GRANT SELECT ON \"T_STOCK\" TO USER \"NEWBIE\";",
                                    "COMMIT;",
                                }));
    EXPECT_NE(rowsOf(target.path()), before);
    // What is left is one-sided only: exit 3, and nothing to run.
    const CommandRun again = wardex({"diff", source.path(), target.path()});
    EXPECT_EQ(again.exitCode, 3) << testing::PrintToString(again);
    // The search minds case, so the "grantee" in the comment lines is no match; a GRANT statement
    // would be.
    EXPECT_EQ(again.out.find("GRANT"), std::string::npos) << again.out;
}

// The source holds CAROL's SELECT granted by ALICE without ALICE's grant
// option (SYSDBA may grant in her name): the target's revoke of the option
// takes CAROL's down the chain, and the diff grants it again.
TEST(Diff, ARevokeTakingAChainIsRefusedWithoutYesAndChangesNothing) {
    test::WritableDatabase source(testName() + "_source");
    test::WritableDatabase target(testName() + "_target");
    // The order matters: the revoke takes CAROL's SELECT from ALICE along, so her grant has to be
    // made after it.
    runSql(source.path(), "REVOKE GRANT OPTION FOR SELECT ON T_ORDERS FROM ALICE;\nCOMMIT;\n"
                          "GRANT SELECT ON T_ORDERS TO USER CAROL GRANTED BY ALICE;\n");
    const store::PrivilegeRows before = rowsOf(target.path());

    const CommandRun refused = wardex({"diff", source.path(), target.path(), "--apply"});
    // Exit code 2 is a refusal. The planned statements still go to standard output, while standard
    // error names the grant that would be lost and the option that permits it.
    EXPECT_EQ(refused.exitCode, 2) << testing::PrintToString(refused);
    EXPECT_NE(refused.err.find("nothing was changed"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("give --yes"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("SELECT on \"T_ORDERS\" for \"CAROL\", granted by \"ALICE\""),
              std::string::npos)
        << refused.err;
    EXPECT_NE(refused.out.find("REVOKE GRANT OPTION FOR SELECT ON \"T_ORDERS\" FROM USER "
                               "\"ALICE\""),
              std::string::npos)
        << refused.out;
    EXPECT_EQ(rowsOf(target.path()), before);

    // The same command with --yes goes through: it revokes ALICE's option, and the grant to CAROL
    // that went with it is made again in ALICE's name.
    const CommandRun applied = wardex({"diff", source.path(), target.path(), "--apply", "--yes"});
    EXPECT_EQ(applied.exitCode, 0) << testing::PrintToString(applied);
    EXPECT_NE(applied.out.find("GRANT SELECT ON \"T_ORDERS\" TO USER \"CAROL\" GRANTED BY "
                               "\"ALICE\";"),
              std::string::npos)
        << applied.out;
    EXPECT_EQ(rowsOf(target.path()), rowsOf(source.path()));
}

// The source took ALICE's grant option, and SYSDBA granted CAROL her
// SELECT; in the target she has it from ALICE alone. The two SELECTs of
// CAROL agree, but the target's revoke of ALICE's option takes hers down the
// chain: the same run grants it back as the source holds it.
TEST(Diff, WhatAChainTookThatTheSourceHoldsIsGrantedBackInTheSameRun) {
    test::WritableDatabase source(testName() + "_source");
    test::WritableDatabase target(testName() + "_target");
    // CAROL's SELECT comes from ALICE alone on both sides.
    for (const auto* database : {&source, &target})
        runSql(database->path(), "REVOKE SELECT ON T_ORDERS FROM USER CAROL GRANTED BY BOB;\n");
    // CAROL's SELECT now comes from SYSDBA in the source and from ALICE in the target.
    runSql(source.path(), "REVOKE GRANT OPTION FOR SELECT ON T_ORDERS FROM USER ALICE;\n"
                          "GRANT SELECT ON T_ORDERS TO USER CAROL;\n");

    const CommandRun applied = wardex({"diff", source.path(), target.path(), "--apply", "--yes"});
    EXPECT_EQ(applied.exitCode, 0) << testing::PrintToString(applied);
    // Two runs: the revoke, then CAROL's grant back.
    EXPECT_NE(applied.out.find("GRANT SELECT ON \"T_ORDERS\" TO USER \"CAROL\""), std::string::npos)
        << applied.out;
    // Were CAROL's SELECT lost with ALICE's option, this second diff would have a GRANT to print
    // and would exit with 1.
    const CommandRun again = wardex({"diff", source.path(), target.path()});
    EXPECT_EQ(again.exitCode, 0) << testing::PrintToString(again);
    EXPECT_EQ(again.out, "");
}

// Like GrantsRoundTrip, but the rows reach the bare copy through the program's own --apply instead
// of isql-fb. The kinds fixture is among the parameters here.
class GrantLessCopy : public testing::TestWithParam<const char*> {};

INSTANTIATE_TEST_SUITE_P(Fixtures, GrantLessCopy,
                         testing::Values("privs", "kinds", "privs_dialect1"));

// Every kind, chains by two grantors, lower-case users, a procedure and a
// trigger as grantees, a role named as a user: applied into a copy made from
// the same DDL without grants, the rows end equal, grantors included.
TEST_P(GrantLessCopy, ApplyRestoresEveryRowAndASecondDiffExitsZero) {
    std::string fixture = GetParam();
    std::replace(fixture.begin(), fixture.end(), '_', '-');
    const std::string source = test::serverDatabase(fixture + ".fdb");
    test::WritableDatabase bare(testName(), fixture + "-bare-template.fdb");
    // The copy must lack rows at the start, or --apply would have nothing to restore.
    ASSERT_NE(rowsOf(bare.path()), rowsOf(source));

    const CommandRun applied = wardex({"diff", source, bare.path(), "--apply", "--yes"});
    EXPECT_EQ(applied.exitCode, 0) << testing::PrintToString(applied);
    // Whole rows are compared, so a grant made in another grantor's name would differ although the
    // grantee holds the same privilege.
    EXPECT_EQ(rowsOf(bare.path()), rowsOf(source));
    const CommandRun again = wardex({"diff", source, bare.path()});
    EXPECT_EQ(again.exitCode, 0) << testing::PrintToString(again);
    EXPECT_EQ(again.out, "");
}

TEST(Diff, AGrantorOnlyDifferenceIsRevokedAndGrantedAgainGrantedBy) {
    test::WritableDatabase source(testName() + "_source");
    test::WritableDatabase target(testName() + "_target");
    // DAVE ends up with the same SELECT as in the target, with ALICE as its grantor. The quoted
    // name keeps its leading blank, which has to last through the diff's output too.
    runSql(source.path(), "REVOKE SELECT ON \" lead\" FROM USER DAVE;\nCOMMIT;\n"
                          "GRANT SELECT ON \" lead\" TO USER DAVE GRANTED BY ALICE;\n");
    const CommandRun shown = wardex({"diff", source.path(), target.path()});
    EXPECT_EQ(shown.exitCode, 1) << testing::PrintToString(shown);
    // The new grant comes before the revoke of the old one, so at no point between the two
    // statements is DAVE without the privilege. The revoke names no grantor.
    EXPECT_EQ(linesOf(shown.out), (std::vector<std::string>{
                                      "GRANT SELECT ON \" lead\" TO USER \"DAVE\" GRANTED BY "
                                      "\"ALICE\";",
                                      "REVOKE SELECT ON \" lead\" FROM USER \"DAVE\";",
                                      "COMMIT;",
                                  }));
    // An empty state folder for this one run, so the log found in it holds this run's records and
    // no others.
    QTemporaryDir state;
    ASSERT_TRUE(state.isValid());
    // Set in the test's own process; commandEnvironment copies it from there into the program's
    // environment.
    qputenv("XDG_STATE_HOME", state.path().toUtf8());
    const CommandRun applied = wardex({"diff", source.path(), target.path(), "--apply"});
    // Taken back right after the run, as later runs would otherwise be pointed at a folder that is
    // removed at the end of this test.
    qunsetenv("XDG_STATE_HOME");
    EXPECT_EQ(applied.exitCode, 0) << testing::PrintToString(applied);
    EXPECT_EQ(applied.out, shown.out);
    // DAVE's grantor is part of the rows, so they are equal only when the grant by ALICE has taken
    // the old one's place.
    EXPECT_EQ(rowsOf(target.path()), rowsOf(source.path()));
    // Each statement is in the audit log, done.
    QFile log(state.filePath("wardex/audit.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << log.fileName().toStdString();
    const std::vector<std::string> records = linesOf(log.readAll().toStdString());
    // The GRANT and the REVOKE; the COMMIT that the program prints is not logged as a statement.
    ASSERT_EQ(records.size(), 2u);
    for (const std::string& record : records) {
        // The text runs from the tab behind the time to the tab before the statement, so neither
        // of these has to be known. The "-" between the user and the database is the role, which
        // this login does not have.
        EXPECT_NE(record.find("\tapply\tSYSDBA\t-\t" + target.path() + "\tdone\t"),
                  std::string::npos)
            << record;
    }
}

// The script `wardex grants` writes, on standard input and in a file, and an
// isql-fb -x extract (its DDL skipped, its grants of SYSDBA and the owners
// without GRANTED BY) are sources as the database itself is.
TEST(Diff, AScriptOrAnExtractIsASourceAsTheDatabaseIs) {
    const std::string privs = test::serverDatabase("privs.fdb");
    const CommandRun script = wardex({"grants", privs});
    ASSERT_EQ(script.exitCode, 0) << script.err;
    test::WritableDatabase bare(testName(), "privs-bare-template.fdb");
    // A "-" in the place of the source has the program read the script from its standard input.
    const CommandRun applied = wardexWith({"diff", "-", bare.path(), "--apply"}, script.out);
    EXPECT_EQ(applied.exitCode, 0) << testing::PrintToString(applied);
    EXPECT_EQ(rowsOf(bare.path()), rowsOf(privs));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string file = dir.filePath("grants.sql").toStdString();
    {
        // The block closes the stream, and so writes out what it still buffers, before the program
        // opens the file.
        std::ofstream out(file);
        out << script.out;
    }
    // Compared with the database it was written from, the script must leave no difference at all.
    const CommandRun fromFile = wardex({"diff", file, privs});
    EXPECT_EQ(fromFile.exitCode, 0) << testing::PrintToString(fromFile);
    EXPECT_EQ(fromFile.out, "");

    // isql-fb is run directly here, as its -x option is needed. It finds its login in the same two
    // variables as the program.
    QProcess isql;
    isql.setProcessEnvironment(commandEnvironment(true));
    isql.start("isql-fb", {"-x", QString::fromStdString(privs)});
    ASSERT_TRUE(isql.waitForStarted());
    isql.closeWriteChannel();
    const test::ProcessRun extract = test::finishProcess(isql);
    ASSERT_EQ(extract.exitCode, 0) << extract.err;
    // Makes sure that the extract does hold table definitions, or the diff below would not show
    // that they are skipped.
    ASSERT_NE(extract.out.find("CREATE TABLE"), std::string::npos);
    // An empty diff also means that the grants written without GRANTED BY were given the grantors
    // that the database has for them.
    const CommandRun fromExtract = wardexWith({"diff", "-", privs}, extract.out);
    EXPECT_EQ(fromExtract.exitCode, 0) << testing::PrintToString(fromExtract);
    EXPECT_EQ(fromExtract.out, "");
}

TEST(Diff, AScriptWithAStatementItCannotReadIsRefusedWhole) {
    test::WritableDatabase target(testName());
    const store::PrivilegeRows before = rowsOf(target.path());
    const CommandRun run =
        wardexWith({"diff", "-", target.path(), "--apply"},
                   "GRANT SELECT ON T_ORDERS TO USER NEWBIE;\n"
                   "-- a comment\n"
                   "GRANT SELECT ON T_ORDERS TO USER NEWBIE WITH GRUNT OPTION;\n");
    EXPECT_EQ(run.exitCode, 2) << testing::PrintToString(run);
    // The first statement is valid, yet not even that one is printed: the script is read to its
    // end before anything is compared.
    EXPECT_EQ(run.out, "");
    // Lines are counted as they stand in the input. The comment on the second line counts,
    // although it is no statement.
    EXPECT_NE(run.err.find("line 3"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("nothing was compared or applied"), std::string::npos) << run.err;
    EXPECT_EQ(rowsOf(target.path()), before);
}

TEST(Diff, ExitCodesTellWhatItFound) {
    test::WritableDatabase target(testName());
    // The target's own grants are the base of every source below, so what a case adds is the whole
    // difference.
    const CommandRun script = wardex({"grants", target.path()});
    ASSERT_EQ(script.exitCode, 0) << script.err;
    struct Case {
        std::string extra;
        std::vector<std::string> options;
        // 0 stands for no difference or a completed --apply, 1 for statements to run, and 3 for
        // differences that no statement can settle because one side lacks the role or the object.
        int exitCode;
    };
    // All cases share one target. Only the last is run with --apply, and it has no statement to
    // run, so no case changes what another one finds. Its exit code is 0 where the plain diff of
    // the same source gives 3.
    const std::vector<Case> cases = {
        {"", {}, 0},
        {"GRANT DELETE ON T_ORDERS TO USER NEWBIE;\n", {}, 1},
        // A role the target does not define: nothing to run.
        {"GRANT SELECT ON T_ORDERS TO ROLE R_ELSEWHERE;\n", {}, 3},
        {"GRANT SELECT ON T_ELSEWHERE TO USER ALICE;\n", {}, 3},
        {"GRANT SELECT ON T_ELSEWHERE TO USER ALICE;\n", {"--apply"}, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {"diff", "-", target.path()};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        // The extra statement comes behind the script's COMMIT and has none of its own; it is read
        // all the same.
        const CommandRun run = wardexWith(arguments, script.out + c.extra);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.extra << testing::PrintToString(run);
    }
}

// Statements a read-only database refuses go to standard error with the
// server's text; nothing passes for committed.
TEST(Diff, ARefusingTargetPrintsNoStatementAsCommitted) {
    test::WritableDatabase target(testName(), "privs-bare-template.fdb");
    // The copy can be made read-only just because it belongs to this test; the switch has to be
    // complete before the program connects.
    QProcess gfix;
    gfix.setProcessEnvironment(commandEnvironment(true));
    gfix.start("gfix", {"-mode", "read_only", QString::fromStdString(target.path())});
    ASSERT_TRUE(gfix.waitForStarted());
    const test::ProcessRun readOnly = test::finishProcess(gfix);
    ASSERT_EQ(readOnly.exitCode, 0) << readOnly.err;
    const CommandRun run =
        wardex({"diff", test::serverDatabase("privs.fdb"), target.path(), "--apply"});
    // The program can connect and compare, and it is the statements themselves that fail, so this
    // tests another path than a database that cannot be opened.
    EXPECT_EQ(run.exitCode, 2) << testing::PrintToString(run);
    EXPECT_EQ(run.out.find("GRANT"), std::string::npos) << run.out;
    // A COMMIT in the output would tell a reader, or a script that uses it, that the changes were
    // made.
    EXPECT_EQ(run.out.find("COMMIT"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("wardex: refused: GRANT"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("read-only database"), std::string::npos) << run.err;
}

// Firebird 3.0.11 breaks a table's ACL on a grant on its columns to a
// package beside another grant on its columns: --apply refuses it with the
// reason and applies the rest, and the table stays usable.
TEST(Diff, AGrantTheServerBreaksItsAclOnIsNeverApplied) {
    test::WritableDatabase target(testName(), "kinds-template.fdb");
    const CommandRun script = wardex({"grants", target.path()});
    ASSERT_EQ(script.exitCode, 0) << script.err;
    // The target's own script with two grants on columns of the same table added, so these two are
    // the whole difference: one to a package, which has to be refused, and one to a user, which
    // has to be applied.
    const std::string wanted = script.out + "GRANT UPDATE (QTY) ON T_STOCK TO PACKAGE PK_BILLING;\n"
                                            "GRANT UPDATE (NOTE) ON T_STOCK TO USER BOB;\n";
    const CommandRun shown = wardexWith({"diff", "-", target.path()}, wanted);
    // The refused grant is a comment line here and BOB's is a statement, so there is still
    // something to run.
    EXPECT_EQ(shown.exitCode, 1) << testing::PrintToString(shown);
    EXPECT_NE(shown.out.find("-- not written: U (QTY) on \"T_STOCK\" for package "
                             "\"PK_BILLING\""),
              std::string::npos)
        << shown.out;
    const CommandRun applied = wardexWith({"diff", "-", target.path(), "--apply"}, wanted);
    // Exit code 2 although BOB's grant was made: what was asked for is not complete. The reason is
    // on standard error and the statement that went through on standard output.
    EXPECT_EQ(applied.exitCode, 2) << testing::PrintToString(applied);
    EXPECT_NE(applied.err.find("bad ACL (293)"), std::string::npos) << applied.err;
    EXPECT_NE(applied.out.find("GRANT UPDATE (\"NOTE\") ON \"T_STOCK\" TO USER \"BOB\""),
              std::string::npos)
        << applied.out;
    // One more grant on the same table has the server work with its ACL again; runSql expects
    // isql-fb to end without an error.
    runSql(target.path(), "GRANT DELETE ON T_STOCK TO USER ALICE;\n");
}

TEST(CommandLine, OutputThatCannotBeWrittenFailsEveryCommand) {
    const std::string privs = test::serverDatabase("privs.fdb");
    test::WritableDatabase target(testName(), "privs-bare-template.fdb");
    // One command for each way of writing a result, the help included. The diff leaves out
    // --apply, so the target stays as it is and just the output can fail.
    const std::vector<std::vector<std::string>> commands = {
        {"grants", privs},
        {"diff", privs, target.path()},
        {"effective", test::serverDatabase("effective.fdb"), "KIM"},
        {"--help"},
    };
    for (const auto& arguments : commands) {
        // Every write to /dev/full fails as if the disk were full, while opening it works, so the
        // error comes after the command has done its work.
        const CommandRun run = wardexWith(arguments, "", "/dev/full");
        EXPECT_EQ(run.exitCode, 2) << testing::PrintToString(arguments) << run.err;
        EXPECT_NE(run.err.find("could not be written"), std::string::npos) << run.err;
    }
}

TEST(CommandLine, UnknownCommandsAndNamesAreToldWithoutADisplay) {
    // An unknown word counts as a command and not as a database, so it is refused with the usage
    // text instead of opening the window.
    const CommandRun frob = wardex({"frob"});
    EXPECT_EQ(frob.exitCode, 2) << testing::PrintToString(frob);
    EXPECT_EQ(frob.out, "");
    EXPECT_NE(frob.err.find("unknown command \"frob\""), std::string::npos) << frob.err;
    EXPECT_NE(frob.err.find("Usage: wardex"), std::string::npos) << frob.err;
    // The window's forms, with no display to open it on, say so.
    for (const std::vector<std::string>& window :
         {std::vector<std::string>{}, std::vector<std::string>{"localhost:/data/some.fdb"}}) {
        // The first form has no arguments, the second just a database. Both have to end with the
        // message instead of waiting for a window that cannot open.
        const CommandRun run = wardex(window);
        EXPECT_EQ(run.exitCode, 2) << testing::PrintToString(run);
        EXPECT_NE(run.err.find("there is no display to open the window on"), std::string::npos)
            << run.err;
    }

    const std::string privs = test::serverDatabase("privs.fdb");
    const std::string effective = test::serverDatabase("effective.fdb");
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        std::string message;
    };
    // Names are looked up as SQL reads them, so "dev_kim" is reported as DEV_KIM. The last case
    // succeeds and still has a message, because an account without grants is worth a word but is
    // no error.
    const std::vector<Case> cases = {
        {{"grants", privs, "--grantee", "NOSUCH"}, 2, "--grantee NOSUCH names nothing"},
        {{"grants", privs, "--object", "NOSUCH", "--grantee", "ALICE"},
         2,
         "--object NOSUCH names nothing"},
        {{"effective", effective, "dev_kim"}, 2, "DEV_KIM is neither a user of the server"},
        // A server account without grants holds what PUBLIC holds.
        {{"effective", effective, "ALICE"}, 0, "ALICE holds no grant"},
    };
    for (const Case& c : cases) {
        const CommandRun run = wardex(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << testing::PrintToString(run);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // Just a refusal leaves standard output empty; for ALICE the listing of what PUBLIC holds
        // is written there.
        if (c.exitCode == 2) {
            EXPECT_EQ(run.out, "");
        }
    }
}

namespace {

// Builds the listing in the test's own process, with the functions of the library. The program's
// output is compared with it byte by byte, so whatever the command line added, dropped or
// reordered would show.
std::string libraryListing(const std::string& database, const wdx::effective::Login& login) {
    db::Connection connection;
    test::openAsSysdba(connection, database);
    const wdx::effective::AccessIndex index(wdx::effective::readAccessInput(connection));
    return wdx::effective::listing(wdx::effective::effectivePrivileges(index, login));
}

// The lines of the objects of the fixture's own, without the engine's tables.
std::vector<std::string> ownLines(const std::string& listing) {
    std::vector<std::string> lines;
    for (const std::string& line : linesOf(listing)) {
        // Just these three prefixes are dropped. The heading stays, and so do the SQL$ names,
        // under which the listing has the right to create tables, views and sequences.
        if (line.rfind("RDB$", 0) != 0 && line.rfind("MON$", 0) != 0 && line.rfind("SEC$", 0) != 0)
            lines.push_back(line);
    }
    return lines;
}

} // namespace

TEST(Effective, ListsWhatTheUserHoldsWithoutARoleAndWithOne) {
    const std::string database = test::serverDatabase("effective.fdb");
    // Each line has four fields apart by tabs: object, privilege, column and source. Two tabs in a
    // row are an empty column, which means the whole object; ORDERS with QTY is the one entry here
    // for a single column. A REFERENCES marked "through SELECT" has no grant of its own but
    // follows from the SELECT above it.
    const std::vector<std::string> always = {
        "AUDITOR\tMEMBER\t\tgranted by SYSDBA with admin option",
        "CLERK\tMEMBER\t\tgranted by SYSDBA",
        "F_ONE\tEXECUTE\t\tPUBLIC, granted by SYSDBA",
        "LEE_FN\tEXECUTE\t\tPUBLIC, granted by LEE",
        "LEE_ITEMS\tSELECT\t\tgranted by LEE with grant option",
        "LEE_ITEMS\tREFERENCES\t\tthrough SELECT, granted by LEE with grant option",
        "ORDERS\tUPDATE\tQTY\tgranted by SYSDBA",
        "ORDER_SEQ\tUSAGE\t\tPUBLIC, granted by SYSDBA",
        "SQL$GENERATORS\tCREATE SEQUENCE\t\tgranted by SYSDBA",
        "SQL$TABLES\tCREATE TABLE\t\tPUBLIC, granted by SYSDBA",
        "STAFF\tMEMBER\t\tPUBLIC, granted by SYSDBA with admin option",
        "V_ORDERS\tSELECT\t\tPUBLIC, granted by SYSDBA with grant option",
    };
    // What the role adds, and the source of each line names it. Some objects are in both lists:
    // LEE_ITEMS has SELECT without the role and INSERT with it.
    const std::vector<std::string> withClerk = {
        "LEE_ITEMS\tINSERT\t\twith role CLERK, granted by LEE",
        "LEE_SEQ\tUSAGE\t\twith role CLERK, granted by LEE",
        "ORDERS\tSELECT\t\twith role CLERK, granted by SYSDBA",
        "ORDERS\tINSERT\t\twith role CLERK, granted by SYSDBA",
        "ORDERS\tREFERENCES\t\tthrough SELECT, with role CLERK, granted by SYSDBA",
        "ORDER_FAILED\tUSAGE\t\twith role CLERK, granted by SYSDBA",
        "P_TOUCH\tEXECUTE\t\twith role CLERK, granted by SYSDBA",
        "SQL$VIEWS\tCREATE VIEW\t\twith role CLERK, granted by SYSDBA",
    };
    // Sorts what follows the heading and leaves the heading first, so the list must hold at least
    // one line. It works on a copy, which leaves expected in its order for the second half of the
    // test.
    const auto sorted = [](std::vector<std::string> lines) {
        std::sort(lines.begin() + 1, lines.end());
        return lines;
    };
    std::vector<std::string> expected = {"object\tprivilege\tcolumn\tsource"};
    expected.insert(expected.end(), always.begin(), always.end());

    const CommandRun plain = wardex({"effective", database, "kim"});
    EXPECT_EQ(plain.exitCode, 0) << testing::PrintToString(plain);
    EXPECT_EQ(plain.err, "");
    EXPECT_EQ(sorted(ownLines(plain.out)), sorted(expected));
    // The sorted comparison above says which lines there are; this one, over the full output, also
    // fixes their order and the lines of the engine's own tables.
    EXPECT_EQ(plain.out, libraryListing(database, wdx::effective::Login::withoutRole("KIM")));

    // The role's lines are added to those held without it: logging in with a role takes nothing
    // away.
    expected.insert(expected.end(), withClerk.begin(), withClerk.end());
    const CommandRun clerk = wardex({"effective", database, "KIM", "-role", "clerk"});
    EXPECT_EQ(clerk.exitCode, 0) << testing::PrintToString(clerk);
    EXPECT_EQ(clerk.err, "");
    EXPECT_EQ(sorted(ownLines(clerk.out)), sorted(expected));
    EXPECT_EQ(clerk.out, libraryListing(database, wdx::effective::Login::withRole("KIM", "CLERK")));

    // A role she is no member of gives none, and she is told.
    const CommandRun idle = wardex({"effective", database, "kim", "-role", "idle"});
    EXPECT_EQ(idle.exitCode, 0);
    // The listing is the one without a role, to the byte, and the exit code stays 0. Standard
    // error alone tells that the role had no effect.
    EXPECT_EQ(idle.out, plain.out);
    EXPECT_NE(idle.err.find("KIM is not a member of IDLE"), std::string::npos) << idle.err;
}

TEST(Effective, ThroughAddsWhatTheUserReachesThroughObjectsAndLeavesTheRestAsItIs) {
    const std::string database = test::serverDatabase("reach.fdb");
    const CommandRun plain = wardex({"effective", database, "pia"});
    const CommandRun through = wardex({"effective", database, "pia", "--through"});
    EXPECT_EQ(through.exitCode, 0) << testing::PrintToString(through);
    EXPECT_EQ(through.err, "");
    // Position 0 means that the longer listing starts with the whole of the plain one. It is
    // asserted because substr below cuts at that length, and would throw if the output were
    // shorter.
    ASSERT_EQ(through.out.rfind(plain.out, 0), 0u) << through.out;
    // Just the added lines, in the order printed. They also show that the search goes on from
    // object to object: ADD_PROJECT leads to LOG_EVENT, and LOG_EVENT in turn to AUDIT_LOG and
    // AUDIT_SEQ. The source names the last step, not the whole way.
    EXPECT_EQ(linesOf(through.out.substr(plain.out.size())),
              (std::vector<std::string>{
                  "AUDIT_LOG\tINSERT\t\tthrough procedure LOG_EVENT",
                  "AUDIT_SEQ\tUSAGE\t\tthrough procedure LOG_EVENT",
                  "DEPARTMENT\tSELECT\t\tthrough view LEE_BUDGETS",
                  "EMPLOYEE\tSELECT\t\tthrough view PHONE_LIST",
                  "EMPLOYEE\tINSERT\t\tthrough view PHONE_LIST",
                  "EMPLOYEE\tUPDATE\t\tthrough view PHONE_LIST",
                  "EMPLOYEE\tDELETE\t\tthrough view PHONE_LIST",
                  "LOG_EVENT\tEXECUTE\t\tthrough procedure ADD_PROJECT",
                  "PROJECT\tINSERT\t\tthrough procedure ADD_PROJECT",
                  "SALARY_HISTORY\tINSERT\t\tthrough trigger SAVE_SALARY_CHANGE",
              }));
}

TEST(Needs, ListsWhatObjectsLackOrWhatFailsOneLoginAndExitsOneWhenAny) {
    const std::string database = test::serverDatabase("reach.fdb");
    const CommandRun all = wardex({"needs", database});
    // Exit code 1 means that something is lacking. It is a finding and not a failure, so standard
    // error stays empty.
    EXPECT_EQ(all.exitCode, 1) << testing::PrintToString(all);
    EXPECT_EQ(all.err, "");
    const std::vector<std::string> lines = linesOf(all.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "object\ttype\tprivilege\ton");
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "SAVE_SALARY_CHANGE\ttrigger\tINSERT\tSALARY_HISTORY"),
              lines.end());
    // The heading and nine lines, one for each privilege that an object of the fixture lacks.
    EXPECT_EQ(lines.size(), 10u) << all.out;

    const CommandRun clerk = wardex({"needs", database, "kim", "-role", "hr_clerk"});
    EXPECT_EQ(clerk.exitCode, 1) << testing::PrintToString(clerk);
    // With a user given, the listing shrinks to what fails this one login. The role lets her reach
    // the trigger, which itself lacks INSERT on the table it writes to.
    EXPECT_EQ(clerk.out, "object\ttype\tprivilege\ton\n"
                         "SAVE_SALARY_CHANGE\ttrigger\tINSERT\tSALARY_HISTORY\n");
    // Without the role her statements all go through.
    const CommandRun kim = wardex({"needs", database, "kim"});
    EXPECT_EQ(kim.exitCode, 0) << testing::PrintToString(kim);
    // The heading is written even when nothing follows it, so a reader of the output can count on
    // its first line.
    EXPECT_EQ(kim.out, "object\ttype\tprivilege\ton\n");
    // A database whose objects lack nothing.
    const CommandRun none = wardex({"needs", test::serverDatabase("effective.fdb")});
    EXPECT_EQ(none.exitCode, 0) << testing::PrintToString(none);
    EXPECT_EQ(none.out, "object\ttype\tprivilege\ton\n");
}

TEST(CommandLine, RefusalsAndFailuresExitTwoWithTheMessageOnStandardErrorOnly) {
    const std::string privs = test::serverDatabase("privs.fdb");
    struct Case {
        std::vector<std::string> arguments;
        // False leaves ISC_PASSWORD out of the program's environment; the user is still given.
        bool withPassword;
        std::string message;
    };
    // The first two are refused for their arguments alone. Each command that opens a database then
    // gets one that does not exist, diff as its target, and the message has to name that file.
    const std::vector<Case> cases = {
        {{"grants", privs, "-password", "masterkey"}, true, "never taken from the command line"},
        {{"grants"}, true, "grants takes one DATABASE"},
        {{"grants", test::serverDatabase("no-such.fdb")}, true, "no-such.fdb"},
        {{"diff", privs, test::serverDatabase("no-such.fdb")}, true, "no-such.fdb"},
        {{"effective", test::serverDatabase("no-such.fdb"), "KIM"}, true, "no-such.fdb"},
        {{"needs", test::serverDatabase("no-such.fdb")}, true, "no-such.fdb"},
        // No terminal to ask at and no ISC_PASSWORD: the server refuses the login.
        {{"grants", privs}, false, "password"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const CommandRun run = wardex(c.arguments, c.withPassword);
        EXPECT_EQ(run.exitCode, 2) << testing::PrintToString(run);
        // Nothing may be on standard output after a failure, so a caller who pipes it onward
        // passes on no half script.
        EXPECT_EQ(run.out, "");
        // The program's name in front tells its messages from those of other programs in the same
        // pipe.
        EXPECT_NE(run.err.find("wardex: "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // Help that was asked for is a result: it goes to standard output with exit code 0.
    const CommandRun help = wardex({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.err, "");
    for (const char* part :
         {"wardex grants DATABASE", "wardex diff SOURCE TARGET [--apply [--yes]]",
          "wardex effective DATABASE USER [-role ROLE] [--through]",
          "wardex needs DATABASE [USER [-role ROLE]]", "ISC_USER", "ISC_PASSWORD", "Exit codes"})
        EXPECT_NE(help.out.find(part), std::string::npos) << part;
}

// Without ISC_PASSWORD the password is asked at the terminal, where what is
// typed does not show; the script follows the prompt.
TEST(CommandLine, ThePasswordIsAskedAtTheTerminalWithoutEcho) {
    const std::string password = test::sysdbaPassword();
    // The command is one string that script gives to a shell, so both paths are put in single
    // quotes to keep blanks or a dollar sign from being read by it.
    const std::string command = std::string("'") + WARDEX_PROGRAM + "' grants '" +
                                test::serverDatabase("privs.fdb") + "' --grantee CAROL";
    QProcess terminal;
    // Without a password, and without a session of its own unlike in the other runs: here the
    // program is meant to find a terminal.
    terminal.setProcessEnvironment(commandEnvironment(false));
    // script(1) runs the command on a terminal of its own and copies what it shows.
    terminal.start("script", {"-q", "-e", "-c", QString::fromStdString(command), "/dev/null"});
    ASSERT_TRUE(terminal.waitForStarted());
    QByteArray shown;
    QElapsedTimer clock;
    clock.start();
    // The prompt may arrive in pieces, so the output is gathered and searched as a whole. Each
    // wait is at most 200 ms, which lets the limit of 20 seconds be checked even when nothing
    // comes.
    while (!shown.contains("Password for SYSDBA: ") && clock.elapsed() < 20000) {
        terminal.waitForReadyRead(200);
        shown += terminal.readAllStandardOutput();
    }
    ASSERT_TRUE(shown.contains("Password for SYSDBA: ")) << shown.toStdString();
    // Sent only once the prompt has been seen. Typed any earlier, it could be echoed by the
    // terminal before the program turns the echo off.
    terminal.write(QByteArray::fromStdString(password + "\n"));
    const CommandRun run = test::finishProcess(terminal);
    // What the loop has read is gone from the process, so the rest is put behind it and shown
    // holds everything from the prompt to the end.
    shown += QByteArray::fromStdString(run.out);
    EXPECT_EQ(run.exitCode, 0) << shown.toStdString() << run.err;
    EXPECT_TRUE(shown.contains("GRANT INSERT ON \"T_ORDERS\" TO USER \"CAROL\""))
        << shown.toStdString();
    // Looks through all that the terminal showed, the time right after the typing included, so an
    // echo at any point would be found.
    EXPECT_FALSE(shown.contains(QByteArray::fromStdString(password))) << "the password showed";
}
