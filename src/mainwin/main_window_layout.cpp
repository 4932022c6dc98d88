// The window's widgets at their places. Places are left, top, width, height
// in the coordinates of the parent. Widgets that overlap are made in the
// order in which the later one covers the earlier: a strip hung under
// another lies beneath it, so that the upper strip's border line closes it.
#include "look/classic_look.h"
#include "look/classic_style.h"
#include "look/overstruck_rows.h"
#include "look/symbol_caption.h"
#include "mainwin/dialogs/flat_group_box.h"
#include "mainwin/grid/row_icons.h"
#include "mainwin/grid/store_grid_model.h"
#include "mainwin/lists/list_filter.h"
#include "mainwin/lists/list_rows.h"
#include "mainwin/lists/object_list_delegate.h"
#include "mainwin/main_window.h"
#include "mainwin/reload_key.h"
#include "mainwin/status_line.h"
#include "mainwin/window_parts.h"
#include "mainwin/work_strip.h"

#include "controls/decorated_button.h"
#include "controls/decorated_frame.h"
#include "controls/decorated_label.h"
#include "controls/decorated_panel.h"
#include "controls/decorated_shadow.h"
#include "controls/drop_down_list.h"
#include "controls/shortcuts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollBar>

#include <algorithm>
#include <iterator>

