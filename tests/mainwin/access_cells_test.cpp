// The cells of the effective views: the answer made of a cell's holdings
// (where it comes from, on which columns, whether she may grant it) and the
// pixels it is painted with.
#include "grid_pixels.h"

#include "mainwin/access/access_cells.h"
#include "mainwin/grid/icon_list.h"
#include "mainwin/grid/privilege_cells.h"
#include "mainwin/grid/store_grid_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace wdx::mainwin {
namespace {

using effective::Holding;
using effective::PrivilegeKind;
using effective::Source;
using effective::SourceKind;

// With the defaults this is a grant on the whole object without grant option; an empty column
// stands for the whole object.
Source grantBy(std::string grantor, int option = 0, std::string column = {}) {
    Source s = Source::of(SourceKind::Grant);
    s.grantor = std::move(grantor);
    s.grantOption = option;
    s.column = std::move(column);
    return s;
}

// The object is always ORDERS, and the object type keeps its default, so a test about another type
// has to set it afterwards.
Holding holding(PrivilegeKind p, std::string column, bool held, bool grantable,
                std::vector<Source> sources) {
    Holding h;
    h.object = "ORDERS";
    h.privilege = p;
    h.column = std::move(column);
    h.held = held;
    h.grantable = grantable;
    h.sources = std::move(sources);
    return h;
}

// The path follows a rank, not the order of the sources: the role CLERK comes first in the
// holding, yet the answer's path is OwnGrant and NIA's grant is listed before the role's.
TEST(AccessCells, TheAnswerTakesTheFirstPathAndListsTheWholeObjectsSourcesFirst) {
    const Holding whole = holding(PrivilegeKind::Update, {}, true, false,
                                  {Source::of(SourceKind::Role, "CLERK"), grantBy("NIA")});
    const Holding column =
        holding(PrivilegeKind::Update, "QTY", true, true, {grantBy("SYSDBA", 1, "QTY")});
    const CellAnswer a = cellAnswer(std::vector<const Holding*>{&whole, &column});
    EXPECT_TRUE(a.held);
    // Holding the whole object covers its columns, so the separate holding on QTY does not make
    // this an answer about some columns, and the column list stays empty.
    EXPECT_FALSE(a.someColumns);
    EXPECT_TRUE(a.columns.empty());
    // The whole object is held without the right to grant it; only QTY has that right, so it goes
    // into grantableColumns and the text ends with "may grant it on QTY".
    EXPECT_FALSE(a.grantable);
    EXPECT_EQ(a.grantableColumns, std::vector<std::string>{"QTY"});
    EXPECT_EQ(a.path, AccessPath::OwnGrant);
    EXPECT_EQ(a.sources,
              (std::vector<std::string>{"granted by NIA", "with role CLERK, granted by the engine",
                                        "(QTY) granted by SYSDBA with grant option"}));
    EXPECT_EQ(answerText(a).toStdString(),
              "granted by NIA\nwith role CLERK, granted by the engine\n(QTY) granted by SYSDBA "
              "with grant option\nmay grant it on QTY");
}

TEST(AccessCells, ColumnsOnlyAndGrantingWithoutHolding) {
    // These sources name no column, yet the text below begins with (NOTE) and (QTY): the prefix is
    // taken from the column of the holding.
    const Holding note = holding(PrivilegeKind::Update, "NOTE", true, true, {grantBy("SYSDBA", 1)});
    const Holding qty = holding(PrivilegeKind::Update, "QTY", true, true, {grantBy("SYSDBA", 1)});
    const CellAnswer columns = cellAnswer(std::vector<const Holding*>{&note, &qty});
    EXPECT_TRUE(columns.someColumns);
    EXPECT_EQ(columns.columns, (std::vector<std::string>{"NOTE", "QTY"}));
    // Grantable covers what is held, not the whole object: NOTE and QTY are the only columns held
    // and both may be granted, so the text says "may grant it" with no columns after it.
    EXPECT_TRUE(columns.grantable) << "on every column held";
    EXPECT_EQ(answerText(columns).toStdString(),
              "(NOTE) granted by SYSDBA with grant option\n(QTY) granted by SYSDBA with grant "
              "option\non columns NOTE, QTY\nmay grant it");

    // The owner of a role may grant it, and is no member.
    Holding role = holding(PrivilegeKind::Member, {}, false, true, {Source::of(SourceKind::Owner)});
    role.objectType = effective::ObjectType::Role;
    const CellAnswer owner = cellAnswer(std::vector<const Holding*>{&role});
    EXPECT_FALSE(owner.held);
    // A right to grant is enough for the cell to show something, even when the privilege itself is
    // not held.
    EXPECT_TRUE(owner.shown());
    EXPECT_EQ(owner.path, AccessPath::Administration);
    EXPECT_EQ(answerText(owner).toStdString(), "owner\nmay grant it, without holding it");
    // No holdings at all is valid input and gives an answer that still has a text.
    EXPECT_EQ(answerText(cellAnswer(std::vector<const Holding*>{})).toStdString(), "not held");
}

// Describes reaching privilege p on ORDERS by way of the entry object, on which SELECT is the
// privilege used. The way runs from the entry to the last object before ORDERS.
effective::ReachLine reachLine(effective::PrivilegeKind p, std::string entry,
                               std::vector<effective::WayPoint> way) {
    effective::ReachLine l;
    l.object = "ORDERS";
    l.privilege = p;
    l.entry = std::move(entry);
    l.entryPrivilege = PrivilegeKind::Select;
    l.way = std::move(way);
    return l;
}

TEST(AccessCells, WhatIsReachedThroughObjectsAndWhatFailsJoinTheAnswer) {
    using effective::ObjectType;
    const effective::ReachLine viaViews =
        reachLine(PrivilegeKind::Select, "V_SHORT",
                  {{"V_SHORT", ObjectType::View}, {"V_ORDERS", ObjectType::View}});
    // Reached only: its own path, the way and the road in words.
    CellAnswer reached = cellAnswer(std::vector<const Holding*>{});
    // The same line is passed twice and must be kept once. The two texts made of it differ: the
    // road names every object from V_SHORT on, while the answer names only the last, V_ORDERS.
    addReach(reached, {&viaViews, &viaViews}, nullptr);
    EXPECT_TRUE(reached.shown());
    EXPECT_FALSE(reached.held);
    EXPECT_EQ(reached.path, AccessPath::Reach);
    // Stops the test here if the list is empty, since front() on an empty vector is undefined.
    ASSERT_EQ(reached.ways.size(), 1u) << "each way once";
    EXPECT_EQ(reached.ways.front().road, "from SELECT on V_SHORT: view V_SHORT, view V_ORDERS");
    EXPECT_EQ(answerText(reached).toStdString(), "SELECT on ORDERS through view V_ORDERS");

    // Held, and failing: the held path stays, the reason follows its sources.
    const Holding held = holding(PrivilegeKind::Update, {}, true, false, {grantBy("NIA")});
    CellAnswer failing = cellAnswer(std::vector<const Holding*>{&held});
    effective::FailingPrivilege f;
    f.object = "ORDERS";
    f.privilege = PrivilegeKind::Update;
    // Reads in the order of the sentence it becomes: trigger LOG_ORDER needs INSERT on ORDER_LOG.
    f.need = {"LOG_ORDER", ObjectType::Trigger, PrivilegeKind::Insert, "ORDER_LOG",
              ObjectType::Relation};
    // Adds to an answer already made from holdings, so cellAnswer has to come first: whether the
    // failure counts depends on the privilege being held.
    addReach(failing, {}, &f);
    EXPECT_EQ(failing.path, AccessPath::OwnGrant);
    EXPECT_EQ(answerText(failing).toStdString(),
              "granted by NIA\nUPDATE on ORDERS fails: trigger LOG_ORDER needs INSERT on "
              "ORDER_LOG");
    // A failure of what is not held is none.
    CellAnswer none = cellAnswer(std::vector<const Holding*>{});
    // The same failure as above, but with nothing held to fail, so the answer stays empty and the
    // cell shows nothing.
    addReach(none, {}, &f);
    EXPECT_FALSE(none.fails());
    EXPECT_FALSE(none.shown());
}

// Builds an answer directly, without holdings, for the painting tests. A column is named when
// someColumns is set, so the flag and the list agree.
CellAnswer answer(bool held, bool grantable, AccessPath path, bool someColumns = false) {
    CellAnswer a;
    a.held = held;
    a.grantable = grantable;
    a.path = path;
    a.someColumns = someColumns;
    if (someColumns)
        a.columns = {"QTY"};
    return a;
}

// A grid of one cell holding the given answers.
class OneCell : public AccessGridModel {
public:
    // Set by the tests between paintings; accessCell hands out whatever it holds at that moment.
    AccessCell value;
    int rowCount() const override { return 1; }
    int columnCount() const override { return 1; }
    RowHeading rowHeading(int) const override { return {QStringLiteral("ORDERS"), NoIcon}; }
    // The green, (0, 128, 0), is the marker colour the tests look for as 0xff008000.
    ColumnHeading columnHeading(int) const override { return {"S", "", QColor(0, 128, 0), {}}; }
    QString cellHint(int, int) const override { return {}; }
    AccessCell accessCell(int, int) const override { return value; }
};

// Paints the one cell over magenta, so a pixel the cell leaves unpainted shows as a colour none of
// the checks expects. At 17 pixels a side, coordinates run from 0 to 16 and the centre is (8, 8).
QImage painted(const OneCell& model, CellState state = {}) {
    const IconList icons;
    QImage image(17, 17, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    drawAccessCell(painter, model, icons, {1, 1}, QRect(0, 0, 17, 17), state);
    return image;
}

// Each point probes one part of the cell: (1, 1) the background, (5, 5) a corner of the frame, (8,
// 8) the square of the grant option and (16, 0) the corner that marks a pending change.
TEST(AccessCells, PaintedInThePathsColourWithTheMarkersOfWhatIsHeld) {
    const QRgb green = 0xff008000;
    OneCell model;
    model.value.afterSaving = answer(true, true, AccessPath::Public);
    model.value.now = model.value.afterSaving;
    QImage image = painted(model);
    EXPECT_EQ(wdx::test::pixel(image, {1, 1}), PublicBackground);
    EXPECT_EQ(wdx::test::pixel(image, {5, 5}), green) << "the frame";
    EXPECT_EQ(wdx::test::pixel(image, {8, 8}), green) << "the grant option";
    EXPECT_EQ(wdx::test::pixel(image, {16, 0}), PublicBackground) << "nothing pending";
    // The first flag of the state is the selection, whose colour takes the place of the path's.
    EXPECT_EQ(wdx::test::pixel(painted(model, {true, false, false}), {1, 1}), SelectedBackground);

    // Granted without holding: the square alone; on some columns: the sides.
    model.value.afterSaving = answer(false, true, AccessPath::Administration);
    model.value.now = model.value.afterSaving;
    image = painted(model);
    EXPECT_EQ(wdx::test::pixel(image, {1, 1}), AdministrationBackground);
    EXPECT_EQ(wdx::test::pixel(image, {5, 5}), AdministrationBackground);
    EXPECT_EQ(wdx::test::pixel(image, {8, 8}), green);
    // Only afterSaving is changed; now still has the administration answer from above. The two
    // differ, which is what brings out the pending mark checked at (16, 0).
    model.value.afterSaving = answer(true, false, AccessPath::Role, true);
    image = painted(model);
    // The frame spans 5 to 11, so these are the middles of its left and right sides. The middle of
    // the top, (8, 5), must stay background.
    EXPECT_EQ(wdx::test::pixel(image, {5, 8}), green);
    EXPECT_EQ(wdx::test::pixel(image, {11, 8}), green);
    EXPECT_EQ(wdx::test::pixel(image, {8, 5}), RoleBackground);
    EXPECT_EQ(wdx::test::pixel(image, {16, 0}), PendingMarkColor) << "it changes when saved";

    // Held now only: a grey frame, and the grid's pending corner.
    model.value.afterSaving = {};
    // With nothing held after saving the background is the plain one, although now has a path of
    // its own: the colour follows afterSaving.
    model.value.now = answer(true, false, AccessPath::OwnGrant);
    image = painted(model);
    EXPECT_EQ(wdx::test::pixel(image, {5, 5}), FormerMarkColor);
    EXPECT_EQ(wdx::test::pixel(image, {1, 1}), DataBackground);
    // The corner's legs, PendingMarkSize long from the cell's top right (16, 0).
    constexpr int leg = PendingMarkSize;
    // The first two points are the far ends of the legs and the next two lie just outside them.
    // With a leg of 5, the top row would be marked from x = 12 to 16, and (11, 0) would be
    // background.
    EXPECT_EQ(wdx::test::pixel(image, {17 - leg, 0}), PendingMarkColor);
    EXPECT_EQ(wdx::test::pixel(image, {16, leg - 1}), PendingMarkColor);
    EXPECT_EQ(wdx::test::pixel(image, {15, leg - 1}), DataBackground);
    EXPECT_EQ(wdx::test::pixel(image, {16 - leg, 0}), DataBackground);
}

TEST(AccessCells, AReachIsADottedFrameAndAFailureAStrokeAcross) {
    const QRgb green = 0xff008000;
    OneCell model;
    CellAnswer reached;
    // A way without held is what makes the answer a reach; held keeps its default.
    reached.ways = {{"SELECT on ORDERS through view V_ORDERS", "from SELECT on V_ORDERS"}};
    reached.path = AccessPath::Reach;
    // The same answer now and after saving, so no pending mark is drawn over the cell.
    model.value = {reached, reached};
    QImage image = painted(model);
    EXPECT_EQ(wdx::test::pixel(image, {1, 1}), ReachBackground);
    // Along the top of the frame every second pixel is drawn: 5 and 7 are green, and 6 shows the
    // background.
    EXPECT_EQ(wdx::test::pixel(image, {5, 5}), green);
    EXPECT_EQ(wdx::test::pixel(image, {6, 5}), ReachBackground);
    EXPECT_EQ(wdx::test::pixel(image, {7, 5}), green);

    CellAnswer failing = answer(true, false, AccessPath::OwnGrant);
    failing.failure = "SELECT on ORDERS fails: view V_ORDERS needs SELECT on ORDER_LINES";
    model.value = {failing, failing};
    image = painted(model);
    // The stroke rises from the lower left to the upper right, through points whose coordinates
    // add up to 16. The frame corner (5, 5) adds up to 10, so it is not covered.
    EXPECT_EQ(wdx::test::pixel(image, {4, 12}), FailureMarkColor);
    EXPECT_EQ(wdx::test::pixel(image, {12, 4}), FailureMarkColor);
    EXPECT_EQ(wdx::test::pixel(image, {5, 5}), green) << "the frame stays";
}

// A path's colour is told from every kind's marker by its hue.
TEST(AccessCells, ThePathsColoursShareNoHueWithTheKindsMarkers) {
    // Hues lie on a circle of 360 degrees, so the shorter way round counts: 350 and 10 differ by
    // 340 one way and 20 the other, which gives 20. Both colours must have a hue, as Qt returns -1
    // for greys and black.
    const auto hueGap = [](const QColor& a, const QColor& b) {
        const int gap = std::abs(a.hsvHue() - b.hsvHue()) % 360;
        return std::min(gap, 360 - gap);
    };
    const struct {
        const char* path;
        QRgb colour;
    } paths[] = {{"administration", AdministrationBackground},
                 {"PUBLIC", PublicBackground},
                 {"role", RoleBackground},
                 {"reach", ReachBackground}};
    for (const auto& path : paths) {
        const QColor colour = QColor::fromRgb(path.colour);
        ASSERT_GE(colour.hsvHue(), 0) << path.path << " has a hue";
        for (const auto& other : paths) {
            // Compared by address to leave out the colour itself. This works because both loops
            // take references into the same array; copies would never match.
            if (&other != &path) {
                EXPECT_GE(hueGap(colour, QColor::fromRgb(other.colour)), 20)
                    << path.path << " beside " << other.path;
            }
        }
        for (int k = 0; k < store::KindCount; ++k) {
            const QColor marker = kindColumnHeading(store::kindAt(k)).marker;
            // Without this, the -1 of a marker with no hue would be measured as if it were an
            // angle.
            if (marker.hsvHue() < 0)
                continue; // black has none
            EXPECT_GE(hueGap(colour, marker), 20)
                << path.path << " beside " << qPrintable(marker.name()) << " of kind " << k;
        }
    }
}

} // namespace
} // namespace wdx::mainwin
