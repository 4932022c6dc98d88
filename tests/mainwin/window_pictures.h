#pragma once

// The galleries' pictures of whole windows.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QWidget>

#include "mainwin/main_window.h"
#include "paths/recent_paths.h"
#include "store/store_session.h"
#include "support/test_env.h"

#include <cstdio>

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

// The program's window as the galleries show it, with its recent
// paths, logged in as SYSDBA; questions are declined and errors go to
// stderr, so that a picture taken after one says why it looks as it does.
struct GalleryWindow {
    paths::RecentPaths recentPaths;
    mainwin::MainWindow window;

    // Shows the window and opens the database; false, with a line naming
    // the picture, when it did not open.
    bool open(const QString& database, const char* picture) {
        window.setLoginPrompt(sysdbaLogin());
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
