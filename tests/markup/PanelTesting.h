/*
 * Finds laid-out text runs in a panel, collects pixels of one colour and plays mouse input.
 * Lookups go through the runs the panel holds, so it must be laid out first. Mouse helpers deliver
 * their events synchronously, so a test can check the result as soon as they return.
 */
#pragma once

// Helpers of the markup panel's widget tests: rendering, pixels, mouse.
#include "markup/HTMLPnl.h"
#include "support/pixels.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>

#include <set>
#include <stdexcept>
#include <utility>

namespace wdx::test {

inline QFontMetrics MetricsOf(const THTMLPanel& panel, THTMLFontSlot slot) {
    return QFontMetrics(panel.QFontOf(panel.FontOf(slot).ToData(slot)));
}

// The first of several equal runs wins; a missing one throws, which ends the test with the text in
// the message.
inline const THTMLItem& RunWithText(const THTMLPanel& panel, const QString& text) {
    for (const THTMLItem& item : panel.Cash()) {
        if (item.Kind == ik_Text && item.Text == text)
            return item;
    }
    throw std::runtime_error("no run " + text.toStdString());
}

inline int IndexOfRun(const THTMLPanel& panel, const QString& text) {
    for (int i = 0; i < panel.Cash().Count(); ++i) {
        if (panel.Cash()[i].Kind == ik_Text && panel.Cash()[i].Text == text)
            return i;
    }
    return -1;
}

using PixelSet = std::set<std::pair<int, int>>;

// QRect's right and bottom are inclusive: left 2 and width 3 cover x 2 to 4.
inline PixelSet PixelsOf(const QImage& image, TColor color, const QRect& area) {
    PixelSet pixels;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (pixelAt(image, x, y) == color)
                pixels.emplace(x, y);
        }
    }
    return pixels;
}

inline void SendMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button) {
    // The buttons held after the event: the pressed one for a press, none for a release or move,
    // so moves sent here never look like drags.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? button : Qt::NoButton;
    QMouseEvent event(type, QPointF(at), QPointF(widget.mapToGlobal(at)), button, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

inline void MoveMouse(QWidget& widget, QPoint at) {
    SendMouse(widget, QEvent::MouseMove, at, Qt::NoButton);
}

inline void ClickMouse(QWidget& widget, QPoint at) {
    MoveMouse(widget, at);
    SendMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton);
    SendMouse(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton);
}

} // namespace wdx::test
