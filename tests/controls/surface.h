#pragma once

// A painted image with a canvas on it, for pixel checks of the controls.

#include "common/color.h"
#include "controls/canvas.h"
#include "controls/palette_colors.h"

#include <QImage>
#include <QPainter>

#include <memory>
#include <optional>

namespace wdx::test {

class Surface {
public:
    Surface(int w, int h, common::Color background = common::rgb(1, 2, 3))
        : image(w, h, QImage::Format_RGB32) {
        image.fill(QColor(common::redOf(background), common::greenOf(background),
                          common::blueOf(background)));
        painter = std::make_unique<QPainter>(&image);
        canvas.emplace(*painter);
    }

    common::Color colorAt(int x, int y) const {
        return controls::fromQColor(QColor(image.pixel(x, y)));
    }

    // Ends painting so the image can be read.
    const QImage& done() {
        canvas.reset();
        painter.reset();
        return image;
    }

    // Counts pixels of r (left, top, right, bottom exclusive) that are not c.
    int countOther(const controls::Rect& r, common::Color c) const {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += colorAt(x, y) != c ? 1 : 0;
        return n;
    }

    // Counts pixels outside r that are not c.
    int countOtherOutside(const controls::Rect& r, common::Color c) const {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const bool inside = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
                n += !inside && colorAt(x, y) != c ? 1 : 0;
            }
        return n;
    }

    QImage image;
    std::unique_ptr<QPainter> painter;
    std::optional<controls::Canvas> canvas;
};

} // namespace wdx::test
