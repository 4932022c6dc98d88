#pragma once

#include "mainwin/grid/grid_coord.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QRgb>

#include <functional>
#include <vector>

namespace wdx::mainwin {

// What a cell painter is told about the cell besides its place.
struct CellState {
    bool selected = false; // in the selection (which always holds the current cell)
    bool focused = false;  // the current cell while the grid is its window's active control
    bool fixed = false;    // in the fixed row or column
};

// Paints one cell. The painter is clipped to the cell's rectangle (grid
// lines excluded) and saved and restored around the call.
using CellPainter =
    std::function<void(QPainter& painter, GridCoord cell, const QRect& rect, CellState state)>;
// The tooltip text of a cell; empty for none.
using CellToolTip = std::function<QString(GridCoord cell)>;

// A draw grid: fixed-size cells between one-pixel lines, one fixed row and
// column, painted cell by cell by the owner's painter where visible. Rows
// scroll, columns never do.
//
// The selection spans the current cell and the anchor. A press on a data
// cell moves both; a drag or a Shift-press moves the anchor only; the keys
// move the current cell, with Shift leaving the anchor. Nothing is edited
// in place.
class DrawGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int FixedColumns = 1;
    static constexpr int FixedRows = 1;
    static constexpr int DefaultCellSize = 17;
    // The lines between fixed cells and between data cells.
    static constexpr QRgb FixedLineColor = 0xff000000;
    static constexpr QRgb DataLineColor = 0xffc0c0c0;
    // Where no cell lies, right of the last column and under the last row.
    static constexpr QRgb BackgroundColor = 0xffffffff;

    explicit DrawGrid(QWidget* parent = nullptr);

    int columnCount() const { return static_cast<int>(m_columnWidths.size()); }
    // At least one column beyond the fixed one.
    void setColumnCount(int count);
    int rowCount() const { return m_rowCount; }
    // At least one row beyond the fixed one; the current cell and the anchor
    // are kept inside the rows.
    void setRowCount(int count);

    int columnWidth(int column) const;
    void setColumnWidth(int column, int width);
    int rowHeight() const { return m_rowHeight; }
    void setRowHeight(int height);

    // The first data row shown under the fixed row; set, it is limited so
    // that the last row does not leave the view while the rows fill it.
    int topRow() const { return m_topRow; }
    void setTopRow(int row);
    // Data rows shown whole, at least 1.
    int visibleRowCount() const;

    GridCoord currentCell() const { return m_current; }
    GridCoord anchor() const { return m_anchor; }
    GridRect selection() const { return GridRect::spanning(m_current, m_anchor); }
    // The cell (limited to the data cells) becomes current and the selection
    // collapses to it; the view scrolls to show it.
    void setCurrentCell(GridCoord cell);
    // The anchor goes to the top-left cell and the current cell to the
    // bottom-right one (limited to the data cells); the view does not scroll.
    void setSelection(const GridRect& rect);
    // Every data cell.
    void selectAllData();
    // The selection becomes the current cell alone.
    void collapseSelection();

    // The rectangle of a cell in the viewport, without its lines; empty for a
    // cell outside the grid or scrolled out of view.
    QRect cellRect(GridCoord cell) const;
    // The cell under a point of the viewport; a cell line belongs to the cell
    // before it. {-1, -1} outside the cells.
    GridCoord cellAt(const QPoint& point) const;

    void setCellPainter(CellPainter painter);
    void setCellToolTip(CellToolTip toolTip);
    // Ask for a repaint of one cell or of the whole view.
    void updateCell(GridCoord cell);
    void updateAll();

signals:
    void doubleClicked();
    // A key that the grid does not use for moving, as it was pressed.
    void keyPressed(int key, Qt::KeyboardModifiers modifiers);
    void currentCellChanged();
    void selectionChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    bool isFocusedGrid() const;
    // The viewport's height as the frame leaves it, also before a hidden
    // grid has laid out its viewport: there is never a horizontal scroll bar.
    int viewHeight() const { return maximumViewportSize().height(); }
    int columnLeft(int column) const;
    int dataTop() const { return m_rowHeight + 1; }
    int lastVisibleRow() const;
    int maxTopRow() const;
    GridCoord limitedToData(GridCoord cell) const;
    // After the cells changed in number, the current cell and the anchor
    // limited to the data cells.
    void keepCellsInside();
    GridCoord dataCellNear(const QPoint& point) const;
    void moveCurrent(GridCoord cell, bool moveAnchor);
    void moveAnchor(GridCoord cell);
    void showRow(int row);
    void selectionMoved(GridRect oldSelection);
    void updateRows(int first, int last);
    void updateScrollBar();
    void recomputeColumnLefts();
    bool moveByKey(int key, Qt::KeyboardModifiers modifiers);
    void paintCell(QPainter& painter, GridCoord cell, const QRect& rect, bool focusedGrid);
    void paintLines(QPainter& painter, GridCoord cell, const QRect& rect);

    std::vector<int> m_columnWidths;
    std::vector<int> m_columnLefts; // one more than the columns: the grid's right end last
    int m_rowHeight = DefaultCellSize;
    int m_rowCount = 2;
    int m_topRow = FixedRows;
    GridCoord m_current{FixedColumns, FixedRows};
    GridCoord m_anchor{FixedColumns, FixedRows};
    bool m_selecting = false;
    QPoint m_lastMousePoint;
    QBasicTimer m_dragScrollTimer;
    CellPainter m_cellPainter;
    CellToolTip m_cellToolTip;
};

} // namespace wdx::mainwin
