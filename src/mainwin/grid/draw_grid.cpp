/*
 * Draws and drives a grid whose data rows scroll by whole rows under a fixed top row, while
 * callbacks supply the cells' contents and tooltips. The selection spans two cells, m_anchor and
 * m_current; keys, mouse and setters move them within the data cells, and signals follow only when
 * something has changed. m_topRow and the scroll bar's value mirror each other, FixedRows apart.
 * Each cell is followed by a line one pixel wide, so rows repeat every m_rowHeight + 1 pixels, a
 * step that painting, hit testing and scrolling all share.
 */
#include "mainwin/grid/draw_grid.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>

namespace wdx::mainwin {

namespace {

// How often a drag above or below the rows scrolls by one row.
constexpr int DragScrollMilliseconds = 60;

} // namespace

DrawGrid::DrawGrid(QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_columnWidths(7, DefaultCellSize) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Qt no longer clears the viewport before painting, so paintEvent has to fill the whole dirty
    // area itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    recomputeColumnLefts();
    updateScrollBar();
}

void DrawGrid::setColumnCount(int count) {
    // At least one data column stays, as setRowCount keeps one data row, so the ranges in
    // limitedToData are never empty.
    count = std::max(count, FixedColumns + 1);
    if (count == columnCount())
        return;
    m_columnWidths.resize(static_cast<std::size_t>(count), DefaultCellSize);
    recomputeColumnLefts();
    keepCellsInside();
}

void DrawGrid::setRowCount(int count) {
    count = std::max(count, FixedRows + 1);
    if (count == m_rowCount)
        return;
    m_rowCount = count;
    updateScrollBar();
    keepCellsInside();
}

// Pulls both cells back into the data after the grid has shrunk; the new sizes must already be in
// place. The signals come last, when both cells are valid again.
void DrawGrid::keepCellsInside() {
    const GridRect old = selection();
    const GridCoord oldCurrent = m_current;
    m_current = limitedToData(m_current);
    m_anchor = limitedToData(m_anchor);
    updateAll();
    if (selection() != old)
        emit selectionChanged();
    if (m_current != oldCurrent)
        emit currentCellChanged();
}

int DrawGrid::columnWidth(int column) const {
    if (column < 0 || column >= columnCount())
        return 0;
    return m_columnWidths[static_cast<std::size_t>(column)];
}

void DrawGrid::setColumnWidth(int column, int width) {
    if (column < 0 || column >= columnCount())
        return;
    m_columnWidths[static_cast<std::size_t>(column)] = std::max(width, 0);
    recomputeColumnLefts();
    updateAll();
}

void DrawGrid::setRowHeight(int height) {
    m_rowHeight = std::max(height, 1);
    updateScrollBar();
    updateAll();
}

void DrawGrid::setTopRow(int row) {
    const int top = std::clamp(row, FixedRows, maxTopRow());
    if (top == m_topRow)
        return;
    m_topRow = top;
    // m_topRow is set before the bar: setValue leads back into scrollContentsBy, which then finds
    // the row unchanged and returns.
    verticalScrollBar()->setValue(m_topRow - FixedRows);
    updateAll();
}

// Counts the rows shown whole, at least 1. The last one needs no room for its line, hence the + 1:
// with rows of 17 pixels and 71 pixels below dataTop(), (71 + 1) / 18 gives 4.
int DrawGrid::visibleRowCount() const {
    const int space = viewHeight() - dataTop() + 1;
    return std::max(1, space / (m_rowHeight + 1));
}

void DrawGrid::setCurrentCell(GridCoord cell) {
    moveCurrent(cell, true);
}

// The anchor goes to the top left corner and the current cell to the bottom right. The view does
// not scroll, so selectAllData leaves the same rows showing.
void DrawGrid::setSelection(const GridRect& rect) {
    const GridRect old = selection();
    const GridCoord oldCurrent = m_current;
    m_anchor = limitedToData(rect.topLeft());
    m_current = limitedToData(rect.bottomRight());
    updateCell(oldCurrent);
    selectionMoved(old);
    if (m_current != oldCurrent)
        emit currentCellChanged();
}

void DrawGrid::selectAllData() {
    setSelection({FixedColumns, FixedRows, columnCount() - 1, m_rowCount - 1});
}

void DrawGrid::collapseSelection() {
    const GridRect old = selection();
    m_anchor = m_current;
    selectionMoved(old);
}

QRect DrawGrid::cellRect(GridCoord cell) const {
    if (cell.column < 0 || cell.column >= columnCount() || cell.row < 0 || cell.row >= m_rowCount)
        return {};
    int top = 0;
    if (cell.row >= FixedRows) {
        if (cell.row < m_topRow || cell.row > lastVisibleRow())
            return {};
        top = dataTop() + (cell.row - m_topRow) * (m_rowHeight + 1);
    }
    return {columnLeft(cell.column), top, columnWidth(cell.column), m_rowHeight};
}

GridCoord DrawGrid::cellAt(const QPoint& point) const {
    constexpr GridCoord none{-1, -1};
    if (point.x() < 0 || point.y() < 0 || point.x() >= m_columnLefts.back())
        return none;
    // The first left edge beyond x belongs to the next column. With edges 0, 11 and 32, x = 10
    // gives column 0, so a cell's line counts as part of it, and x = 11 gives column 1.
    const auto after = std::upper_bound(m_columnLefts.begin(), m_columnLefts.end(), point.x());
    const int column = static_cast<int>(after - m_columnLefts.begin()) - 1;
    int row = 0;
    if (point.y() >= dataTop()) {
        row = m_topRow + (point.y() - dataTop()) / (m_rowHeight + 1);
        if (row >= m_rowCount)
            return none;
    }
    return {column, row};
}

void DrawGrid::setCellPainter(CellPainter painter) {
    m_cellPainter = std::move(painter);
    updateAll();
}

void DrawGrid::setCellToolTip(CellToolTip toolTip) {
    m_cellToolTip = std::move(toolTip);
}

void DrawGrid::updateCell(GridCoord cell) {
    const QRect rect = cellRect(cell);
    if (!rect.isEmpty())
        viewport()->update(rect);
}

void DrawGrid::updateAll() {
    viewport()->update();
}

void DrawGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect dirty = event->rect();
    painter.fillRect(dirty, QColor::fromRgb(BackgroundColor));
    const bool focusedGrid = isFocusedGrid();
    const auto paintRow = [&](int row, int top) {
        for (int column = 0; column < columnCount(); ++column) {
            const QRect rect(columnLeft(column), top, columnWidth(column), m_rowHeight);
            if (rect.left() > dirty.right())
                break;
            // One pixel more to the right and below takes in the cell's lines, which may need
            // painting when the cell itself does not.
            if (!rect.adjusted(0, 0, 1, 1).intersects(dirty))
                continue;
            if (rect.intersects(dirty))
                paintCell(painter, {column, row}, rect, focusedGrid);
            paintLines(painter, {column, row}, rect);
        }
    };
    paintRow(0, 0);
    for (int row = m_topRow, top = dataTop(); row < m_rowCount && top <= dirty.bottom();
         ++row, top += m_rowHeight + 1) {
        if (top + m_rowHeight >= dirty.top())
            paintRow(row, top);
    }
}

