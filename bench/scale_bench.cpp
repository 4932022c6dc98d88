// The load, window and switch figures on the big database, in one run:
// loading the store against a plain fetch of the same rows, with the
// resident memory the load adds; the main window's connect to the grid's
// first paint against the store load alone; and switching to another user
// (by user) and to another object (by object), each until the grid's
// repaint is done.
//
//   scale_bench <database> [rounds]
//
// The last line reads
// "scale: memory <N> MB, load/fetch <R>, window/load <R>, switch median <N> ms",
// the switch median being the larger of the two medians.
#include "bench_support.h"
#include "load_figures.h"
#include "store_calls.h"
#include "window_calls.h"
#include "window_figures.h"

#include "db/connection.h"
#include "db/transaction.h"
#include "look/classic_look.h"
#include "mainwin/main_window.h"
#include "paths/recent_paths.h"
#include "store/store_session.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>

using namespace wdx;

namespace {

constexpr int SwitchSamples = 51;
// The window's connect against the load alone takes at least these rounds:
// fewer let a round's noise decide the ratio.
constexpr int WindowRounds = 5;

bench::LoadFigures measureLoadAlone(const char* database, const bench::Arguments& arguments) {
    store::StoreSession session;
    db::Connection& connection = session.connection();
    connection.setDatabaseName(database);
    connection.setLoginPrompt(bench::sysdbaLogin(arguments.password));
    connection.open();
    return bench::measureLoad(session, arguments.rounds);
}

// The benchmark itself; main reports what it throws.
int run(int argc, char* argv[]) {
    const auto arguments = bench::readArguments(argc, argv, "<database>", 1, 3);
    if (!arguments)
        return 2;
    bench::offscreenUnlessSet();
    QApplication app(argc, argv);
    look::installClassicStyle(app);
    // The main window fills its path lists from the recent paths.
    paths::RecentPaths recentPaths;

    // First, while the process holds nothing else of the store's.
    const bench::LoadFigures load = measureLoadAlone(argv[1], *arguments);
    bench::printLoadFigures(load);
    std::fflush(stdout);

    mainwin::MainWindow window;
    int failures = 0;
    bench::prepareWindow(window, QString::fromLocal8Bit(argv[1]), arguments->password, failures);
    // The load figures warmed the server's cache.
    const bench::WindowFigures shown =
        bench::measureWindow(window, failures, std::max(arguments->rounds, WindowRounds), false);
    bench::printWindowFigures(shown);
    std::fflush(stdout);

    const bench::SwitchFigures switches = bench::measureSwitches(window, failures, SwitchSamples);
    bench::printSwitchFigures(switches, shown.loadSeconds);

    const double loadFetch = load.ratio;
    const double windowLoad = shown.ratio;
    const double switchMs = std::max(switches.userSeconds, switches.objectSeconds) * 1000;
    std::printf("load/fetch ratio: %.3f\n", loadFetch);
    std::printf("window/load ratio: %.3f\n", windowLoad);
    std::printf("scale: memory %.0f MB, load/fetch %.3f, window/load %.3f, switch median %.0f ms\n",
                bench::megabytes(load.memoryBytes), loadFetch, windowLoad, switchMs);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    return wdx::bench::runReportingErrors("scale_bench", [&] { return run(argc, argv); });
}
