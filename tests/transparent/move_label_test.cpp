// Dragging by the title bar: the window follows the pointer with any button,
// the start message is sent after the first movement and the end message is
// posted, a press without movement sends nothing, and a target outside the
// label's parents is never moved.
#include "scene.h"

#include "transparent/moving_event.h"
#include "transparent/y_move_label.h"

#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace wdx::transparent {

using namespace common::colors;
namespace {

using namespace test;

// A window that notes every move message with where it was at that moment.
class Spy : public Plate {
public:
    // One received move message, with the position copied at delivery, so a test can tell whether
    // the window had already moved by then.
    struct Note {
        MovePhase phase;
        QPoint pos;
    };
    using Plate::Plate;
    // In order of arrival. Notes pile up as long as the spy lives, so a test that counts them over
    // several drags clears them in between.
    std::vector<Note> notes;

protected:
    bool event(QEvent* e) override {
        // The type is checked first because the cast is valid for that type alone. The event still
        // goes on to Plate, so noting it does not swallow it.
        if (e->type() == MovingEvent::eventType())
            notes.push_back({static_cast<MovingEvent*>(e)->phase(), pos()});
        return Plate::event(e);
    }
};

// Gives every test a fresh window at (100, 80) with a title bar 21 pixels high. The window is
// declared before the label because it is the label's parent; through that parentage it also
// deletes the label, so nothing here frees it.
class YMoveLabelTest : public testing::Test {
protected:
    YMoveLabelTest() {
        window.move(100, 80);
        label->setShadow(false);
        label->setAlign(controls::Align::Top);
        label->resize(label->width(), 21);
        window.show();
        QApplication::processEvents();
    }
    // Drag targets are kept in screen coordinates because the label travels with its window: the
    // same local point lies elsewhere after a step.
    QPoint global(QPoint local) const { return label->mapToGlobal(local); }

    Spy window{Teal, 300, 200};
    YMoveLabel* label = new YMoveLabel(&window);
};

TEST_F(YMoveLabelTest, LinkedToItsWindowFromTheStart) {
    EXPECT_EQ(label->linkControl(), &window);
    // A null target does not unlink the label; it still answers with its window.
    label->setLinkControl(nullptr);
    EXPECT_EQ(label->linkControl(), &window);
    YMoveLabel loose;
    EXPECT_EQ(loose.linkControl(), nullptr);
}

TEST_F(YMoveLabelTest, TheWindowFollowsThePointerWithAnyButton) {
    // The window is not put back between rounds: the left-button drag ends at (70, 120) and the
    // right-button drag begins there, so start is read anew.
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        window.notes.clear();
        const QPoint start = window.pos();
        const QPoint down = global(QPoint(10, 5));
        QTest::mousePress(label, button, Qt::NoModifier, QPoint(10, 5));
        EXPECT_EQ(label->downX(), 10);
        EXPECT_EQ(label->downY(), 5);
        QTest::mouseMove(label, label->mapFromGlobal(down + QPoint(20, 15)));
        EXPECT_EQ(window.pos(), start + QPoint(20, 15));
        EXPECT_TRUE(label->moving());
        // Sent at once, after the window had moved.
        ASSERT_EQ(window.notes.size(), 1u);
        EXPECT_EQ(window.notes[0].phase, MovePhase::Started);
        EXPECT_EQ(window.notes[0].pos, start + QPoint(20, 15));
        // Offsets count from the press, not from the last step. The window already stands at start
        // + (20, 15), so this target is the local point (-40, 30), and the window must end at
        // start + (-30, 40), not start + (-10, 55).
        QTest::mouseMove(label, label->mapFromGlobal(down + QPoint(-30, 40)));
        EXPECT_EQ(window.pos(), start + QPoint(-30, 40));
        EXPECT_EQ(window.notes.size(), 1u);

        QTest::mouseRelease(label, button, Qt::NoModifier,
                            label->mapFromGlobal(down + QPoint(-30, 40)));
        EXPECT_FALSE(label->moving());
        // Posted: it arrives once the release has been handled.
        EXPECT_EQ(window.notes.size(), 1u);
        QApplication::processEvents();
        ASSERT_EQ(window.notes.size(), 2u);
        EXPECT_EQ(window.notes[1].phase, MovePhase::Ended);
        EXPECT_EQ(window.notes[1].pos, start + QPoint(-30, 40));
    }
}

