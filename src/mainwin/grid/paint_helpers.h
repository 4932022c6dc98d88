#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>

namespace wdx::mainwin {

// The rectangle made smaller by the given number of pixels on each side.
inline QRect shrunk(const QRect& rect, int pixels) {
    return rect.adjusted(pixels, pixels, -pixels, -pixels);
}

// A one-pixel frame on the outermost pixels of the rectangle, filled so that
// it lands on exact pixels whatever the painter's pen.
inline void frameRect(QPainter& painter, const QRect& rect, const QColor& color) {
    if (rect.isEmpty())
        return;
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), color);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), color);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), color);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), color);
}

} // namespace wdx::mainwin
