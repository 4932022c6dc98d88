// The effective views on the big database: the view of one user (with any
// of her roles) and the reverse view of one table, each as the store gives
// it (the computation from the rows its scope takes) and as the window
// opens it from the main window's store, until it is painted; the
// objects' read, done once per connection, apart. The reference is one
// pass over every record of the store. The goal is 100 ms for each view.
//
//   access_bench <database> [rounds]
//
// The last line reads
// "views: user <N> ms, object <N> ms, user/scan <R> (goal 100 ms)", the
// user's and the object's windows opened and painted.
#include "bench_support.h"
#include "store_calls.h"
#include "window_calls.h"

#include "effective/access_input.h"
#include "jobs/session_worker.h"
#include "look/classic_look.h"
#include "mainwin/main_window.h"
#include "paths/recent_paths.h"
#include "store/store_session.h"

#include <QApplication>

#include <cstdio>
#include <functional>

using namespace wdx;

namespace {

// A member of role R11 who holds grants of her own, and a table granted to
// users, to two roles and on single columns.
const char* const User = "U520";
const char* const Table = "T1260";

double medianMillis(int rounds, const std::function<void()>& body) {
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        const auto start = bench::Clock::now();
        body();
        times.push_back(bench::secondsSince(start) * 1000);
    }
    return bench::median(times);
}

int run(int argc, char* argv[]) {
    const auto arguments = bench::readArguments(argc, argv, "<database>", 1, 11);
    if (!arguments)
        return 2;
    bench::offscreenUnlessSet();
    QApplication app(argc, argv);
    look::installClassicStyle(app);
    // The main window fills its path lists from the recent paths.
    paths::RecentPaths recentPaths;
    mainwin::MainWindow window;
    int failures = 0;
    bench::prepareWindow(window, QString::fromLocal8Bit(argv[1]), arguments->password, failures);
    auto start = bench::Clock::now();
    bench::connectWindow(window);
    if (!bench::windowConnected(window))
        return 1;
    const double connected = bench::secondsSince(start);
    // The objects and their uses are read in the background after the
    // load; the window's thread leaves the connection alone until then.
    start = bench::Clock::now();
    window.worker().waitForQuiet();
    const double readAhead = bench::secondsSince(start) * 1000;
    const bench::StoreSize size = bench::storeSize(window.session());
    const int rounds = arguments->rounds;

    const double scan = medianMillis(rounds, [&] { bench::scanStore(window.session()); });
    start = bench::Clock::now();
    const effective::AccessInput objects = bench::readObjects(window.session());
    const double objectsRead = bench::secondsSince(start) * 1000;
    std::size_t holdings = 0;
    const double userComputed = medianMillis(
        rounds, [&] { holdings = bench::userViewFromStore(window.session(), objects, User); });
    std::size_t holders = 0;
    const double objectComputed = medianMillis(
        rounds, [&] { holders = bench::objectViewFromStore(window.session(), objects, Table); });

    // The first view finds the objects read in the background.
    start = bench::Clock::now();
    bool opened = bench::openUserView(window, QString::fromLatin1(User));
    const double firstView = bench::secondsSince(start) * 1000;
    bench::closeViews(window);
    const auto openEach = [&](auto open, const char* name) {
        return medianMillis(rounds, [&] {
            opened = open(window, QString::fromLatin1(name)) && opened;
            bench::closeViews(window);
        });
    };
    const double userWindow = openEach(bench::openUserView, User);
    const double objectWindow = openEach(bench::openObjectView, Table);
    // The most a view shows: SYSDBA's, every kind on every object.
    const double sysdbaWindow = openEach(bench::openUserView, "SYSDBA");
    if (!opened || failures > 0) {
        std::fprintf(stderr, "access_bench: a view did not open\n");
        return 1;
    }

    std::printf("store: %ld grantees, %ld objects, %ld records (loaded in %.1f s)\n", size.grantees,
                size.objects, size.records, connected);
    std::printf("reference, one pass over the store:       %8.1f ms\n", scan);
    std::printf("objects read, once per connection:        %8.1f ms  (%zu objects)\n", objectsRead,
                objects.objects.size());
    std::printf("view of %s, any role, from the store:   %8.1f ms  (%zu holdings)\n", User,
                userComputed, holdings);
    std::printf("reverse view of %s, from the store:    %8.1f ms  (%zu holders)\n", Table,
                objectComputed, holders);
    std::printf("background read, waited for after load:   %8.1f ms\n", readAhead);
    std::printf("first view, objects read ahead:           %8.1f ms\n", firstView);
    std::printf("view of %s, window opened and painted:  %8.1f ms\n", User, userWindow);
    std::printf("reverse view, window opened and painted:  %8.1f ms\n", objectWindow);
    std::printf("view of SYSDBA, who holds everything:     %8.1f ms\n", sysdbaWindow);
    std::printf("views: user %.0f ms, object %.0f ms, user/scan %.2f (goal 100 ms)\n", userWindow,
                objectWindow, userWindow / scan);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    return wdx::bench::runReportingErrors("access_bench", [&] { return run(argc, argv); });
}