void DrawGrid::paintCell(QPainter& painter, GridCoord cell, const QRect& rect, bool focusedGrid) {
    if (!m_cellPainter)
        return;
    const bool fixed = cell.column < FixedColumns || cell.row < FixedRows;
    const CellState state{!fixed && selection().contains(cell), focusedGrid && cell == m_current,
                          fixed};
    // Saving and restoring keeps a pen or font set by the callback from reaching the next cell.
    painter.save();
    painter.setClipRect(rect);
    m_cellPainter(painter, cell, rect, state);
    painter.restore();
}

// Each cell owns the line right of it and the line under it, corner included.
void DrawGrid::paintLines(QPainter& painter, GridCoord cell, const QRect& rect) {
    const bool fixed = cell.column < FixedColumns || cell.row < FixedRows;
    const QColor color = QColor::fromRgb(fixed ? FixedLineColor : DataLineColor);
    painter.fillRect(QRect(rect.right() + 1, rect.top(), 1, rect.height() + 1), color);
    painter.fillRect(QRect(rect.left(), rect.bottom() + 1, rect.width() + 1, 1), color);
}

void DrawGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBar();
}

// The deltas are ignored: the top row is worked out from the bar's value, which counts from 0
// while data rows start at FixedRows.
void DrawGrid::scrollContentsBy(int, int) {
    const int top = std::clamp(FixedRows + verticalScrollBar()->value(), FixedRows, maxTopRow());
    if (top == m_topRow)
        return;
    m_topRow = top;
    updateAll();
}

bool DrawGrid::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QAbstractScrollArea::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const GridCoord cell = cellAt(help->pos());
    const QString text = m_cellToolTip && cell.column >= 0 ? m_cellToolTip(cell) : QString();
    if (text.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        // Given the cell's rectangle, Qt hides the tip once the pointer leaves the cell.
        QToolTip::showText(help->globalPos(), text, viewport(), cellRect(cell));
    }
    return true;
}

void DrawGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const GridCoord cell = cellAt(event->position().toPoint());
    // This also catches the -1 that cellAt returns for no cell. m_selecting is not set, so a drag
    // begun here selects nothing.
    if (cell.column < FixedColumns || cell.row < FixedRows)
        return;
    m_selecting = true;
    m_lastMousePoint = event->position().toPoint();
    // With Shift the current cell stays and the anchor moves, as in a drag; Shift with a key does
    // the reverse in moveByKey.
    if (event->modifiers() & Qt::ShiftModifier)
        moveAnchor(cell);
    else
        moveCurrent(cell, true);
}

void DrawGrid::mouseMoveEvent(QMouseEvent* event) {
    if (!m_selecting || !(event->buttons() & Qt::LeftButton))
        return;
    m_lastMousePoint = event->position().toPoint();
    // A pointer held still above or below the rows sends no moves, so a timer goes on scrolling. A
    // running timer is not started again, as that would put off its next tick with every move.
    const bool outside = m_lastMousePoint.y() < dataTop() || m_lastMousePoint.y() >= viewHeight();
    if (outside && !m_dragScrollTimer.isActive())
        m_dragScrollTimer.start(DragScrollMilliseconds, this);
    else if (!outside)
        m_dragScrollTimer.stop();
    moveAnchor(dataCellNear(m_lastMousePoint));
}

void DrawGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_selecting = false;
        m_dragScrollTimer.stop();
    }
}

// The double-click acts on the current cell; its press moves nothing.
void DrawGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

void DrawGrid::timerEvent(QTimerEvent* event) {
    if (event->timerId() != m_dragScrollTimer.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    // Scrolling comes first, so that the anchor lands on the row just brought in: the top one, or
    // the last one shown whole.
    if (m_lastMousePoint.y() < dataTop()) {
        setTopRow(m_topRow - 1);
        moveAnchor({dataCellNear(m_lastMousePoint).column, m_topRow});
    } else if (m_lastMousePoint.y() >= viewHeight()) {
        setTopRow(m_topRow + 1);
        const int lastWhole = std::min(m_topRow + visibleRowCount() - 1, m_rowCount - 1);
        moveAnchor({dataCellNear(m_lastMousePoint).column, lastWhole});
    }
}

void DrawGrid::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (moveByKey(event->key(), modifiers)) {
        event->accept();
        return;
    }
    emit keyPressed(event->key(), modifiers);
    // Ignoring the event lets the key go on to the parent widget after keyPressed has been
    // emitted.
    event->ignore();
}

bool DrawGrid::moveByKey(int key, Qt::KeyboardModifiers modifiers) {
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool control = modifiers & Qt::ControlModifier;
    if (modifiers & ~(Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    const int page = visibleRowCount();
    GridCoord next = m_current;
    int top = m_topRow;
    switch (key) {
    case Qt::Key_Up:
        if (control) {
            // Ctrl with an arrow scrolls the view alone; the current cell may leave it.
            setTopRow(m_topRow - 1);
            return true;
        }
        --next.row;
        break;
    case Qt::Key_Down:
        if (control) {
            setTopRow(m_topRow + 1);
            return true;
        }
        ++next.row;
        break;
    case Qt::Key_Left:
        --next.column;
        break;
    case Qt::Key_Right:
        ++next.column;
        break;
    case Qt::Key_PageUp:
        if (control) {
            next.row = m_topRow;
        } else {
            next.row -= page;
            top -= page;
        }
        break;
    case Qt::Key_PageDown:
        if (control) {
            next.row = m_topRow + page - 1;
        } else {
            // Cell and view move by the same page, so the cell keeps its place on the screen: with
            // 4 rows a page, top row 10 and current row 12 become 14 and 16.
            next.row += page;
            top += page;
        }
        break;
    case Qt::Key_Home:
        next.column = FixedColumns;
        if (control)
            next.row = FixedRows;
        break;
    case Qt::Key_End:
        next.column = columnCount() - 1;
        if (control)
            next.row = m_rowCount - 1;
        break;
    default:
        return false;
    }
    // The values may lie outside the grid here; setTopRow and moveCurrent clamp them. The view
    // moves first, so that showRow in moveCurrent scrolls further only if the cell is still out of
    // sight.
    setTopRow(top);
    moveCurrent(next, !shift);
    return true;
}

// The cell painter is told whether the current cell is focused, so that cell is redrawn when the
// focus comes or goes.
void DrawGrid::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    updateCell(m_current);
}

void DrawGrid::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    updateCell(m_current);
}

