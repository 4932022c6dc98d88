#include "load_figures.h"

#include "bench_support.h"

#include "db/connection.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "store/load/grant_rows.h"
#include "store/store_session.h"

#include <cstdio>
#include <initializer_list>
#include <vector>

namespace wdx::bench {

namespace {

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

std::size_t plainFetch(db::Connection& c, db::Transaction& t, bool snapshot) {
    std::size_t bytes = 0;
    db::TransactionScope scope(t, snapshot ? db::Transaction::Isolation::Snapshot
                                           : db::Transaction::Isolation::ReadCommitted);
    db::Statement s(c, t);
    s.addSql(store::GrantRowSelect);
    s.addSql("from RDB$USER_PRIVILEGES");
    // Each column read as the load reads it: names as text, codes as numbers.
    for (s.execute(); !s.eof(); s.next()) {
        for (const int text : {0, 1, 2, 4, 6})
            bytes += s.fieldAsView(text).size();
        for (const int number : {3, 5, 7})
            bytes += static_cast<std::size_t>(s.fieldAsInt(number) & 1);
    }
    scope.commit();
    return bytes;
}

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
    std::vector<double> ratios;
    const auto timeFetch = [&] {
        const auto start = Clock::now();
        plainFetch(connection, transaction);
        fetchTimes.push_back(secondsSince(start));
    };
    const auto timeLoad = [&] {
        emptyStore(session);
        const auto start = Clock::now();
        loadStore(session);
        loadTimes.push_back(secondsSince(start));
    };
    for (int round = 0; round < rounds; ++round) {
        // Every other round the other way round: neither always comes first.
        if (round % 2 == 0) {
            timeFetch();
            timeLoad();
        } else {
            timeLoad();
            timeFetch();
        }
        ratios.push_back(loadTimes.back() / fetchTimes.back());
    }

    figures.rounds = rounds;
    figures.fetchSeconds = median(fetchTimes);
    figures.loadSeconds = median(loadTimes);
    figures.ratio = median(ratios);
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
    std::printf("load over fetch, round by round: %.3f (median of %d)\n", f.ratio, f.rounds);
    std::printf("resident memory added by the load: %.1f MB\n", megabytes(f.memoryBytes));
    std::printf("memory per privilege row read: %.0f B\n", f.bytesPerRow());
    std::printf("memory per record held: %.0f B\n", f.bytesPerRecord());
}

} // namespace wdx::bench
