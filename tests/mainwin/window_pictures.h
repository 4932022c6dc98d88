#pragma once

// The galleries' pictures of whole windows.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QWidget>

#include "mainwin/main_window.h"
#include "paths/recent_paths.h"
#include "store/store_session.h"
#include "support/test_env.h"

#include <cstdio>
#include <filesystem>
#include <utility>

namespace wdx::test {

// The events a window's showing and painting ask for, handled.
inline void settle() {
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// The window rendered into <dir>/<name> (magenta where nothing is painted);
// the path is printed, or why it could not be written.
inline bool saveWindowPicture(QWidget& window, const QDir& dir, const QString& name) {
    QImage image(window.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    window.render(&image);
    const QString path = dir.filePath(name);
    if (!image.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// The embedded engine's configuration root in the folder, whose security
// database is a copy of the tests' server's (the fixture users' accounts):
// the pictures show the same accounts on every machine, and the machine's
// own security database, which its server may hold, is never opened. Set
// before the first attachment; false when the tests' server has none.
// serverFolder: the tests' server's (WARDEX_TEST_SERVER_DIR).
inline bool privateEngineRoot(const QDir& folder, const std::filesystem::path& serverFolder) {
    const std::filesystem::path security = serverFolder / "security3.fdb";
    if (!std::filesystem::exists(security))
        return false;
    const std::filesystem::path root = folder.filePath(QStringLiteral("root")).toStdString();
    const std::filesystem::path system = "/usr/lib/x86_64-linux-gnu/firebird/3.0";
    std::error_code failed;
    std::filesystem::create_directories(root, failed);
    std::filesystem::copy_file(security, root / "security3.fdb", failed);
    if (failed)
        return false;
    for (const char* shared : {"firebird.msg", "intl"})
        std::filesystem::create_symlink(system / shared, root / shared, failed);
    QFile conf(QString::fromStdString((root / "firebird.conf").string()));
    if (!conf.open(QIODevice::WriteOnly))
        return false;
    conf.write(
        "SecurityDatabase = " + QByteArray::fromStdString((root / "security3.fdb").string()) +
        "\nUserManager = Srp, Legacy_UserManager\n");
    conf.close();
    qputenv("FIREBIRD", QByteArray::fromStdString(root.string()));
    return true;
}

inline constexpr int TitleBarHeight = 20;

// The window as a window manager shows it: under a title bar that carries
// its title (who is connected where), which a render of the window alone
// leaves out.
inline QImage windowWithTitle(QWidget& window) {
    constexpr int titleHeight = TitleBarHeight;
    QImage image(window.width(), window.height() + titleHeight, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    QLinearGradient bar(0, 0, image.width(), 0);
    bar.setColorAt(0, QColor(0, 0, 128));
    bar.setColorAt(1, QColor(16, 132, 208));
    painter.fillRect(0, 0, image.width(), titleHeight, bar);
    QFont font = window.font();
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(6, 0, image.width() - 12, titleHeight), Qt::AlignVCenter | Qt::AlignLeft,
                     window.windowTitle());
    painter.end();
    window.render(&image, QPoint(0, titleHeight));
    return image;
}

inline bool saveImage(const QImage& image, const QDir& dir, const QString& name) {
    const QString path = dir.filePath(name);
    if (!image.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// The program's window as the galleries show it, with its recent
// paths, logged in as SYSDBA; questions are declined and errors go to
// stderr, so that a picture taken after one says why it looks as it does.
struct GalleryWindow {
    paths::RecentPaths recentPaths;
    mainwin::MainWindow window;

    // Shows the window and opens the database; false, with a line naming
    // the picture, when it did not open.
    bool open(const QString& database, const char* picture, db::LoginPrompt login = sysdbaLogin()) {
        window.setLoginPrompt(std::move(login));
        window.setPrompts(mainwin::decliningPrompts(
            [](const QString& text) { std::fprintf(stderr, "error: %s\n", qPrintable(text)); }));
        window.show();
        window.openAtStart(database);
        if (window.database().isConnected())
            return true;
        std::fprintf(stderr, "%s: the database did not open\n", picture);
        return false;
    }
};

} // namespace wdx::test
