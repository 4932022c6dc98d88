/*
 * Copies the followed control's geometry, shifted by the offset, when that control is set and from
 * prepareToPaint, then blends the colour over the picture beneath.
 */
#include "transparent/y_tr_shadow.h"

#include "transparent/blend.h"

namespace wdx::transparent {

using namespace common::colors;

YTrShadow::YTrShadow(QWidget* parent)
    : controls::GraphicControl(parent) {
    resize(50, 50);
    setColor(Black);
}

void YTrShadow::setParentControl(QWidget* value) {
    m_parentControl = value;
    followParentControl();
    invalidate();
}

void YTrShadow::followParentControl() {
    if (!m_parentControl)
        return;
    // In coordinates of the followed control's parent, so both need the same parent.
    const QRect g = m_parentControl->geometry();
    setGeometry(g.left() + shadowOffset, g.top() + shadowOffset, g.width(), g.height());
}

void YTrShadow::paint(QPainter& canvas) {
    blendRect(canvas, width(), height(), color(), m_transparency, palette());
}

} // namespace wdx::transparent
