// The main window's connect on the big database, through the real window
// (under Xvfb): from the start of the connect (the login answered at once)
// until the grid's first view is painted, the current user's grants on
// every object, and until the whole load is in and shown, against a plain
// fetch of the load's query in the same kind of transaction (a snapshot),
// on the window's connection in the same run. The two take turns, every
// other round in the other order; the ratio is the median of the rounds'
// own ratios.
//
//   first_view_bench <database> [rounds]
//
// The last line reads "first view: <N> ms, whole load: <M> ms".
#include "bench_support.h"
#include "load_figures.h"
#include "store_calls.h"
#include "window_calls.h"

#include "look/classic_look.h"
#include "mainwin/main_window.h"
#include "paths/recent_paths.h"
#include "store/store_session.h"

#include <QApplication>

#include <cstdio>
#include <stdexcept>
#include <vector>

using namespace wdx;

namespace {

constexpr int DefaultRounds = 5;

struct Round {
    bench::ConnectTimes connect;
    double fetch = 0;
};

// A connect from an empty store whose pages went back to the system, as
// at the first connect of a run.
bench::ConnectTimes connectAfresh(mainwin::MainWindow& window, const int& failures) {
    bench::disconnectWindow(window);
    bench::paintGrid(window);
    QApplication::processEvents();
    bench::emptyStore(window.session());
    bench::trimHeap();
    const bench::ConnectTimes times = bench::connectWindowTimed(window);
    if (failures > 0 || !bench::windowConnected(window))
        throw std::runtime_error("the main window did not connect");
    return times;
}

double timeFetch(mainwin::MainWindow& window) {
    store::StoreSession& session = window.session();
    const auto start = bench::Clock::now();
    bench::plainFetch(session.connection(), session.transaction(), true);
    return bench::secondsSince(start);
}

int run(int argc, char* argv[]) {
    const auto arguments = bench::readArguments(argc, argv, "<database>", 1, DefaultRounds);
    if (!arguments)
        return 2;
    QApplication app(argc, argv);
    look::installClassicStyle(app);
    paths::RecentPaths recentPaths;

    mainwin::MainWindow window;
    int failures = 0;
    bench::prepareWindow(window, QString::fromLocal8Bit(argv[1]), arguments->password, failures);
    // Warms the server's cache; the fetches read on the window's connection.
    connectAfresh(window, failures);
    timeFetch(window);

    std::vector<Round> rounds;
    for (int i = 0; i < arguments->rounds; ++i) {
        Round round;
        if (i % 2 == 0) {
            round.connect = connectAfresh(window, failures);
            round.fetch = timeFetch(window);
        } else {
            round.fetch = timeFetch(window);
            round.connect = connectAfresh(window, failures);
        }
        rounds.push_back(round);
    }

    std::vector<double> firstViews;
    std::vector<double> wholeLoads;
    std::vector<double> fetches;
    std::vector<double> ratios;
    for (const Round& r : rounds) {
        firstViews.push_back(r.connect.firstView);
        wholeLoads.push_back(r.connect.wholeLoad);
        fetches.push_back(r.fetch);
        ratios.push_back(r.connect.wholeLoad / r.fetch);
    }
    const double firstView = bench::median(firstViews) * 1000;
    const double wholeLoad = bench::median(wholeLoads) * 1000;
    std::printf("objects: %d, users: %d\n", bench::objectCount(window), bench::userCount(window));
    std::printf("plain fetch (snapshot): %.1f ms (median of %d)\n", bench::median(fetches) * 1000,
                arguments->rounds);
    std::printf("connect to first view painted: %.1f ms (median of %d, goal 1000 ms)\n", firstView,
                arguments->rounds);
    std::printf("connect to whole load shown:   %.1f ms (median of %d)\n", wholeLoad,
                arguments->rounds);
    std::printf("whole load over plain fetch, round by round: %.3f (median of %d, goal 1.1)\n",
                bench::median(ratios), arguments->rounds);
    std::printf("first view: %.0f ms, whole load: %.0f ms\n", firstView, wholeLoad);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    return wdx::bench::runReportingErrors("first_view_bench", [&] { return run(argc, argv); });
}