namespace wdx::mainwin {

using namespace controls;
using common::Color;
using common::rgb;
namespace colors = common::colors;

namespace {

constexpr Color stripColor = StripColor;
constexpr Color white = colors::White;

using S = PanelSide;
constexpr PanelSides allSides = PanelSides::all();
constexpr PanelSides hangingSides{S::Left, S::Right, S::Bottom};
constexpr PanelSides openBelow{S::Left, S::Right, S::Top};
constexpr PanelSides openLeft{S::Right, S::Top, S::Bottom};

// The window as first drawn, with the six privilege columns S to X.
constexpr QSize firstDesignSize{591, 420};
// Columns from this index on are the ones that firstDesignSize has no room for; buildWindow adds
// their widths to the window.
constexpr int firstDesignColumns = 6;

// Data column c is alternately 19 and 17 pixels wide, with its line.
constexpr int columnWidth(int column) {
    return headerColumnWidth(column);
}

// The object names of the column buttons S, I, U, D, R, X; columns beyond
// them are named by their number.
QByteArray columnButtonName(int column) {
    static constexpr const char* names[] = {"selectColumnButton",     "insertColumnButton",
                                            "updateColumnButton",     "deleteColumnButton",
                                            "referencesColumnButton", "executeColumnButton"};
    // Index 5 still gives "executeColumnButton"; index 6 gives "columnButton7", since the number
    // counts from one.
    if (column < static_cast<int>(std::size(names)))
        return names[column];
    return "columnButton" + QByteArray::number(column + 1);
}

// Where the header's button of data column c (from 0) begins, for the
// grid's column that begins at gridLeft: every other one a pixel right of it.
int headerEdge(int gridLeft, int column) {
    // With cells of 17 and a line of 1 the grid's columns begin at 231, 249, 267 and 285. The odd
    // ones shift by one, so the edges are 231, 250, 267 and 286 and the buttons between them are
    // 19, 17 and 19 wide.
    return gridLeft + (column % 2 == 1 ? 1 : 0);
}

} // namespace

// The model and the session's worker must exist before this runs, as the column count and the work
// strip are taken from them. The order of the build calls also decides what covers what: the grid
// comes after the command strips so that its bottom line lies over the progress strip's open top.
// The object list's menu needs the list and an action of the grid's menu, and planStretching finds
// widgets by name, so it has to follow all the builders.
void MainWindow::buildWindow() {
    setWindowTitle(QStringLiteral(WARDEX_TITLE));
    setObjectName(QStringLiteral("mainWindow"));
    // Every column of the model beside the name column, as first drawn.
    int extraColumns = 0;
    // A model of six columns or fewer adds nothing. One of eight adds columns 6 and 7, 19 and 17
    // pixels, which makes the smallest window 627 wide instead of 591.
    for (int c = firstDesignColumns; c < m_model->columnCount(); ++c)
        extraColumns += columnWidth(c);
    // This replaces the whole layout object, so it has to happen before planStretching adds its
    // rules; done later, it would throw them away.
    m_stretch = StretchLayout(extraColumns);
    m_smallest = firstDesignSize + QSize(extraColumns, 0);
    // The places given in the builders hold for the smallest size. The minimum keeps the room to
    // be shared out from going below zero when the user resizes.
    setMinimumSize(m_smallest);
    resize(m_smallest);
    setControlColor(*this, colors::Yellow);

    m_background = new VPanel(this);
    m_background->setObjectName(QStringLiteral("background"));
    m_background->bevelOuter().setStyle(PanelBevelStyle::None);
    m_background->border().setStyle(PanelBorderStyle::None);
    m_background->wallpaper().setBitmapMode(WallImageMode::HYellow);
    m_background->setAlign(Align::Client);
    m_background->setGeometry(rect());

    buildStatusStrip();
    buildSecurityStrip();
    buildPathStrip();
    buildCommandStrips();
    buildGridArea();
    buildSideColumn();
    buildGridMenu();
    buildObjectListMenu();
    planStretching();
    // A first pass with no room to share, across or down, puts the widgets and the grid's columns
    // where they belong at the smallest size before any resize arrives.
    m_stretch.apply({}, 0);
    placeGridColumns(roomAcross(0));
}

std::vector<int> MainWindow::firstColumnWidths() const {
    // One width for each data column of the model; the name column is not among them, as
    // RoomAcross carries its share separately in name.
    return std::vector<int>(static_cast<std::size_t>(m_model->columnCount()),
                            DrawGrid::DefaultCellSize);
}

RoomAcross MainWindow::roomAcross(int room) const {
    // The readable width is measured while buildGridArea makes the header buttons. Asked earlier,
    // this would still work with the default cell size and the columns would have no reason to
    // widen for their words.
    return splitRoomAcross(room, firstColumnWidths(), m_readableColumnWidth);
}

// Sets the grid's columns and the header over them in one pass, because the header is a separate
// panel and does not follow the grid by itself. room.columns is indexed without a check, so it
// needs an entry for each header button. Callers get that from roomAcross, which starts from one
// width per model column.
void MainWindow::placeGridColumns(const RoomAcross& room) {
    const int nameWidth = NameColumnWidth + room.name;
    m_grid->setColumnWidth(0, nameWidth);
    // The extra pixel covers the grid line to the right of the name column, so the first data
    // button begins just after that line.
    m_nameHeader->setGeometry(0, 0, nameWidth + 1, m_nameHeader->height());
    // The buttons meet where the grid's lines are, every other one a pixel
    // further right: over columns of 17 they are alternately 19 and 17
    // wide, as first drawn.
    int gridLeft = nameWidth + 1;
    for (std::size_t c = 0; c < m_gridControls.columnButtons.size(); ++c) {
        const int width = room.columns[c];
        // The buttons count from 0 over data columns only; the grid counts its fixed name column
        // too, hence the offset.
        m_grid->setColumnWidth(static_cast<int>(c) + DrawGrid::FixedColumns, width);
        const int column = static_cast<int>(c);
        const int left = headerEdge(gridLeft, column);
        // Moves on by the cell and its line. The next edge is needed right away, since a button's
        // width is the distance between its own edge and the following one. That leaves neither
        // gap nor overlap between neighbours at any cell width.
        gridLeft += width + 1;
        VButton* button = m_gridControls.columnButtons[c];
        button->setGeometry(left, 0, headerEdge(gridLeft, column + 1) - left, button->height());
        // Has to come after setGeometry, because the choice between word and letter compares
        // against the button's present width.
        showColumnCaption(*button, m_model->columnHeading(column));
    }
    // With six cells of 17 the last edge is 231 + 6 * 18 = 339, so the header is 340 wide. That is
    // the same width buildGridArea gives it, with one pixel beyond the last button.
    m_columnHeader->resize(headerEdge(gridLeft, static_cast<int>(room.columns.size())) + 1,
                           m_columnHeader->height());
}

int MainWindow::headerWordWidth(const VButton& button, const QString& word) {
    // A word 40 pixels wide asks for 52. The font is the button's own caption font, so a button
    // whose font changes later would need measuring again. buildGridArea keeps the largest of
    // these results as the readable column width.
    return QFontMetrics(button.captionFont().face).horizontalAdvance(word) + HeaderWordMargin;
}

void MainWindow::showColumnCaption(VButton& button, const ColumnHeading& heading) {
    // The comparison must allow equality. The button of an odd column is exactly as wide as its
    // cell, so at the readable width the longest word may fit with nothing to spare. At the
    // smallest size a button of 17 or 19 leaves only 5 or 7 pixels beside the margin, and the
    // short caption is shown.
    const bool wordFits =
        !heading.word.isEmpty() && headerWordWidth(button, heading.word) <= button.width();
    button.setCaption(wordFits ? heading.word : heading.caption);
}

// Ties each widget's place to the room beyond the smallest size. In a rule the first share moves
// the left edge and the second widens. The third value moves the widget down with the window's
// height and the fourth makes it taller. Shares are relative to the parent: groupFrame only
// widens, because groupStrip, which holds it, already moves right by the grid's share.
void MainWindow::planStretching() {
    using Share = StretchLayout::Share;
    using Rule = StretchLayout::Rule;
    struct Named {
        // Must match the object name given in the builders, letter for letter. These names are the
        // only link between a rule and its widget.
        const char* name;
        Rule rule;
    };
    const Named rules[] = {
        // The strips of the paths stretch across the window, their buttons at the right end.
        {"securityStrip", {Share::None, Share::All}},
        {"pathStrip", {Share::None, Share::All}},
        {"securityRecentList", {Share::None, Share::All}},
        {"securityRecentCover", {Share::None, Share::All}},
        {"securityPathEdit", {Share::None, Share::All}},
        {"securityBrowseButton", {Share::All, Share::None}},
        {"securityRecentButton", {Share::All, Share::None}},
        {"databaseRecentList", {Share::None, Share::All}},
        {"databaseRecentCover", {Share::None, Share::All}},
        {"databasePathEdit", {Share::None, Share::All}},
        {"databaseBrowseButton", {Share::All, Share::None}},
        {"databaseRecentButton", {Share::All, Share::None}},
        // The grid takes the new columns and half the room across, and the room down.
        {"gridTitleStrip", {Share::None, Share::Grid}},
        {"privilegeGrid", {Share::None, Share::Grid, false, true}},
        {"progressStrip", {Share::None, Share::Grid, true}},
        {"statusLine", {Share::None, Share::Grid}},
        {"workStrip", {Share::None, Share::Grid}},
        {"selectionStrip", {Share::None, Share::None, true}},
        {"grantStrip", {Share::None, Share::None, true}},
        {"saveStrip", {Share::None, Share::None, true}},
        {"aboutStrip", {Share::Grid, Share::None, true}},
        // The side column the other half across; its lists the room down.
        {"sideTitleStrip", {Share::Grid, Share::Side}},
        {"objectList", {Share::Grid, Share::Side, false, true}},
        {"groupStrip", {Share::Grid, Share::Side}},
        {"groupFrame", {Share::None, Share::Side}},
        {"groupButton", {Share::Side, Share::None}},
        {"userList", {Share::Grid, Share::Side, false, true}},
        {"userStrip", {Share::Grid, Share::Side, true}},
        {"userFilter", {Share::None, Share::Side}},
        {"objectStrip", {Share::Grid, Share::Side, true}},
        {"objectFilter", {Share::None, Share::Side}},
    };
    // The column header follows the grid's columns (placeGridColumns).
    for (const Named& n : rules) {
        // The search goes through all descendants, so names have to be unique in the window. A
        // name that is not found is passed over silently: a renamed widget would simply stay at
        // its first place when the window grows.
        if (auto* widget = findChild<QWidget*>(QLatin1String(n.name)))
            m_stretch.add(widget, n.rule);
    }
}

VPanel* MainWindow::groupPanel(QWidget* parent, const char* name, const QRect& place,
                               PanelSides sides, Color color) {
    // The namespace has to be written out. Inside the member the bare name means the member
    // itself, which would call itself without end. The same goes for the other forwarding members
    // below.
    return mainwin::groupPanel(parent, name, place, sides, color);
}

VShadow* MainWindow::shadowBehind(QWidget* control) {
    // The shadow gets the background as its parent, so the control must lie directly on the
    // background too; one nested in a strip has coordinates that do not fit.
    return mainwin::shadowBehind(m_background, control);
}

VButton* MainWindow::commandButton(QWidget* parent, const char* name, const QRect& place,
                                   const QString& caption, const QString& hint) {
    return mainwin::commandButton(parent, name, place, caption, hint);
}

VButton* MainWindow::captionPlate(QWidget* parent, const char* name) {
    return mainwin::captionPlate(parent, name);
}

VLabel* MainWindow::titleLabel(QWidget* parent, const char* name, const QRect& place,
                               const QString& caption) {
    return mainwin::titleLabel(parent, name, place, caption);
}

controls::DropDownList* MainWindow::dropDownList(QWidget* parent, const char* name, bool bold) {
    return mainwin::dropDownList(parent, name, bold);
}

controls::DropDownList* MainWindow::framedList(QWidget* parent, const char* frameName,
                                               const QRect& place, const char* name) {
    return mainwin::framedList(parent, frameName, place, name);
}

QLineEdit* MainWindow::fieldEdit(QWidget* parent, const char* name, const QRect& place) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    // The field's colour is left to the caller: the security path gets grey and the database path
    // white, while filterField below sets white itself.
    look::setFlat(*edit);
    edit->setGeometry(place);
    return edit;
}

