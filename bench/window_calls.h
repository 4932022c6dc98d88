#pragma once

// The benchmarks' calls on the main window, each in one function, so that a
// change of the window's classes is met here alone. Beyond the window's
// public operations they reach its widgets only by object name ("privilegeGrid" the
// grid, "userList" the users, "objectList" the objects) and with Qt events.
#include <QString>

class QWidget;

namespace wdx::mainwin {
class MainWindow;
}

namespace wdx::bench {

using mainwin::MainWindow;

// Makes the window connect to `database` without asking: the login answered
// as SYSDBA, no security-database check, every error message printed and
// counted in `failures`, every question answered as a batch run would; then
// shows it, its first events handled.
void prepareWindow(MainWindow& window, const QString& database, const char* password,
                   int& failures);

void connectWindow(MainWindow& window);
// Connects as connectWindow does and returns once the whole load is shown
// and painted: the seconds from the start until the first view was painted
// and until then.
struct ConnectTimes {
    double firstView = 0;
    double wholeLoad = 0;
};
ConnectTimes connectWindowTimed(MainWindow& window);
void disconnectWindow(MainWindow& window);
bool windowConnected(MainWindow& window);

// The grid painted now, all of it that shows.
void paintGrid(MainWindow& window);
// The grid's paint events so far.
int gridPaints(MainWindow& window);

// The grid shows the objects of the current user (by user) or the users of
// the current object (by object), chosen with the radio buttons.
void showByUser(MainWindow& window);
void showByObject(MainWindow& window);

// The entries of LB or XB.
int userCount(MainWindow& window);
int objectCount(MainWindow& window);

// Makes another entry of LB or XB the current one with a key, as a person
// paging through the list does (Page Down, Home after the last page), and
// returns once the events that asks for, the grid's repaint among them, are
// handled. False when the current entry stayed.
bool switchUser(MainWindow& window);
bool switchObject(MainWindow& window);

// Opens the effective view of a user (any role), or the reverse view of a
// table, as its popup entry does, and returns once the view is painted;
// false when it did not open. closeViews closes every view, at once.
bool openUserView(MainWindow& window, const QString& user);
bool openObjectView(MainWindow& window, const QString& table);
void closeViews(MainWindow& window);

} // namespace wdx::bench
