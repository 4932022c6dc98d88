// The views on the effective-privileges fixture, read by the loader: what
// the server oracle has checked holds there, so the reverse view, the
// chains and the sentences are checked on real grants.
#include "db/connection.h"
#include "effective/access_reader.h"
#include "effective/access_text.h"
#include "effective/grant_chain.h"
#include "effective/object_access.h"
#include "reverse_check.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace wdx::effective;

namespace {

// The connection is local and is gone when the function returns, so the tests work on the returned
// input alone, in memory.
AccessInput fixtureInput() {
    wdx::db::Connection c;
    wdx::test::openAsSysdba(c, wdx::test::serverDatabase("effective.fdb"));
    return readAccessInput(c);
}

// Builds one index per suite and lends it to the tests as const, so that they share one read of
// the database and none can change what the next one sees.
class FixtureViews : public ::testing::Test {
protected:
    // googletest calls this once before the suite's first test, so index() may be dereferenced in
    // a test body but not earlier.
    static void SetUpTestSuite() { s_index = new AccessIndex(fixtureInput()); }
    static void TearDownTestSuite() {
        delete s_index;
        s_index = nullptr;
    }
    const AccessIndex& index() const { return *s_index; }

    static AccessIndex* s_index;
};

AccessIndex* FixtureViews::s_index = nullptr;

TEST_F(FixtureViews, TheLoaderReadsRowsObjectsOwnersAndTheDatabasesOwner) {
    // Reads the input afresh because this test checks the raw rows, before an index is built from
    // them.
    const AccessInput input = fixtureInput();
    EXPECT_EQ(input.databaseOwner, "OWEN");
    // Matches on name and type together. The result points into input.objects, or is null when
    // nothing matches, so it may be used only while input lives.
    const auto find = [&](const char* name, ObjectType type) {
        const auto it =
            std::find_if(input.objects.begin(), input.objects.end(),
                         [&](const DbObject& o) { return o.name == name && o.type == type; });
        return it == input.objects.end() ? nullptr : &*it;
    };
    const DbObject* items = find("LEE_ITEMS", ObjectType::Relation);
    // An ASSERT, since the lines below dereference the pointer; the same holds for the view
    // further down.
    ASSERT_TRUE(items);
    EXPECT_EQ(items->owner, "LEE");
    // Compares vectors, so the order of the columns counts as well as their names.
    EXPECT_EQ(items->columns, (std::vector<std::string>{"ID", "LABEL", "PRICE"}));
    EXPECT_FALSE(items->view || items->system);
    const DbObject* view = find("LEE_ITEMS_V", ObjectType::Relation);
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->view);
    // The view lists two base columns against the table's three, and each keeps in the view the
    // name it has in LEE_ITEMS.
    ASSERT_EQ(view->bases.size(), 2u);
    for (const BaseColumn& b : view->bases) {
        EXPECT_EQ(b.relation, "LEE_ITEMS");
        EXPECT_EQ(b.field, b.column);
    }
    EXPECT_TRUE(find("RDB$RELATIONS", ObjectType::Relation)->system);
    // A system table has the same owner as the database, OWEN, although the fixture is read as
    // SYSDBA.
    EXPECT_EQ(find("RDB$RELATIONS", ObjectType::Relation)->owner, "OWEN");
    // The first entry spells out std::tuple so that the list's element type can be deduced; the
    // other braces are converted to it.
    for (auto [name, type, owner] : {std::tuple{"LEE_PROC", ObjectType::Procedure, "LEE"},
                                     {"LEE_FN", ObjectType::Function, "LEE"},
                                     {"LEE_PKG", ObjectType::Package, "LEE"},
                                     {"LEE_SEQ", ObjectType::Generator, "LEE"},
                                     {"LEE_ERR", ObjectType::Exception, "LEE"},
                                     {"LEE_ROLE", ObjectType::Role, "LEE"},
                                     {"PK_TOOLS", ObjectType::Package, "SYSDBA"}}) {
        ASSERT_TRUE(find(name, type)) << name;
        EXPECT_EQ(find(name, type)->owner, owner) << name;
    }
    EXPECT_FALSE(find("TWO", ObjectType::Function)) << "a packaged function is its package's";
    EXPECT_TRUE(find("RDB$ADMIN", ObjectType::Role)->system);

