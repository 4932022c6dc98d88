#pragma once

// Widgets rendered into images, and pixels read in the controls' colour type.
#include "controls/graphlib_colors.h"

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

inline TColor pixelAt(const QImage& image, int x, int y) {
    return FromQColor(QColor::fromRgb(image.pixel(x, y)));
}

} // namespace wdx::test
