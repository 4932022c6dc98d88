// The grants as a script (what wardex grants prints) against a plain fetch
// of the same rows through the same client library, on one connection.
//
//   export_bench <database> [rounds]
//
// The export reads every row of RDB$USER_PRIVILEGES, orders the statements
// and writes the script to a file, as wardex grants > file does; the fetch
// reads the same rows and touches every column. The last line reads
// "export/fetch ratio: <number>".
#include "bench_support.h"

#include "db/connection.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "store/load/grant_rows.h"
#include "store/script/grant_script.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

using namespace wdx;

namespace {

std::size_t plainFetch(db::Connection& connection, db::Transaction& transaction) {
    db::TransactionScope scope(transaction);
    db::Statement s(connection, transaction);
    s.addSql(store::GrantRowSelect);
    s.addSql("from RDB$USER_PRIVILEGES");
    std::size_t bytes = 0;
    for (s.execute(); !s.eof(); s.next()) {
        for (int i = 0; i < 8; ++i)
            bytes += s.fieldAsView(i).size();
    }
    scope.commit();
    return bytes;
}

struct Export {
    std::size_t lines = 0;
    std::size_t bytes = 0;
};

Export exportScript(db::Connection& connection, db::Transaction& transaction,
                    const std::string& file) {
    db::TransactionScope scope(transaction);
    const std::vector<store::ScriptLine> lines =
        store::databaseGrantScript(connection, transaction);
    scope.commit();
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!store::writeScript(out, lines))
        throw std::runtime_error("the script could not be written to " + file);
    const auto bytes = static_cast<std::size_t>(out.tellp());
    out.close();
    return {lines.size(), bytes};
}

// The benchmark itself; main reports what it throws.
int run(int argc, char* argv[]) {
    const auto arguments = bench::readArguments(argc, argv, "<database>", 1, 5);
    if (!arguments)
        return 2;
    db::Connection connection;
    db::Transaction transaction(connection);
    connection.setDatabaseName(argv[1]);
    connection.setLoginPrompt(bench::sysdbaLogin(arguments->password));
    connection.open();

    // Where wardex grants > file would write it.
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("wardex-export-bench-" + std::to_string(::getpid()) + ".sql"))
                                 .string();
    plainFetch(connection, transaction); // warm the server's cache
    const Export script = exportScript(connection, transaction, file);
    std::vector<double> fetchTimes;
    std::vector<double> exportTimes;
    for (int round = 0; round < arguments->rounds; ++round) {
        auto start = bench::Clock::now();
        plainFetch(connection, transaction);
        fetchTimes.push_back(bench::secondsSince(start));
        start = bench::Clock::now();
        exportScript(connection, transaction, file);
        exportTimes.push_back(bench::secondsSince(start));
    }
    std::filesystem::remove(file);
    const double fetch = bench::median(fetchTimes);
    const double exported = bench::median(exportTimes);
    std::printf("script: %zu statements, %.1f MB\n", script.lines, bench::megabytes(script.bytes));
    std::printf("plain fetch:      %.1f ms (median of %d)\n", fetch * 1000, arguments->rounds);
    std::printf("export to a file: %.1f ms (median of %d)\n", exported * 1000, arguments->rounds);
    std::printf("export/fetch ratio: %.3f\n", exported / fetch);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    return wdx::bench::runReportingErrors("export_bench", [&] { return run(argc, argv); });
}
