// Clipping frames: the first child placed so that its edges are hidden, the
// frame's height taken from a child that keeps its own, and the outline one
// pixel outside the frame on its container's canvas.
#include "Scene.h"

#include "controls/shadow_frame.h"

#include <QComboBox>
#include <QPaintEvent>

#include <gtest/gtest.h>

namespace wdx {
namespace {

using test::At;
using test::CountOther;
using test::Plate;
using test::render;

// The frames of the main window: 152 x 15 at (36, 9) with cuts 2, 3, 3, 3.
struct FrameTest : testing::Test {
    // The plate is declared before the frame because the frame is constructed with it as parent.
    // Qt's parent ownership then deletes the frame along with the plate, so the fixture has no
    // destructor.
    Plate plate{RGB(225, 225, 225)};
    TVFrame* frame = new TVFrame(&plate);
    FrameTest() { frame->setGeometry(36, 9, 152, 15); }
    // The cuts are set one at a time, and most tests call this after the child exists, so each
    // setter has to refit a child that is already there.
    void Cut() {
        frame->SetCutLeft(2);
        frame->SetCutRight(3);
        frame->SetCutTop(3);
        frame->SetCutBottom(3);
    }
    // A drop-down list 21 pixels high that keeps its height.
    QComboBox* List() {
        auto* list = new QComboBox(frame);
        // A fixed height makes the minimum and maximum both 21, so the frame cannot stretch the
        // list vertically and has to adapt its own height instead.
        list->setFixedHeight(21);
        list->show();
        return list;
    }
};

TEST_F(FrameTest, ConstructionDefaults) {
    TVFrame fresh;
    EXPECT_EQ(fresh.size(), QSize(100, 21));
    EXPECT_EQ(fresh.Color(), clWhite);
    EXPECT_EQ(fresh.CutLeft(), 0);
    EXPECT_EQ(fresh.CutRight(), 0);
    EXPECT_EQ(fresh.CutTop(), 0);
    EXPECT_EQ(fresh.CutBottom(), 0);
    EXPECT_EQ(fresh.BorderStyle(), TBorderStyle::bsNone);
}

// The child's width is the frame's plus the side cuts, 152 + 2 + 3 = 157, and its origin is minus
// the left and top cuts. The list's 21 pixels less 3 + 3 give 15, the height the frame already
// has, so its size stays.
TEST_F(FrameTest, DropDownListOf21PixelsIsPlacedSoItsBorderIsHidden) {
    QComboBox* list = List();
    Cut();
    EXPECT_EQ(list->geometry(), QRect(-2, -3, 157, 21));
    EXPECT_EQ(frame->size(), QSize(152, 15));
}

// The frame starts at height 20, which does not match the list. The list wins: 21 - 3 - 3 = 15,
// while the width of 152 is left alone.
TEST_F(FrameTest, ListKeepingItsHeightSetsTheFramesHeight) {
    frame->resize(152, 20);
    QComboBox* list = List();
    Cut();
    EXPECT_EQ(list->height(), 21);
    EXPECT_EQ(frame->size(), QSize(152, 15));
}

// A plain widget accepts any height, so here the frame's size decides: 15 + 3 + 3 = 21 at first,
// then 100 + 2 + 3 = 105 by 30 + 3 + 3 = 36. No events are processed after the resize, so the
// refit has to happen within that call.
TEST_F(FrameTest, ChildWithoutHeightOfItsOwnTakesTheFramesHeightPlusTheCuts) {
    auto* child = new QWidget(frame);
    child->show();
    Cut();
    EXPECT_EQ(child->geometry(), QRect(-2, -3, 157, 21));
    frame->resize(100, 30);
    EXPECT_EQ(child->geometry(), QRect(-2, -3, 105, 36));
}

// Position and width are both disturbed, and both must be back before the expectation runs, again
// without processing events.
TEST_F(FrameTest, ChildMovedByOtherCodeIsPutBack) {
    QComboBox* list = List();
    Cut();
    list->move(10, 10);
    list->resize(40, 21);
    EXPECT_EQ(list->geometry(), QRect(-2, -3, 157, 21));
}

// The list is created before the other widget, and that order makes it the fitted child. The
// second one keeps the geometry it was given even though the cuts are set afterwards.
TEST_F(FrameTest, OnlyTheFirstChildIsFitted) {
    QComboBox* list = List();
    auto* other = new QWidget(frame);
    other->setGeometry(5, 5, 4, 4);
    other->show();
    Cut();
    EXPECT_EQ(list->geometry(), QRect(-2, -3, 157, 21));
    EXPECT_EQ(other->geometry(), QRect(5, 5, 4, 4));
}

TEST_F(FrameTest, SingleBorderIsAClosedOutlineOnePixelOutsideTheFrame) {
    const QRect outline(35, 8, 154, 17); // (left - 1, top - 1) to (left + width, top + height)
    // A point is on the ring when it lies in the outer rectangle but not in the same rectangle
    // shrunk by one pixel on each side.
    auto onOutline = [&](int x, int y) {
        return outline.contains(x, y) && !outline.adjusted(1, 1, -1, -1).contains(x, y);
    };
    auto outside = [&](int x, int y) { return !outline.contains(x, y); };

    QImage img = render(plate);
    EXPECT_EQ(CountOther(img, RGB(225, 225, 225), onOutline), 0) << "bsNone draws no outline";

    frame->SetBorderStyle(TBorderStyle::bsSingle);
    img = render(plate);
    EXPECT_EQ(CountOther(img, clBlack, onOutline), 0);
    EXPECT_EQ(CountOther(img, RGB(225, 225, 225), outside), 0) << "nothing beyond the outline";
    EXPECT_EQ(At(img, 36, 9), clWhite) << "the frame's own face";

    // The outline is drawn again at every paint of the container, at the
    // frame's new place.
    frame->move(30, 40);
    // With the frame at (30, 40) the outline runs from (29, 39) to (182, 55). The old corner (35,
    // 8) must show the plate again, and x = 183 is the first column beyond the new outline.
    img = render(plate);
    EXPECT_EQ(At(img, 35, 8), RGB(225, 225, 225));
    EXPECT_EQ(At(img, 29, 39), clBlack);
    EXPECT_EQ(At(img, 30 + 152, 40 + 15), clBlack);
    EXPECT_EQ(At(img, 30 + 153, 40 + 15), RGB(225, 225, 225));
}

// Collects the areas its widget is asked to paint.
class PaintedAreas : public QObject {
public:
    explicit PaintedAreas(QWidget& w) { w.installEventFilter(this); }
    QRegion area;

protected:
    // Returning false passes the event on, so the watched widget still paints. The regions are
    // added up, since one change may be painted in several events.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            area += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

TEST_F(FrameTest, TheContainerRepaintsTheOutlineWhenTheFrameMovesHidesOrGoes) {
    frame->SetBorderStyle(TBorderStyle::bsSingle);
    // Paints still pending from setting the border are delivered before the filter is installed,
    // so they cannot count for the first move.
    QApplication::processEvents();
    PaintedAreas painted(plate);
    const auto outlineCorners = [](QRect frameBounds) {
        const QRect o = frameBounds.adjusted(-1, -1, 1, 1);
        return std::vector<QPoint>{o.topLeft(), o.topRight(), o.bottomLeft(), o.bottomRight()};
    };
    // Events are processed first so that posted updates arrive as paint events. The collected area
    // is emptied at the end, so that the next call sees only what was painted after this one.
    const auto repainted = [&](std::initializer_list<QRect> frameBounds) {
        QApplication::processEvents();
        for (const QRect& bounds : frameBounds)
            for (const QPoint p : outlineCorners(bounds))
                EXPECT_TRUE(painted.area.contains(p)) << p.x() << "," << p.y();
        painted.area = QRegion();
    };

    // The old bounds are saved before the move because the container must repaint both the place
    // the outline left and the one it now takes.
    const QRect first = frame->geometry();
    frame->move(20, 40);
    repainted({first, frame->geometry()});
    frame->move(40, 40);
    frame->resize(100, 15);
    // Kept as a copy because the last check runs after the frame has been deleted and can no
    // longer be asked for its geometry.
    const QRect second = frame->geometry();
    frame->hide();
    repainted({second});
    frame->show();
    repainted({second});
    // Deleting a child takes it out of its parent's list, so the plate will not delete it a second
    // time.
    delete frame;
    repainted({second});
}

} // namespace
} // namespace wdx
