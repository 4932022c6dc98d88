// The main window's connect against the store load alone, in one run: from
// the start of the connect (the login answered at once) until the grid's
// first paint is done, against loading the store on the same connection.
//
//   window_bench <database> [rounds]
//
// The last line reads "window/load ratio: <number>".
#include "bench_support.h"
#include "window_calls.h"
#include "window_figures.h"

#include "look/classic_look.h"
#include "mainwin/main_window.h"
#include "paths/recent_paths.h"

#include <QApplication>

#include <cstdio>

using namespace wdx;

namespace {

// The benchmark itself; main reports what it throws.
int run(int argc, char* argv[]) {
    const auto arguments = bench::readArguments(argc, argv, "<database>", 1, 15);
    if (!arguments)
        return 2;
    bench::offscreenUnlessSet();
    QApplication app(argc, argv);
    look::installClassicStyle(app);

    // The window reads and writes the recent paths as the program does.
    paths::RecentPaths recentPaths;
    mainwin::MainWindow window;
    int failures = 0;
    bench::prepareWindow(window, QString::fromLocal8Bit(argv[1]), arguments->password, failures);

    const bench::WindowFigures figures =
        bench::measureWindow(window, failures, arguments->rounds, true);
    bench::printWindowFigures(figures);
    std::printf("window/load ratio: %.3f\n", figures.ratio);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    return wdx::bench::runReportingErrors("window_bench", [&] { return run(argc, argv); });
}