FilterField* MainWindow::filterField(QWidget* parent, const char* name, const QRect& place) {
    auto* field = new FilterField(parent);
    field->setObjectName(QLatin1String(name));
    look::setFlat(*field);
    look::setFieldColor(*field, Qt::white);
    field->setGeometry(place);
    return field;
}

QListWidget* MainWindow::listBox(const char* name, const QRect& place, int rowHeight) {
    auto* list = new QListWidget(m_background);
    list->setObjectName(QLatin1String(name));
    look::setFlat(*list);
    list->setFrameStyle(QFrame::Box | QFrame::Plain);
    list->setLineWidth(1);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The delegate fixes the row height, and that is what makes the uniform item sizes on the next
    // line valid: the view measures one row and takes the others to be the same. A delegate with
    // rows of differing heights would be laid out wrongly. The list owns the delegate as its
    // parent, as setItemDelegate itself takes no ownership.
    list->setItemDelegate(new ListRows(rowHeight, list));
    list->setUniformItemSizes(true);
    look::setFieldColor(*list, QColor(225, 225, 225));
    classicScrollBar(*list);
    list->setGeometry(place);
    return list;
}

QLabel* MainWindow::fieldLabel(QWidget* parent, const char* name, const QString& text,
                               const QRect& place) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    return label;
}

