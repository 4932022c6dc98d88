#pragma once

// A container of one colour for the semitransparent controls, and pixel
// reads of rendered pictures.

#include "controls/custom_control.h"
#include "support/pixels.h"

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <set>
#include <utility>

namespace wdx::transparent::test {

using wdx::test::pixelAt;
using wdx::test::render;

// A top-level container that paints itself in its colour.
class Plate : public controls::CustomControl {
public:
    explicit Plate(common::Color color, int w = 240, int h = 120) {
        setColor(color);
        resize(w, h);
    }

protected:
    void paint(QPainter& canvas) override {
        canvas.fillRect(rect(), controls::toQColor(color(), palette()));
    }
};

using Point = std::pair<int, int>;

// The positions in `area` whose colour is `c`.
inline std::set<Point> pointsOf(const QImage& image, common::Color c, const QRect& area) {
    std::set<Point> points;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (pixelAt(image, x, y) == c)
                points.insert({x, y});
    return points;
}

// The colours that occur in `area`.
inline std::set<common::Color> coloursIn(const QImage& image, const QRect& area) {
    std::set<common::Color> colours;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            colours.insert(pixelAt(image, x, y));
    return colours;
}

inline void sendEnter(QWidget& w) {
    QEnterEvent e(QPointF(2, 2), QPointF(2, 2), w.mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(&w, &e);
}

inline void sendLeave(QWidget& w) {
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(&w, &e);
}

} // namespace wdx::transparent::test
