// Effective privileges at scale, on an input generated in memory: 10,000
// objects, 1,000 users in 100 roles, about a million privilege rows. Prints
// how long building the index takes, the view of one user (with any of her
// roles, with one role, as an administrator), the reverse view of one
// object (a typical one and the most granted one), a cell's chain and a
// sentence; the goal is 100 ms for each view. The reference is one plain
// pass over all the rows picking out the user's: the least a computation
// without the index would do. The last line reads
// "effective/scan ratio: <number>", the typical user's view against it.
#include "effective/access_text.h"
#include "effective/effective_privileges.h"
#include "effective/grant_chain.h"
#include "effective/object_access.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace wdx::effective;

namespace {

using Clock = std::chrono::steady_clock;

// The seven object counts from here to Exceptions add up to 10,000. addCatalogue adds an entry for
// each of the 100 roles and one for RDB$ADMIN, so the printed object count is 10,101.
constexpr int Tables = 7000;
constexpr int Views = 500;
constexpr int Procedures = 1200;
constexpr int Functions = 500;
constexpr int Packages = 200;
constexpr int Sequences = 400;
constexpr int Exceptions = 200;
constexpr int Users = 1000;
constexpr int Roles = 100;
constexpr int RolesPerUser = 3;
constexpr int Columns = 6;

// A fixed sequence of numbers, so that every run builds the same input.
class Numbers {
public:
    // Returns a number from 0 to below - 1; below must not be 0, as it is the divisor. The
    // multiplication wraps at 64 bits by design, and the shift keeps the top 31 bits because the
    // low bits of such a sequence repeat after short periods. Each call moves the state on, so
    // adding, dropping or reordering a single draw changes everything generated after it.
    std::uint32_t next(std::uint32_t below) {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(m_state >> 33) % below;
    }

private:
    std::uint64_t m_state = 42;
};

std::string name(const char* prefix, int i) {
    return prefix + std::to_string(i);
}

// The lookup's result is dereferenced without a test, so the letter passed must be one that has a
// kind.
PrivilegeKind kindOf(char letter) {
    return *wdx::firebird::kindOfLetter(letter);
}

std::string column(int c) {
    return name("C", c);
}

// The owner is both grantee and grantor of five rows, each with option 1 and an empty column,
// which stands for the whole relation.
void addRelationRows(std::vector<GrantRow>& rows, const std::string& relation,
                     const std::string& owner) {
    for (char p : {'S', 'I', 'U', 'D', 'R'})
        rows.push_back(
            {owner, ObjectType::User, relation, ObjectType::Relation, kindOf(p), 1, owner, {}});
}

// Every tenth number gets a user as owner: 10 gives U11, 1000 gives U1, and 7 gives SYSDBA. The
// owning users are therefore U1, U11, U21 up to U991, and the timed logins U500 and U2 own
// nothing.
std::string ownerOf(int i) {
    return i % 10 == 0 ? name("U", 1 + i % Users) : "SYSDBA";
}

GrantRow grantRow(const std::string& grantee, ObjectType granteeType, const std::string& object,
                  ObjectType objectType, PrivilegeKind kind, int option, const std::string& grantor,
                  const std::string& column = {}) {
    return {grantee, granteeType, object, objectType, kind, option, grantor, column};
}

// Tables and views, one in ten owned by a user, with the owners' own rows;
// a view selects every column of one table.
void addRelations(AccessInput& in) {
    std::vector<std::string> columns;
    for (int c = 1; c <= Columns; ++c)
        columns.push_back(column(c));
    // Tables and views share one counter, so view V1 is number 7001 and selects from T1, V500 from
    // T500. The owner follows the counter, not the view's own number.
    for (int t = 1; t <= Tables + Views; ++t) {
        const bool view = t > Tables;
        const std::string relation = view ? name("V", t - Tables) : name("T", t);
        std::vector<BaseColumn> bases;
        if (view) {
            for (const std::string& c : columns)
                bases.push_back({c, name("T", t - Tables), c});
        }
        // The column list is copied because every relation reuses it; the bases are built anew in
        // each pass and can be moved.
        in.objects.push_back(
            {relation, ObjectType::Relation, ownerOf(t), false, view, columns, std::move(bases)});
        addRelationRows(in.grants, relation, ownerOf(t));
    }
}

// Gives each object one row in which its owner grants himself the kind of letter p with option 1,
// matching the owner in the object's entry.
void addObjects(AccessInput& in, const char* prefix, int count, ObjectType type, char p) {
    for (int i = 1; i <= count; ++i) {
        in.objects.push_back({name(prefix, i), type, ownerOf(i), false, false, {}, {}});
        in.grants.push_back(grantRow(ownerOf(i), ObjectType::User, name(prefix, i), type, kindOf(p),
                                     1, ownerOf(i)));
    }
}

void addCatalogue(AccessInput& in) {
    addRelations(in);
    addObjects(in, "P", Procedures, ObjectType::Procedure, 'X');
    addObjects(in, "F", Functions, ObjectType::Function, 'X');
    addObjects(in, "K", Packages, ObjectType::Package, 'X');
    addObjects(in, "G", Sequences, ObjectType::Generator, 'G');
    addObjects(in, "E", Exceptions, ObjectType::Exception, 'G');
    // Roles get no owner's row here; the rows that name them as objects are the memberships
    // written by addGrants.
    for (int r = 1; r <= Roles; ++r)
        in.objects.push_back({name("R", r), ObjectType::Role, "SYSDBA", false, false, {}, {}});
    in.objects.push_back({"RDB$ADMIN", ObjectType::Role, "SYSDBA", true, false, {}, {}});
}

// count privileges on random objects, granted to one grantee.
void grantSome(std::vector<GrantRow>& rows, Numbers& numbers, const std::string& grantee,
               ObjectType granteeType, int count) {
    for (int i = 0; i < count; ++i) {
        // This draw splits the grants by range: 0 to 74 go to tables, 75 to 79 to views, 80 to 94
        // to procedures and 95 to 99 to sequences. Nothing filters repeats, so the same privilege
        // can be drawn twice for one grantee.
        const std::uint32_t kind = numbers.next(100);
        // One grant in four comes from a random user, which costs a second draw; the others come
        // from SYSDBA.
        const std::string grantor =
            numbers.next(4) == 0 ? name("U", 1 + numbers.next(Users)) : std::string("SYSDBA");
        const int option = numbers.next(5) == 0 ? 1 : 0;
        if (kind < 75) {
            const std::string relation = name("T", 1 + numbers.next(Tables));
            // The repeated letters are weights: of ten table grants, on average four are S, two I,
            // two U, one D and one R.
            const char p = "SSSSIIUUDR"[numbers.next(10)];
            // The second draw is made for U and R alone, since && stops early for the other
            // letters. Half of those grants name a column, about 15 in 100 of the table grants.
            const bool onColumn = (p == 'U' || p == 'R') && numbers.next(2) == 0;
            // The table was drawn before this call, leaving the column as the only draw among the
            // arguments. Two draws in one call would make the rows depend on the compiler, as the
            // order in which arguments are evaluated is unspecified.
            rows.push_back(grantRow(grantee, granteeType, relation, ObjectType::Relation, kindOf(p),
                                    option, grantor,
                                    onColumn ? column(1 + numbers.next(Columns)) : ""));
        } else if (kind < 80) {
            rows.push_back(grantRow(grantee, granteeType, name("V", 1 + numbers.next(Views)),
                                    ObjectType::Relation, PrivilegeKind::Select, option, grantor));
        } else if (kind < 95) {
            rows.push_back(grantRow(grantee, granteeType, name("P", 1 + numbers.next(Procedures)),
                                    ObjectType::Procedure, PrivilegeKind::Execute, option,
                                    grantor));
        } else {
            rows.push_back(grantRow(grantee, granteeType, name("G", 1 + numbers.next(Sequences)),
                                    ObjectType::Generator, PrivilegeKind::Usage, option, grantor));
        }
    }
}

// Every user's and role's grants, the memberships, PUBLIC's grants, the most
// granted object (everyone's, every role's), an administrator and a DDL grant.
void addGrants(std::vector<GrantRow>& rows) {
    // One sequence serves the users, then the roles, then PUBLIC, so changing an earlier count
    // also changes the later grantees' rows.
    Numbers numbers;
    for (int u = 1; u <= Users; ++u) {
        const std::string user = name("U", u);
        grantSome(rows, numbers, user, ObjectType::User, 800);
        // The offsets 0, 31 and 62 differ modulo 100, so a user's three roles are distinct: U500
        // gets R1, R32 and R63. Since 7 and 100 share no factor, the members spread evenly, 30 to
        // a role. The first membership carries option 2, the others 0.
        for (int k = 0; k < RolesPerUser; ++k)
            rows.push_back(grantRow(user, ObjectType::User, name("R", 1 + (u * 7 + k * 31) % Roles),
                                    ObjectType::Role, PrivilegeKind::Member, k == 0 ? 2 : 0,
                                    "SYSDBA"));
    }
    for (int r = 1; r <= Roles; ++r)
        grantSome(rows, numbers, name("R", r), ObjectType::Role, 1500);
    grantSome(rows, numbers, "PUBLIC", ObjectType::User, 2000);
    // These rows, with the roles' below, put 1,100 grants on T1 beyond the hundred or so that the
    // random draws give a table on average.
    for (int u = 1; u <= Users; ++u)
        rows.push_back(grantRow(name("U", u), ObjectType::User, "T1", ObjectType::Relation,
                                PrivilegeKind::Select, 0, "SYSDBA"));
    for (int r = 1; r <= Roles; ++r)
        rows.push_back(grantRow(name("R", r), ObjectType::Role, "T1", ObjectType::Relation,
                                PrivilegeKind::Insert, 0, "SYSDBA"));
    rows.push_back(grantRow("U2", ObjectType::User, "RDB$ADMIN", ObjectType::Role,
                            PrivilegeKind::Member, 0, "SYSDBA"));
    rows.push_back(grantRow("U3", ObjectType::User, "SQL$TABLES", ObjectType::DdlTables,
                            PrivilegeKind::Create, 0, "SYSDBA"));
}

AccessInput generate() {
    AccessInput in;
    in.databaseOwner = "SYSDBA";
    // The generated rows come to 996,102: 40,000 of owners, 952,000 random ones, 3,000
    // memberships, 1,100 on T1 and the last two. The reserve covers them, so the vector doesn't
    // reallocate while it fills; raise it along with the counts.
    in.grants.reserve(1'050'000);
    addCatalogue(in);
    addGrants(in.grants);
    return in;
}

// The median of some rounds of a body, in milliseconds.
double millis(const std::function<void()>& body, int rounds = 5) {
    // With five rounds the third smallest time is returned, so one slow first round doesn't count;
    // an even number gives the upper of the two middle times. At least one round is needed, or
    // there is no element to return.
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        const auto start = Clock::now();
        body();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Keeps the compiler from dropping the work.
volatile std::size_t sink = 0;
void keep(std::size_t value) {
    sink = value;
}

} // namespace

int main() {
    auto start = Clock::now();
    AccessInput input = generate();
    // Both counts, and the reference pass below, must come before the index is built, because the
    // input is moved into it.
    const std::size_t rowCount = input.grants.size();
    const std::size_t objectCount = input.objects.size();
    const double generated =
        std::chrono::duration<double, std::milli>(Clock::now() - start).count();

    // The reference: one pass over every row, picking out one user's.
    const double scan = millis([&] {
        // Counts only rows that name U500 directly, 804 of them: 800 random grants, three
        // memberships and the one on T1. What she gets through roles or PUBLIC is left out.
        std::size_t found = 0;
        for (const GrantRow& g : input.grants) {
            if (g.granteeType == ObjectType::User && g.grantee == "U500")
                ++found;
        }
        keep(found);
    });

    start = Clock::now();
    // Built once and timed once, not as a median; all the views below read this same index.
    const AccessIndex index(std::move(input));
    const double indexed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();

    std::size_t holdings = 0;
    // Each round computes the view afresh, and its time includes freeing the result. Every call
    // overwrites the shared holdings, so a count to be printed has to be copied before the next
    // call.
    const auto viewOf = [&](const Login& login) {
        return millis([&] {
            const UserPrivileges v = effectivePrivileges(index, login);
            holdings = v.holdings.size();
            keep(holdings);
        });
    };
    const double anyRole = viewOf(Login::withAnyRole("U500"));
    const std::size_t anyRoleHoldings = holdings;
    // Taking the front relies on U500 having at least one role, which the generated memberships
    // ensure.
    const double oneRole =
        viewOf(Login::withRole("U500", std::string(index.rolesOf("U500").front())));
    const double admin = viewOf(Login::withAnyRole("U2"));
    const std::size_t adminHoldings = holdings;

    std::size_t holders = 0;
    // Asks about relations only, as the object type is fixed; holders is overwritten by each call,
    // like holdings above.
    const auto reverseOf = [&](const char* object) {
        return millis([&] {
            const ObjectAccess a = whoMay(index, {object, ObjectType::Relation});
            holders = a.holders.size();
            keep(holders);
        });
    };
    const double typical = reverseOf("T4321");
    const std::size_t typicalHolders = holders;
    const double busiest = reverseOf("T1");
    const std::size_t busiestHolders = holders;

    const double why = millis([&] {
        keep(explain(index, Login::withAnyRole("U500"), {"T1", ObjectType::Relation},
                     PrivilegeKind::Select)
                 .size());
    });
    // The time covers working out the user's privileges on T1 as well as wording them.
    const double sentence = millis([&] {
        keep(accessSentence(effectivePrivilegesOn(index, Login::withAnyRole("U500"),
                                                  {"T1", ObjectType::Relation}),
                            "T1", ObjectType::Relation)
                 .size());
    });

    std::printf("input: %zu rows, %zu objects, %d users, %d roles (generated in %.0f ms)\n",
                rowCount, objectCount, Users, Roles, generated);
    std::printf("index built:                          %8.1f ms\n", indexed);
    std::printf("reference, one pass over all rows:    %8.1f ms\n", scan);
    std::printf("view of one user, any of her roles:   %8.1f ms  (%zu holdings)\n", anyRole,
                anyRoleHoldings);
    std::printf("view of one user, one role:           %8.1f ms\n", oneRole);
    std::printf("view of an RDB$ADMIN holder, any role:%8.1f ms  (%zu holdings)\n", admin,
                adminHoldings);
    std::printf("reverse view of one object:           %8.1f ms  (%zu holders)\n", typical,
                typicalHolders);
    std::printf("reverse view of the most granted one: %8.1f ms  (%zu holders)\n", busiest,
                busiestHolders);
    std::printf("why, one cell:                        %8.2f ms\n", why);
    std::printf("sentence, one object:                 %8.2f ms\n", sentence);
    // The goal is only printed: no time is compared with it, and a slow run still exits with 0.
    std::printf("goal: 100 ms for each view\n");
    // Above 1, the view took longer than the plain pass; 2.00 means twice as long.
    std::printf("effective/scan ratio: %.2f\n", anyRole / scan);
    return 0;
}
