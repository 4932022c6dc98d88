#include "transparent/y_tr_shadow.h"

#include "transparent/blend.h"

namespace wdx::transparent {

YTrShadow::YTrShadow(QWidget* parent)
    : TGraphicControl(parent) {
    resize(50, 50);
    SetColor(clBlack);
}

void YTrShadow::setParentControl(QWidget* value) {
    m_parentControl = value;
    followParentControl();
    Invalidate();
}

void YTrShadow::followParentControl() {
    if (!m_parentControl)
        return;
    const QRect g = m_parentControl->geometry();
    setGeometry(g.left() + Offset, g.top() + Offset, g.width(), g.height());
}

void YTrShadow::Paint(QPainter& canvas) {
    blendRect(canvas, width(), height(), Color(), m_transparency, palette());
}

} // namespace wdx::transparent
