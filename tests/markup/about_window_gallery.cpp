// Shows the about window over a white screen on the X server it is given
// (run it under tests/support/run-under-xvfb) and writes what the screen
// shows there, the window with a margin of the background around it, into
// about_window.png for a person to look at.
//
//   wardex_about_gallery [output folder]      (default: <build>/gallery)

#include "db/client_version.h"
#include "markup/about_window.h"
#include "support/screen.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    using namespace wdx;
    const QString folder =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(WARDEX_GALLERY_DIR);
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        std::fprintf(stderr, "about_window: needs an X server (run-under-xvfb)\n");
        return 1;
    }

    test::Backdrop backdrop(test::screenFilled(Qt::white));
    backdrop.show();
    if (!QTest::qWaitForWindowExposed(&backdrop))
        return 1;
    test::waitFor(
        [] { return test::grabScreen(QRect(0, 0, 1, 1)).pixel(0, 0) == qRgb(255, 255, 255); });

    markup::AboutWindow about;
    // As the main window sets them.
    about.setVersions(QStringLiteral(WARDEX_TITLE " (" WARDEX_VERSION ")"),
                      QString::fromStdString(db::clientLibraryVersion()));
    about.show();
    if (!QTest::qWaitForWindowExposed(&about))
        return 1;
    const QRect shown = about.geometry().adjusted(-12, -12, 12, 12);
    // The tinted picture is on the screen once the point in its middle is.
    test::waitFor([&] {
        return test::grabScreen(QRect(about.geometry().center(), QSize(1, 1))).pixel(0, 0) !=
               qRgb(255, 255, 255);
    });
    QTest::qWait(100);
    const QImage picture = test::grabScreen(shown);

    if (!QDir().mkpath(folder))
        return 1;
    const QString file = folder + QStringLiteral("/about_window.png");
    if (!picture.save(file)) {
        std::fprintf(stderr, "about_window: cannot write %s\n", qPrintable(file));
        return 1;
    }
    std::printf("%s written\n", qPrintable(file));
    return 0;
}
