#pragma once

// Widgets rendered into images, and pixels read in the controls' colour type.
#include "common/color.h"
#include "controls/palette_colors.h"

#include <QColor>
#include <QImage>
#include <QWidget>

namespace wdx::test {

// Paints the widget with its children into an image of its size, as on the
// screen; magenta shows wherever nothing was painted.
inline QImage render(QWidget& widget) {
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    widget.render(&image);
    return image;
}

inline common::Color pixelAt(const QImage& image, int x, int y) {
    return controls::fromQColor(QColor::fromRgb(image.pixel(x, y)));
}

} // namespace wdx::test
