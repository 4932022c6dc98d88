#pragma once

#include "mainwin/grid/draw_grid.h"
#include "mainwin/grid/grid_model.h"
#include "mainwin/status_note.h"

#include <QObject>

#include <functional>
#include <vector>

class QCheckBox;

namespace wdx::controls {
class VButton;
}

namespace wdx::mainwin {

// The buttons of the grid's commands.
struct GridControls {
    // One for each data column, in column order.
    std::vector<controls::VButton*> columnButtons;
    controls::VButton* selectAll = nullptr;
    controls::VButton* deselect = nullptr;
    controls::VButton* grant = nullptr;
    controls::VButton* revoke = nullptr;
    // "with grant option": read at every command, and its tick edits the selection.
    QCheckBox* grantOption = nullptr;
};

// The grid's editing commands over an editable model: the edits of the
// current cell, of the selection and of the whole grid, and the commands
// that set the selection. It answers the grid's double-click and space bar
// itself. After every edit it tells the change count, by which the window
// sets its save and cancel buttons, and in words what the edit could not
// do; the model's changed signal repaints.
class PrivilegeEditor : public QObject {
    Q_OBJECT
public:
    // The state of "with grant option" at the moment of a command.
    using GrantOptionState = std::function<bool()>;

    // The model and the grid must outlive the editor.
    PrivilegeEditor(EditableGridModel& model, DrawGrid& grid, GrantOptionState withGrantOption,
                    QObject* parent = nullptr);

    // Runs the commands from the buttons; the check box becomes the grant
    // option's state.
    void connectControls(const GridControls& controls);

    // Toggles the granted flag of the current cell, with the grant option's
    // state (the double-click, and the space bar).
    void toggleCurrentCell();
    // Grants or revokes every cell of the selection, with the grant option's state.
    void grantSelection();
    void revokeSelection();
    // Gives every cell of the selection the grant option, each keeping its
    // granted flag.
    void setSelectionGrantOption(bool grantOption);
    // The same edit of every cell of the grid, whatever the selection.
    void editAllCells(SelectionEdit edit, bool grantOption);
    // Every cell revoked, grant option too: the selected user's privileges
    // dropped (and the ticked users').
    void dropUserPrivileges();
    // Every cell keeps its granted flag and loses its grant option: by user
    // the ticked users get the selected user's privileges.
    void copyPrivilegesToTickedUsers();
    // Data column 1 to the last becomes the selection, its anchor at the top
    // and the current cell at the bottom.
    void selectColumn(int column);
    // Every data cell becomes the selection; the current cell goes to the
    // bottom-right one.
    void selectAll();
    // The selection becomes the current cell alone.
    void deselect();

    // What a command did, for the status line: empty when it did all it
    // asked; else why it changed nothing, or which of its changes the rules
    // refused.
    enum class Command { Cell, Selection, Drop, Copy };
    static StatusNote noteOf(Command command, const EditReport& report);

signals:
    // After every edit, also one that the rules refused.
    void edited(int changeCount);
    // After every edit: what noteOf says of it.
    void noted(const StatusNote& note);

private:
    void gridKeyPressed(int key, Qt::KeyboardModifiers modifiers);
    void editRect(const GridRect& rect, SelectionEdit edit, bool grantOption, Command command);
    void finish(int changeCount, Command command);

    EditableGridModel& m_model;
    DrawGrid& m_grid;
    GrantOptionState m_withGrantOption;
};

} // namespace wdx::mainwin
