#include "window_figures.h"

#include "bench_support.h"
#include "store_calls.h"
#include "window_calls.h"

#include "mainwin/main_window.h"

#include <QApplication>

#include <cstdio>
#include <stdexcept>
#include <vector>

namespace wdx::bench {

namespace {

void connectOrThrow(MainWindow& window, const int& failures) {
    connectWindow(window);
    if (failures > 0 || !windowConnected(window))
        throw std::runtime_error("the main window did not connect");
}

// Times `samples` calls of `switchOnce`, each until the grid's repaint is done.
std::vector<double> timeSwitches(MainWindow& window, int samples, bool (*switchOnce)(MainWindow&)) {
    std::vector<double> times;
    for (int i = 0; i < samples; ++i) {
        const int paints = gridPaints(window);
        const auto start = Clock::now();
        if (!switchOnce(window))
            throw std::runtime_error("a switch left the current entry where it was");
        times.push_back(secondsSince(start));
        if (gridPaints(window) == paints)
            throw std::runtime_error("a switch did not repaint the grid");
    }
    return times;
}

} // namespace

WindowFigures measureWindow(MainWindow& window, const int& failures, int rounds, bool warmUp) {
    std::vector<double> connectTimes;
    std::vector<double> loadTimes;
    for (int round = warmUp ? -1 : 0; round < rounds; ++round) {
        disconnectWindow(window);
        paintGrid(window);
        QApplication::processEvents();
        // Both timings start from an empty store whose pages went back to
        // the system, as at the first connect of a run: freeing the previous
        // round's records is not loading, and pages kept for reuse would
        // spare a load its page faults (glibc hands them back by itself in
        // the load benchmark, not always in a process with windows).
        emptyStore(window.session());
        trimHeap();

        const auto timeConnect = [&] {
            const auto start = Clock::now();
            connectOrThrow(window, failures);
            paintGrid(window); // the first paint of the connected grid, done here
            return secondsSince(start);
        };
        const auto timeLoad = [&window] {
            const auto start = Clock::now();
            loadStore(window.session());
            return secondsSince(start);
        };
        // Every other round the other way round: neither always comes first.
        double connectTime = 0;
        double loadTime = 0;
        if (round % 2 == 0) {
            connectTime = timeConnect();
            emptyStore(window.session());
            trimHeap();
            loadTime = timeLoad();
        } else {
            // The load alone reads on the window's connection.
            connectOrThrow(window, failures);
            emptyStore(window.session());
            trimHeap();
            loadTime = timeLoad();
            disconnectWindow(window);
            paintGrid(window);
            QApplication::processEvents();
            emptyStore(window.session());
            trimHeap();
            connectTime = timeConnect();
        }
        if (round >= 0) {
            connectTimes.push_back(connectTime);
            loadTimes.push_back(loadTime);
        }
    }

    WindowFigures figures;
    figures.rounds = rounds;
    figures.connectSeconds = median(connectTimes);
    figures.loadSeconds = median(loadTimes);
    std::vector<double> ratios;
    for (std::size_t i = 0; i < connectTimes.size(); ++i)
        ratios.push_back(connectTimes[i] / loadTimes[i]);
    figures.ratio = median(ratios);
    figures.objects = objectCount(window);
    figures.users = userCount(window);
    return figures;
}

void printWindowFigures(const WindowFigures& f) {
    std::printf("objects: %d, users: %d\n", f.objects, f.users);
    std::printf("connect to first grid paint: %.1f ms (median of %d)\n", f.connectSeconds * 1000,
                f.rounds);
    std::printf("store load alone:            %.1f ms (median of %d)\n", f.loadSeconds * 1000,
                f.rounds);
    std::printf("connect over load, round by round: %.3f (median of %d)\n", f.ratio, f.rounds);
}

SwitchFigures measureSwitches(MainWindow& window, const int& failures, int samples) {
    disconnectWindow(window);
    emptyStore(window.session());
    connectOrThrow(window, failures);
    paintGrid(window);
    QApplication::processEvents();

    SwitchFigures figures;
    figures.samples = samples;
    showByUser(window);
    figures.userSeconds = median(timeSwitches(window, samples, switchUser));
    showByObject(window);
    figures.objectSeconds = median(timeSwitches(window, samples, switchObject));
    showByUser(window);
    return figures;
}

void printSwitchFigures(const SwitchFigures& f, double loadSeconds) {
    std::printf("switch to another user:   median %.1f ms of %d (store load %.1f ms)\n",
                f.userSeconds * 1000, f.samples, loadSeconds * 1000);
    std::printf("switch to another object: median %.1f ms of %d (store load %.1f ms)\n",
                f.objectSeconds * 1000, f.samples, loadSeconds * 1000);
}

} // namespace wdx::bench
