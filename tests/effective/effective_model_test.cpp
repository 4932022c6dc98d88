// The computation on small inputs held in memory: the cases the server's
// fixture does not reach, and the words of the views.
#include "effective/access_text.h"
#include "effective/effective_privileges.h"
#include "effective/grant_chain.h"
#include "effective/object_access.h"
#include "reverse_check.h"

#include <gtest/gtest.h>

using namespace wdx::effective;

namespace {

using T = ObjectType;
using P = PrivilegeKind;

// The option number goes in as given: the expected texts show 1 as "with grant option" and, on a
// membership, 2 as "with admin option", while 0 adds nothing. An empty field makes the row one on
// the whole object, and a name such as "QTY" limits it to that column.
GrantRow row(std::string grantee, T granteeType, std::string object, T objectType, char letter,
             int option, std::string grantor, std::string field = {}) {
    // The values go in by position, so this order has to follow the fields of GrantRow. Several
    // neighbours are plain strings, and two of them swapped would still compile.
    return {std::move(grantee),
            granteeType,
            std::move(object),
            objectType,
            *wdx::firebird::kindOfLetter(letter),
            option,
            std::move(grantor),
            std::move(field)};
}

// Columns and bases are given just where a case depends on them; ORDERS has none, yet questions
// about its QTY and NOTE are still answered. A base names the view's column first, then the
// relation and the column it is read from. A computed column such as TWICE stands among the
// columns but has no base.
DbObject object(std::string name, T type, std::string owner, bool view = false,
                std::vector<std::string> columns = {}, std::vector<BaseColumn> bases = {}) {
    return {std::move(name), type, std::move(owner), false, view, std::move(columns),
            std::move(bases)};
}

// A small database: SYSDBA's tables, ANN's own table, a view, a procedure,
// a sequence, roles with members, PUBLIC, a chain of grant options, an
// administrator, and names the server keeps apart.
AccessInput world() {
    AccessInput in;
    // This alone makes DBO an administrator: DBO owns none of the objects below, and the one row
    // naming DBO is a kind that is not read for a role. The sentence for SEQ therefore ends "as
    // owner of the database".
    in.databaseOwner = "DBO";
    // The metadata classes, such as SQL$TABLES and SQL$DATABASE, are not listed here, although
    // grants and questions name them. BEA is a role here and a user in the grants, so a lookup by
    // name without the type would mix up the two.
    in.objects = {
        object("ORDERS", T::Relation, "SYSDBA"),
        object("V_ORDERS", T::Relation, "SYSDBA", true),
        object("ANN_T", T::Relation, "ANN", false, {"ID", "X"}),
        // ANN's views: on her table, with a computed column; on that view.
        object("ANN_V", T::Relation, "ANN", true, {"ID", "X", "TWICE"},
               {{"ID", "ANN_T", "ID"}, {"X", "ANN_T", "X"}}),
        object("ANN_VV", T::Relation, "ANN", true, {"ID"}, {{"ID", "ANN_V", "ID"}}),
        object("P1", T::Procedure, "SYSDBA"),
        object("SEQ", T::Generator, "SYSDBA"),
        object("CLERK", T::Role, "SYSDBA"),
        object("ANN_ROLE", T::Role, "ANN"),
        object("BEA", T::Role, "SYSDBA"), // a role named like a user
        object("RDB$ADMIN", T::Role, "SYSDBA"),
        object("D1", T::Domain, "SYSDBA"),
    };
    // The tests share these rows and compare whole lists and texts, so one more row can change
    // several expectations. Another user with SELECT on ORDERS, for example, adds a name to the
    // list in the reverse test, and another row for BEA or CLERK changes BEA's listing.
    in.grants = {
        // The owners' own rows; ANN's on her table are down to SELECT and
        // UPDATE (X).
        row("ANN", T::User, "ANN_T", T::Relation, 'S', 1, "ANN"),
        row("ANN", T::User, "ANN_T", T::Relation, 'U', 1, "SYSDBA", "X"),
        row("ANN", T::User, "ANN_V", T::Relation, 'S', 1, "ANN"),
        row("ANN", T::User, "ANN_V", T::Relation, 'U', 1, "ANN"),
        row("ANN", T::User, "ANN_V", T::Relation, 'D', 1, "ANN"),
        row("ANN", T::User, "ANN_VV", T::Relation, 'S', 1, "ANN"),
        row("ANN", T::User, "ANN_VV", T::Relation, 'D', 1, "ANN"),
        row("BEA", T::User, "ANN_V", T::Relation, 'U', 1, "ANN"),
        row("SYSDBA", T::User, "ORDERS", T::Relation, 'S', 1, "SYSDBA"),
        // Memberships.
        row("BEA", T::User, "CLERK", T::Role, 'M', 0, "SYSDBA"),
        row("PUBLIC", T::User, "ANN_ROLE", T::Role, 'M', 2, "ANN"),
        row("CAL", T::User, "RDB$ADMIN", T::Role, 'M', 0, "SYSDBA"),
        row("DOT", T::User, "CLERK", T::Role, 'M', 2, "SYSDBA"),
        // To roles; a role of a user's name.
        row("CLERK", T::Role, "ORDERS", T::Relation, 'I', 1, "SYSDBA"),
        row("CLERK", T::Role, "ORDERS", T::Relation, 'S', 0, "SYSDBA"),
        row("ANN_ROLE", T::Role, "P1", T::Procedure, 'X', 0, "SYSDBA"),
        row("BEA", T::Role, "SEQ", T::Generator, 'G', 0, "SYSDBA"),
        // PUBLIC, with a grant option that counts for nobody.
        row("PUBLIC", T::User, "V_ORDERS", T::Relation, 'S', 1, "SYSDBA"),
        // A chain of grant options, a column grant, a grant whose grantor
        // lost the option, a cycle.
        row("BEA", T::User, "ORDERS", T::Relation, 'S', 1, "SYSDBA"),
        row("BEA", T::User, "ORDERS", T::Relation, 'U', 1, "SYSDBA", "QTY"),
        row("EVE", T::User, "ORDERS", T::Relation, 'S', 0, "BEA"),
        row("EVE", T::User, "ORDERS", T::Relation, 'U', 0, "BEA", "QTY"),
        row("FAY", T::User, "ORDERS", T::Relation, 'D', 0, "GUS"),
        row("HAL", T::User, "ANN_T", T::Relation, 'D', 1, "IVY"),
        row("IVY", T::User, "ANN_T", T::Relation, 'D', 1, "HAL"),
        row("bea", T::User, "ORDERS", T::Relation, 'D', 0, "SYSDBA"),
        row("bea", T::User, "ORDERS", T::Relation, 'I', 1, "SYSDBA"),
        // REFERENCES on a view's column, by row only.
        row("EVE", T::User, "V_ORDERS", T::Relation, 'R', 0, "SYSDBA", "ID"),
        // Rows the server does not check, or that no kind reads.
        row("EVE", T::User, "D1", T::Domain, 'G', 0, "SYSDBA"),
        row("DBO", T::User, "RDB$ADMIN", T::Role, 'G', 1, ""),
        row("EVE", T::User, "ORDERS", T::Relation, 'Z', 0, "SYSDBA"),
        // Other grantees.
        row("P1", T::Procedure, "ORDERS", T::Relation, 'S', 0, "SYSDBA"),
        // DDL.
        row("EVE", T::User, "SQL$TABLES", T::DdlTables, 'C', 1, "SYSDBA"),
        row("CLERK", T::Role, "SQL$VIEWS", T::DdlViews, 'C', 0, "SYSDBA"),
    };
    return in;
}

// GoogleTest makes a new fixture object for each test, so each one starts with an index freshly
// built from world(), and nothing a test does to it can reach the next.
class EffectiveModel : public ::testing::Test {
protected:
    AccessIndex index{world()};

