#pragma once

// What the tests on a real X server share: a picture over the whole screen
// beneath the windows under test, reading the screen back, and waiting for it.

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <functional>

namespace wdx::test {

// A borderless window over the whole screen that shows a picture.
class Backdrop : public QWidget {
public:
    explicit Backdrop(QImage picture) {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        setGeometry(QGuiApplication::primaryScreen()->geometry());
        setAttribute(Qt::WA_OpaquePaintEvent);
        setPicture(std::move(picture));
    }
    // Shows another picture at once.
    void setPicture(QImage picture) {
        m_picture = std::move(picture);
        if (isVisible())
            repaint();
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter(this).drawImage(e->rect(), m_picture, e->rect());
    }

private:
    QImage m_picture;
};

// A picture of the screen's size in one colour.
inline QImage screenFilled(const QColor& c) {
    QImage picture(QGuiApplication::primaryScreen()->geometry().size(), QImage::Format_RGB32);
    picture.fill(c);
    return picture;
}

// What the screen shows in r, once the window system has done what it was asked.
inline QImage grabScreen(const QRect& r) {
    QGuiApplication::sync();
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, r.x(), r.y(), r.width(), r.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Lets the event loop run until `done` holds, for at most two seconds.
inline bool waitFor(const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 2000)
            return false;
        QGuiApplication::sync();
        QTest::qWait(10);
    }
    return true;
}

} // namespace wdx::test
