// The readers that take only the rows one question needs give the answers
// that every row gives, on the effective-privileges and reach fixtures:
// each login's view (every holding with its sources and grant options), her
// reach and failing privileges, and the needs of the whole database; and
// they read no more than they say.
#include "db/connection.h"
#include "db/transaction.h"
#include "effective/access_reader.h"
#include "effective/reach.h"
#include "effective/reach_text.h"
#include "effective/scoped_reader.h"
#include "effective/uses_reader.h"
#include "firebird/grant_row.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <tuple>

using namespace wdx::effective;
namespace db = wdx::db;
namespace firebird = wdx::firebird;

namespace {

// Everything a view says, holding by holding.
std::string described(const UserPrivileges& view) {
    // Nothing is sorted here, so two views give the same text only if their holdings, grantable
    // columns and sources also come in the same order.
    std::ostringstream text;
    text << "role " << view.activeRole << "\n";
    for (const Holding& h : view.holdings) {
        text << h.object << " " << typeCode(h.objectType) << " " << kindIndex(h.privilege) << " "
             << h.column << " held " << h.held << " grantable " << h.grantable;
        for (const std::string& c : h.grantableColumns)
            text << " on " << c;
        for (const Source& s : h.sources)
            text << " | " << static_cast<int>(s.kind) << " " << s.role << " " << s.grantor << " "
                 << s.grantOption << " " << s.column << " " << s.throughSelect;
        text << "\n";
    }
    return text.str();
}

// Puts the reach lines, the failing privileges with their role and need, and the listing of the
// needs into one text, so a single string comparison covers all three and a failed test shows
// where they part.
std::string described(const Reach& reach) {
    std::string text = throughListing(reach);
    for (const FailingPrivilege& f : reach.failing)
        text += f.object + " " + std::to_string(kindIndex(f.privilege)) + " fails, role " + f.role +
                ": " + f.need.object + " needs " + f.need.on + "\n";
    return text + needsListing(needsOf(reach));
}

// The unscoped rows of one fixture, the yardstick for what the scoped readers return.
struct Full {
    AccessInput input;
    ObjectUses uses;
};

Full fullRead(const std::string& file) {
    db::Connection c;
    wdx::test::openAsSysdba(c, wdx::test::serverDatabase(file));
    return {readAccessInput(c), readObjectUses(c)};
}

// Reads a fixture in full on first use and keeps the result for the rest of the run, so the many
// login cases share one read per file. The returned reference stays good while other files are
// added, because a std::map does not move its elements. A change made to the fixture after that
// first read would not show here.
const Full& fullReadOf(const std::string& file) {
    static std::map<std::string, Full> reads;
    auto it = reads.find(file);
    if (it == reads.end())
        it = reads.emplace(file, fullRead(file)).first;
    return it->second;
}

struct LoginCase {
    const char* file;
    Login login;
};

// Makes the test name from the file name up to its first dot, the user and the role part. The
// anyRole flag is looked at before the role, so an empty role gives NoRole only when the flag is
// off. Names must differ within the suite, so two cases with the same file, user and role choice
// would clash.
std::string caseName(const LoginCase& c) {
    std::string name = std::string(c.file).substr(0, std::string(c.file).find('.')) + "_" +
                       c.login.user + "_" +
                       (c.login.anyRole        ? "AnyRole"
                        : c.login.role.empty() ? "NoRole"
                                               : c.login.role);
    // GoogleTest takes letters, digits and underscores in parameter names, so ADA with RDB$ADMIN
    // on effective.fdb becomes effective_ADA_RDB_ADMIN.
    std::replace(name.begin(), name.end(), '$', '_');
    return name;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LoginCase; without it a failing case would be printed as raw bytes.
void PrintTo(const LoginCase& c, std::ostream* os) {
    *os << caseName(c);
}

// The plain tests below use the same suite name; they run as ScopedRead, while the cases with
// parameters run as FixtureLogins/ScopedRead.
class ScopedRead : public ::testing::TestWithParam<LoginCase> {};

// Works out the login's view and then her reach twice, from the cached full rows and from a scoped
// read on a fresh connection, and compares the texts.
TEST_P(ScopedRead, TheLoginsViewAndReachAreThoseOfEveryRow) {
    const LoginCase& c = GetParam();
    const Full& full = fullReadOf(c.file);
    const AccessIndex everyRow(full.input);
    db::Connection connection;
    wdx::test::openAsSysdba(connection, wdx::test::serverDatabase(c.file));

    // The view is checked on the login reader's own rows first, so a fault there shows apart from
    // one in the reach rows read below.
    const AccessIndex login(readLoginInput(connection, c.login));
    const UserPrivileges fromAll = effectivePrivileges(everyRow, c.login);
    EXPECT_EQ(described(effectivePrivileges(login, c.login)), described(fromAll));

    ReachInput reachInput = readReachInput(connection, c.login);
    // Moving the access rows out leaves reachInput.uses untouched, and the next line still needs
    // it.
    const AccessIndex reachRows(std::move(reachInput.access));
    const ReachIndex scoped(reachRows, reachInput.uses);
    const ReachIndex all(everyRow, full.uses);
    const Reach expected = reachOf(all, fromAll);
    // The view is worked out again from reachRows, not taken from the login index above, so the
    // scoped side rests entirely on what readReachInput returned.
    EXPECT_EQ(described(reachOf(scoped, effectivePrivileges(reachRows, c.login))),
              described(expected));
}

// Logins with and without roles: a role named that she holds, one she does
// not, any of hers; RDB$ADMIN; the database's owner and SYSDBA; a user
// without a grant; PUBLIC; owners of objects and of views.
INSTANTIATE_TEST_SUITE_P(
    FixtureLogins, ScopedRead,
    ::testing::Values(LoginCase{"effective.fdb", Login::withoutRole("KIM")},
                      LoginCase{"effective.fdb", Login::withRole("KIM", "CLERK")},
                      LoginCase{"effective.fdb", Login::withRole("KIM", "IDLE")},
                      LoginCase{"effective.fdb", Login::withAnyRole("KIM")},
                      LoginCase{"effective.fdb", Login::withoutRole("ADA")},
                      LoginCase{"effective.fdb", Login::withRole("ADA", "RDB$ADMIN")},
                      LoginCase{"effective.fdb", Login::withAnyRole("LEE")},
                      LoginCase{"effective.fdb", Login::withoutRole("OWEN")},
                      LoginCase{"effective.fdb", Login::withAnyRole("TOM")},
                      LoginCase{"effective.fdb", Login::withoutRole("SYSDBA")},
                      LoginCase{"effective.fdb", Login::withoutRole("ALICE")},
                      LoginCase{"effective.fdb", Login::withoutRole("PUBLIC")},
                      LoginCase{"reach.fdb", Login::withoutRole("KIM")},
                      LoginCase{"reach.fdb", Login::withRole("KIM", "HR_CLERK")},
                      LoginCase{"reach.fdb", Login::withAnyRole("KIM")},
                      LoginCase{"reach.fdb", Login::withoutRole("LEE")},
                      LoginCase{"reach.fdb", Login::withoutRole("NIA")},
                      LoginCase{"reach.fdb", Login::withoutRole("PIA")},
                      LoginCase{"reach.fdb", Login::withoutRole("TOM")},
                      LoginCase{"reach.fdb", Login::withAnyRole("ALICE")}),
    [](const auto& p) { return caseName(p.param); });

// Compares the needs computed from readNeedsInput's rows with those from the full read, for both
// fixtures; no login takes part.
TEST(ScopedRead, TheNeedsOfTheDatabaseAreThoseOfEveryRow) {
    for (const char* file : {"reach.fdb", "effective.fdb"}) {
        const Full& full = fullReadOf(file);
        const AccessIndex everyRow(full.input);
        db::Connection connection;
        wdx::test::openAsSysdba(connection, wdx::test::serverDatabase(file));
        ReachInput input = readNeedsInput(connection);
        const AccessIndex rows(std::move(input.access));
        EXPECT_EQ(needsListing(needsOf(ReachIndex(rows, input.uses))),
                  needsListing(needsOf(ReachIndex(everyRow, full.uses))))
            << file;
    }
    // Two empty listings would compare equal above, so this makes sure that reach.fdb yields some.
    // The temporary AccessIndex lives until the end of the full expression, long enough for
    // needsOf to finish with the index built on it.
    EXPECT_NE(needsListing(needsOf(ReachIndex(AccessIndex(fullReadOf("reach.fdb").input),
                                              fullReadOf("reach.fdb").uses))),
              needsListing({}))
        << "the fixture has needs to compare";
}

TEST(ScopedRead, ALoginsReadTakesOnlyHerRowsPublicsAndThoseOfHerRoles) {
    db::Connection connection;
    wdx::test::openAsSysdba(connection, wdx::test::serverDatabase("reach.fdb"));
    const std::size_t every = fullReadOf("reach.fdb").input.grants.size();
    // Reduces the grant rows to the distinct pairs of grantee name and type, so the checks below
    // tell a role from a user of the same name.
    const auto granteesOf = [](const AccessInput& input) {
        std::set<std::pair<std::string, int>> grantees;
        for (const GrantRow& g : input.grants)
            grantees.emplace(g.grantee, typeCode(g.granteeType));
        return grantees;
    };
    using Grantees = std::set<std::pair<std::string, int>>;
    const int user = typeCode(ObjectType::User);
    const int role = typeCode(ObjectType::Role);

    // The sets are compared whole: a grantee too many fails the test, and so does a missing one,
    // which means KIM and PUBLIC must each have at least one grant in the fixture.
    const AccessInput kim = readLoginInput(connection, Login::withoutRole("KIM"));
    EXPECT_EQ(granteesOf(kim), (Grantees{{"KIM", user}, {"PUBLIC", user}}));
    const AccessInput clerk = readLoginInput(connection, Login::withRole("KIM", "HR_CLERK"));
    EXPECT_EQ(granteesOf(clerk), (Grantees{{"KIM", user}, {"PUBLIC", user}, {"HR_CLERK", role}}));
    // The division drops the remainder: with 41 rows in all, the half is 20 and the login's read
    // may hold 19 at most.
    EXPECT_LT(clerk.grants.size(), every / 2);
    // A role she may not name gives no rows.
    const AccessInput tom = readLoginInput(connection, Login::withRole("TOM", "HR_CLERK"));
    // The role is named in the login, yet no row of HR_CLERK may come back for TOM; his own rows
    // and PUBLIC's still must.
    EXPECT_EQ(granteesOf(tom), (Grantees{{"TOM", user}, {"PUBLIC", user}}));
}

// The filter of firebird::readGrantRows takes exactly the rows of the
// grantees named, each once, by name and type.
TEST(GrantRowFilter, TakesTheRowsOfTheGranteesNamedEachOnce) {
    // Applies the filter twice, in memory to the full rows and through readGrants on the server,
    // and compares the outcomes case by case.
    const AccessInput& all = fullReadOf("reach.fdb").input;
    struct Case {
        const char* what;
        std::vector<firebird::GranteeKey> grantees;
    };
    // The last case fixes what an empty list means: no rows at all, not an absent filter.
    const std::vector<Case> cases = {
        {"a user", {{"KIM", ObjectType::User}}},
        {"a role", {{"HR_CLERK", ObjectType::Role}}},
        {"a trigger", {{"SAVE_SALARY_CHANGE", ObjectType::Trigger}}},
        {"several, one twice",
         {{"PUBLIC", ObjectType::User}, {"TOM", ObjectType::User}, {"PUBLIC", ObjectType::User}}},
        {"a name of another type", {{"HR_CLERK", ObjectType::User}}},
        {"a name in small letters", {{"kim", ObjectType::User}}},
        {"none", {}},
    };
    db::Connection connection;
    wdx::test::openAsSysdba(connection, wdx::test::serverDatabase("reach.fdb"));
    for (const Case& c : cases) {
        db::Transaction t(connection);
        db::TransactionScope scope(t);
        // Declared inside the loop so that the rows of one case cannot mix with those of the next.
        AccessInput read;
        readGrants(connection, t, firebird::GrantRowFilter{c.grantees}, read);
        scope.commit();
        std::vector<std::string> expected;
        // Name and type must both match exactly, letter case included. Since any_of answers once
        // per row, naming PUBLIC twice still expects each of its rows a single time.
        for (const GrantRow& g : all.grants) {
            if (std::any_of(c.grantees.begin(), c.grantees.end(), [&](const auto& k) {
                    return k.name == g.grantee && k.type == g.granteeType;
                }))
                expected.push_back(g.grantee + " " + g.object + " " +
                                   std::to_string(kindIndex(g.kind)) + " " + g.field);
        }
        std::vector<std::string> got;
        for (const GrantRow& g : read.grants)
            got.push_back(g.grantee + " " + g.object + " " + std::to_string(kindIndex(g.kind)) +
                          " " + g.field);
        // The order of rows is not part of the promise, so both sides are sorted. They stay
        // vectors rather than sets, so a row returned twice makes the lengths differ and fails.
        std::sort(expected.begin(), expected.end());
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, expected) << c.what;
    }
}

} // namespace
