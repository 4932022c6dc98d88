// The command line's effective and needs on the big database of the scale
// benchmark (about a million privilege rows), each run end to end as the
// program runs it (login, reading, computing, the listing written to
// memory), against a plain fetch of every privilege row through the same
// client library in the same run:
//   wardex effective DATABASE U520 -role R11   (goal: 0.2 of the fetch)
//   wardex effective DATABASE U520 -role R11 --through
//   wardex needs DATABASE                       (goal: 2 s)
//   wardex needs DATABASE U520 -role R11
// The rounds take turns, every other one in the other order, and each
// figure is the median of the rounds. The last line reads
// "effective-cli: effective <N> ms, effective/fetch <R>, through <N> ms,
// needs <N> ms, needs of U520 <N> ms".
//
//   effective_cli_bench <database> [rounds]
#include "bench_support.h"

#include "cli/command_line.h"
#include "cli/login.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "firebird/grant_row.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace wdx;

namespace {

// A member of role R11 who holds grants of her own (the views benchmark's user).
const char* const User = "U520";
const char* const Role = "R11";

// Every privilege row, each column viewed, as the load reads them.
double plainFetch(const std::string& database, const char* password) {
    const auto start = bench::Clock::now();
    db::Connection connection;
    connection.setDatabaseName(database);
    connection.setLoginPrompt(bench::sysdbaLogin(password));
    connection.open();
    db::Transaction transaction(connection);
    db::TransactionScope scope(transaction);
    std::size_t bytes = 0;
    firebird::readGrantRows(connection, transaction, [&bytes](const firebird::GrantRow& row) {
        bytes += row.user.size() + row.object.size() + row.grantor.size() + row.field.size();
    });
    scope.commit();
    connection.close();
    if (bytes == 0)
        throw std::runtime_error("the database holds no privilege rows");
    return bench::secondsSince(start);
}

struct Command {
    const char* name;
    std::vector<std::string> arguments;
    // needs exits with 1 when it finds any.
    bool mayFindNeeds = false;
    std::vector<double> times;
    std::size_t lines = 0;
};

void runTimed(Command& command, const char* password) {
    cli::LoginEnvironment environment;
    environment.user = "SYSDBA";
    environment.password = common::Secret(password);
    std::ostringstream out;
    std::ostringstream err;
    const auto start = bench::Clock::now();
    const int code = cli::runCommand(
        command.arguments, environment, [](const std::string&) { return std::nullopt; }, out, err);
    command.times.push_back(bench::secondsSince(start));
    if (code != 0 && !(command.mayFindNeeds && code == 1))
        throw std::runtime_error(std::string(command.name) + " exited with " +
                                 std::to_string(code) + ": " + err.str());
    const std::string text = out.str();
    command.lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

int run(int argc, char* argv[]) {
    const QCoreApplication application(argc, argv);
    const auto arguments = bench::readArguments(argc, argv, "<database>", 1, 7);
    if (!arguments)
        return 2;
    const std::string database = argv[1];
    std::vector<Command> commands = {
        {"effective", {"effective", database, User, "-role", Role}, false, {}, 0},
        {"effective --through",
         {"effective", database, User, "-role", Role, "--through"},
         false,
         {},
         0},
        {"needs", {"needs", database}, true, {}, 0},
        {"needs of U520", {"needs", database, User, "-role", Role}, true, {}, 0},
    };
    plainFetch(database, arguments->password); // warm the server's cache
    std::vector<double> fetchTimes;
    for (int round = 0; round < arguments->rounds; ++round) {
        const auto commandsRun = [&] {
            for (Command& c : commands)
                runTimed(c, arguments->password);
        };
        if (round % 2 == 0) {
            fetchTimes.push_back(plainFetch(database, arguments->password));
            commandsRun();
        } else {
            commandsRun();
            fetchTimes.push_back(plainFetch(database, arguments->password));
        }
    }
    const double fetch = bench::median(fetchTimes) * 1000;
    std::printf("plain fetch of every privilege row, connect included: %8.1f ms (median of %d)\n",
                fetch, arguments->rounds);
    std::vector<double> medians;
    for (const Command& c : commands) {
        medians.push_back(bench::median(c.times) * 1000);
        std::printf("wardex %-22s %8.1f ms  %6.3f of the fetch  (%zu lines)\n", c.name,
                    medians.back(), medians.back() / fetch, c.lines);
    }
    std::printf("goals: effective 0.2 of the fetch, needs 2 s\n");
    std::printf("effective-cli: effective %.0f ms, effective/fetch %.3f, through %.0f ms, needs "
                "%.0f ms, needs of U520 %.0f ms\n",
                medians[0], medians[0] / fetch, medians[1], medians[2], medians[3]);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    return wdx::bench::runReportingErrors("effective_cli_bench", [&] { return run(argc, argv); });
}
