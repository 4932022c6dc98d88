/*
 * Fills its area with one colour and draws a black frame over it, asking for a repaint when the
 * colour is set.
 */
#include "mainwin/dialogs/flat_group_box.h"

#include <QPainter>

namespace wdx::mainwin {

FlatGroupBox::FlatGroupBox(QWidget* parent)
    : QWidget(parent) {}

void FlatGroupBox::setColor(const QColor& color) {
    m_color = color;
    update();
}

void FlatGroupBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), m_color);
    // A font height of 16 puts the top edge at 16 / 2 - 1 = 7.
    const int top = fontMetrics().height() / 2 - 1;
    painter.setPen(Qt::black);
    // A one-pixel pen draws one pixel beyond the rectangle's width and height; at width 100 the -1
    // keeps the right edge at x = 99, inside the widget.
    painter.drawRect(QRect(0, top, width(), height() - top).adjusted(0, 0, -1, -1));
}

} // namespace wdx::mainwin
