#pragma once

#include <QColor>
#include <QObject>
#include <QString>

namespace wdx::mainwin {

// What a privilege grid shows, in the model's own coordinates: data rows and
// data columns counted from 0, without the grid's fixed row and column.
// Qt's item models are built for trees of variants; the grid needs a few
// answers per cell at every paint, so it has this interface of its own.

// The heading of a data row: its name and the index of its icon (NoIcon for none).
struct RowHeading {
    QString text;
    int icon = -1;
};

// The heading of a data column: its caption, its hint and the colour of its
// markers; the kind in a word for a header wide enough ("SELECT"), empty
// where the caption says it all.
struct ColumnHeading {
    QString caption;
    QString hint;
    QColor marker;
    QString word;
};

// What a cell holds. A cell that stands for nothing (no record, a row past
// the rows) holds nothing: every field false.
struct CellValue {
    // The cell stands for a slot whose kind does not apply to the row's object
    // or cannot be granted to its grantee; a cell that stands for no slot at
    // all (an empty row) is not one.
    bool notApplicable = false;
    bool granted = false;
    bool grantOption = false;
    bool foreign = false;       // granted by someone other than the connected user
    bool onSomeColumns = false; // granted on some columns of the object only
    bool pending = false;       // differs from what was last loaded or saved
    friend bool operator==(const CellValue&, const CellValue&) = default;
};

// A rectangle of data cells, both corners included.
struct CellRange {
    int firstColumn = 0;
    int firstRow = 0;
    int lastColumn = 0;
    int lastRow = 0;
};

// What the last edit did: how many slots it changed, how many the model's
// rules refused, and the first refusal in words; apart, when no cell of the
// edit could change, why the first cell of the range that its kind does not
// apply to stayed as it was.
struct EditReport {
    int changed = 0;
    int refused = 0;
    QString firstRefusal;
    QString firstNotApplying;
};

// What an edit of several cells does to each of them.
enum class SelectionEdit {
    Grant,       // granted, with the grant option given
    Revoke,      // not granted, with the grant option given
    GrantOption, // granted as the cell is, with the grant option given
};

// A read-only model; the grid repaints on changed and takes its row count
// anew on rowsChanged.
class GridModel : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~GridModel() override;

    virtual int rowCount() const = 0;
    virtual int columnCount() const = 0;
    // Also asked for a row past the last: the single row a grid shows while
    // the model has none.
    virtual RowHeading rowHeading(int row) const = 0;
    virtual ColumnHeading columnHeading(int column) const = 0;
    virtual CellValue cell(int row, int column) const = 0;
    // Empty for a cell that stands for nothing.
    virtual QString cellHint(int row, int column) const = 0;
    // Whether an edit of the cell could change it.
    virtual bool isEditable(int row, int column) const = 0;

signals:
    void changed();
    void rowsChanged();
};

// A model whose cells the grid's commands edit. The model's rules decide
// what each edit may change; a cell they refuse stays as it was, without a
// word. Every edit returns the number of pending changes afterwards and
// emits changed once.
class EditableGridModel : public GridModel {
    Q_OBJECT
public:
    using GridModel::GridModel;
    ~EditableGridModel() override;

    virtual int editCell(int row, int column, bool granted, bool grantOption) = 0;
    // The edit of every cell of the range, column by column from left to
    // right and within each column row by row from top to bottom.
    virtual int editCells(const CellRange& range, SelectionEdit edit, bool grantOption) = 0;
    virtual int pendingChanges() const = 0;
    // What the last edit did.
    virtual EditReport lastEdit() const = 0;
};

} // namespace wdx::mainwin