Connections::PathWidgets MainWindow::pathField(QWidget* strip, QLabel* label,
                                               const PathFieldNames& names,
                                               const QRect& recentPlace, const QRect& coverPlace) {
    // Builds the same group of widgets for the security and the database strip, with the
    // horizontal places counted from the left of recentPlace. The order of creation matters: the
    // recent list lies lowest, the cover hides it, and the edit and its two buttons lie on the
    // cover.
    Connections::PathWidgets field;
    // The list is never seen: the cover lies over it, and the button opens
    // its list under the strip.
    field.recent = dropDownList(strip, names.recent, false);
    field.recent->setGeometry(recentPlace);
    // Without this the Tab key would stop on a list that nobody can see.
    field.recent->setFocusPolicy(Qt::NoFocus);
    // No border and the strip's own colour make the cover look like bare strip. It has to contain
    // recentPlace entirely, as both callers' rectangles do, or part of the list would show. The
    // strip owns the panel, so the pointer is not kept.
    groupPanel(strip, names.cover, coverPlace, {}, stripColor);

    const int left = recentPlace.left();
    field.edit = fieldEdit(strip, names.edit, {left, 8, 297, 17});
    label->setBuddy(field.edit);
    // The edit is 297 wide and the button begins at 296, so the two share one column of pixels and
    // their borders meet in a single line. The second button overlaps the first in the same way:
    // 296 + 17 = 313, and it starts at 312.
    field.browse = commandButton(strip, names.browse, {left + 296, 8, 17, 17},
                                 QStringLiteral("..."), QStringLiteral("browse"));
    field.showRecent =
        commandButton(strip, names.showRecent, {left + 312, 8, 17, 17}, QStringLiteral(">>"),
                      QStringLiteral("select from list of last connected"));
    return field;
}

// ---- database status strip ----

void MainWindow::buildStatusStrip() {
    Connections::Widgets& w = m_connectionWidgets;
    VPanel* strip =
        groupPanel(m_background, "databaseStrip", {8, 8, 193, 21}, allSides, stripColor);
    shadowBehind(strip);
    titleLabel(strip, "databaseTitle", {0, 0, 81, 21}, QStringLiteral("Database"));

    w.statusPlate = captionPlate(strip, "connectionStatus");
    w.statusPlate->setGeometry(87, 1, 62, 19);

    w.connectButton = commandButton(strip, "connectButton", {156, 2, 17, 17}, QStringLiteral("+"),
                                    QStringLiteral("connect to database (F3) "));
    w.connectButton->setShortCut(shortCutOf(Qt::Key_F3, Qt::NoModifier));
    w.disconnectButton =
        commandButton(strip, "disconnectButton", {172, 2, 17, 17}, QStringLiteral("-"),
                      QStringLiteral("disconnect from database (F4)"));
    w.disconnectButton->setShortCut(shortCutOf(Qt::Key_F4, Qt::NoModifier));
    // The window starts without a connection, so there is nothing to disconnect yet.
    w.disconnectButton->setEnabled(false);
}

// ---- security database strip ----

void MainWindow::buildSecurityStrip() {
    Connections::Widgets& w = m_connectionWidgets;
    // The strip has no bottom line. It covers rows 8 to 32, and the path strip, made after it,
    // starts at row 32 and draws its top line over that last row. Building the two in the other
    // order would hide the line.
    VPanel* strip =
        groupPanel(m_background, "securityStrip", {204, 8, 373, 25}, openBelow, stripColor);
    shadowBehind(strip);

    QLabel* label = fieldLabel(strip, "securityLabel", QStringLiteral("&isc4"), {8, 8, 19, 13});
    w.security = pathField(strip, label,
                           {"securityRecentList", "securityRecentCover", "securityPathEdit",
                            "securityBrowseButton", "securityRecentButton"},
                           {36, 4, 329, 21}, {36, 1, 333, 24});
    look::setFieldColor(*w.security.edit, QColor(225, 225, 225));
}

// ---- database path strip ----

