// Program entry of Wardex:
//
//   wardex [DATABASE]
//   wardex grants|diff|effective|--help ...
//
// With a database, its path goes into the window's path field and the
// window connects to it at start (the login is asked as usual). A command
// runs without a window, in a process that needs no display.
//
// SIGTERM, SIGINT and SIGHUP end the window's program within a moment,
// without the question about pending edits: those are in their recovery
// file already. Its exit status is then 128 + the signal's number.
#include "cli/arguments.h"
#include "cli/command_line.h"
#include "db/client_shutdown.h"
#include "look/classic_look.h"
#include "mainwin/main_window.h"
#include "markup/about_window.h"
#include "paths/recent_paths.h"
#include "shutdown/ending_signals.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Qt's window system plugin aborts the process when it finds no display;
// a platform named in QT_QPA_PLATFORM is left to Qt.
bool hasDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

} // namespace

int main(int argc, char* argv[]) {
    if (wdx::cli::wantsCommandLine(std::vector<std::string>(argv + 1, argv + argc)))
        return wdx::cli::runCommandLine(argc, argv);
    if (!hasDisplay()) {
        std::fputs("wardex: there is no display to open the window on (DISPLAY is not set): "
                   "run it under xvfb-run, or give it a command (wardex --help)\n",
                   stderr);
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Wardex"));
    QApplication::setApplicationDisplayName(QStringLiteral("IB Wardex v2"));
    wdx::look::installClassicStyle(app);
    const QStringList arguments = QApplication::arguments();
    // Before the first attach, so that the client library chains to ours.
    wdx::shutdown::EndingSignals endings;
    wdx::db::keepConnectionsAtSignals();
    int endedBy = 0;
    QObject::connect(&endings, &wdx::shutdown::EndingSignals::received, &app, [&endedBy](int n) {
        if (endedBy == 0)
            endedBy = n;
        // Leaves every event loop, a modal dialog's too.
        QCoreApplication::exit(wdx::shutdown::EndingSignals::exitStatus(endedBy));
    });

    // The recent paths exist before any window and are written when they
    // go, after the window.
    wdx::paths::RecentPaths recentPaths;
    wdx::mainwin::MainWindow window;
    // Made hidden after the window, gone before it.
    const auto about = std::make_unique<wdx::markup::AboutWindow>();
    window.setAboutWindow(about.get());
    window.show();
    if (arguments.size() > 1) {
        const QString database = arguments.at(1);
        QTimer::singleShot(0, &window, [&window, database] { window.openAtStart(database); });
    }
    const int status = app.exec();
    return endedBy != 0 ? wdx::shutdown::EndingSignals::exitStatus(endedBy) : status;
}