TEST_F(YMoveLabelTest, BackToTheStartingPointMovesBackToo) {
    const QPoint start = window.pos();
    const QPoint down = global(QPoint(10, 5));
    QTest::mousePress(label, Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
    QTest::mouseMove(label, label->mapFromGlobal(down + QPoint(5, 5)));
    // The displacement is zero again, but the drag has already begun, so the window must return
    // instead of staying at start + (5, 5).
    QTest::mouseMove(label, label->mapFromGlobal(down));
    EXPECT_EQ(window.pos(), start);
    QTest::mouseRelease(label, Qt::LeftButton, Qt::NoModifier, label->mapFromGlobal(down));
    QApplication::processEvents();
    EXPECT_EQ(window.notes.size(), 2u);
}

TEST_F(YMoveLabelTest, PressAndReleaseWithoutMovementSendNothing) {
    const QPoint start = window.pos();
    QTest::mousePress(label, Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
    // A move to the very point of the press has no displacement and must not begin a drag.
    QTest::mouseMove(label, QPoint(10, 5));
    QTest::mouseRelease(label, Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
    QApplication::processEvents();
    EXPECT_EQ(window.pos(), start);
    EXPECT_TRUE(window.notes.empty());
    EXPECT_FALSE(label->moving());
}

TEST_F(YMoveLabelTest, MovingWithoutAButtonMovesNothing) {
    const QPoint start = window.pos();
    // Built by hand so that both button arguments say that none is held.
    QMouseEvent move(QEvent::MouseMove, QPointF(30, 10), label->mapToGlobal(QPointF(30, 10)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(label, &move);
    EXPECT_EQ(window.pos(), start);
    EXPECT_TRUE(window.notes.empty());
}

TEST_F(YMoveLabelTest, ATargetOutsideItsParentsIsNeverMoved) {
    auto* sibling = new Spy(White, 50, 50);
    // Taking a parent hides the widget and resets its position, so moving and showing it come
    // afterwards.
    sibling->setParent(&window);
    sibling->move(10, 100);
    sibling->show();
    label->setLinkControl(sibling);
    const QPoint down = global(QPoint(10, 5));
    QTest::mousePress(label, Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
    QTest::mouseMove(label, label->mapFromGlobal(down + QPoint(20, 15)));
    QTest::mouseRelease(label, Qt::LeftButton, Qt::NoModifier,
                        label->mapFromGlobal(down + QPoint(20, 15)));
    QApplication::processEvents();
    EXPECT_EQ(sibling->pos(), QPoint(10, 100));
    EXPECT_EQ(window.pos(), QPoint(100, 80));
    EXPECT_TRUE(window.notes.empty());
    EXPECT_TRUE(sibling->notes.empty());
    EXPECT_FALSE(label->moving());
}

TEST_F(YMoveLabelTest, APanelHoldingTheLabelMovesInsideItsWindow) {
    auto* panel = new Plate(White, 200, 100);
    panel->setParent(&window);
    panel->move(20, 40);
    panel->show();
    auto* inner = new YMoveLabel(panel);
    inner->setShadow(false);
    inner->setLinkControl(panel);
    const QPoint down = inner->mapToGlobal(QPoint(3, 3));
    QTest::mousePress(inner, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    QTest::mouseMove(inner, inner->mapFromGlobal(down + QPoint(7, 9)));
    // Counted in the window's coordinates: (20, 40) + (7, 9).
    EXPECT_EQ(panel->pos(), QPoint(27, 49));
    EXPECT_EQ(window.pos(), QPoint(100, 80));
    // The message goes to the window that holds the panel.
    ASSERT_EQ(window.notes.size(), 1u);
    QTest::mouseRelease(inner, Qt::LeftButton, Qt::NoModifier,
                        inner->mapFromGlobal(down + QPoint(7, 9)));
    QApplication::processEvents();
    EXPECT_EQ(window.notes.size(), 2u);
}

} // namespace
} // namespace wdx::transparent
