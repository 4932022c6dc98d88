/*
 * Lets tests look at a markup panel from outside: they find runs in its item list, measure its
 * fonts, collect the pixels of one colour from a rendered image and send it mouse events. The run
 * helpers compare whole texts and skip line breaks. A click is made of the single-event helper, so
 * every event is delivered before the call returns.
 */
#pragma once

// Helpers of the markup panel's widget tests: rendering, pixels, mouse.
#include "support/pixels.h"
#include "markup/markup_panel.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>

#include <set>
#include <stdexcept>
#include <utility>

namespace wdx::test {

// Goes through the panel's own qFontOf, so the metrics belong to the font the panel makes for that
// slot.
inline QFontMetrics metricsOf(const markup::HtmlPanel& panel, markup::HtmlFontSlot slot) {
    return QFontMetrics(panel.qFontOf(panel.fontOf(slot).toData(slot)));
}

inline const markup::HtmlItem& runWithText(const markup::HtmlPanel& panel, const QString& text) {
    for (const markup::HtmlItem& item : panel.cache()) {
        if (item.kind == markup::HtmlItemKind::Text && item.text == text)
            return item;
    }
    throw std::runtime_error("no run " + text.toStdString());
}

// The index counts line breaks as well, as positions in the cache do. The result is -1 when no run
// matches.
inline int indexOfRun(const markup::HtmlPanel& panel, const QString& text) {
    for (int i = 0; i < panel.cache().count(); ++i) {
        if (panel.cache()[i].kind == markup::HtmlItemKind::Text && panel.cache()[i].text == text)
            return i;
    }
    return -1;
}

using PixelSet = std::set<std::pair<int, int>>;

// Both ends are included because QRect's bottom and right are the last row and column inside it.
// Colours must match exactly, so blended edge pixels are left out.
inline PixelSet pixelsOf(const QImage& image, common::Color color, const QRect& area) {
    PixelSet pixels;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (pixelAt(image, x, y) == color)
                pixels.emplace(x, y);
        }
    }
    return pixels;
}

inline void sendMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button) {
    // Qt reports the buttons still held after the event, so a release of the only button has none.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? button : Qt::NoButton;
    QMouseEvent event(type, QPointF(at), QPointF(widget.mapToGlobal(at)), button, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

inline void moveMouse(QWidget& widget, QPoint at) {
    sendMouse(widget, QEvent::MouseMove, at, Qt::NoButton);
}

// The pointer moves there first, as with a real mouse, so hover handling runs before the press.
inline void clickMouse(QWidget& widget, QPoint at) {
    moveMouse(widget, at);
    sendMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton);
}

} // namespace wdx::test
