/*
 * Paints a white field with a black frame; the cell numbers it is given are stored unchecked and
 * cause no repaint.
 */
#include "mainwin/grid_placeholder.h"

#include <QPainter>

namespace wdx::mainwin {

GridPlaceholder::GridPlaceholder(QWidget* parent)
    : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
}

void GridPlaceholder::setCurrentCell(int column, int row) {
    m_currentColumn = column;
    m_currentRow = row;
}

void GridPlaceholder::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(Qt::black);
    // The outline is drawn one pixel beyond the rectangle's size, so without the -1 its right and
    // bottom edges would be cut off.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace wdx::mainwin
