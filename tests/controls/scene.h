#pragma once

// Rendering of a control tree into an image, and pixel reads in the colour
// type of the controls, for the tests of panels, shadows, frames and labels.

#include "common/color.h"
#include "controls/decorated_panel.h"
#include "support/pixels.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <functional>

namespace wdx::test {

// The pixels of `image` for which `pick` is true and whose colour is not `c`.
inline int countOther(const QImage& image, common::Color c,
                      const std::function<bool(int, int)>& pick) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += pick(x, y) && pixelAt(image, x, y) != c ? 1 : 0;
    return n;
}

// A shown top-level plate of one colour: a panel without border or bevels.
class Plate : public controls::VPanel {
public:
    explicit Plate(common::Color color, int w = 200, int h = 120) {
        bevelOuter().setStyle(controls::PanelBevelStyle::None);
        setColor(color);
        resize(w, h);
        show();
        QApplication::processEvents();
    }
};

} // namespace wdx::test
