// The server is the oracle: for each user of the effective-privileges
// fixture, without a role and with each role the server gives her, what the
// computation says she holds and may grant equals what the server lets her
// do, on every privilege tried on every object.
#include "db/connection.h"
#include "effective/access_reader.h"
#include "effective/effective_privileges.h"
#include "server_oracle.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>

using namespace wdx::effective;
using wdx::effective::test::Fact;
using wdx::effective::test::Facts;

namespace {

// Gives for example "ORDERS/0 U (QTY)", or "ORDERS/0 S" when the fact has no column; the number is
// the object's type code.
std::string text(const Fact& f) {
    return f.object + "/" + std::to_string(f.objectType) + " " + f.privilege +
           (f.column.empty() ? "" : " (" + f.column + ")");
}

// The facts on which the computation and the server disagree, in words.
std::vector<std::string> disagreements(const Facts& tried, const Facts& allowed,
                                       const auto& computed, const char* what) {
    // Walks what was tried, not what was allowed, so a refusal by the server is compared as well.
    // A fact missing from allowed counts as a no.
    std::vector<std::string> found;
    for (const Fact& f : tried) {
        const std::optional<PrivilegeKind> kind = wdx::firebird::kindOfLetter(f.privilege);
        EXPECT_TRUE(kind) << text(f);
        // An unknown letter has already failed the test above; the fallback only lets the loop go
        // on to the remaining facts.
        const PrivilegeKind p = kind.value_or(PrivilegeKind::Select);
        const bool server = allowed.count(f) > 0;
        const bool computation =
            computed(f.object, static_cast<ObjectType>(f.objectType), p, f.column);
        if (server != computation)
            found.push_back(std::string(what) + " " + text(f) + ": server " +
                            (server ? "yes" : "no") + ", computed " + (computation ? "yes" : "no"));
    }
    return found;
}

std::set<int> typesOf(const Facts& facts) {
    std::set<int> types;
    for (const Fact& f : facts)
        types.insert(f.objectType);
    return types;
}

// Each user gets a writable copy of the template, because the server is asked by really trying
// things on it.
class ServerOracle : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // The user's name is part of the copy's name, which keeps the copies of different users
        // apart. It must come first, as path() reads m_copy.
        m_copy = std::make_unique<wdx::test::WritableDatabase>(
            std::string("effective_oracle_") + GetParam(), "effective-template.fdb");
        m_targets = test::readTargets(path());
        // Taken before the first try, to be compared with the state after the last one.
        m_before = test::fixtureSnapshot(path());
        wdx::db::Connection c;
        wdx::test::openAsSysdba(c, path());
        m_index = std::make_unique<AccessIndex>(readAccessInput(c));
    }

    const std::string& path() const { return m_copy->path(); }

    // Picks the roles out of the probe's own targets, so that no list of names has to be kept
    // here.
    std::vector<std::string> roles() const {
        std::vector<std::string> names;
        for (const auto& o : m_targets.others) {
            if (o.type == typeCode(ObjectType::Role))
                names.push_back(o.name);
        }
        return names;
    }

    std::unique_ptr<wdx::test::WritableDatabase> m_copy;
    test::ProbeTargets m_targets;
    std::vector<std::string> m_before;
    std::unique_ptr<AccessIndex> m_index;
};

TEST_P(ServerOracle, TheComputationAgreesWithTheServerOnEveryLogin) {
    const std::string user = GetParam();

    // Membership: a login naming a role gets it exactly when she is a member.
    std::vector<std::string> logins = {""};
    for (const std::string& role : roles()) {
        // The server answers a login that names a role with that role or with NONE, and this
        // decides membership for the checks below.
        const std::string given = test::roleGiven(path(), {user, role});
        const bool member = given == role;
        EXPECT_TRUE(member || given == "NONE") << role << " gave " << given;
        EXPECT_EQ(activeRole(*m_index, Login::withRole(user, role)), member ? role : "") << role;
        // Membership is asked of the login without a role, since it belongs to the user and not to
        // the role in use.
        EXPECT_EQ(effectivePrivileges(*m_index, Login::withoutRole(user))
                      .holds(role, ObjectType::Role, PrivilegeKind::Member),
                  member)
            << role;
        // Only roles the server gave are probed below; a refused one would repeat the login
        // without a role.
        if (member)
            logins.push_back(role);
    }

    for (const std::string& role : logins) {
        SCOPED_TRACE("role " + (role.empty() ? std::string("none") : role));
        const test::ServerAnswer server = test::askServer(path(), {user, role}, m_targets);
        const UserPrivileges computed = effectivePrivileges(*m_index, Login::withRole(user, role));
        EXPECT_EQ(server.currentRole, role.empty() ? "NONE" : role);
        EXPECT_EQ(computed.activeRole, role);

        // Every kind of object was tried, REFERENCES too.
        EXPECT_EQ(typesOf(server.tried), (std::set<int>{0, 5, 7, 14, 15, 18, 20, 21, 22, 23, 24, 25,
                                                        26, 27, 28, 29, 30, 31, 32}));
        // Agreement on facts never tried would prove nothing, so these checks make sure the probe
        // covered the kinds that matter.
        EXPECT_TRUE(typesOf(server.triedGrants).count(typeCode(ObjectType::Role)));
        EXPECT_TRUE(std::any_of(server.tried.begin(), server.tried.end(),
                                [](const Fact& f) { return f.privilege == 'R'; }));

        // Generic lambdas wrap the two member functions, so disagreements can call either in the
        // same way.
        const auto holds = [&](auto&&... a) { return computed.holds(a...); };
        const auto mayGrant = [&](auto&&... a) { return computed.mayGrant(a...); };
        // Collects the errors of both questions in one list, so a single failure shows them all.
        std::vector<std::string> wrong =
            disagreements(server.tried, server.allowed, holds, "holds");
        for (std::string& w :
             disagreements(server.triedGrants, server.grantable, mayGrant, "may grant"))
            wrong.push_back(std::move(w));
        EXPECT_EQ(wrong, std::vector<std::string>{});
    }
    // Checked once after all roles, so the tries of each login have to leave the fixture as it
    // was.
    EXPECT_EQ(test::fixtureSnapshot(path()), m_before) << "a try left something behind";
}

// Makes one test per user and ends its name with the user's, so a single user can be run by
// filter.
INSTANTIATE_TEST_SUITE_P(EveryFixtureUser, ServerOracle,
                         ::testing::Values("SYSDBA", "OWEN", "ADA", "KIM", "LEE", "NIA", "PIA",
                                           "TOM"),
                         [](const auto& param) { return std::string(param.param); });

} // namespace