    // A grant on one column is a row with its field filled in, so the search names QTY besides
    // grantee, object and kind.
    const auto nia = std::find_if(input.grants.begin(), input.grants.end(), [](const GrantRow& g) {
        return g.grantee == "NIA" && g.object == "ORDERS" && g.kind == PrivilegeKind::Update &&
               g.field == "QTY";
    });
    ASSERT_NE(nia, input.grants.end());
    EXPECT_EQ(nia->granteeType, ObjectType::User);
    EXPECT_EQ(nia->objectType, ObjectType::Relation);
    // 1 stands for the grant option on a privilege; the membership below has 2, the admin option
    // on a role.
    EXPECT_EQ(nia->grantOption, 1);
    EXPECT_EQ(nia->grantor, "SYSDBA");
    // Membership is a grant row like the others: the member is the grantee, the role is the object
    // and the kind is Member.
    const auto admin =
        std::find_if(input.grants.begin(), input.grants.end(),
                     [](const GrantRow& g) { return g.grantee == "KIM" && g.object == "AUDITOR"; });
    ASSERT_NE(admin, input.grants.end());
    EXPECT_EQ(admin->kind, PrivilegeKind::Member);
    EXPECT_EQ(admin->grantOption, 2);
    EXPECT_EQ(admin->objectType, ObjectType::Role);
}

TEST_F(FixtureViews, WhoMayAgreesWithEveryUsersView) {
    // Compares the two directions, who may use an object and what a user holds, for the same eight
    // users the oracle test logs in. Comparing with an empty vector makes a failure print the
    // disagreements themselves.
    EXPECT_EQ(wdx::effective::test::reverseDisagreements(
                  index(), {"SYSDBA", "OWEN", "ADA", "KIM", "LEE", "NIA", "PIA", "TOM"}),
              std::vector<std::string>{});
}

TEST_F(FixtureViews, WhoMaySelectOrdersWithThePathOfEach) {
    std::vector<std::string> lines;
    const ObjectAccess orders = whoMay(index(), {"ORDERS", ObjectType::Relation});
    // Puts each holder on one line with all sources behind the name, so a missing or an extra path
    // shows up as well as a missing holder.
    for (const Holding* h : orders.of(PrivilegeKind::Select)) {
        std::string line = h->grantee + ":";
        for (const Source& s : h->sources)
            line += " [" + sourceText(s) + "]";
        lines.push_back(line);
    }
    // Order counts too: users by name, then the roles by name. KIM has two sources because both
    // her roles give SELECT, while SYSDBA is listed as grantee, as owner and as SYSDBA.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "ADA: [with role RDB$ADMIN]",
                         "KIM: [with role CLERK, granted by SYSDBA] [with role AUDITOR, granted "
                         "by SYSDBA]",
                         "NIA: [with role AUDITOR, granted by SYSDBA] [granted by SYSDBA with "
                         "grant option]",
                         "OWEN: [owner of the database]",
                         "PIA: [with role CLERK, granted by SYSDBA] [granted by NIA with grant "
                         "option]",
                         "SYSDBA: [granted by SYSDBA with grant option] [owner] [SYSDBA]",
                         "TOM: [granted by PIA]",
                         "AUDITOR: [granted by SYSDBA]",
                         "CLERK: [granted by SYSDBA]",
                     }));
    const ObjectAccess view = whoMay(index(), {"V_ORDERS", ObjectType::Relation});
    const auto everyone = view.of(PrivilegeKind::Select);
    // front() on an empty result would be undefined, so the test stops here if nobody holds
    // SELECT.
    ASSERT_FALSE(everyone.empty());
    EXPECT_TRUE(everyone.front()->everyone);
}

TEST_F(FixtureViews, WhyFollowsAGrantOptionDownTheChain) {
    // PIA has SELECT twice, through CLERK and from NIA. The chain follows NIA's grant, the one
    // that carries the grant option PIA needed to grant to TOM.
    const auto why = explain(index(), Login::withoutRole("TOM"), {"ORDERS", ObjectType::Relation},
                             PrivilegeKind::Select);
    // TOM has a single source without a role, hence a single explanation; the check also guards
    // why[0].
    ASSERT_EQ(why.size(), 1u);
    EXPECT_EQ(explanationText(why[0]),
              "TOM was granted SELECT on ORDERS, granted by PIA\n"
              "PIA was granted SELECT on ORDERS, granted by NIA with grant option\n"
              "NIA was granted SELECT on ORDERS, granted by SYSDBA with grant option\n"
              "SYSDBA may grant anything\n");
    // A role granted on by a member with admin option, to a grant made by
    // a user who had the grant option from the owner.
    const auto role = explain(index(), Login::withRole("NIA", "AUDITOR"),
                              {"LEE_ITEMS", ObjectType::Relation}, PrivilegeKind::Select);
    // One explanation joins two chains: first how NIA came to the role, then how the role came to
    // the table. Each runs up to someone who needs no grant, SYSDBA for the role and LEE as owner
    // for the table.
    ASSERT_EQ(role.size(), 1u);
    EXPECT_EQ(explanationText(role[0]),
              "NIA is a member of AUDITOR, granted by KIM\n"
              "KIM is a member of AUDITOR, granted by SYSDBA with admin option\n"
              "SYSDBA may grant anything\n"
              "role AUDITOR was granted SELECT on LEE_ITEMS, granted by KIM\n"
              "KIM was granted SELECT on LEE_ITEMS, granted by LEE with grant option\n"
              "LEE owns it\n");
}

