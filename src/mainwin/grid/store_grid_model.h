#pragma once

#include "mainwin/grid/grid_model.h"
#include "store/column_grants.h"
#include "store/privilege_kind.h"

#include <string>

namespace wdx::mainwin {

class PrivilegeSlice;

// The column of a kind of privilege: its caption, hint and marker colour.
ColumnHeading kindColumnHeading(store::PrivilegeKind kind);

// The privilege grid's model over the store: one row per entry of the
// slice's rows, one column per kind of privilege; the edits follow the rules
// of privilege_editing.h and reach the ticked grantees by user.
//
// The slice's state lives with its owner, which tells the model when it
// changed (refresh) or when the rows did (refreshRows).
class StoreGridModel : public EditableGridModel {
    Q_OBJECT
public:
    // The slice must outlive the model.
    explicit StoreGridModel(const PrivilegeSlice& slice, QObject* parent = nullptr);

    int rowCount() const override;
    int columnCount() const override;
    RowHeading rowHeading(int row) const override;
    ColumnHeading columnHeading(int column) const override;
    CellValue cell(int row, int column) const override;
    QString cellHint(int row, int column) const override;
    bool isEditable(int row, int column) const override;

    int editCell(int row, int column, bool granted, bool grantOption) override;
    int editCells(const CellRange& range, SelectionEdit edit, bool grantOption) override;
    int pendingChanges() const override;
    EditReport lastEdit() const override { return m_lastEdit; }

    // A cell of UPDATE or REFERENCES on a relation asked on chosen columns
    // (none: revoked), for its grantee and by user the ticked ones.
    int editCellColumns(int row, int column, const store::ColumnGrants& columns);
    // Whether the cell's kind is granted on columns, and the columns it holds.
    bool takesColumns(int row, int column) const;
    store::ColumnGrants cellColumns(int row, int column) const;
    // The relation of a row's cells, and what the cell stands for in words.
    std::string cellRelation(int row) const;
    QString cellTitle(int row, int column) const;

    void refresh();
    void refreshRows();

private:
    const PrivilegeSlice& m_slice;
    EditReport m_lastEdit;
};

} // namespace wdx::mainwin
