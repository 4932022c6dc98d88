#pragma once

#include "mainwin/grid/grid_model.h"

#include <QWidget>

#include <vector>

namespace wdx::mainwin {

// The legend of the privilege grid, a small window of its own: every marker
// and colour of a cell drawn as the grid draws it, each with its meaning in
// words, then each column's letter and colour with the privilege it stands
// for. Esc closes it.
class GridLegend : public QWidget {
    Q_OBJECT
public:
    // One line of the legend: a sample cell and what it means.
    struct Entry {
        CellValue value;
        QColor marker;
        QRgb background;
        // The sample's outline in this colour instead of none (the focus frame).
        QColor frame;
        QString caption; // a column's letter, drawn before the meaning
        QString meaning;
    };

    // The columns as the grid heads them: their letter and colour.
    explicit GridLegend(const std::vector<ColumnHeading>& columns, QWidget* parent = nullptr);

    const std::vector<Entry>& entries() const { return m_entries; }
    // Where the sample of an entry lies, for the tests that read its pixels.
    QRect sampleRect(int entry) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int lineTop(int entry) const;

    std::vector<Entry> m_entries;
    int m_firstColumnEntry = 0;
};

// What each column stands for, by its caption, in words for a newcomer:
// "SELECT: read the rows".
QString columnMeaning(const QString& caption);

// The kind a column stands for in a word, by its caption, for a header
// wide enough to show it: "SELECT"; empty for a caption of no kind.
QString columnWord(const QString& caption);

// The hint of a column's header: its letter, the kind and what it lets one
// do, "S: SELECT \u2014 read the rows".
QString columnHint(const QString& caption);

} // namespace wdx::mainwin
