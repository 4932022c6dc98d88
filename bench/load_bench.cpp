// Loading the store (catalogue, privileges, complete matrix) against a plain
// fetch of the same rows through the same client library, in one run.
//
//   load_bench <database> [rounds]
//
// The last line reads "load/fetch ratio: <number>".
#include "bench_support.h"

#include "db/connection.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "store/grant_rows.h"
#include "store/load.h"
#include "store/store_module.h"

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace wdx::store;
namespace db = wdx::db;

namespace {

using wdx::bench::Clock;
using wdx::bench::median;
using wdx::bench::secondsSince;

// Reads every row of both statements of the load and touches every column.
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
    read({GrantRowSelect, "from RDB$USER_PRIVILEGES"}, 7);
    return bytes;
}

std::size_t heapInUse() {
    return mallinfo2().uordblks;
}

// The records a complete matrix would hold: one per grantee and object.
long matrixRecords() {
    const StoreModule& store = storeModule();
    return static_cast<long>(store.privList.grantees().size()) * store.objectCatalogue.count();
}

// The benchmark itself; main reports what it throws.
int run(int argc, char* argv[]) {
    const auto arguments = wdx::bench::readArguments(argc, argv, "<database>", 1, 7);
    if (!arguments)
        return 2;
    const int rounds = arguments->rounds;
    const char* password = arguments->password;

    StoreModule store;
    db::Connection connection;
    db::Transaction transaction(connection);
    connection.setDatabaseName(argv[1]);
    connection.setLoginPrompt(wdx::bench::sysdbaLogin(password));
    connection.open();
    store.defaultDatabase = &connection;
    store.defaultTransaction = &transaction;

    plainFetch(connection, transaction); // warm the server's cache

    std::vector<double> fetchTimes;
    std::vector<double> loadTimes;
    std::size_t storeBytes = 0;
    for (int round = 0; round < rounds; ++round) {
        auto start = Clock::now();
        plainFetch(connection, transaction);
        fetchTimes.push_back(secondsSince(start));

        store.privList.clear();
        store.objectCatalogue.clear();
        const std::size_t before = heapInUse();
        start = Clock::now();
        loadStore();
        loadTimes.push_back(secondsSince(start));
        storeBytes = heapInUse() - before;
    }

    long rows = 0;
    {
        db::TransactionScope scope(transaction);
        db::Statement s(connection, transaction);
        s.addSql("select count(*) from RDB$USER_PRIVILEGES");
        s.execute();
        rows = static_cast<long>(s.fieldAsInt(0));
        scope.commit();
    }
    const long records = matrixRecords();
    const double fetch = median(fetchTimes);
    const double load = median(loadTimes);

    std::printf("privilege rows: %ld\n", rows);
    std::printf("objects: %d, users: %zu, records: %ld (kept: %zu)\n",
                store.objectCatalogue.count(), store.privList.grantees().size(), records,
                store.privList.recordCount());
    std::printf("plain fetch: %.1f ms (median of %d)\n", fetch * 1000, rounds);
    std::printf("store load:  %.1f ms (median of %d)\n", load * 1000, rounds);
    std::printf("store memory: %.1f MiB\n", static_cast<double>(storeBytes) / (1024.0 * 1024.0));
    std::printf("memory per record: %.0f B\n",
                static_cast<double>(storeBytes) / static_cast<double>(records));
    std::printf("load/fetch ratio: %.3f\n", load / fetch);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    return wdx::bench::runReportingErrors("load_bench", [&] { return run(argc, argv); });
}