void MainWindow::buildPathStrip() {
    Connections::Widgets& w = m_connectionWidgets;
    VPanel* strip = groupPanel(m_background, "pathStrip", {9, 32, 568, 29}, allSides, stripColor);
    shadowBehind(strip);

    QLabel* aliasLabel = fieldLabel(strip, "aliasLabel", QStringLiteral("&alias"), {4, 8, 21, 13});
    // A buddy that takes no focus: the letter is shown underlined, and its
    // key moves the focus nowhere.
    aliasLabel->setBuddy(aliasLabel);

    w.aliasList = framedList(strip, "aliasFrame", {36, 9, 152, 15}, "aliasList");

    // Made after the framed list because it lies over the frame's right end: the frame covers
    // columns 36 to 187 and the button 172 to 188.
    w.aliasButton = commandButton(strip, "aliasButton", {172, 8, 17, 17}, QStringLiteral("..."),
                                  QStringLiteral("select alias"));

    QLabel* pathLabel = fieldLabel(strip, "pathLabel", QStringLiteral("&path"), {204, 8, 21, 13});
    w.database = pathField(strip, pathLabel,
                           {"databaseRecentList", "databaseRecentCover", "databasePathEdit",
                            "databaseBrowseButton", "databaseRecentButton"},
                           {232, 4, 333, 21}, {228, 4, 337, 24});
    look::setFieldColor(*w.database.edit, Qt::white);
}

// ---- the strips under the grid ----

void MainWindow::buildCommandStrips() {
    // The strips made first here are meant to be covered at their upper edge. They begin at row
    // 384, which is also the last row of the progress strip (372 + 13 - 1), and that strip comes
    // last so that its bottom line lies on top.
    VPanel* about = groupPanel(m_background, "aboutStrip", {304, 384, 73, 21}, openLeft, white);
    m_aboutStrip = about;
    m_aboutButton = commandButton(about, "aboutButton", {16, 2, 53, 17}, QStringLiteral("about"),
                                  QStringLiteral("about this utility"));

    GridControls& grid = m_gridControls;
    VPanel* selection =
        groupPanel(m_background, "selectionStrip", {12, 384, 41, 21}, hangingSides, white);
    grid.selectAll = commandButton(selection, "selectAllButton", {4, 2, 17, 17},
                                   QStringLiteral("+"), QStringLiteral("select all"));
    grid.selectAll->setShortCut(shortCutOf(Qt::Key_A, Qt::ControlModifier));
    grid.deselect = commandButton(selection, "deselectButton", {20, 2, 17, 17}, QStringLiteral("-"),
                                  QStringLiteral("deselect"));
    grid.deselect->setShortCut(shortCutOf(Qt::Key_C, Qt::ControlModifier));

    VPanel* grant = groupPanel(m_background, "grantStrip", {72, 384, 145, 21}, hangingSides, white);
    // The caption stays empty because the symbol set on the next line takes its place; the hint
    // carries the meaning in words. The revoke, save and cancel buttons are made the same way.
    grid.grant = commandButton(grant, "grantButton", {4, 2, 17, 17}, QString(),
                               QStringLiteral("grant privilege"));
    look::setSymbolCaption(*grid.grant, look::Symbol::Check, colors::Green, 13);
    grid.grant->setShortCut(shortCutOf(Qt::Key_F5, Qt::NoModifier));
    grid.revoke = commandButton(grant, "revokeButton", {20, 2, 17, 17}, QString(),
                                QStringLiteral("revoke privilege"));
    look::setSymbolCaption(*grid.revoke, look::Symbol::Cross, colors::Maroon, 13);
    grid.revoke->setShortCut(shortCutOf(Qt::Key_F6, Qt::NoModifier));
    grid.grantOption = new QCheckBox(QStringLiteral("with grant option"), grant);
    grid.grantOption->setObjectName(QStringLiteral("grantOptionCheckBox"));
    look::setFlat(*grid.grantOption);
    // Wide enough for its words and the focus frame round them, within the
    // strip's frame, whatever the font.
    const int optionRight = grant->innerRect().toQRect().right();
    grid.grantOption->setGeometry(
        40, 2, std::clamp(grid.grantOption->sizeHint().width(), 97, optionRight - 40 + 1), 17);

    PendingEdits::Widgets& save = m_saveWidgets;
    VPanel* saveStrip =
        groupPanel(m_background, "saveStrip", {232, 384, 73, 21}, hangingSides, white);
    save.save = commandButton(saveStrip, "saveButton", {4, 2, 33, 17}, QString(),
                              QStringLiteral("SAVE changes"));
    look::setSymbolCaption(*save.save, look::Symbol::Diskette, colors::Black, 13);
    save.save->setShortCut(shortCutOf(Qt::Key_F2, Qt::NoModifier));
    // Save and cancel start disabled, as a new window has no edits pending.
    save.save->setEnabled(false);
    save.cancel = commandButton(saveStrip, "cancelButton", {36, 2, 33, 17}, QString(),
                                QStringLiteral("CANCEL changes"));
    look::setSymbolCaption(*save.cancel, look::Symbol::BoxedCross, colors::Black, 13);
    save.cancel->setShortCut(shortCutOf(Qt::Key_F7, Qt::NoModifier));
    save.cancel->setEnabled(false);

    // The progress strip closes the four strips hung under it. It holds
    // the status line, and the work under way while there is some.
    VPanel* progress =
        groupPanel(m_background, "progressStrip", {12, 372, 293, 13}, hangingSides, white);
    m_statusLine = new StatusLine(progress);
    m_statusLine->setObjectName(QStringLiteral("statusLine"));
    // The inner rectangle leaves the strip's border visible. The work strip below gets the same
    // place and, being made later, hides the status line whenever it is shown.
    m_statusLine->setGeometry(progress->innerRect().toQRect());
    // Over it while the session's worker runs a job.
    m_workStrip = new WorkStrip(*m_worker, progress);
    m_workStrip->setGeometry(progress->innerRect().toQRect());

    for (VPanel* strip : {progress, saveStrip, grant, selection, about})
        shadowBehind(strip);
}

