/*
 * Turns the grid's commands into edits of the privilege slice. The toggle of the current cell and
 * the edits of the selection or the whole grid fetch the ticked users at that moment, change the
 * records through applyCellEdit or editCells, and end in finishEdit, which repaints before it
 * emits the count. The commands that set the selection only act on the grid and emit nothing.
 */
#include "mainwin/privilege_editor.h"

#include <utility>

namespace wdx::mainwin {

PrivilegeEditor::PrivilegeEditor(const PrivilegeSlice& slice, DrawGrid& grid,
                                 TickedUsers tickedUsers, GrantOptionState withGrantOption,
                                 QObject* parent)
    : QObject(parent)
    , m_slice(slice)
    , m_grid(grid)
    , m_tickedUsers(std::move(tickedUsers))
    , m_withGrantOption(std::move(withGrantOption)) {
    connect(&m_grid, &DrawGrid::doubleClicked, this, &PrivilegeEditor::sgDblClick);
    connect(&m_grid, &DrawGrid::keyPressed, this, &PrivilegeEditor::gridKeyPressed);
}

void PrivilegeEditor::sgDblClick() {
    const GridCoord cell = m_grid.currentCell();
    // The new state comes from the current cell alone and is fixed before the edit, so
    // applyCellEdit gets one value, not a toggle per ticked user.
    const bool granted = !cellGranted(m_slice, cell.column, cell.row);
    finishEdit(applyCellEdit(m_slice, m_tickedUsers(), cell.column, cell.row, granted,
                             m_withGrantOption()));
}

void PrivilegeEditor::vbGrantClick() {
    editSelection(SelectionEdit::Grant, m_withGrantOption());
}

void PrivilegeEditor::vbRevokeClick() {
    editSelection(SelectionEdit::Revoke, m_withGrantOption());
}

void PrivilegeEditor::cbGrantClick(bool grantOption) {
    editSelection(SelectionEdit::GrantOption, grantOption);
}

void PrivilegeEditor::editAllCells(SelectionEdit edit, bool grantOption) {
    // Both corners belong to the rectangle, hence the minus 1: 7 columns and 11 rows give 0, 0 to
    // 6, 10.
    const GridRect wholeGrid{0, 0, m_grid.columnCount() - 1, m_grid.rowCount() - 1};
    finishEdit(editCells(m_slice, m_tickedUsers(), wholeGrid, edit, grantOption));
}

void PrivilegeEditor::selectColumn(int column) {
    // The qualified name reaches the free function; without it the member of the same name would
    // be found instead.
    mainwin::selectColumn(m_grid, column);
}

void PrivilegeEditor::selectAll() {
    m_grid.selectAllData();
}

void PrivilegeEditor::deselect() {
    m_grid.collapseSelection();
}

void PrivilegeEditor::gridKeyPressed(int key, Qt::KeyboardModifiers modifiers) {
    // The modifiers must match exactly, so Ctrl+Space or Shift+Space toggles nothing here.
    if (key == Qt::Key_Space && modifiers == Qt::NoModifier)
        sgDblClick();
}

void PrivilegeEditor::editSelection(SelectionEdit edit, bool grantOption) {
    finishEdit(editCells(m_slice, m_tickedUsers(), m_grid.selection(), edit, grantOption));
}

void PrivilegeEditor::finishEdit(int changeCount) {
    m_grid.updateAll();
    emit edited(changeCount);
}

} // namespace wdx::mainwin