    // The view is returned by value, and find() gives pointers into its holdings. A test that
    // keeps such a pointer has to keep the view in a named variable for as long, as the tests
    // below do.
    UserPrivileges view(Login login) const { return effectivePrivileges(index, login); }
};

// One question to a view with its two expected answers. The answers are independent: SYSDBA is no
// member of CLERK but may grant it (false, true), while EVE can read ORDERS but not pass it on
// (true, false).
struct CellCase {
    const char* why;
    Login login;
    const char* object;
    T type;
    P privilege;
    // An empty string asks about the object as a whole, which is a stricter question than one
    // column: BEA's UPDATE on QTY answers true for "QTY" and false for "".
    const char* column;
    bool holds;
    bool mayGrant;
};

// Each case computes its own view, because what a login holds depends on the role it names. The
// same user may thus appear with different answers: BEA gets INSERT on ORDERS when naming CLERK
// and not otherwise.
TEST_F(EffectiveModel, EachCellHoldsAndMayBeGrantedAsTheServerDecides) {
    const auto none = Login::withoutRole;
    // Naming a role does not make the user a member of it. EVE with CLERK is a valid question
    // here, and the answer is that the role gives her nothing.
    const auto with = Login::withRole;
    // ANN's UPDATE on ANN_V shows the rule for owners of views. Her row there has the grant
    // option, but on the base table ANN_T she has it for X alone. So she may grant X, may not
    // grant ID, and may grant TWICE, which has no base; the whole view is refused because of ID.
    // BEA holds the same option on ANN_V without owning it, and her row is enough.
    const CellCase cases[] = {
        {"a role not named gives nothing", none("BEA"), "ORDERS", T::Relation, P::Insert, "", false,
         false},
        {"a named role gives its rows", with("BEA", "CLERK"), "ORDERS", T::Relation, P::Insert, "",
         true, false},
        {"a role she is no member of gives nothing", with("EVE", "CLERK"), "ORDERS", T::Relation,
         P::Insert, "", false, false},
        {"a role's rows are not a user's of its name", none("BEA"), "SEQ", T::Generator, P::Usage,
         "", false, false},
        {"PUBLIC's membership lets everyone name the role", with("EVE", "ANN_ROLE"), "P1",
         T::Procedure, P::Execute, "", true, false},
        {"PUBLIC's grant option counts for nobody", none("EVE"), "V_ORDERS", T::Relation, P::Select,
         "", true, false},
        {"a SELECT on a table gives REFERENCES on its columns", none("EVE"), "ORDERS", T::Relation,
         P::Reference, "NOTE", true, false},
        {"but not on a view", none("ANN"), "V_ORDERS", T::Relation, P::Reference, "ID", false,
         false},
        {"a view's column REFERENCES by its own row", none("EVE"), "V_ORDERS", T::Relation,
         P::Reference, "ID", true, false},
        {"a table-wide grant covers a column", none("BEA"), "ORDERS", T::Relation, P::Reference,
         "QTY", true, false},
        {"a column grant covers its column", none("EVE"), "ORDERS", T::Relation, P::Update, "QTY",
         true, false},
        {"and no other", none("EVE"), "ORDERS", T::Relation, P::Update, "NOTE", false, false},
        {"a column's grant option grants that column", none("BEA"), "ORDERS", T::Relation,
         P::Update, "QTY", true, true},
        {"not the whole table", none("BEA"), "ORDERS", T::Relation, P::Update, "", false, false},
        {"the owner holds all without rows", none("ANN"), "ANN_T", T::Relation, P::Delete, "", true,
         false},
        {"her own row gives the owner the grant option", none("ANN"), "ANN_T", T::Relation,
         P::Select, "", true, true},
        {"on her view, as far as the base columns'", none("ANN"), "ANN_V", T::Relation, P::Select,
         "", true, true},
        {"not beyond them", none("ANN"), "ANN_V", T::Relation, P::Delete, "", true, false},
        {"column by column", none("ANN"), "ANN_V", T::Relation, P::Update, "X", true, true},
        {"a column whose base she may not grant", none("ANN"), "ANN_V", T::Relation, P::Update,
         "ID", true, false},
        {"nor the whole view then", none("ANN"), "ANN_V", T::Relation, P::Update, "", true, false},
        {"a computed column has no base to ask", none("ANN"), "ANN_V", T::Relation, P::Update,
         "TWICE", true, true},
        {"down through her views to the table", none("ANN"), "ANN_VV", T::Relation, P::Select, "",
         true, true},
        {"down through her views, refused", none("ANN"), "ANN_VV", T::Relation, P::Delete, "", true,
         false},
        {"a grantee not owning the view needs nothing of its bases", none("BEA"), "ANN_V",
         T::Relation, P::Update, "ID", true, true},
        {"the owner of a role may grant it", none("ANN"), "ANN_ROLE", T::Role, P::Member, "", true,
         true},
        {"the owner of a role is no member by owning it", none("SYSDBA"), "CLERK", T::Role,
         P::Member, "", false, true},
        {"the admin option grants a membership", none("DOT"), "CLERK", T::Role, P::Member, "", true,
         true},
        {"a membership without it does not", none("BEA"), "CLERK", T::Role, P::Member, "", true,
         false},
        {"the database's owner may do everything", none("DBO"), "ANN_T", T::Relation, P::Delete, "",
         true, true},
        {"RDB$ADMIN counts only when named", none("CAL"), "ANN_T", T::Relation, P::Select, "",
         false, false},
        {"named, it may do everything", with("CAL", "RDB$ADMIN"), "ANN_T", T::Relation, P::Select,
         "", true, true},
        {"DDL privileges by own row, with grant option", none("EVE"), "SQL$TABLES", T::DdlTables,
         P::Create, "", true, true},
        {"DDL privileges through a role", with("BEA", "CLERK"), "SQL$VIEWS", T::DdlViews, P::Create,
         "", true, false},
        {"names differing in case are different users", none("bea"), "ORDERS", T::Relation,
         P::Select, "", false, false},
        {"a user of small letters holds her option, yet the server takes no grant of hers",
         none("bea"), "ORDERS", T::Relation, P::Insert, "", true, false},
        {"a domain's USAGE is not a privilege the server checks", none("EVE"), "D1", T::Domain,
         P::Usage, "", false, false},
        {"a grantee that is a procedure gives no user anything", none("P1"), "ORDERS", T::Relation,
         P::Select, "", false, false},
    };
    for (const CellCase& c : cases) {
        const UserPrivileges v = view(c.login);
        // These are EXPECT and not ASSERT, so a failing case does not hide those after it, and the
        // reason printed with it tells which one failed.
        EXPECT_EQ(v.holds(c.object, c.type, c.privilege, c.column), c.holds) << c.why;
        EXPECT_EQ(v.mayGrant(c.object, c.type, c.privilege, c.column), c.mayGrant) << c.why;
    }
}

TEST_F(EffectiveModel, SourcesTellWhereEachHoldingComesFromAndWhichNeedARole) {
    // Any role counts here without one being named, so activeRole stays empty and each source that
    // comes through a role has to say so itself.
    const UserPrivileges bea = view(Login::withAnyRole("BEA"));
    EXPECT_EQ(bea.activeRole, "");
    const Holding* select = bea.find("ORDERS", T::Relation, P::Select);
    // The assertion ends the test on a null pointer, which the lines below would otherwise
    // dereference. The size check next does the same for the indexing.
    ASSERT_TRUE(select);
    // BEA has SELECT twice: by her own row from SYSDBA with option 1, and by CLERK's row with
    // option 0. The direct grant comes first, and since it works without a role, needsRole() is
    // false although one source is a role.
    ASSERT_EQ(select->sources.size(), 2u);
    EXPECT_EQ(select->sources[0].kind, SourceKind::Grant);
    EXPECT_EQ(select->sources[0].grantor, "SYSDBA");
    EXPECT_EQ(select->sources[0].grantOption, 1);
    EXPECT_EQ(select->sources[1].kind, SourceKind::Role);
    EXPECT_EQ(select->sources[1].role, "CLERK");
    EXPECT_FALSE(select->needsRole());
    // INSERT reaches BEA through CLERK alone, so it needs the role. CLERK's row has option 1,
    // which still does not make the holding grantable for her.
    const Holding* insert = bea.find("ORDERS", T::Relation, P::Insert);
    ASSERT_TRUE(insert);
    EXPECT_TRUE(insert->needsRole());
    EXPECT_FALSE(insert->grantable) << "a role's grant option counts for nobody";

    // Owning gives every privilege; her own row, the grant option.
    const UserPrivileges ann = view(Login::withoutRole("ANN"));
    const Holding* own = ann.find("ANN_T", T::Relation, P::Select);
    ASSERT_TRUE(own);
    ASSERT_EQ(own->sources.size(), 2u);
    EXPECT_EQ(own->sources[0], Source::of(SourceKind::Owner));
    EXPECT_EQ(own->sources[1].kind, SourceKind::Grant);
    EXPECT_EQ(own->sources[1].grantor, "ANN");
    const Holding* update = ann.find("ANN_V", T::Relation, P::Update);
    ASSERT_TRUE(update);
    EXPECT_FALSE(update->grantable);
    // The holding on the whole view is not grantable, so the columns she may still grant are
    // listed apart. X before TWICE is the order of the view's columns, not that of the alphabet.
    EXPECT_EQ(update->grantableColumns, (std::vector<std::string>{"X", "TWICE"}));

    // With any of her roles an administrator's rights come through RDB$ADMIN.
    const UserPrivileges cal = view(Login::withAnyRole("CAL"));
    const Holding* admin = cal.find("P1", T::Procedure, P::Execute);
    ASSERT_TRUE(admin);
    EXPECT_TRUE(admin->needsRole());
    // CAL can also run P1 through ANN_ROLE, of which PUBLIC is a member. The administrator's role
    // has to be the first source, even though the sentence for the same case names ANN_ROLE.
    EXPECT_EQ(admin->sources.front().role, "RDB$ADMIN");

    // SYSDBA holds every kind on every object, the metadata classes too.
    const UserPrivileges sysdba = view(Login::withoutRole("SYSDBA"));
    // The kinds are asked by the type of each object, so an object added to world() is covered
    // here without a new line.
    for (const DbObject& o : index.objects()) {
        for (P p : kindsOn(o.type))
            EXPECT_TRUE(sysdba.find(o.name, o.type, p)) << o.name << " " << kindInfo(p).letter;
    }
    EXPECT_TRUE(sysdba.holds("SQL$DATABASE", T::DdlDatabase, P::AlterAny));
    // This compares object and type alone; the order of kinds and columns within an object is left
    // to the next test. std::tie compares through references and copies no strings.
    EXPECT_TRUE(std::is_sorted(
        sysdba.holdings.begin(), sysdba.holdings.end(), [](const Holding& a, const Holding& b) {
            return std::tie(a.object, a.objectType) < std::tie(b.object, b.objectType);
        }));
}

// Every view comes in the order its lookups rely on, each holding once,
// whatever order its sources were gathered in: administrators, owners,
// column grants, the REFERENCES that SELECT gives.
TEST_F(EffectiveModel, EveryViewIsInObjectTypeKindAndColumnOrder) {
    // The tuple compares from left to right: object, type, kind, column. An empty column sorts
    // before a named one, so a holding on the whole object comes before those on its columns. The
    // string views point into the holding, so a key must not outlive it.
    const auto key = [](const Holding& h) {
        return std::make_tuple(std::string_view(h.object), typeCode(h.objectType),
                               kindIndex(h.privilege), std::string_view(h.column));
    };
    for (const Login& login :
         {Login::withoutRole("SYSDBA"), Login::withoutRole("DBO"), Login::withAnyRole("CAL"),
          Login::withAnyRole("BEA"), Login::withoutRole("EVE"), Login::withoutRole("PUBLIC")}) {
        const UserPrivileges v = view(login);
        // With no holdings the loops below would run zero times and the test would pass without
        // having checked anything.
        ASSERT_FALSE(v.holdings.empty()) << login.user;
        // Starting at 1 gives each entry a predecessor. The comparison is strict, so two holdings
        // with the same key fail as well as two in the wrong order.
        for (std::size_t i = 1; i < v.holdings.size(); ++i)
            EXPECT_LT(key(v.holdings[i - 1]), key(v.holdings[i]))
                << login.user << ": " << v.holdings[i].object << " "
                << kindInfo(v.holdings[i].privilege).letter << " " << v.holdings[i].column;
        // Comparing addresses shows that the lookup lands on this very entry and not on an equal
        // copy or on a neighbour, such as the whole object's holding in place of the column's.
        for (const Holding& h : v.holdings)
            EXPECT_EQ(v.find(h.object, h.objectType, h.privilege, h.column), &h);
    }
}

// The reverse question agrees with every user's own view, role by role.
TEST_F(EffectiveModel, WhoMayListsEveryUserWhoseViewHoldsIt) {
    // Comparing with an empty list, rather than asking whether the result is empty, makes a
    // failure print the disagreements themselves. BEA and bea are both asked, so mixing up names
    // by case would show.
    EXPECT_EQ(test::reverseDisagreements(
                  index, {"ANN", "BEA", "CAL", "DBO", "DOT", "EVE", "FAY", "HAL", "SYSDBA", "bea"}),
              std::vector<std::string>{});
}

// Of the users, BEA and EVE read ORDERS by their own rows, DBO as owner of the database, CAL
// through RDB$ADMIN and DOT through CLERK. BEA is a member of CLERK too, but her own row spares
// her the "with role". The user bea is missing, having rows for DELETE and INSERT alone.
TEST_F(EffectiveModel, WhoMaySpellsOutEveryoneRolesAndOtherGrantees) {
    const ObjectAccess orders = whoMay(index, {"ORDERS", T::Relation});
    std::vector<std::string> selecting;
    for (const Holding* h : orders.of(P::Select))
        selecting.push_back(h->grantee + (h->needsRole() ? " with role" : ""));
    // Users by name; then the role itself and the procedure.
    EXPECT_EQ(selecting, (std::vector<std::string>{"BEA", "CAL with role", "DBO", "DOT with role",
                                                   "EVE", "SYSDBA", "P1", "CLERK"}));
    // PUBLIC's row yields one entry marked as everyone, at the front, instead of one for each
    // user. Its grant option is 1 in the data and still gives nobody the right to grant.
    const ObjectAccess view = whoMay(index, {"V_ORDERS", T::Relation});
    ASSERT_FALSE(view.of(P::Select).empty());
    EXPECT_TRUE(view.of(P::Select).front()->everyone);
    EXPECT_FALSE(view.of(P::Select).front()->grantable);
}

// Each way of holding the privilege gives one explanation, and its text has one line for each
// step, ending at an owner, an administrator or a grantor without the option.
TEST_F(EffectiveModel, ExplainFollowsTheGrantorsUpToAnOwnerOrAnAdministrator) {
    const auto texts = [&](const Login& login, const char* object, P p, const char* column) {
        std::vector<std::string> lines;
        for (const Explanation& e : explain(index, login, {object, T::Relation}, p, column))
            lines.push_back(explanationText(e));
        return lines;
    };
    // EVE's row names BEA as grantor, BEA's names SYSDBA, and there the chain ends. "With grant
    // option" stands on BEA's line alone, since EVE's own row has option 0.
    EXPECT_EQ(texts(Login::withoutRole("EVE"), "ORDERS", P::Update, "QTY"),
              std::vector<std::string>{"EVE was granted UPDATE (QTY) on ORDERS, granted by BEA\n"
                                       "BEA was granted UPDATE (QTY) on ORDERS, granted by SYSDBA "
                                       "with grant option\n"
                                       "SYSDBA may grant anything\n"});
    // Holding through a role takes two chains in one explanation: how DOT came to be a member,
    // then how the role came by INSERT. Each is followed up to SYSDBA.
    EXPECT_EQ(texts(Login::withRole("DOT", "CLERK"), "ORDERS", P::Insert, ""),
              std::vector<std::string>{"DOT is a member of CLERK, granted by SYSDBA with admin "
                                       "option\nSYSDBA may grant anything\n"
                                       "role CLERK was granted INSERT on ORDERS, granted by SYSDBA "
                                       "with grant option\nSYSDBA may grant anything\n"});
    // GUS has no row and owns nothing, so the chain stops at him. FAY's grant is still explained,
    // as it stands even though its grantor could not give it now.
    EXPECT_EQ(texts(Login::withoutRole("FAY"), "ORDERS", P::Delete, ""),
              std::vector<std::string>{"FAY was granted DELETE on ORDERS, granted by GUS\n"
                                       "GUS holds no option to grant it now\n"});
    // A cycle of grant options ends where it would begin again.
    const std::vector<std::string> cycle = texts(Login::withoutRole("HAL"), "ANN_T", P::Delete, "");
    ASSERT_EQ(cycle.size(), 1u);
    EXPECT_EQ(cycle[0], "HAL was granted DELETE on ANN_T, granted by IVY with grant option\n"
                        "IVY was granted DELETE on ANN_T, granted by HAL with grant option\n"
                        "HAL holds no option to grant it now\n");
    // Owning and her own row are two sources, hence two separate explanations, the owner's first.
    // The row was granted by ANN herself, and it ends at her ownership rather than going round.
    EXPECT_EQ(texts(Login::withoutRole("ANN"), "ANN_T", P::Select, ""),
              (std::vector<std::string>{
                  "ANN owns it\n", "ANN was granted SELECT on ANN_T, granted by ANN with grant "
                                   "option\nANN owns it\n"}));
    // EVE has no REFERENCES row on ORDERS; SELECT on a table gives it. The explanation therefore
    // speaks of the SELECT row that it rests on.
    EXPECT_EQ(texts(Login::withoutRole("EVE"), "ORDERS", P::Reference, "ID"),
              std::vector<std::string>{"EVE was granted SELECT on ORDERS, granted by BEA\n"
                                       "BEA was granted SELECT on ORDERS, granted by SYSDBA with "
                                       "grant option\nSYSDBA may grant anything\n"});
    // A privilege that is not held gives an empty list, not a text saying why it is refused.
    EXPECT_TRUE(texts(Login::withoutRole("EVE"), "ORDERS", P::Insert, "").empty());
}

struct SentenceCase {
    Login login;
    const char* object;
    T type;
    const char* sentence;
};

TEST_F(EffectiveModel, OneSentenceSaysWhatSheCanAndCannotDo) {
    // The clauses follow the way a privilege is held. For BEA on ORDERS, SELECT, UPDATE of QTY and
    // the REFERENCES that SELECT gives are her own and come first; INSERT needs CLERK and gets its
    // own clause; DELETE is missing and comes last. The object is named once and is "it"
    // afterwards.
    const SentenceCase cases[] = {
        {Login::withAnyRole("BEA"), "ORDERS", T::Relation,
         "BEA can read, change QTY of and refer to ORDERS; BEA can add rows to it through role "
         "CLERK, which BEA must name at login; BEA cannot delete rows of it"},
        {Login::withoutRole("EVE"), "ORDERS", T::Relation,
         "EVE can read, change QTY of and refer to ORDERS; EVE cannot add rows to or delete rows "
         "of it"},
        {Login::withoutRole("FAY"), "V_ORDERS", T::Relation,
         "FAY can read V_ORDERS; FAY cannot add rows to, change, delete rows of or refer to it"},
        {Login::withoutRole("bea"), "ANN_T", T::Relation,
         "bea cannot read, add rows to, change, delete rows of or refer to ANN_T"},
        {Login::withoutRole("ANN"), "ANN_T", T::Relation,
         "ANN can read, add rows to, change, delete rows of and refer to ANN_T as its owner"},
        {Login::withAnyRole("CAL"), "SEQ", T::Generator,
         "CAL can use SEQ through role RDB$ADMIN, which CAL must name at login"},
        {Login::withAnyRole("CAL"), "P1", T::Procedure,
         "CAL can run P1 through role ANN_ROLE, which CAL must name at login"},
        {Login::withoutRole("DBO"), "SEQ", T::Generator,
         "DBO can use SEQ as owner of the database"},
        {Login::withoutRole("EVE"), "SQL$TABLES", T::DdlTables,
         "EVE can create tables; EVE cannot alter any table or drop any table"},
        {Login::withoutRole("EVE"), "ANN_ROLE", T::Role,
         "EVE is a member of ANN_ROLE, as everyone is"},
        {Login::withoutRole("DOT"), "CLERK", T::Role, "DOT is a member of CLERK, and may grant it"},
        {Login::withoutRole("SYSDBA"), "CLERK", T::Role,
         "SYSDBA may grant CLERK as its owner; SYSDBA is not a member of it"},
        {Login::withoutRole("EVE"), "CLERK", T::Role, "EVE is not a member of CLERK"},
    };
    for (const SentenceCase& c : cases)
        EXPECT_EQ(accessSentence(view(c.login), c.object, c.type), c.sentence);
}

// A column grant of her own beside a role's grant of the whole: the sentence
// tells both, whichever comes first; the whole held as well makes the
// column's grant add nothing.
TEST(AccessSentence, TellsEveryHeldPrivilegeWhateverTheRole) {
    // The holdings are made by hand, without an index, so that the wording is tested apart from
    // the computation. Each has a single source, and an empty column stands for the whole table.
    const auto holding = [](std::string column, Source source) {
        Holding h;
        h.grantee = "HR_CLERK";
        h.object = "EMPLOYEE";
        h.privilege = P::Update;
        h.column = std::move(column);
        h.sources = {std::move(source)};
        return h;
    };
    const Source direct = Source::of(SourceKind::Grant);
    const Source role = Source::of(SourceKind::Role, "HR");
    struct Case {
        const char* name;
        std::vector<Holding> holdings;
        const char* sentence;
    };
    // The holdings of each case are listed in column order, the empty one first, as a computed
    // view would have them. In the last case SALARY lies between PHONE_EXT and TITLE, yet the
    // sentence puts those two together because both are direct.
    const Case cases[] = {
        {"a direct column beside a role's whole",
         {holding("", role), holding("PHONE_EXT", direct)},
         "HR_CLERK can change PHONE_EXT of EMPLOYEE; HR_CLERK can change it through role HR, "
         "which HR_CLERK must name at login; HR_CLERK cannot read, add rows to, delete rows of "
         "or refer to it"},
        {"a direct whole covers a role's column",
         {holding("", direct), holding("PHONE_EXT", role)},
         "HR_CLERK can change EMPLOYEE; HR_CLERK cannot read, add rows to, delete rows of or "
         "refer to it"},
        {"columns by the way they are held",
         {holding("PHONE_EXT", direct), holding("SALARY", role), holding("TITLE", direct)},
         "HR_CLERK can change PHONE_EXT and TITLE of EMPLOYEE; HR_CLERK can change SALARY of it "
         "through role HR, which HR_CLERK must name at login; HR_CLERK cannot read, add rows "
         "to, delete rows of or refer to it"},
    };
    for (const Case& c : cases) {
        UserPrivileges view;
        view.login = Login::withAnyRole("HR_CLERK");
        view.holdings = c.holdings;
        EXPECT_EQ(accessSentence(view, "EMPLOYEE", T::Relation), c.sentence) << c.name;
    }
}

// A column left empty still keeps its tab, so each line has four fields, and several sources share
// one line, split by semicolons. BEA is in ANN_ROLE through PUBLIC but names CLERK, so P1 is not
// listed. INSERT shows the option of CLERK's row although BEA cannot use it. V_ORDERS has no
// REFERENCES line, since SELECT on a view does not give it.
TEST_F(EffectiveModel, TheListingHasAHeaderAndOneLinePerHeldPrivilege) {
    EXPECT_EQ(listing(view(Login::withRole("BEA", "CLERK"))),
              "object\tprivilege\tcolumn\tsource\n"
              "ANN_ROLE\tMEMBER\t\tPUBLIC, granted by ANN with admin option\n"
              "ANN_V\tUPDATE\t\tgranted by ANN with grant option\n"
              "CLERK\tMEMBER\t\tgranted by SYSDBA\n"
              "ORDERS\tSELECT\t\tgranted by SYSDBA with grant option; with role CLERK, granted by "
              "SYSDBA\n"
              "ORDERS\tINSERT\t\twith role CLERK, granted by SYSDBA with grant option\n"
              "ORDERS\tUPDATE\tQTY\tgranted by SYSDBA with grant option\n"
              "ORDERS\tREFERENCES\t\tthrough SELECT, granted by SYSDBA with grant option; through "
              "SELECT, with role CLERK, granted by SYSDBA\n"
              "SQL$VIEWS\tCREATE VIEW\t\twith role CLERK, granted by SYSDBA\n"
              "V_ORDERS\tSELECT\t\tPUBLIC, granted by SYSDBA with grant option\n");
}

} // namespace
