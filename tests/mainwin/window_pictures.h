#pragma once

// The galleries' pictures of whole windows.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QWidget>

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

} // namespace wdx::test
