#pragma once

// The main window's figures: its connect until the grid's first paint
// against the store load alone, and the time a switch to another user or
// object takes until the grid's repaint is done.
namespace wdx::mainwin {
class MainWindow;
}

namespace wdx::bench {

struct WindowFigures {
    int rounds = 0;
    double connectSeconds = 0; // connect to the first grid paint, median
    double loadSeconds = 0;    // the store load alone, median
    // The median of each round's connect over its load: a round's two
    // timings share the machine's state of the moment.
    double ratio = 0;
    int objects = 0; // entries of the object list
    int users = 0;   // entries of the user list
};

// Times `rounds` connects of the window (prepared with prepareWindow, whose
// failure count is `failures`) and as many loads alone on its connection,
// each from an empty store; a warm-up round first fills the server's cache.
// The two take turns, every other round in the other order. Leaves the
// window connected and the store loaded.
WindowFigures measureWindow(mainwin::MainWindow& window, const int& failures, int rounds,
                            bool warmUp);
void printWindowFigures(const WindowFigures& figures);

struct SwitchFigures {
    int samples = 0;
    double userSeconds = 0;   // median of the switches to another user, by user
    double objectSeconds = 0; // median of the switches to another object, by object
};

// Connects the window afresh (untimed), then times `samples` switches to
// another user by user and as many to another object by object.
SwitchFigures measureSwitches(mainwin::MainWindow& window, const int& failures, int samples);
// The switch figures, each beside the time of the store load.
void printSwitchFigures(const SwitchFigures& figures, double loadSeconds);

} // namespace wdx::bench
