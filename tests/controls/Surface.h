#pragma once

// A painted image with a canvas on it, for pixel checks of the controls.

#include "controls/Canvas.h"
#include "controls/graphlib_colors.h"

#include <QImage>
#include <QPainter>

#include <memory>
#include <optional>

namespace wdx::test {

class Surface {
public:
    Surface(int w, int h, TColor background = RGB(1, 2, 3))
        : image(w, h, QImage::Format_RGB32) {
        image.fill(QColor(GetRValue(background), GetGValue(background), GetBValue(background)));
        painter = std::make_unique<QPainter>(&image);
        canvas.emplace(*painter);
    }

    TColor At(int x, int y) const { return FromQColor(QColor(image.pixel(x, y))); }

    // Ends painting so the image can be read.
    const QImage& Done() {
        canvas.reset();
        painter.reset();
        return image;
    }

    // Counts pixels of r (left, top, right, bottom exclusive) that are not c.
    int CountOther(const TRect& r, TColor c) const {
        int n = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                n += At(x, y) != c ? 1 : 0;
        return n;
    }

    // Counts pixels outside r that are not c.
    int CountOtherOutside(const TRect& r, TColor c) const {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const bool inside = x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
                n += !inside && At(x, y) != c ? 1 : 0;
            }
        return n;
    }

    QImage image;
    std::unique_ptr<QPainter> painter;
    std::optional<TCanvas> canvas;
};

} // namespace wdx::test
