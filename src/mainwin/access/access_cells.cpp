/*
 * Turns the holdings of one privilege kind on one object into a single answer, and that answer
 * into a grid value, words and paint. cellAnswer folds the holdings together; addReach comes after
 * it, because it reads the held flag and the path that cellAnswer sets. AccessGridModel::cell,
 * answerText and drawAccessCell then only read the finished answer. What holds now and what will
 * hold after saving are two answers of the same shape, and comparing them whole decides whether a
 * cell is pending.
 */
#include "mainwin/access/access_cells.h"

#include "effective/access_text.h"
#include "effective/reach_text.h"
#include "mainwin/grid/paint_helpers.h"
#include "mainwin/grid/privilege_cells.h"

#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <tuple>

namespace wdx::mainwin {

namespace {

// The failure stroke takes two less than this, so its ends stick out beyond the marker's frame.
constexpr int MarkerInset = 5;
// Counted from the marker's frame, not from the cell: the square lies 5 + 2 = 7 pixels in from the
// cell's edge.
constexpr int OptionInset = 2;

} // namespace

// In the order in which a cell takes the first.
AccessPath sourcePath(const effective::Source& s) {
    using K = effective::SourceKind;
    // There is no default label, so a compiler that checks enum switches can point out a kind
    // added later; until it is listed here it counts as None.
    switch (s.kind) {
    case K::Owner:
    case K::Sysdba:
    case K::DatabaseOwner:
        return AccessPath::Administration;
    case K::Grant:
        return AccessPath::OwnGrant;
    case K::Public:
        return AccessPath::Public;
    case K::Role:
    case K::Admin:
        return AccessPath::Role;
    }
    return AccessPath::None;
}

namespace {

// Every other pixel of the frame's outline.
void dottedFrame(QPainter& painter, const QRect& frame, const QColor& color) {
    // QRect's right() and bottom() are the last pixels inside, hence <=. Where the width is even
    // this loop stops one short of the right side, but the loop below starts at the top and so
    // still paints the upper right corner.
    for (int x = frame.left(); x <= frame.right(); x += 2) {
        painter.fillRect(QRect(x, frame.top(), 1, 1), color);
        painter.fillRect(QRect(x, frame.bottom(), 1, 1), color);
    }
    for (int y = frame.top(); y <= frame.bottom(); y += 2) {
        painter.fillRect(QRect(frame.left(), y, 1, 1), color);
        painter.fillRect(QRect(frame.right(), y, 1, 1), color);
    }
}

// A stroke from the lower left corner of the frame to the upper right,
// two pixels wide.
void strokeAcross(QPainter& painter, const QRect& frame, const QColor& color) {
    // Each step goes one pixel right and one up, so the stroke runs at 45 degrees. The shorter
    // side limits it: in a frame wide 40 and high 10 it takes 10 steps and ends well before the
    // right edge.
    const int steps = std::min(frame.width(), frame.height());
    for (int i = 0; i < steps; ++i)
        painter.fillRect(QRect(frame.left() + i, frame.bottom() - i - 1, 1, 2), color);
}

// Paints the marks as layers: the failure stroke first, so that the frame or sides and the square
// lie over it.
void drawMarker(QPainter& painter, const QRect& rect, const CellAnswer& answer,
                const QColor& marker) {
    const QRect frame = shrunk(rect, MarkerInset);
    // Leaving early loses no failure stroke, since addReach sets a failure only on an answer that
    // is held.
    if (!answer.held && !answer.grantable && answer.reached()) {
        dottedFrame(painter, frame, marker);
        return;
    }
    if (answer.fails())
        strokeAcross(painter, shrunk(rect, MarkerInset - 2), QColor::fromRgb(FailureMarkColor));
    if (answer.held && answer.someColumns) {
        // The sides alone: held on some columns.
        painter.fillRect(QRect(frame.left(), frame.top(), 1, frame.height()), marker);
        painter.fillRect(QRect(frame.right(), frame.top(), 1, frame.height()), marker);
    } else if (answer.held) {
        frameRect(painter, frame, marker);
    }
    // Tested apart from held, so that the square also appears alone for someone who may grant
    // without holding.
    if (answer.grantable)
        painter.fillRect(shrunk(frame, OptionInset), marker);
}

} // namespace

// An own grant and no path at all share the plain data colour; the marker alone tells those cells
// apart.
QRgb pathBackground(AccessPath path) {
    switch (path) {
    case AccessPath::Administration:
        return AdministrationBackground;
    case AccessPath::Public:
        return PublicBackground;
    case AccessPath::Role:
        return RoleBackground;
    case AccessPath::Reach:
        return ReachBackground;
    case AccessPath::OwnGrant:
    case AccessPath::None:
        break;
    }
    return DataBackground;
}

// Walks the holdings once to collect flags, columns and sources, then tidies them so that equal
// rights give equal answers. The tidying matters because AccessCell::pending compares every field:
// a column name left over would mark a cell as changed.
CellAnswer cellAnswer(const std::vector<const effective::Holding*>& holdings) {
    CellAnswer answer;
    bool whole = false;
    // None is the lowest enumerator, so it has to be tested on its own below as "nothing yet"; by
    // comparison alone no path could ever replace it.
    AccessPath best = AccessPath::None;
    // The whole object's first, each by path.
    std::vector<std::tuple<bool, AccessPath, std::string>> sources;
    for (const effective::Holding* item : holdings) {
        const std::string prefix = item->column.empty() ? std::string() : "(" + item->column + ") ";
        if (item->held) {
            answer.held = true;
            if (item->column.empty())
                whole = true;
            else
                answer.columns.push_back(item->column);
        }
        // The holding of the whole object may itself bring columns on which she may grant; they
        // join those of the single column holdings.
        if (item->column.empty()) {
            answer.grantable = answer.grantable || item->grantable;
            answer.grantableColumns.insert(answer.grantableColumns.end(),
                                           item->grantableColumns.begin(),
                                           item->grantableColumns.end());
        } else if (item->grantable) {
            answer.grantableColumns.push_back(item->column);
        }
        // A source that gives only the right to grant is left out where this holding is held, but
        // kept where it is not: there it is the one explanation of the grant option.
        for (const effective::Source& s : item->sources) {
            // Ownership of a role and the administrators who are no members
            // give the right to grant it only.
            if (!s.gives(item->privilege) && item->held)
                continue;
            const AccessPath path = sourcePath(s);
            sources.emplace_back(!item->column.empty(), path, prefix + effective::sourceText(s));
            // Columns do not count here: with the whole object held from PUBLIC and one column by
            // her own grant, the colour is that of the own grant, although the PUBLIC source is
            // listed first.
            if (best == AccessPath::None || path < best)
                best = path;
        }
    }
    // False sorts before true, so sources of the whole object precede those of columns. The text
    // is not compared, and the stable sort keeps sources of equal path in the order of the
    // holdings.
    std::stable_sort(sources.begin(), sources.end(), [](const auto& a, const auto& b) {
        return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
    });
    for (auto& s : sources)
        answer.sources.push_back(std::move(std::get<2>(s)));
    answer.someColumns = answer.held && !whole;
    // The whole object covers its columns, so their names would say nothing more.
    if (whole)
        answer.columns.clear();
    // Held on A and B but grantable on A only, the answer stays not grantable and keeps A in
    // grantableColumns; grantable on both, it becomes grantable and the list is cleared below. The
    // columns are not empty here, so all_of cannot be true for want of any.
    if (answer.someColumns && !answer.grantable)
        answer.grantable =
            std::all_of(answer.columns.begin(), answer.columns.end(), [&](const auto& c) {
                return std::find(answer.grantableColumns.begin(), answer.grantableColumns.end(),
                                 c) != answer.grantableColumns.end();
            });
    if (answer.grantable)
        answer.grantableColumns.clear();
    // No ways have been added yet, so shown() means held or grantable here.
    answer.path = answer.shown() ? best : AccessPath::None;
    return answer;
}

ReachWay reachWay(const effective::ReachLine& line) {
    std::string road = "from " + effective::sqlWords(line.entryPrivilege, line.entryType) + " on " +
                       line.entry + ":";
    // A space follows the colon before the first object, a comma parts the later ones; an empty
    // way leaves the road ending at the colon.
    for (std::size_t i = 0; i < line.way.size(); ++i)
        road += std::string(i == 0 ? " " : ", ") + effective::kindWord(line.way[i].type) + " " +
                line.way[i].name;
    return {effective::reachText(line), road};
}

// Call it on the result of cellAnswer. A path already set stays, so Reach colours only cells that
// nothing else explains.
void addReach(CellAnswer& answer, const std::vector<const effective::ReachLine*>& lines,
              const effective::FailingPrivilege* failure) {
    for (const effective::ReachLine* line : lines) {
        ReachWay way = reachWay(*line);
        // Ways are dropped only when both text and road are the same; two roads to one privilege
        // both stay.
        if (std::find(answer.ways.begin(), answer.ways.end(), way) == answer.ways.end())
            answer.ways.push_back(std::move(way));
    }
    if (failure && answer.held)
        answer.failure = effective::failureText(*failure);
    if (answer.path == AccessPath::None && answer.reached())
        answer.path = AccessPath::Reach;
}

QString answerText(const CellAnswer& answer) {
    if (!answer.shown())
        return QStringLiteral("not held");
    QStringList lines;
    for (const std::string& s : answer.sources)
        lines << QString::fromStdString(s);
    if (answer.someColumns) {
        QStringList columns;
        for (const std::string& c : answer.columns)
            columns << QString::fromStdString(c);
        lines << QStringLiteral("on columns ") + columns.join(QStringLiteral(", "));
    }
    // The three cases exclude each other. The columns are named only when the grant option does
    // not cover all that is held, as cellAnswer clears their list otherwise.
    if (!answer.held && answer.grantable) {
        lines << QStringLiteral("may grant it, without holding it");
    } else if (answer.grantable) {
        lines << QStringLiteral("may grant it");
    } else if (answer.held && !answer.grantableColumns.empty()) {
        QStringList columns;
        for (const std::string& c : answer.grantableColumns)
            columns << QString::fromStdString(c);
        lines << QStringLiteral("may grant it on ") + columns.join(QStringLiteral(", "));
    }
    if (answer.fails())
        lines << QString::fromStdString(answer.failure);
    for (const ReachWay& way : answer.ways)
        lines << QString::fromStdString(way.text);
    return lines.join(QLatin1Char('\n'));
}

AccessGridModel::~AccessGridModel() = default;

// Describes the state after saving; what holds now enters only through pending. A cell that is
// merely reached has granted false.
CellValue AccessGridModel::cell(int row, int column) const {
    const AccessCell c = accessCell(row, column);
    CellValue value;
    value.granted = c.afterSaving.held;
    value.grantOption = c.afterSaving.grantable;
    value.onSomeColumns = c.afterSaving.someColumns;
    // Also true when the right stays but its source changes, for example from a role to an own
    // grant.
    value.pending = c.pending();
    return value;
}

void drawAccessCell(QPainter& painter, const AccessGridModel& model, const IconList& icons,
                    GridCoord cell, const QRect& rect, CellState state) {
    // Grid coordinates count the fixed row and the name column, model coordinates do not. With 5
    // model columns, grid column 5 is model column 4, and grid column 6 is left to sgDrawCell.
    if (cell.row == 0 || cell.column == 0 || cell.column > model.columnCount()) {
        sgDrawCell(painter, model, icons, cell, rect, state);
        return;
    }
    const int column = cell.column - 1;
    const AccessCell c = model.accessCell(cell.row - 1, column);
    const QRgb background =
        state.selected ? SelectedBackground : pathBackground(c.afterSaving.path);
    painter.fillRect(rect, QColor::fromRgb(background));
    // Drawn before the marker and at the same inset, so a dotted frame for what is still reached
    // afterwards lies over the grey one.
    if (c.now.held && !c.afterSaving.held)
        frameRect(painter, shrunk(rect, MarkerInset), QColor::fromRgb(FormerMarkColor));
    drawMarker(painter, rect, c.afterSaving, model.columnHeading(column).marker);
    if (c.pending())
        drawPendingMark(painter, rect);
    if (state.focused)
        frameRect(painter, rect, QColor::fromRgb(FocusFrameColor));
}

// The painter keeps references to the model and the icons, so both must live as long as the grid
// may paint with it.
void showAccessModel(DrawGrid& grid, const AccessGridModel& model, const IconList& icons) {
    showGridModel(grid, model, icons);
    grid.setCellPainter(
        [&model, &icons](QPainter& painter, GridCoord cell, const QRect& rect, CellState state) {
            drawAccessCell(painter, model, icons, cell, rect, state);
        });
}

} // namespace wdx::mainwin
