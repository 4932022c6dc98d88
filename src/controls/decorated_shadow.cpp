#include "controls/decorated_shadow.h"

#include "controls/canvas.h"
#include "controls/drawing.h"

#include <QPainter>

namespace wdx::controls {

using namespace common;

namespace {

constexpr int ringDarkening = 8;

// A rectangle with corners rounded by a 4 x 4 ellipse: of each corner only
// the corner pixel itself stays untouched.
void fillRounded4(const Canvas& canvas, const Rect& r, Color c) {
    if (r.isEmpty())
        return;
    canvas.fillRect({r.left + 1, r.top, r.right - 1, r.bottom}, c);
    canvas.vLine(r.left, r.top + 1, r.bottom - 1, c);
    if (r.width() > 1)
        canvas.vLine(r.right - 1, r.top + 1, r.bottom - 1, c);
}

} // namespace

VShadow::VShadow(QWidget* parent)
    : GraphicControl(parent) {
    setColor(colors::Gray); // kept for the windows' descriptions; painting ignores it
    resize(200, 60);
    // The shadow never takes the mouse.
    setEnabled(false);
}

void VShadow::setBorderSize(int value) {
    m_borderSize = value > 0 ? value : 1;
    invalidate();
}

void VShadow::setParentControl(QWidget* value) {
    m_parentControl = value;
    followParentControl();
    invalidate();
}

void VShadow::setDeltaShadow(int value) {
    m_deltaShadow = value;
    followParentControl();
    invalidate();
}

void VShadow::followParentControl() {
    if (!m_parentControl)
        return;
    const QRect g = m_parentControl->geometry();
    setGeometry(g.left() + m_deltaShadow, g.top() + m_deltaShadow, g.width(), g.height());
}

void VShadow::paint(QPainter& painter) {
    Canvas canvas(painter, palette());
    // The rings darken the container's colour, not the shadow's own.
    Color c = parentWidget() ? controlColor(*parentWidget()) : colors::BtnFace;
    Rect r = Rect::fromSize(0, 0, width(), height());
    r.deflate(1, 1);
    c = darkenColor(c, ringDarkening, palette());
    for (int ring = 0; ring < m_borderSize; ++ring) {
        fillRounded4(canvas, r, c);
        r.deflate(1, 1);
        c = darkenColor(c, ringDarkening, palette());
    }
}

} // namespace wdx::controls