// ---- grid title, grid and column header ----

void MainWindow::buildGridArea() {
    VPanel* title =
        groupPanel(m_background, "gridTitleStrip", {12, 68, 365, 21}, allSides, stripColor);
    shadowBehind(title);
    titleLabel(title, "privilegesTitle", {-4, 0, 81, 21}, QStringLiteral("Privileges"));
    m_modeLabel = new QLabel(title);
    m_modeLabel->setObjectName(QStringLiteral("modeLabel"));
    m_modeLabel->setGeometry(84, 4, 53, 13);
    m_selectionPlate = captionPlate(title, "selectionPlate");
    m_selectionPlate->font3DStyle().setAlignment(VAlign::Num6);
    m_selectionPlate->setCaptionFont(Font{look::classicFont(true), colors::WindowText});
    m_selectionPlate->resize(SelectionPlateWidth, 19);
    m_selectionPlate->setAlign(Align::Right);
    m_selectionPlate->setShowHint(true);

    m_grid = new DrawGrid(m_background);
    m_grid->setObjectName(QStringLiteral("privilegeGrid"));
    m_grid->setColumnWidth(0, NameColumnWidth);
    // With this policy the grid only signals the request for a menu and opens none itself;
    // showGridMenu answers it with the popup that buildGridMenu makes.
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    look::setFlat(*m_grid);
    m_grid->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_grid->setLineWidth(1);
    classicScrollBar(*m_grid);
    // The last row is 92 + 281 - 1 = 372, the first row of the progress strip, which has no top
    // line of its own. The grid's frame serves as that line, which is why the grid is built after
    // the command strips.
    m_grid->setGeometry(12, 92, 365, 281);
    shadowBehind(m_grid);

    // Over the grid's fixed row: a button per column of the model, each as
    // wide as its cell with one line, alternately 19 and 17 pixels.
    const int columns = m_model->columnCount();
    // Starts with the name column and its line. With six data columns the sum is 231 + 3 * 19 + 3
    // * 17 = 339.
    int headerWidth = NameColumnWidth + 1;
    for (int c = 0; c < columns; ++c)
        headerWidth += columnWidth(c);
    // Placed at the grid's own top left corner and made after it, so the header hides the grid's
    // fixed row. Both are children of the background, so vertical scrolling in the grid leaves the
    // header where it is.
    VPanel* header =
        groupPanel(m_background, "columnHeader", {12, 92, headerWidth + 1, 19}, {}, white);
    m_columnHeader = header;
    VButton* name = captionPlate(header, "nameColumnButton");
    commandLook(*name, colors::Blue);
    name->setDetectMouse(false);
    name->setCaption(QStringLiteral("name"));
    name->setHint(QStringLiteral("name of object/user; click (or F1) for the legend of the "
                                 "grid's markers and colours"));
    m_nameHeader = name;
    name->setShowHint(true);
    name->setGeometry(0, 0, NameColumnWidth + 1, 19);
    name->setAlign(Align::Left);

    // These positions hold only until the end of buildWindow, where placeGridColumns sets them
    // again from the grid's widths. For the default cells both ways give the same edges.
    int left = NameColumnWidth + 1;
    for (int c = 0; c < columns; ++c) {
        const ColumnHeading heading = m_model->columnHeading(c);
        const int width = columnWidth(c);
        // The name may come from a temporary byte array, which lives until this whole statement is
        // finished. Keep the call inline: a pointer taken from it in a statement of its own would
        // dangle.
        VButton* button = commandButton(header, columnButtonName(c).constData(),
                                        {left, 0, width, 19}, heading.caption, heading.hint);
        button->setDetectMouse(false);
        // Decided once from the first width. placeGridColumns later changes the button's width but
        // not this indent.
        if (width == 19)
            button->frameStyle().setIndentH(1);
        button->setAlign(Align::Left);
        // The position in this vector is the model's column number; placeGridColumns relies on it
        // for both the width and the heading, so the buttons must be added in column order.
        m_gridControls.columnButtons.push_back(button);
        left += width;
        // The columns widen until every header shows its word.
        if (!heading.word.isEmpty())
            m_readableColumnWidth =
                std::max(m_readableColumnWidth, headerWordWidth(*button, heading.word));
    }
}

