/*
 * Turns double clicks, the space key and the buttons around the grid into edits of the model, and
 * reports on them. A command takes the current cell or a rectangle of the grid, takes off the
 * fixed rows and columns to get the model's coordinates, and lets the model edit. It then emits
 * edited with the change count and noted with a status text, in that order. The selecting commands
 * change the grid's selection and nothing else. connectControls is needed before the buttons and
 * the grant option box take effect.
 */
#include "mainwin/grid/privilege_editor.h"

#include "controls/decorated_button.h"

#include <QCheckBox>

#include <algorithm>
#include <utility>

namespace wdx::mainwin {

// The callback given here answers for the grant option until connectControls puts the check box in
// its place.
PrivilegeEditor::PrivilegeEditor(EditableGridModel& model, DrawGrid& grid,
                                 GrantOptionState withGrantOption, QObject* parent)
    : QObject(parent)
    , m_model(model)
    , m_grid(grid)
    , m_withGrantOption(std::move(withGrantOption)) {
    connect(&m_grid, &DrawGrid::doubleClicked, this, &PrivilegeEditor::toggleCurrentCell);
    connect(&m_grid, &DrawGrid::keyPressed, this, &PrivilegeEditor::gridKeyPressed);
}

void PrivilegeEditor::connectControls(const GridControls& controls) {
    for (std::size_t i = 0; i < controls.columnButtons.size(); ++i) {
        // Button i stands for data column i, so the fixed columns are added. The lambda keeps its
        // own copy of the number, as the loop moves on.
        const int column = DrawGrid::FixedColumns + static_cast<int>(i);
        connect(controls.columnButtons[i], &controls::VButton::clicked, this,
                [this, column] { selectColumn(column); });
    }
    connect(controls.selectAll, &controls::VButton::clicked, this, &PrivilegeEditor::selectAll);
    connect(controls.deselect, &controls::VButton::clicked, this, &PrivilegeEditor::deselect);
    connect(controls.grant, &controls::VButton::clicked, this, &PrivilegeEditor::grantSelection);
    connect(controls.revoke, &controls::VButton::clicked, this, &PrivilegeEditor::revokeSelection);
    QCheckBox* box = controls.grantOption;
    // The box is read at the time of each command and not now, so it must live as long as the
    // editor uses it.
    m_withGrantOption = [box] { return box->isChecked(); };
    // A tick or untick by the user, by mouse or key; setting it in code is not one.
    connect(box, &QCheckBox::clicked, this, &PrivilegeEditor::setSelectionGrantOption);
}

void PrivilegeEditor::toggleCurrentCell() {
    const GridCoord cell = m_grid.currentCell();
    const int row = cell.row - DrawGrid::FixedRows;
    const int column = cell.column - DrawGrid::FixedColumns;
    // The new state is the opposite of what this one cell shows.
    const bool granted = !m_model.cell(row, column).granted;
    finish(m_model.editCell(row, column, granted, m_withGrantOption()), Command::Cell);
}

void PrivilegeEditor::grantSelection() {
    editRect(m_grid.selection(), SelectionEdit::Grant, m_withGrantOption(), Command::Selection);
}

void PrivilegeEditor::revokeSelection() {
    editRect(m_grid.selection(), SelectionEdit::Revoke, m_withGrantOption(), Command::Selection);
}

// The option comes from the click itself, and a GrantOption edit leaves the cells' granted flags
// as they are.
void PrivilegeEditor::setSelectionGrantOption(bool grantOption) {
    editRect(m_grid.selection(), SelectionEdit::GrantOption, grantOption, Command::Selection);
}

void PrivilegeEditor::editAllCells(SelectionEdit edit, bool grantOption) {
    // The rectangle covers the fixed cells too, and editRect cuts them off. The command passed on
    // decides just the wording of the note.
    editRect({0, 0, m_grid.columnCount() - 1, m_grid.rowCount() - 1}, edit, grantOption,
             edit == SelectionEdit::Revoke ? Command::Drop : Command::Copy);
}

void PrivilegeEditor::dropUserPrivileges() {
    editAllCells(SelectionEdit::Revoke, false);
}

void PrivilegeEditor::copyPrivilegesToTickedUsers() {
    // A GrantOption edit carries each cell's granted flag over to the ticked users, so with the
    // option false they get the shown state, ungranted cells included.
    editAllCells(SelectionEdit::GrantOption, false);
}

// The order decides what the user reads: refusals first, then silence when something changed, then
// a kind that does not apply, and last the command's own text for an edit that did nothing.
StatusNote PrivilegeEditor::noteOf(Command command, const EditReport& report) {
    if (report.refused > 0) {
        // The refusal text is filled in last, so a percent sign in it is not taken for a place to
        // fill.
        QString text = report.refused == 1 ? report.firstRefusal
                                           : QStringLiteral("%1 changes refused, the first: %2")
                                                 .arg(report.refused)
                                                 .arg(report.firstRefusal);
        // With 2 changed and 3 refused the text above is wrapped: "2 changed, 3 changes refused,
        // the first: ...". With 1 refused it reads "2 changed, 1 refused: ...".
        if (report.changed > 0)
            text = (report.refused == 1 ? QStringLiteral("%1 changed, 1 refused: %2")
                                        : QStringLiteral("%1 changed, %2"))
                       .arg(report.changed)
                       .arg(report.refused == 1 ? report.firstRefusal : text);
        return {text, NoteKind::Refused};
    }
    if (report.changed > 0)
        return {};
    if (!report.firstNotApplying.isEmpty())
        return {report.firstNotApplying, NoteKind::Refused};
    switch (command) {
    case Command::Cell:
        return {QStringLiteral("nothing to change: this cell stands for no privilege"),
                NoteKind::Refused};
    case Command::Selection:
        return {QStringLiteral("nothing changed: the selected cells already hold that"),
                NoteKind::Plain};
    case Command::Drop:
        return {QStringLiteral("nothing to drop: none of these privileges is granted"),
                NoteKind::Plain};
    case Command::Copy:
        return {QStringLiteral("nothing to copy: the ticked users already hold these "
                               "privileges, without grant option"),
                NoteKind::Plain};
    }
    // Reached only by a value that none of the cases takes.
    return {};
}

void PrivilegeEditor::selectColumn(int column) {
    // A button beyond the grid's last column selects nothing.
    if (column < DrawGrid::FixedColumns || column >= m_grid.columnCount())
        return;
    m_grid.setSelection({column, DrawGrid::FixedRows, column, m_grid.rowCount() - 1});
}

void PrivilegeEditor::selectAll() {
    m_grid.selectAllData();
}

void PrivilegeEditor::deselect() {
    m_grid.collapseSelection();
}

void PrivilegeEditor::gridKeyPressed(int key, Qt::KeyboardModifiers modifiers) {
    // Space with a modifier is left alone.
    if (key == Qt::Key_Space && modifiers == Qt::NoModifier)
        toggleCurrentCell();
}

// The fixed cells of the rectangle stand for nothing and change nothing.
void PrivilegeEditor::editRect(const GridRect& rect, SelectionEdit edit, bool grantOption,
                               Command command) {
    // With one fixed row and column, grid columns 0 to 5 become model columns 0 to 4. A rectangle
    // inside the heading row gets a last row of -1, which the test below catches.
    const CellRange data{std::max(rect.left, DrawGrid::FixedColumns) - DrawGrid::FixedColumns,
                         std::max(rect.top, DrawGrid::FixedRows) - DrawGrid::FixedRows,
                         rect.right - DrawGrid::FixedColumns, rect.bottom - DrawGrid::FixedRows};
    if (data.lastColumn < data.firstColumn || data.lastRow < data.firstRow) {
        // The signals go out even so, to keep listeners in step. The empty report stands in for
        // lastEdit, which would still describe an earlier command.
        emit edited(m_model.pendingChanges());
        emit noted(noteOf(command, {}));
        return;
    }
    finish(m_model.editCells(data, edit, grantOption), command);
}

void PrivilegeEditor::finish(int changeCount, Command command) {
    // lastEdit is read after this signal, so a slot connected to it must not edit the model, or
    // the note would describe that edit.
    emit edited(changeCount);
    emit noted(noteOf(command, m_model.lastEdit()));
}

} // namespace wdx::mainwin
