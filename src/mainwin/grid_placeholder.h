#pragma once

#include <QWidget>

namespace wdx::mainwin {

// Stands where the privilege grid goes: a flat white field that keeps the
// grid's geometry state (rows, top row, current cell) for the window.
class GridPlaceholder : public QWidget {
    Q_OBJECT
public:
    explicit GridPlaceholder(QWidget* parent = nullptr);

    int rowCount() const { return m_rowCount; }
    void setRowCount(int count) { m_rowCount = count; }
    int topRow() const { return m_topRow; }
    void setTopRow(int row) { m_topRow = row; }
    int currentColumn() const { return m_currentColumn; }
    int currentRow() const { return m_currentRow; }
    void setCurrentCell(int column, int row);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    int m_rowCount = 2;
    int m_topRow = 1;
    int m_currentColumn = 1;
    int m_currentRow = 1;
};

} // namespace wdx::mainwin