TEST_F(FixtureViews, OneSentencePerUserAndObject) {
    // Computes all privileges of the login anew for each sentence, then words only those on the
    // one object.
    const auto sentence = [&](const Login& login, const char* object, ObjectType type) {
        return accessSentence(effectivePrivileges(index(), login), object, type);
    };
    // The sentence goes from KIM's own rights to those of the role and then to what is lacking.
    // Changing NOTE is not mentioned, as only AUDITOR gives it.
    EXPECT_EQ(sentence(Login::withRole("KIM", "CLERK"), "ORDERS", ObjectType::Relation),
              "KIM can change QTY of ORDERS; KIM can read, add rows to and refer to it through "
              "role CLERK, which KIM must name at login; KIM cannot delete rows of it");
    // With any role allowed, reading and referring come from both CLERK and AUDITOR but are told
    // once, under AUDITOR. CLERK is left with adding rows, which AUDITOR does not give.
    EXPECT_EQ(sentence(Login::withAnyRole("KIM"), "ORDERS", ObjectType::Relation),
              "KIM can change QTY of ORDERS; KIM can read, change NOTE of and refer to it "
              "through role AUDITOR, which KIM must name at login; KIM can add rows to it through "
              "role CLERK, which KIM must name at login; KIM cannot delete rows of it");
    // Owning a role lets LEE grant it but does not make LEE a member, so the sentence tells the
    // two apart.
    EXPECT_EQ(sentence(Login::withoutRole("LEE"), "LEE_ROLE", ObjectType::Role),
              "LEE may grant LEE_ROLE as its owner; LEE is not a member of it");
    EXPECT_EQ(sentence(Login::withoutRole("TOM"), "SHIPMENTS", ObjectType::Relation),
              "TOM cannot read, add rows to, change, delete rows of or refer to SHIPMENTS");
}

TEST_F(FixtureViews, TheListingOfALogin) {
    // PIA logs in without a role, so CLERK appears below as a membership only, and its right to
    // add rows to ORDERS does not.
    const std::string text = listing(effectivePrivileges(index(), Login::withoutRole("PIA")));
    // System tables are PUBLIC's to read; the rest is hers.
    std::string own;
    std::size_t start = 0;
    // Cuts the text at each newline. What follows the last newline is not looked at, so a row
    // counts only if it ends in one: for "a\nb\n" start goes 0, 2, 4 and the search then fails.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = text.substr(start, end - start);
        // rfind with position 0 can match only at the start of the line, which makes it a prefix
        // test. SQL$TABLES has none of the three prefixes and stays.
        if (line.rfind("RDB$", 0) != 0 && line.rfind("MON$", 0) != 0 && line.rfind("SEC$", 0) != 0)
            own += line + "\n";
    }
    // The SELECT on the table ORDERS yields a REFERENCES row as well; the views LEE_ITEMS_V and
    // V_ORDERS get none. A row without a column has two tabs in a row.
    EXPECT_EQ(own, "object\tprivilege\tcolumn\tsource\n"
                   "CLERK\tMEMBER\t\tgranted by SYSDBA\n"
                   "F_ONE\tEXECUTE\t\tPUBLIC, granted by SYSDBA\n"
                   "LEE_FN\tEXECUTE\t\tPUBLIC, granted by LEE\n"
                   "LEE_ITEMS_V\tSELECT\t\tgranted by LEE with grant option\n"
                   "ORDERS\tSELECT\t\tgranted by NIA with grant option\n"
                   "ORDERS\tUPDATE\tNOTE\tgranted by NIA\n"
                   "ORDERS\tREFERENCES\t\tthrough SELECT, granted by NIA with grant option\n"
                   "ORDER_SEQ\tUSAGE\t\tPUBLIC, granted by SYSDBA\n"
                   "SQL$TABLES\tCREATE TABLE\t\tPUBLIC, granted by SYSDBA\n"
                   "STAFF\tMEMBER\t\tPUBLIC, granted by SYSDBA with admin option\n"
                   "V_ORDERS\tSELECT\t\tPUBLIC, granted by SYSDBA with grant option\n");
}

} // namespace

