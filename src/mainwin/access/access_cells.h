#pragma once

#include "effective/effective_privileges.h"
#include "effective/object_access.h"
#include "effective/reach.h"
#include "mainwin/grid/draw_grid.h"
#include "mainwin/grid/grid_model.h"

#include <QRgb>
#include <QString>

#include <vector>

class QPainter;
class QRect;

namespace wdx::mainwin {

class IconList;

// Where a privilege held in effect comes from, as its cell's colour tells:
// the first of these that gives it.
enum class AccessPath {
    None,
    Administration, // she owns the object, is SYSDBA or owns the database
    OwnGrant,       // a grant to her
    Public,         // a grant to PUBLIC
    Role,           // only with a role named at login (RDB$ADMIN too)
    Reach,          // not held, but reached through views, routines or triggers
};

// The cell colour of each path; a grant to her is the grid's white. Their
// hues lie between those of the grid's kind markers (green is SELECT's,
// blue INSERT's), so a colour never reads as a kind.
inline constexpr QRgb AdministrationBackground = 0xffffdcee; // rose, RGB(255,220,238)
inline constexpr QRgb PublicBackground = 0xfff5e4c8;         // sand, RGB(245,228,200)
inline constexpr QRgb RoleBackground = 0xffebdcfa;           // lavender, RGB(235,220,250)
// Between SELECT's green and the teal of USAGE, and unlike the three above.
inline constexpr QRgb ReachBackground = 0xffd0f2de; // mint, RGB(208,242,222)
// The stroke across a privilege held that fails in use.
inline constexpr QRgb FailureMarkColor = 0xffc00000; // RGB(192,0,0)
// The marker of what holds now and no longer after saving.
inline constexpr QRgb FormerMarkColor = 0xffa0a0a0;

QRgb pathBackground(AccessPath path);
// The path of one source.
AccessPath sourcePath(const effective::Source& source);

// A privilege reached through other objects, in words: "SELECT on EMPLOYEE
// through view PHONE_LIST" and the road from what is held, "from SELECT on
// SHORT_LIST: view SHORT_LIST, view PHONE_LIST".
struct ReachWay {
    std::string text;
    std::string road;
    friend bool operator==(const ReachWay&, const ReachWay&) = default;
};
ReachWay reachWay(const effective::ReachLine& line);

// One kind of privilege on one object for one grantee, as a view shows it.
struct CellAnswer {
    // Held on the whole object, or on some of its columns.
    bool held = false;
    // On single columns only: which.
    bool someColumns = false;
    std::vector<std::string> columns;
    // She may grant it: on the whole object, or, held on some columns only,
    // on every one of them. A role's owner or an administrator who is no
    // member may grant it without holding it.
    bool grantable = false;
    // When not on the whole object: the columns on which she may.
    std::vector<std::string> grantableColumns;
    AccessPath path = AccessPath::None;
    // Every source in words, "(COLUMN) " before those of a column, in the
    // order of their paths.
    std::vector<std::string> sources;
    // What is reached through other objects without being held on the
    // whole object.
    std::vector<ReachWay> ways;
    // Held, but every statement the server refuses: "UPDATE on EMPLOYEE
    // fails: trigger SAVE_SALARY_CHANGE needs INSERT on SALARY_HISTORY".
    std::string failure;

    bool reached() const { return !ways.empty(); }
    bool fails() const { return !failure.empty(); }
    bool shown() const { return held || grantable || reached(); }
    friend bool operator==(const CellAnswer&, const CellAnswer&) = default;
};

// The answer of a cell from the holdings of its kind on its object (a
// user's, or every grantee's): the whole object's first, then those of
// single columns.
CellAnswer cellAnswer(const std::vector<const effective::Holding*>& holdings);
// The answer with what is reached through other objects on the cell's
// object and kind, and the failure of the kind, if any; the path is Reach
// when nothing else gives it.
void addReach(CellAnswer& answer, const std::vector<const effective::ReachLine*>& lines,
              const effective::FailingPrivilege* failure);

// A cell of an effective view: what will hold after saving, and what holds now.
struct AccessCell {
    CellAnswer afterSaving;
    CellAnswer now;
    bool pending() const { return !(afterSaving == now); }
};

// The answer in words, a fact a line: where it comes from, the columns,
// whether she may grant it.
QString answerText(const CellAnswer& answer);

// A read-only grid model of an effective view.
class AccessGridModel : public GridModel {
    Q_OBJECT
public:
    using GridModel::GridModel;
    ~AccessGridModel() override;

    virtual AccessCell accessCell(int row, int column) const = 0;

    // From accessCell: held, grant option, on some columns, pending.
    CellValue cell(int row, int column) const override;
    bool isEditable(int, int) const override { return false; }
};

// Paints a cell of an effective view: the fixed row and the name column as
// the privilege grid does; a data cell in its path's colour (yellow while
// selected), the marker of what holds after saving (a frame, or only its
// sides for some columns; the square for the grant option, alone for a
// grant without holding; a dotted frame for what is only reached through
// other objects, and a stroke across it for what fails), a grey frame for
// what holds now only, a red corner where saving changes the answer, and
// the focus frame last.
void drawAccessCell(QPainter& painter, const AccessGridModel& model, const IconList& icons,
                    GridCoord cell, const QRect& rect, CellState state);

// Makes the grid show the model as showGridModel does, painted by drawAccessCell.
void showAccessModel(DrawGrid& grid, const AccessGridModel& model, const IconList& icons);

} // namespace wdx::mainwin