// ---- side column ----

void MainWindow::buildSideColumn() {
    // The two modes share the same place in the window. By object the list covers rows 92 to 380
    // and its filter strip 380 to 404. By user the group strip covers 92 to 116, the user list 116
    // to 380 and the user strip 380 to 404. Neighbours overlap by one row so that a list's frame
    // closes the strip next to it, and the list is therefore made after that strip. The object
    // list's strip is made before its list for the same reason.
    UsersObjectsPanel::Widgets& w = m_panelWidgets;
    VPanel* title =
        groupPanel(m_background, "sideTitleStrip", {384, 68, 193, 21}, allSides, stripColor);
    shadowBehind(title);
    w.title = titleLabel(title, "sideTitle", {0, 0, 81, 21}, QString());

    auto* modeGroup = new FlatGroupBox(title);
    modeGroup->setObjectName(QStringLiteral("modeGroup"));
    modeGroup->setColor(QColor(225, 225, 225));
    // The box starts five pixels above the strip, which clips its top part away. Its last row, -5
    // + 26 - 1 = 20, is the last row of the strip, and its right edge likewise ends with the
    // strip.
    modeGroup->setGeometry(80, -5, 113, 26);
    w.modeGroup = modeGroup;
    // Both radio buttons have the group box as their parent, and Qt makes such siblings exclude
    // each other. Neither is checked here, so the mode has to be set before the choice means
    // anything.
    w.byUserRadio = new QRadioButton(QStringLiteral("&users"), modeGroup);
    w.byUserRadio->setObjectName(QStringLiteral("byUserRadio"));
    w.byUserRadio->setGeometry(4, 8, 49, 17);
    w.byObjectRadio = new QRadioButton(QStringLiteral("&objects"), modeGroup);
    w.byObjectRadio->setObjectName(QStringLiteral("byObjectRadio"));
    w.byObjectRadio->setGeometry(52, 8, 57, 17);

    // By object the object list's filter hangs under it, where the user
    // strip is by user; the list closes its top.
    VPanel* objectStrip =
        groupPanel(m_background, "objectStrip", {384, 380, 193, 25}, hangingSides, stripColor);
    w.objectPanel = objectStrip;
    w.objectFilter = filterField(objectStrip, "objectFilter", {4, 4, 185, 17});

    w.objectList = listBox("objectList", {384, 92, 193, 289}, ObjectListItemHeight);
    // Takes the place of the ListRows delegate that listBox has just installed. The list still
    // treats its rows as uniform, so this delegate must also give every row one and the same
    // height.
    w.objectList->setItemDelegate(new ObjectListDelegate(m_icons, w.objectList));
    shadowBehind(w.objectList);

    VPanel* groupStrip =
        groupPanel(m_background, "groupStrip", {384, 92, 193, 25}, openBelow, stripColor);
    w.groupPanel = groupStrip;
    w.groupList = framedList(groupStrip, "groupFrame", {4, 5, 184, 15}, "groupList");
    w.groupList->setToolTip(QStringLiteral("user group"));
    // Lies over the right end of the group list's frame. When the window widens, the frame grows
    // and the button moves by the same share, so the two stay together.
    w.groupButton =
        commandButton(groupStrip, "groupButton", {172, 4, 17, 17}, QStringLiteral("..."),
                      QStringLiteral("check users by users group"));

    VPanel* userStrip =
        groupPanel(m_background, "userStrip", {384, 380, 193, 25}, hangingSides, stripColor);
    w.userPanel = userStrip;
    // Another list that is kept out of sight: it covers columns 50 to 184 of the strip, and the
    // button panel made after it covers 4 to 188 at the same height. Making the panel first would
    // bring the list into view over the buttons. It takes no focus, for the same reason as the
    // recent lists.
    w.addableUsers = new controls::DropDownList(userStrip);
    w.addableUsers->setObjectName(QStringLiteral("addableUserList"));
    w.addableUsers->setEditable(true);
    w.addableUsers->setFont(look::classicFont(true));
    look::overstrikePopupRows(*w.addableUsers);
    w.addableUsers->setFocusPolicy(Qt::NoFocus);
    w.addableUsers->setGeometry(50, 0, 135, 21);
    VPanel* buttons = groupPanel(userStrip, "userButtons", {4, 0, 185, 21}, {}, stripColor);
    // The six buttons stand 16 apart and are 17 wide, so neighbours share a border line. The last
    // one ends at column 97 of the panel, which is 101 of the strip, just short of the filter at
    // 104.
    w.addUserButton = commandButton(buttons, "addUserButton", {0, 4, 17, 17}, QStringLiteral("+"),
                                    QStringLiteral("add existing user from ISC4.GDB"));
    m_newUserButton = commandButton(buttons, "newUserButton", {16, 4, 17, 17}, QStringLiteral("n"),
                                    QStringLiteral("create new user"));
    m_editUserButton = commandButton(buttons, "editUserButton", {32, 4, 17, 17},
                                     QStringLiteral("e"), QStringLiteral("edit existing user"));
    m_dropUserButton = commandButton(buttons, "dropUserButton", {48, 4, 17, 17}, QString(),
                                     QStringLiteral("drop user privileges"));
    m_dropUserButton->font3DStyle().setDetectColor(colors::Red);
    look::setSymbolCaption(*m_dropUserButton, look::Symbol::Cross, colors::Maroon, 13);
    m_copyPrivilegesButton =
        commandButton(buttons, "copyPrivilegesButton", {64, 4, 17, 17}, QString(),
                      QStringLiteral("set privileges for checked users as for selected user"));
    look::setSymbolCaption(*m_copyPrivilegesButton, look::Symbol::FourDiamonds, colors::Navy, 13);
    m_deleteAccountButton = commandButton(buttons, "deleteAccountButton", {80, 4, 17, 17},
                                          QStringLiteral("d"), QStringLiteral("delete account"));
    m_deleteAccountButton->font3DStyle().setDetectColor(colors::Red);
    // The user list's filter takes the rest of the strip, right of the buttons.
    w.userFilter = filterField(userStrip, "userFilter", {104, 4, 85, 17});

    // The user list closes the group strip above and the user strip below it.
    w.userList = listBox("userList", {384, 116, 193, 265}, 13);
    // The icon size is reserved for the marks shown beside the grantees; the rows themselves stay
    // at the height of 13 given to listBox.
    w.userList->setIconSize({GranteeDecorationSize, GranteeDecorationSize});
    shadowBehind(w.userList);
}

