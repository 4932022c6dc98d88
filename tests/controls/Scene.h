#pragma once

// Rendering of a control tree into an image, and pixel reads in the colour
// type of the controls, for the tests of panels, shadows, frames and labels.

#include "controls/VControl_panel.h"
#include "controls/graphlib_colors.h"
#include "support/pixels.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <functional>

namespace wdx::test {

inline TColor At(const QImage& image, int x, int y) {
    return pixelAt(image, x, y);
}

// The pixels of `image` for which `pick` is true and whose colour is not `c`.
inline int CountOther(const QImage& image, TColor c, const std::function<bool(int, int)>& pick) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += pick(x, y) && At(image, x, y) != c ? 1 : 0;
    return n;
}

// A shown top-level plate of one colour: a panel without border or bevels.
class Plate : public TVPanel {
public:
    explicit Plate(TColor color, int w = 200, int h = 120) {
        BevelOuter().SetStyle(TPanelBevelStyle::bvNone);
        SetColor(color);
        resize(w, h);
        show();
        QApplication::processEvents();
    }
};

} // namespace wdx::test
