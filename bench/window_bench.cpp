// The main window's connect against the store load alone, in one run: from
// the start of connectDatabase (the login answered at once) until the grid's
// first paint is done, against loading the catalogue and the privileges and
// completing the matrix on the same connection.
//
//   window_bench <database> [rounds]
//
// The last line reads "window/load ratio: <number>".
#include "bench_support.h"

#include "look/classic_look.h"
#include "mainwin/draw_grid.h"
#include "mainwin/main_window.h"
#include "paths/recent_paths.h"
#include "store/load.h"
#include "store/store_module.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace wdx;

namespace {

using wdx::bench::Clock;
using wdx::bench::median;
using wdx::bench::secondsSince;

// The benchmark itself; main reports what it throws.
int run(int argc, char* argv[]) {
    const auto arguments = wdx::bench::readArguments(argc, argv, "<database>", 1, 7);
    if (!arguments)
        return 2;
    const int rounds = arguments->rounds;
    const char* password = arguments->password;
    wdx::bench::offscreenUnlessSet();
    QApplication app(argc, argv);
    look::installClassicStyle(app);

    store::StoreModule store;
    paths::RecentPaths recentPaths;
    mainwin::MainWindow window;
    window.setLoginPrompt(wdx::bench::sysdbaLogin(password));
    int failures = 0;
    window.setPrompts({[&failures](const QString& text) {
                           ++failures;
                           std::fprintf(stderr, "error: %s\n", qPrintable(text));
                       },
                       [](const QString&) {}, [](const QString&) { return false; },
                       [](const mainwin::FileFilter&) { return QString(); },
                       [](const QString&, const QString&, const QStringList&) {},
                       [](const QString&, const QString&, const QStringList&) { return false; },
                       [](int) { return mainwin::PendingEditsAnswer::Cancel; }});
    window.findChild<QLineEdit*>(QStringLiteral("e_isc4"))->clear(); // no server check
    window.findChild<QLineEdit*>(QStringLiteral("e_path"))
        ->setText(QString::fromLocal8Bit(argv[1]));
    window.show();
    QApplication::processEvents();
    auto* grid = window.findChild<mainwin::DrawGrid*>(QStringLiteral("SG"));

    std::vector<double> windowTimes;
    std::vector<double> loadTimes;
    for (int round = 0; round <= rounds; ++round) {
        window.connections().disconnectDatabase();
        grid->viewport()->repaint();
        QApplication::processEvents();
        // Both timings start from an empty store, as the first connect of a
        // run does: freeing the previous round's records is not loading.
        store.privList.clear();
        store.objectCatalogue.clear();

        auto start = Clock::now();
        window.connections().connectDatabase();
        grid->viewport()->repaint(); // the first paint of the connected grid, done here
        const double windowTime = secondsSince(start);
        if (failures > 0 || !window.database().isConnected())
            return 1;

        store.privList.clear();
        store.objectCatalogue.clear();
        start = Clock::now();
        store::loadStore();
        const double loadTime = secondsSince(start);
        if (round > 0) { // the first round warms the server's cache
            windowTimes.push_back(windowTime);
            loadTimes.push_back(loadTime);
        }
    }

    const double windowTime = median(windowTimes);
    const double loadTime = median(loadTimes);
    std::printf("objects: %d, users: %d\n",
                window.findChild<QListWidget*>(QStringLiteral("XB"))->count(),
                window.findChild<QListWidget*>(QStringLiteral("LB"))->count());
    std::printf("connect to first grid paint: %.1f ms (median of %d)\n", windowTime * 1000, rounds);
    std::printf("store load alone:            %.1f ms (median of %d)\n", loadTime * 1000, rounds);
    std::printf("window/load ratio: %.3f\n", windowTime / loadTime);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    return wdx::bench::runReportingErrors("window_bench", [&] { return run(argc, argv); });
}