void MainWindow::buildGridMenu() {
    m_gridMenu = new QMenu(this);
    m_gridMenu->setObjectName(QStringLiteral("gridMenu"));
    m_grantAction = m_gridMenu->addAction(QStringLiteral("Grant selected"));
    m_revokeAction = m_gridMenu->addAction(QStringLiteral("Revoke selected"));
    m_columnsAction = m_gridMenu->addAction(QStringLiteral("Grant on columns\u2026"));
    m_columnsAction->setObjectName(QStringLiteral("grantOnColumns"));
    m_gridMenu->addSeparator();
    m_pendingSqlAction = m_gridMenu->addAction(QStringLiteral("Show pending changes as SQL\u2026"));
    m_saveGrantsAction = m_gridMenu->addAction(QStringLiteral("Save grants as SQL\u2026"));
    m_gridMenu->addSeparator();
    // Also without the menu, anywhere in the window.
    m_reloadAction = m_gridMenu->addAction(QStringLiteral("Reload from the database"));
    m_reloadAction->setObjectName(QStringLiteral("reloadDatabase"));
    m_reloadAction->setShortcut(reloadKey());
    m_reloadAction->setShortcutContext(Qt::WindowShortcut);
    // Setting the shortcut's context is not enough. An action that sits only in a popup menu has
    // no visible widget in the window to listen for its key, so it is added to the window as well.
    // The legend's F1 needs the same.
    addAction(m_reloadAction);
    // F1 anywhere in the window, as the name header's click.
    m_legendAction = m_gridMenu->addAction(QStringLiteral("Legend of the grid\u2026"));
    m_legendAction->setObjectName(QStringLiteral("showLegend"));
    m_legendAction->setShortcut(Qt::Key_F1);
    m_legendAction->setShortcutContext(Qt::WindowShortcut);
    addAction(m_legendAction);
    // One action in both popups, so that both show its state.
    m_hideSystemAction = m_gridMenu->addAction(QStringLiteral("Hide system objects"));
    m_hideSystemAction->setObjectName(QStringLiteral("hideSystemObjects"));
    // Only made checkable here; the state it starts with is not set in this function.
    m_hideSystemAction->setCheckable(true);
}

void MainWindow::buildObjectListMenu() {
    m_objectListMenu = new QMenu(this);
    m_objectListMenu->setObjectName(QStringLiteral("objectListMenu"));
    // The action was created by the grid's menu and stays owned by it, as adding an existing
    // action to a second menu does not transfer it. buildGridMenu must therefore have run before,
    // or a null action would be added.
    m_objectListMenu->addAction(m_hideSystemAction);
    // The list was made in buildSideColumn, which has to come first. As with the grid, it only
    // reports the click, and showObjectListMenu opens the popup.
    m_panelWidgets.objectList->setContextMenuPolicy(Qt::CustomContextMenu);
}

} // namespace wdx::mainwin