// The current cell is focused while the grid is its window's active
// control, also while that window is not the active one.
bool DrawGrid::isFocusedGrid() const {
    return hasFocus() || window()->focusWidget() == this;
}

int DrawGrid::columnLeft(int column) const {
    return m_columnLefts[static_cast<std::size_t>(column)];
}

// Unlike visibleRowCount, this counts a row cut off at the bottom: 73 pixels with rows of 17 give
// (73 + 17) / 18 = 5, the fifth showing one pixel.
int DrawGrid::lastVisibleRow() const {
    const int space = viewHeight() - dataTop();
    const int shown = std::max(1, (space + m_rowHeight) / (m_rowHeight + 1));
    return std::min(m_topRow + shown - 1, m_rowCount - 1);
}

// The top row at which the last row is shown whole: 20 rows with 4 fitting give 16, so rows 16 to
// 19 are seen.
int DrawGrid::maxTopRow() const {
    return std::max(FixedRows, m_rowCount - visibleRowCount());
}

GridCoord DrawGrid::limitedToData(GridCoord cell) const {
    return {std::clamp(cell.column, FixedColumns, columnCount() - 1),
            std::clamp(cell.row, FixedRows, m_rowCount - 1)};
}

// The data cell under a point, or for a drag that leaves the cells the
// nearest one shown; below the view that is the last row shown whole.
GridCoord DrawGrid::dataCellNear(const QPoint& point) const {
    const int x = std::clamp(point.x(), columnLeft(FixedColumns), m_columnLefts.back() - 1);
    int lastRow = lastVisibleRow();
    // Without this limit a drag below the view could land on the cut-off row, and moveAnchor would
    // scroll with each mouse move on top of the timer.
    if (point.y() >= viewHeight())
        lastRow = std::min(lastRow, m_topRow + visibleRowCount() - 1);
    const int lastTop = dataTop() + (lastRow - m_topRow) * (m_rowHeight + 1);
    const int y = std::clamp(point.y(), dataTop(), lastTop);
    return limitedToData(cellAt({x, y}));
}

// The old selection is read before anything moves, because selectionMoved compares against it.
// showRow comes before the updates, which need the final positions on the screen.
void DrawGrid::moveCurrent(GridCoord cell, bool moveAnchor) {
    const GridRect old = selection();
    const GridCoord oldCurrent = m_current;
    m_current = limitedToData(cell);
    if (moveAnchor)
        m_anchor = m_current;
    showRow(m_current.row);
    updateCell(oldCurrent);
    updateCell(m_current);
    selectionMoved(old);
    if (m_current != oldCurrent)
        emit currentCellChanged();
}

void DrawGrid::moveAnchor(GridCoord cell) {
    const GridRect old = selection();
    m_anchor = limitedToData(cell);
    showRow(m_anchor.row);
    selectionMoved(old);
}

void DrawGrid::showRow(int row) {
    if (row < m_topRow)
        setTopRow(row);
    else if (row > m_topRow + visibleRowCount() - 1)
        setTopRow(row - visibleRowCount() + 1);
}

void DrawGrid::selectionMoved(GridRect oldSelection) {
    const GridRect now = selection();
    if (now == oldSelection)
        return;
    // The span covers old and new rows, so cells that left the selection are repainted too.
    updateRows(std::min(oldSelection.top, now.top), std::max(oldSelection.bottom, now.bottom));
    emit selectionChanged();
}

void DrawGrid::updateRows(int first, int last) {
    first = std::max(first, m_topRow);
    last = std::min(last, lastVisibleRow());
    if (first > last)
        return;
    const int top = dataTop() + (first - m_topRow) * (m_rowHeight + 1);
    const int height = (last - first + 1) * (m_rowHeight + 1);
    viewport()->update(QRect(0, top, viewport()->width(), height));
}

// Has to run after a change of row count, row height or view height, since each can move the last
// allowed top row. m_topRow is clamped to the new range before it goes back to the bar.
void DrawGrid::updateScrollBar() {
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, maxTopRow() - FixedRows);
    bar->setPageStep(visibleRowCount());
    bar->setSingleStep(1);
    m_topRow = std::clamp(m_topRow, FixedRows, maxTopRow());
    bar->setValue(m_topRow - FixedRows);
    updateAll();
}

// Holds one entry more than there are columns, the last being the full width: widths 10 and 20
// give 0, 11 and 32. A column of width 0 still takes one pixel for its line.
void DrawGrid::recomputeColumnLefts() {
    m_columnLefts.assign(1, 0);
    for (int width : m_columnWidths)
        m_columnLefts.push_back(m_columnLefts.back() + width + 1);
}

} // namespace wdx::mainwin
