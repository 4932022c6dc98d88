// Clipping frames: the first child placed so that its edges are hidden, the
// frame's height taken from a child that keeps its own, and the outline one
// pixel outside the frame on its container's canvas.
#include "scene.h"

#include "controls/decorated_frame.h"

#include <QComboBox>
#include <QPaintEvent>

#include <gtest/gtest.h>

namespace wdx::controls {

using namespace common;

namespace {

using test::countOther;
using test::pixelAt;
using test::Plate;
using test::render;

// The frames of the main window: 152 x 15 at (36, 9) with cuts 2, 3, 3, 3.
struct FrameTest : testing::Test {
    Plate plate{rgb(225, 225, 225)};
    VFrame* frame = new VFrame(&plate);
    FrameTest() { frame->setGeometry(36, 9, 152, 15); }
    void cut() {
        frame->setCutLeft(2);
        frame->setCutRight(3);
        frame->setCutTop(3);
        frame->setCutBottom(3);
    }
    // A drop-down list 21 pixels high that keeps its height.
    QComboBox* newList() {
        auto* list = new QComboBox(frame);
        list->setFixedHeight(21);
        list->show();
        return list;
    }
};

TEST_F(FrameTest, ConstructionDefaults) {
    VFrame fresh;
    EXPECT_EQ(fresh.size(), QSize(100, 21));
    EXPECT_EQ(fresh.color(), colors::White);
    EXPECT_EQ(fresh.cutLeft(), 0);
    EXPECT_EQ(fresh.cutRight(), 0);
    EXPECT_EQ(fresh.cutTop(), 0);
    EXPECT_EQ(fresh.cutBottom(), 0);
    EXPECT_EQ(fresh.borderStyle(), BorderStyle::None);
}

TEST_F(FrameTest, DropDownListOf21PixelsIsPlacedSoItsBorderIsHidden) {
    QComboBox* list = newList();
    cut();
    EXPECT_EQ(list->geometry(), QRect(-2, -3, 157, 21));
    EXPECT_EQ(frame->size(), QSize(152, 15));
}

TEST_F(FrameTest, ListKeepingItsHeightSetsTheFramesHeight) {
    frame->resize(152, 20);
    QComboBox* list = newList();
    cut();
    EXPECT_EQ(list->height(), 21);
    EXPECT_EQ(frame->size(), QSize(152, 15));
}

TEST_F(FrameTest, ChildWithoutHeightOfItsOwnTakesTheFramesHeightPlusTheCuts) {
    auto* child = new QWidget(frame);
    child->show();
    cut();
    EXPECT_EQ(child->geometry(), QRect(-2, -3, 157, 21));
    frame->resize(100, 30);
    EXPECT_EQ(child->geometry(), QRect(-2, -3, 105, 36));
}

TEST_F(FrameTest, ChildMovedByOtherCodeIsPutBack) {
    QComboBox* list = newList();
    cut();
    list->move(10, 10);
    list->resize(40, 21);
    EXPECT_EQ(list->geometry(), QRect(-2, -3, 157, 21));
}

TEST_F(FrameTest, OnlyTheFirstChildIsFitted) {
    QComboBox* list = newList();
    auto* other = new QWidget(frame);
    other->setGeometry(5, 5, 4, 4);
    other->show();
    cut();
    EXPECT_EQ(list->geometry(), QRect(-2, -3, 157, 21));
    EXPECT_EQ(other->geometry(), QRect(5, 5, 4, 4));
}

TEST_F(FrameTest, SingleBorderIsAClosedOutlineOnePixelOutsideTheFrame) {
    const QRect outline(35, 8, 154, 17); // (left - 1, top - 1) to (left + width, top + height)
    auto onOutline = [&](int x, int y) {
        return outline.contains(x, y) && !outline.adjusted(1, 1, -1, -1).contains(x, y);
    };
    auto outside = [&](int x, int y) { return !outline.contains(x, y); };

    QImage img = render(plate);
    EXPECT_EQ(countOther(img, rgb(225, 225, 225), onOutline), 0) << "BorderStyle::None draws no outline";

    frame->setBorderStyle(BorderStyle::Single);
    img = render(plate);
    EXPECT_EQ(countOther(img, colors::Black, onOutline), 0);
    EXPECT_EQ(countOther(img, rgb(225, 225, 225), outside), 0) << "nothing beyond the outline";
    EXPECT_EQ(pixelAt(img, 36, 9), colors::White) << "the frame's own face";

    // The outline is drawn again at every paint of the container, at the
    // frame's new place.
    frame->move(30, 40);
    img = render(plate);
    EXPECT_EQ(pixelAt(img, 35, 8), rgb(225, 225, 225));
    EXPECT_EQ(pixelAt(img, 29, 39), colors::Black);
    EXPECT_EQ(pixelAt(img, 30 + 152, 40 + 15), colors::Black);
    EXPECT_EQ(pixelAt(img, 30 + 153, 40 + 15), rgb(225, 225, 225));
}

// Collects the areas its widget is asked to paint.
class PaintedAreas : public QObject {
public:
    explicit PaintedAreas(QWidget& w) { w.installEventFilter(this); }
    QRegion area;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            area += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

TEST_F(FrameTest, TheContainerRepaintsTheOutlineWhenTheFrameMovesHidesOrGoes) {
    frame->setBorderStyle(BorderStyle::Single);
    QApplication::processEvents();
    PaintedAreas painted(plate);
    const auto outlineCorners = [](QRect frameBounds) {
        const QRect o = frameBounds.adjusted(-1, -1, 1, 1);
        return std::vector<QPoint>{o.topLeft(), o.topRight(), o.bottomLeft(), o.bottomRight()};
    };
    const auto repainted = [&](std::initializer_list<QRect> frameBounds) {
        QApplication::processEvents();
        for (const QRect& bounds : frameBounds)
            for (const QPoint p : outlineCorners(bounds))
                EXPECT_TRUE(painted.area.contains(p)) << p.x() << "," << p.y();
        painted.area = QRegion();
    };

    const QRect first = frame->geometry();
    frame->move(20, 40);
    repainted({first, frame->geometry()});
    frame->move(40, 40);
    frame->resize(100, 15);
    const QRect second = frame->geometry();
    frame->hide();
    repainted({second});
    frame->show();
    repainted({second});
    delete frame;
    repainted({second});
}

} // namespace
} // namespace wdx::controls
