#pragma once

#include "mainwin/draw_grid.h"
#include "mainwin/privilege_editing.h"
#include "mainwin/privilege_slice.h"

#include <QObject>

#include <functional>
#include <string>
#include <vector>

namespace wdx::mainwin {

// The grid's editing commands over a slice: the edits of the current cell
// and of the selection, and the commands that set the selection. It answers
// the grid's double-click and space bar itself; the window calls the rest
// from its buttons, keys and menu. After every edit it asks the grid for one
// repaint and tells the change count, by which the window sets its save and
// cancel buttons.
class PrivilegeEditor : public QObject {
    Q_OBJECT
public:
    // The users whose check boxes are ticked, in list order; asked anew for
    // every edit.
    using TickedUsers = std::function<std::vector<std::string>()>;
    // The state of "with grant option" at the moment of a command.
    using GrantOptionState = std::function<bool()>;

    // The slice and the grid must outlive the editor.
    PrivilegeEditor(const PrivilegeSlice& slice, DrawGrid& grid, TickedUsers tickedUsers,
                    GrantOptionState withGrantOption, QObject* parent = nullptr);

    // Toggles the granted flag of the current cell, with the grant option's
    // state (the double-click, and the space bar).
    void sgDblClick();
    // Grants or revokes every cell of the selection, with the grant option's state.
    void vbGrantClick();
    void vbRevokeClick();
    // Gives every cell of the selection the new grant option, each keeping
    // its granted flag.
    void cbGrantClick(bool grantOption);
    // The same edit of every cell of the grid, whatever the selection:
    // columns 0 to the last, each from row 0 to the last (the fixed cells
    // have no record and change nothing).
    void editAllCells(SelectionEdit edit, bool grantOption);
    // The column buttons S to X: data column 1 to 6 becomes the selection.
    void selectColumn(int column);
    // Every data cell becomes the selection; the current cell goes to the
    // bottom-right one.
    void selectAll();
    // The selection becomes the current cell alone.
    void deselect();

signals:
    // After every edit, also one that the rules refused.
    void edited(int changeCount);

private:
    void gridKeyPressed(int key, Qt::KeyboardModifiers modifiers);
    void editSelection(SelectionEdit edit, bool grantOption);
    void finishEdit(int changeCount);

    const PrivilegeSlice& m_slice;
    DrawGrid& m_grid;
    TickedUsers m_tickedUsers;
    GrantOptionState m_withGrantOption;
};

} // namespace wdx::mainwin