// Asks about a grantee by name and type instead of a Login. The answer begins at the role's own
// grant, with no membership chain before it as in NIA's case above.
TEST_F(FixtureViews, WhyOfAGranteeThatLogsInAsNobody) {
    const auto role = explainGrantee(index(), {"AUDITOR", ObjectType::Role},
                                     {"LEE_ITEMS", ObjectType::Relation}, PrivilegeKind::Select);
    ASSERT_EQ(role.size(), 1u);
    EXPECT_EQ(explanationText(role[0]),
              "role AUDITOR was granted SELECT on LEE_ITEMS, granted by KIM\n"
              "KIM was granted SELECT on LEE_ITEMS, granted by LEE with grant option\n"
              "LEE owns it\n");
    // A column's grant, and the REFERENCES that a SELECT on a table gives.
    const auto column =
        explainGrantee(index(), {"AUDITOR", ObjectType::Role}, {"ORDERS", ObjectType::Relation},
                       PrivilegeKind::Update, "NOTE");
    ASSERT_EQ(column.size(), 1u);
    EXPECT_EQ(explanationText(column[0]),
              "role AUDITOR was granted UPDATE (NOTE) on ORDERS, granted by SYSDBA\n"
              "SYSDBA may grant anything\n");
    // CLERK's SELECT is the source here, so the explanation keeps that grant's grantor and marks
    // it with throughSelect.
    const auto references =
        explainGrantee(index(), {"CLERK", ObjectType::Role}, {"ORDERS", ObjectType::Relation},
                       PrivilegeKind::Reference);
    ASSERT_EQ(references.size(), 1u);
    EXPECT_TRUE(references[0].source.throughSelect);
    EXPECT_EQ(sourceText(references[0].source), "through SELECT, granted by SYSDBA");
    // IDLE may only delete rows of ORDERS, so SELECT has no source; the answer is an empty list
    // and not an error.
    EXPECT_TRUE(explainGrantee(index(), {"IDLE", ObjectType::Role},
                               {"ORDERS", ObjectType::Relation}, PrivilegeKind::Select)
                    .empty());
}

TEST_F(FixtureViews, SentencesOfEveryoneAndOfRoles) {
    // PUBLIC is looked up like a user, with any role, so roles granted to PUBLIC count for
    // everyone.
    const auto everyone = [&](const char* object, ObjectType type) {
        return accessSentence(effectivePrivileges(index(), Login::withAnyRole("PUBLIC")), object,
                              type);
    };
    EXPECT_EQ(everyone("V_ORDERS", ObjectType::Relation),
              "everyone can read V_ORDERS; nothing else is granted to everyone");
    // STAFF is granted to PUBLIC, which is why a role's rights can be everyone's, though still
    // only after naming it.
    EXPECT_EQ(everyone("SHIPMENTS", ObjectType::Relation),
              "everyone can read, change CARRIER of and refer to SHIPMENTS through role STAFF, "
              "which everyone must name at login; nothing else is granted to everyone");
    // With nothing held, everyone gets a short sentence of its own, not the list of refusals that
    // TOM gets for SHIPMENTS.
    EXPECT_EQ(everyone("ORDERS", ObjectType::Relation), "nothing on ORDERS is granted to everyone");

    // One answer serves the three roles below: granteeSentence is given nothing else, so who may
    // name a role has to come from it too.
    const ObjectAccess orders = whoMay(index(), {"ORDERS", ObjectType::Relation});
    EXPECT_EQ(granteeSentence(orders, "CLERK", ObjectType::Role),
              "role CLERK can read, add rows to and refer to ORDERS, for KIM and PIA when they "
              "name it at login");
    // A role without members keeps its rights, but the sentence must say that no login can use
    // them.
    EXPECT_EQ(granteeSentence(orders, "IDLE", ObjectType::Role),
              "role IDLE can delete rows of ORDERS; nobody may name it at login");
    EXPECT_EQ(granteeSentence(orders, "AUDITOR", ObjectType::Role),
              "role AUDITOR can read, change NOTE of and refer to ORDERS, for KIM and NIA when "
              "they name it at login");
    const ObjectAccess shipments = whoMay(index(), {"SHIPMENTS", ObjectType::Relation});
    EXPECT_EQ(granteeSentence(shipments, "STAFF", ObjectType::Role),
              "role STAFF can read, change CARRIER of and refer to SHIPMENTS, for everyone who "
              "names it at login");
}
