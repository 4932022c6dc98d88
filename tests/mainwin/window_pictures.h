#pragma once

// The galleries' pictures of whole windows.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QWidget>

#include "mainwin/prompts.h"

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

// Prompts that answer nothing and decline every question; errors go to
// stderr, so that a picture taken after one says why it looks as it does.
inline mainwin::Prompts quietPrompts() {
    mainwin::Prompts prompts;
    prompts.showError = [](const QString& text) {
        std::fprintf(stderr, "error: %s\n", qPrintable(text));
    };
    prompts.showMessage = [](const QString&) {};
    prompts.confirm = [](const QString&) { return false; };
    prompts.openFile = [](const mainwin::FileFilter&) { return QString(); };
    prompts.showList = [](const QString&, const QString&, const QStringList&) {};
    prompts.confirmList = [](const QString&, const QString&, const QStringList&) { return false; };
    prompts.askPendingEdits = [](int) { return mainwin::PendingEditsAnswer::Cancel; };
    prompts.saveFile = [](const mainwin::FileFilter&, const QString&) { return QString(); };
    prompts.choose = [](const QString&, const QStringList&) { return -1; };
    prompts.showScript = [](const QString&, const QString&, const QStringList&,
                            const std::function<void()>&) {};
    return prompts;
}

} // namespace wdx::test
