#include "load_figures.h"

#include "bench_support.h"

#include "db/connection.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "store/load/grant_rows.h"
#include "store/store_session.h"

#include <cstdio>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace wdx::bench {

namespace {

// Reads every row of the load's statements and touches every column.
std::size_t plainFetch(db::Connection& c, db::Transaction& t) {
    std::size_t bytes = 0;
    auto read = [&](std::initializer_list<std::string_view> lines, int columns) {
        db::TransactionScope scope(t);
        db::Statement s(c, t);
        for (std::string_view line : lines)
            s.addSql(line);
        for (s.execute(); !s.eof(); s.next()) {
            for (int i = 0; i < columns; ++i)
                bytes += s.fieldAsView(i).size();
        }
        scope.commit();
    };
    read({"select distinct(RDB$RELATION_NAME),RDB$OBJECT_TYPE", "from RDB$USER_PRIVILEGES",
          "order by RDB$OBJECT_TYPE,RDB$RELATION_NAME"},
         2);
    read({store::GrantRowSelect, "from RDB$USER_PRIVILEGES"}, 7);
    return bytes;
}

long countPrivilegeRows(db::Connection& c, db::Transaction& t) {
    db::TransactionScope scope(t);
    db::Statement s(c, t);
    s.addSql("select count(*) from RDB$USER_PRIVILEGES");
    s.execute();
    const long rows = static_cast<long>(s.fieldAsInt(0));
    scope.commit();
    return rows;
}

// The resident memory that a load into the empty store adds. The freed
// pages of what the store held before go back to the system first, and the
// load's own freed scratch memory after it, so that what stays is the
// store's.
double memoryOfOneLoad(store::StoreSession& session) {
    emptyStore(session);
    trimHeap();
    const double before = residentBytes();
    loadStore(session);
    trimHeap();
    return residentBytes() - before;
}

} // namespace

LoadFigures measureLoad(store::StoreSession& session, int rounds) {
    db::Connection& connection = session.connection();
    db::Transaction& transaction = session.transaction();
    plainFetch(connection, transaction); // warm the server's cache
    LoadFigures figures;
    // Untimed: the timed loads below reuse the memory that this one took
    // from the system, as they always have.
    figures.memoryBytes = memoryOfOneLoad(session);

    std::vector<double> fetchTimes;
    std::vector<double> loadTimes;
    for (int round = 0; round < rounds; ++round) {
        auto start = Clock::now();
        plainFetch(connection, transaction);
        fetchTimes.push_back(secondsSince(start));

        emptyStore(session);
        start = Clock::now();
        loadStore(session);
        loadTimes.push_back(secondsSince(start));
    }

    figures.rounds = rounds;
    figures.fetchSeconds = median(fetchTimes);
    figures.loadSeconds = median(loadTimes);
    figures.privilegeRows = countPrivilegeRows(connection, transaction);
    figures.size = storeSize(session);
    return figures;
}

void printLoadFigures(const LoadFigures& f) {
    std::printf("privilege rows: %ld\n", f.privilegeRows);
    std::printf("objects: %ld, grantees: %ld, records held: %ld\n", f.size.objects, f.size.grantees,
                f.size.records);
    std::printf("plain fetch: %.1f ms (median of %d)\n", f.fetchSeconds * 1000, f.rounds);
    std::printf("store load:  %.1f ms (median of %d)\n", f.loadSeconds * 1000, f.rounds);
    std::printf("resident memory added by the load: %.1f MB\n", megabytes(f.memoryBytes));
    std::printf("memory per record: %.0f B\n", f.bytesPerRecord());
}

} // namespace wdx::bench
