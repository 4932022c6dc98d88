// The window's side of the privilege grid and of the object list's painting:
// everything the window asks of them goes through these functions.
#include "mainwin/main_window.h"

#include <QListWidget>
#include <QPainter>

namespace wdx::mainwin {

void MainWindow::createGrid(QWidget* parent) {
    m_grid = new PrivilegeGrid(parent);
}

void MainWindow::prepareGrid() {}

// The grid shows rowCount rows, the first of them fixed; it scrolls to the
// top and its selection collapses to the first data cell.
void MainWindow::resetGrid(int rowCount) {
    m_grid->setRowCount(rowCount);
    m_grid->setTopRow(1);
    m_grid->setCurrentCell(1, 1);
    repaintGrid();
}

void MainWindow::repaintGrid() {
    m_grid->update();
}

void MainWindow::focusGrid() {
    m_grid->setFocus();
}

void MainWindow::selectAllCells() {
    repaintGrid();
}

void MainWindow::collapseSelection() {
    repaintGrid();
}

// An entry of the object list: the canvas colours are set; the name 18
// pixels right of the left edge and 1 below the top.
void MainWindow::paintObjectItem(QPainter& painter, int index, const QRect& rect,
                                 bool /*selected*/) const {
    painter.fillRect(rect, painter.brush());
    if (index < 0 || index >= m_objectList->count())
        return;
    painter.setClipRect(rect);
    const QRect text = rect.adjusted(18, 1, 0, 0);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     m_objectList->item(index)->text());
}

} // namespace wdx::mainwin
