/*
 * Drives the main window as a user would, with key events, button clicks and path edits, and makes
 * the results measurable. prepareWindow comes first, since it answers the login and the prompts
 * that a connect would otherwise raise. An event filter on the grid's viewport counts paints, so
 * that a caller can compare the count before and after an action. The actions handle pending
 * events or repaint directly before they return, which keeps the drawing inside the caller's
 * timing.
 */
#include "window_calls.h"

#include "bench_support.h"

#include "mainwin/access/access_views.h"
#include "mainwin/access/object_access_window.h"
#include "mainwin/main_window.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include <cstdio>
#include <stdexcept>

namespace wdx::bench {

namespace {

// Looks a widget up by type and object name together. A missing one throws with its name, so
// callers use the reference without a null check.
template <class W> W& child(MainWindow& window, const char* name) {
    auto* widget = window.findChild<W*>(QString::fromLatin1(name));
    if (!widget)
        throw std::runtime_error(std::string("the main window has no widget ") + name);
    return *widget;
}

QWidget& gridViewport(MainWindow& window) {
    return *child<QAbstractScrollArea>(window, "privilegeGrid").viewport();
}

// Counts the paint events of the grid's viewport.
class PaintCounter : public QObject {
public:
    using QObject::QObject;
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        // The base class returns false, which lets the paint event go on to the viewport;
        // returning true would leave the grid undrawn.
        return QObject::eventFilter(watched, event);
    }
};

PaintCounter& paintCounter(MainWindow& window) {
    QWidget& viewport = gridViewport(window);
    auto* counter = viewport.findChild<PaintCounter*>(QString(), Qt::FindDirectChildrenOnly);
    if (!counter) {
        counter = new PaintCounter(&viewport); // owned by the viewport
        viewport.installEventFilter(counter);
    }
    return *counter;
}

// sendEvent delivers straight to the widget, without the event queue or keyboard focus, so the key
// has been handled when this returns.
void pressKey(QWidget& widget, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &release);
}

// With 40 entries and row 39 current, Home leads back to row 0; from any other row Page Down moves
// on. A list of one entry stays on row 0 and an empty one on row -1, so both give false.
bool pageOn(QListWidget& list) {
    const int before = list.currentRow();
    pressKey(list, before == list.count() - 1 ? Qt::Key_Home : Qt::Key_PageDown);
    // Changing the row only schedules the grid's repaint; handling events here gets it done before
    // the caller stops its clock.
    QApplication::processEvents();
    return list.currentRow() != before;
}

} // namespace

void prepareWindow(MainWindow& window, const QString& database, const char* password,
                   int& failures) {
    window.setLoginPrompt(sysdbaLogin(password));
    // The counter is captured by reference, so errors raised long after this call still reach the
    // caller's variable, which connectOrThrow checks after each connect.
    window.setPrompts(mainwin::decliningPrompts([&failures](const QString& text) {
        ++failures;
        std::fprintf(stderr, "error: %s\n", qPrintable(text));
    }));
    child<QLineEdit>(window, "securityPathEdit").clear(); // no server check
    child<QLineEdit>(window, "databasePathEdit").setText(database);
    // Called for its side effect: the counter is in place before the window is first shown.
    paintCounter(window);
    window.show();
    QApplication::processEvents();
}

namespace {

// A load that goes on beyond the connect call, off the window's thread.
void waitForWholeLoad(MainWindow& window) {
    while (window.loadInProgress())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
}

} // namespace

// Reports no result itself: a failed connect shows in windowConnected and in the failure count
// given to prepareWindow.
void connectWindow(MainWindow& window) {
    window.connections().connectDatabase();
    waitForWholeLoad(window);
}

ConnectTimes connectWindowTimed(MainWindow& window) {
    ConnectTimes times;
    const auto start = Clock::now();
    // Connected before the connect starts, because the first view may be painted while that call
    // or the wait after it runs. Without the signal firstView stays 0.
    const QMetaObject::Connection painted =
        QObject::connect(&window, &MainWindow::firstViewPainted,
                         [&times, start] { times.firstView = secondsSince(start); });
    window.connections().connectDatabase();
    waitForWholeLoad(window);
    gridViewport(window).repaint();
    times.wholeLoad = secondsSince(start);
    // The lambda refers to the local times, so it must not outlive this function.
    QObject::disconnect(painted);
    return times;
}

void disconnectWindow(MainWindow& window) {
    window.connections().disconnectDatabase();
}

bool windowConnected(MainWindow& window) {
    return window.database().isConnected();
}

// repaint() draws before it returns, where update() would only schedule the paint and leave it out
// of a timing.
void paintGrid(MainWindow& window) {
    gridViewport(window).repaint();
}

int gridPaints(MainWindow& window) {
    return paintCounter(window).paints;
}

void showByUser(MainWindow& window) {
    child<QRadioButton>(window, "byUserRadio").click();
    // Handles the repaint this click causes now, so it is not counted or timed with the first
    // switch that follows.
    QApplication::processEvents();
}

void showByObject(MainWindow& window) {
    child<QRadioButton>(window, "byObjectRadio").click();
    QApplication::processEvents();
}

int userCount(MainWindow& window) {
    return child<QListWidget>(window, "userList").count();
}

int objectCount(MainWindow& window) {
    return child<QListWidget>(window, "objectList").count();
}

bool switchUser(MainWindow& window) {
    return pageOn(child<QListWidget>(window, "userList"));
}

bool switchObject(MainWindow& window) {
    return pageOn(child<QListWidget>(window, "objectList"));
}

bool openUserView(MainWindow& window, const QString& user) {
    mainwin::AccessWindow* view = window.accessViews().openUserView({user.toStdString()});
    if (view)
        view->repaint();
    return view != nullptr;
}

bool openObjectView(MainWindow& window, const QString& table) {
    mainwin::AccessWindow* view =
        window.accessViews().openObjectView({table.toStdString(), store::ObjectType::Relation});
    if (view)
        view->repaint();
    return view != nullptr;
}

void closeViews(MainWindow& window) {
    // Deleted directly, as deleteLater() would keep each view alive until the event loop ran
    // again.
    for (mainwin::AccessWindow* view : window.accessViews().openViews())
        delete view;
}

} // namespace wdx::bench
