#pragma once

// Rendering the grid and the list into images, and reading their pixels.
#include "mainwin/grid/icon_list.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPainter>

#include <string>

namespace wdx::test {

// The scroll area's viewport as painted; magenta wherever nothing was painted.
inline QImage renderViewport(QAbstractScrollArea& area) {
    QWidget& viewport = *area.viewport();
    QImage image(viewport.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    viewport.render(&image);
    return image;
}

inline QRgb pixel(const QImage& image, QPoint point) {
    return image.pixel(point) | 0xff000000;
}

// An icon drawn on a plain background, as a cell or an item shows it.
inline QImage iconOver(const mainwin::IconList& icons, int index, QRgb background) {
    QImage image(mainwin::IconList::Size, mainwin::IconList::Size, QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    icons.draw(painter, {0, 0}, index);
    return image;
}

// The positions in the area whose pixels differ from the expected image
// placed at topLeft, as "x,y" texts (at most a few), for readable failures.
inline std::string differences(const QImage& image, QPoint topLeft, const QImage& expected) {
    std::string out;
    int shown = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (pixel(image, topLeft + QPoint(x, y)) != (expected.pixel(x, y) | 0xff000000) &&
                shown++ < 8)
                out += std::to_string(x) + "," + std::to_string(y) + " ";
    return out;
}

// The smallest rectangle holding every pixel of the area that is not the
// background; null when there is none.
inline QRect inkBounds(const QImage& image, const QRect& area, QRgb background) {
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (pixel(image, {x, y}) != background)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace wdx::test
