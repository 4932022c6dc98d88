// The scopes against the whole input, on generated grants with views of
// views, owners, roles, PUBLIC, column grants and pending edits: the answer
// about one user, one object or one cell is the same from the few rows its
// scope takes as from every row, now and after saving.
#include "canonical.h"

#include "store/privilege_list.h"
#include "store_access/store_input.h"

#include <gtest/gtest.h>

#include <random>

using namespace wdx;
using namespace wdx::store_access;
using checks::canonical;
using effective::Login;
using effective::ObjectType;

namespace {

// U1 owns T1 and V1, U2 owns T3 and P1, U3 owns V2 and U6 the database. U4 and U5 own nothing, so
// what they hold can come only from the rows drawn.
const std::vector<std::string> Users{"U1", "U2", "U3", "U4", "U5", "U6", "SYSDBA", "PUBLIC"};
const std::vector<std::string> Roles{"R1", "R2", "R3", "RDB$ADMIN"};
const std::vector<std::string> Columns{"A", "B", "C"};

// The two halves storeAccessIndexes takes: the objects with their owners and view bases, and the
// list the grants are drawn into. Only the list is edited later.
struct Generated {
    effective::AccessInput objects;
    store::PrivList list;
};

// A base turns the relation into a view whose columns each come from the column of the same name
// below. For V1 on T1 the bases are {A, T1, A}, {B, T1, B} and {C, T1, C}; without a base it stays
// a table.
effective::DbObject relation(std::string name, std::string owner, std::string base = {}) {
    effective::DbObject o;
    o.name = std::move(name);
    o.owner = std::move(owner);
    o.columns = Columns;
    if (!base.empty()) {
        o.view = true;
        for (const std::string& c : Columns)
            o.bases.push_back({c, base, c});
    }
    return o;
}

// Tables T1 to T3, V1 on T1, V2 on V1, a procedure, the roles; rows drawn
// from a fixed sequence.
void generate(Generated& g, unsigned seed) {
    g.objects.databaseOwner = "U6";
    // V2 reaches T1 through V1, and the owner changes on the way from U3 to U1, so a scope for V2
    // or its users may need rows about relations further down.
    g.objects.objects = {relation("T1", "U1"), relation("T2", "SYSDBA"), relation("T3", "U2"),
                         relation("V1", "U1", "T1"), relation("V2", "U3", "V1")};
    g.objects.objects.push_back({"P1", ObjectType::Procedure, "U2", false, false, {}, {}});
    for (const std::string& r : Roles)
        g.objects.objects.push_back(
            {r, ObjectType::Role, "SYSDBA", r == "RDB$ADMIN", false, {}, {}});

    // The standard fixes the sequence of mt19937 for a seed, and the plain modulo keeps it so: a
    // library distribution could draw differently on another platform, and a failing seed would
    // not repeat there.
    std::mt19937 numbers(seed);
    const auto pick = [&numbers](const auto& from) { return from[numbers() % from.size()]; };
    const std::vector<std::string> relations{"T1", "T2", "T3", "V1", "V2"};
    // 160 draws, not 160 rows: a draw that would make a role the member of a role is dropped
    // below.
    for (int i = 0; i < 160; ++i) {
        store::GrantRow row;
        const std::string grantee = numbers() % 4 == 0 ? pick(Roles) : pick(Users);
        const bool toRole = std::find(Roles.begin(), Roles.end(), grantee) != Roles.end();
        // Drawn without a look at what the grantor may pass on, so rows from a grantor without the
        // option, or from the grantee itself, can occur too.
        const std::string grantor = pick(Users);
        std::string object;
        std::string field;
        // Of ten values, 0 to 5 give a right on a relation, 6 gives the procedure and 7 to 9 a
        // membership.
        const unsigned kind = numbers() % 10;
        if (kind < 6) {
            object = pick(relations);
            row.letter = "SIUDRSU"[numbers() % 7];
            // Only U and R are narrowed to a column, in about half of their rows; an empty field
            // stands for the whole relation.
            if ((row.letter == 'U' || row.letter == 'R') && numbers() % 2 == 0)
                field = pick(Columns);
        } else if (kind < 7) {
            object = "P1";
            row.objectType = store::ObjectType::Procedure;
            row.letter = 'X';
        } else {
            // Memberships lead from a user to a role only, so the drawn roles cannot form a cycle.
            if (toRole)
                continue;
            object = pick(Roles);
            row.objectType = store::ObjectType::Role;
            row.letter = 'M';
        }
        row.user = grantee;
        row.userType = toRole ? store::ObjectType::Role : store::ObjectType::User;
        row.object = object;
        row.grantOption = numbers() % 3 == 0 ? (row.letter == 'M' ? 2 : 1) : 0;
        row.grantor = grantor;
        row.field = field;
        g.list.put(row);
    }
}

// A few edits of the current copy: revokes, options taken and given, grants.
void edit(store::PrivList& list, unsigned seed) {
    // Changes the list in place, on top of what generate put there. Grantees come from Users alone
    // and V2 is never edited itself; it can change only through what lies below it.
    std::mt19937 numbers(seed);
    const auto pick = [&numbers](const auto& from) { return from[numbers() % from.size()]; };
    const std::vector<std::string> relations{"T1", "T2", "T3", "V1"};
    for (int i = 0; i < 6; ++i) {
        const store::Grantee grantee{pick(Users)};
        const store::ObjectRef object{pick(relations)};
        const auto kind = store::kindAt(static_cast<int>(numbers() % 5));
        const store::PrivSlot now = list.current(grantee, object, kind);
        // An even draw flips the slot and an odd one grants it: a held right is revoked about half
        // the time, while one not held ends up granted either way. The option is a draw of its
        // own, after the first.
        list.setCurrent(grantee, object, kind,
                        {numbers() % 2 == 0 ? !now.granted : true, numbers() % 2 == 0, "SYSDBA"});
    }
}

// The test also asks for the state after saving when nothing is pending, so storeAccessIndexes has
// to fill both pointers in either case.
const effective::AccessIndex& pick(const AccessIndexes& both, bool after) {
    return after ? *both.afterSaving : *both.now;
}

// The parameter is the seed of the generated rows.
class AccessScopes : public ::testing::TestWithParam<unsigned> {};

TEST_P(AccessScopes, EveryAnswerIsTheSameFromItsScopeAsFromEveryRow) {
    Generated g;
    generate(g, GetParam());
    // The order matters: the edits stay in the list, so the untouched state has to be compared
    // first.
    for (const bool pending : {false, true}) {
        if (pending)
            edit(g.list, GetParam() * 7 + 1);
        const AccessIndexes all =
            storeAccessIndexes(g.list, g.objects, "SYSDBA", AccessScope::all());
        // Should the six edits cancel each other out, the run stops here instead of comparing the
        // same state twice.
        ASSERT_EQ(all.pending(), pending);
        for (const bool after : {false, true}) {
            const effective::AccessIndex& whole = pick(all, after);
            for (const std::string& user : Users) {
                const AccessIndexes scoped =
                    storeAccessIndexes(g.list, g.objects, "SYSDBA", AccessScope::ofUser(user));
                // The logins come from the whole index, so a scope that lost one of the user's
                // memberships shows up as a difference rather than as a login left out.
                for (const Login& login : checks::loginsOf(whole, user))
                    EXPECT_EQ(canonical(effective::effectivePrivileges(pick(scoped, after), login)),
                              canonical(effective::effectivePrivileges(whole, login)))
                        << user << " " << login.role << (after ? " after saving" : "");
            }
            for (const effective::DbObject& o : whole.objects()) {
                // The cast relies on typeCode giving the numbers of the store's own enumeration.
                const store::ObjectRef ref{o.name,
                                           static_cast<store::ObjectType>(typeCode(o.type))};
                const effective::NameKey key{o.name, o.type};
                const AccessIndexes scoped =
                    storeAccessIndexes(g.list, g.objects, "SYSDBA", AccessScope::ofObject(ref));
                EXPECT_EQ(canonical(effective::whoMay(pick(scoped, after), key)),
                          canonical(effective::whoMay(whole, key)))
                    << o.name << (after ? " after saving" : "");
                for (const std::string& user : Users) {
                    const AccessIndexes cell = storeAccessIndexes(g.list, g.objects, "SYSDBA",
                                                                  AccessScope::ofCell(user, ref));
                    // Asked of each kind the object's type knows, for the object as a whole and
                    // for column A, whether the user holds the right or not; an empty explanation
                    // must match as well.
                    for (const effective::PrivilegeKind p : effective::kindsOn(o.type))
                        for (const std::string column : {"", "A"})
                            EXPECT_EQ(canonical(effective::explain(pick(cell, after),
                                                                   Login::withAnyRole(user), key, p,
                                                                   column)),
                                      canonical(effective::explain(whole, Login::withAnyRole(user),
                                                                   key, p, column)))
                                << user << " " << o.name << " " << kindInfo(p).letter << column;
                }
            }
        }
    }
}

// The end of Range is excluded: seeds 1 to 12.
INSTANTIATE_TEST_SUITE_P(Generated, AccessScopes, ::testing::Range(1u, 13u));

} // namespace
