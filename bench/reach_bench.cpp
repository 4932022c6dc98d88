// Reach and needs on the big database of the scale benchmark: 6,000 tables,
// 1,500 views over them, 1,500 procedures, 1,000 users in 20 roles and about
// a million privilege rows. Its procedures have empty bodies and it has no
// triggers, so to what the server's dependencies give (each view reads its
// table) the benchmark adds, in memory, what bodies of a busy database would
// use: each procedure reads three tables, writes one and calls another, and
// every third table has a trigger that writes to another table; a share of
// them hold grants of their own, so that needs and failures occur.
// Prints the time to read what the needs of the database are computed from,
// as wardex needs reads it (the objects, their dependencies and bodies, the
// rows granted to them, to the views' owners and to PUBLIC), the reach of
// one user with any of her roles (U520, the views benchmark's user; goal
// 200 ms), the needs of the whole database (computed, and as `wardex needs`
// does it with the reading; goal 2 s), against a plain fetch of every
// privilege row. The last line reads
// "reach: user <N> ms, needs <N> ms, needs with reading <N> ms, needs/fetch <R>".
#include "bench_support.h"

#include "db/statement.h"
#include "db/transaction.h"
#include "effective/access_reader.h"
#include "effective/reach.h"
#include "effective/scoped_reader.h"
#include "effective/uses_reader.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace wdx;
using namespace wdx::effective;

namespace {

constexpr int Tables = 6000;
constexpr int Procedures = 1500;

std::size_t plainFetch(db::Connection& connection) {
    db::Transaction transaction(connection);
    db::TransactionScope scope(transaction);
    db::Statement s(connection, transaction);
    s.addSql("select RDB$USER,RDB$RELATION_NAME,RDB$PRIVILEGE,RDB$GRANT_OPTION,RDB$GRANTOR,"
             "RDB$USER_TYPE,RDB$FIELD_NAME,RDB$OBJECT_TYPE from RDB$USER_PRIVILEGES");
    std::size_t bytes = 0;
    for (s.execute(); !s.eof(); s.next()) {
        for (int i = 0; i < 8; ++i)
            bytes += s.fieldAsView(i).size();
    }
    scope.commit();
    return bytes;
}

// A name of the generated database: a prefix and a number.
std::string named(const char* prefix, int number) {
    std::string name(prefix);
    name += std::to_string(number);
    return name;
}

std::string table(int i) {
    return named("T", (i % Tables) + 1);
}

// What the bodies of a busy database would use, and grants of the objects'
// own for a share of it.
void addBodies(AccessInput& input, ObjectUses& uses) {
    for (int p = 1; p <= Procedures; ++p) {
        UsingObject o;
        o.name = named("P", p);
        o.type = ObjectType::Procedure;
        o.owner = "SYSDBA";
        for (int k = 0; k < 3; ++k)
            o.uses.push_back(
                {table(p * 7 + k * 1000), ObjectType::Relation, PrivilegeKind::Select});
        o.uses.push_back({table(p * 11 + 3), ObjectType::Relation, PrivilegeKind::Insert});
        o.uses.push_back(
            {named("P", p % Procedures + 1), ObjectType::Procedure, PrivilegeKind::Execute});
        // Two procedures in three hold what they use themselves.
        if (p % 3 != 0) {
            for (const Use& u : o.uses)
                input.grants.push_back({o.name,
                                        ObjectType::Procedure,
                                        u.object,
                                        u.type,
                                        u.privilege,
                                        0,
                                        "SYSDBA",
                                        {}});
        }
        uses.objects.push_back(std::move(o));
    }
    for (int t = 1; t <= Tables; t += 3) {
        UsingObject o;
        o.name = named("TR", t);
        o.type = ObjectType::Trigger;
        o.relation = table(t - 1);
        o.onInsert = o.onUpdate = true;
        o.uses.push_back({table(t + 2500), ObjectType::Relation, PrivilegeKind::Insert});
        if (t % 2 == 1)
            input.grants.push_back({o.name,
                                    ObjectType::Trigger,
                                    o.uses.front().object,
                                    ObjectType::Relation,
                                    PrivilegeKind::Insert,
                                    0,
                                    "SYSDBA",
                                    {}});
        uses.objects.push_back(std::move(o));
    }
}

struct Read {
    AccessInput input;
    ObjectUses uses;
};

Read readAll(db::Connection& connection) {
    return {readAccessInput(connection), readObjectUses(connection)};
}

int run(int argc, char* argv[]) {
    const auto arguments = bench::readArguments(argc, argv, "<database>", 1, 5);
    if (!arguments)
        return 2;
    db::Connection connection;
    connection.setDatabaseName(argv[1]);
    connection.setLoginPrompt(bench::sysdbaLogin(arguments->password));
    connection.open();

    plainFetch(connection); // warm the server's cache
    std::vector<double> fetchTimes, readTimes, needsWithReadingTimes;
    for (int round = 0; round < arguments->rounds; ++round) {
        auto start = bench::Clock::now();
        plainFetch(connection);
        fetchTimes.push_back(bench::secondsSince(start));
        // As wardex needs does it: read, index, compute.
        start = bench::Clock::now();
        ReachInput read = readNeedsInput(connection);
        readTimes.push_back(bench::secondsSince(start));
        const AccessIndex access(std::move(read.access));
        const ReachIndex index(access, read.uses);
        const std::size_t found = needsOf(index).size();
        needsWithReadingTimes.push_back(bench::secondsSince(start));
        if (round == 0)
            std::printf("read: %zu objects using others, %zu needs from the server's own\n",
                        read.uses.objects.size(), found);
    }

    Read read = readAll(connection);
    connection.close();
    addBodies(read.input, read.uses);
    const AccessIndex access(std::move(read.input));
    const ReachIndex index(access, read.uses);
    std::vector<double> reachTimes, needsTimes;
    Reach reach;
    std::vector<Need> needs;
    for (int round = 0; round < arguments->rounds; ++round) {
        auto start = bench::Clock::now();
        reach = reachOf(index, Login::withAnyRole("U520"));
        reachTimes.push_back(bench::secondsSince(start));
        start = bench::Clock::now();
        needs = needsOf(index);
        needsTimes.push_back(bench::secondsSince(start));
    }
    const double fetch = bench::median(fetchTimes);
    const double reading = bench::median(readTimes);
    const double withReading = bench::median(needsWithReadingTimes);
    const double user = bench::median(reachTimes);
    const double all = bench::median(needsTimes);
    std::printf("with the bodies added: %zu objects using others\n", read.uses.objects.size());
    std::printf("plain fetch of the privilege rows: %.1f ms (median of %d)\n", fetch * 1000,
                arguments->rounds);
    std::printf("reading as wardex needs does:      %.1f ms\n", reading * 1000);
    std::printf("reach of U520 (any role): %.1f ms, %zu lines, %zu failing (goal 200 ms)\n",
                user * 1000, reach.lines.size(), reach.failing.size());
    std::printf("needs of the database: %.1f ms computed, %zu needs; %.1f ms with the reading "
                "(goal 2 s)\n",
                all * 1000, needs.size(), withReading * 1000);
    std::printf(
        "reach: user %.0f ms, needs %.0f ms, needs with reading %.0f ms, needs/fetch %.2f\n",
        user * 1000, all * 1000, withReading * 1000, withReading / fetch);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    return wdx::bench::runReportingErrors("reach_bench", [&] { return run(argc, argv); });
}
