// The semitransparent window on a real X server: the picture it takes of the
// screen beneath at its first showing, the outline-only shape while its title
// bar drags it, and the new picture where it is dropped.
#include "scene.h"
#include "support/screen.h"

#include "transparent/trans_form.h"
#include "transparent/y_move_label.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace wdx::transparent {

using namespace common::colors;
namespace {

using namespace test;
using namespace wdx::test;

// Every pixel of the screen its own colour: red and green from the
// position, blue from the 256-pixel tile.
common::Color patternAt(int x, int y) {
    return common::rgb(x % 256, y % 256, (x / 256) * 40 + (y / 256) * 20);
}

common::Color blend(common::Color under, common::Color c, int t) {
    const auto mix = [t](int old, int colour) { return old * t / 100 + (100 - t) * colour / 100; };
    return common::rgb(mix(common::redOf(under), common::redOf(c)),
                       mix(common::greenOf(under), common::greenOf(c)),
                       mix(common::blueOf(under), common::blueOf(c)));
}

QImage patternPicture() {
    QImage picture = screenFilled(Qt::black);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const common::Color c = patternAt(x, y);
            picture.setPixel(x, y, qRgb(common::redOf(c), common::greenOf(c), common::blueOf(c)));
        }
    return picture;
}

// The positions of `r` (screen coordinates, inside by one pixel) where the
// screen does not show `expected`.
int mismatches(const QImage& shot, const QRect& r,
               const std::function<common::Color(int x, int y)>& expected) {
    int n = 0;
    for (int y = 1; y < r.height() - 1; ++y)
        for (int x = 1; x < r.width() - 1; ++x)
            n += pixelAt(shot, x, y) != expected(r.x() + x, r.y() + y) ? 1 : 0;
    return n;
}

class TransFormScreenTest : public testing::Test {
protected:
    static constexpr int titleHeight = 21;

    TransFormScreenTest() {
        backdrop.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&backdrop));
        EXPECT_TRUE(waitFor([] {
            return pixelAt(grabScreen(QRect(300, 260, 1, 1)), 0, 0) == patternAt(300, 260);
        }));
        form.setColor(Teal);
        form.setTransparency(50);
        form.setGeometry(200, 150, 160, 120);
        title->setShadow(false);
        title->setColor(Navy);
        title->setTransparency(50);
        title->setFrameColor(None);
        title->resize(160, titleHeight);
        title->setAlign(controls::Align::Top);
        child->setGeometry(20, 40, 50, 30);
        child->setAutoFillBackground(true);
    }

    // What the window shows at a point of the screen at `at`, over the
    // pattern pictured there.
    static common::Color shown(QPoint at, QPoint p) {
        const common::Color picture = blend(patternAt(p.x(), p.y()), Teal, 50);
        return p.y() - at.y() < titleHeight ? blend(picture, Navy, 50) : picture;
    }
    bool childArea(QPoint at, QPoint p) const {
        return child->geometry().translated(at).adjusted(-1, -1, 1, 1).contains(p);
    }
    void showForm() {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        const QPoint at = form.pos();
        ASSERT_TRUE(waitFor([&] {
            return pixelAt(grabScreen(QRect(at + QPoint(100, 100), QSize(1, 1))), 0, 0) ==
                   shown(at, at + QPoint(100, 100));
        }));
    }

    Backdrop backdrop{patternPicture()};
    TransForm form;
    YMoveLabel* title = new YMoveLabel(&form);
    QWidget* child = new QWidget(&form);
};

TEST_F(TransFormScreenTest, FirstShowingPicturesAndTintsTheScreenBeneath) {
    showForm();
    ASSERT_FALSE(form.backgroundIsFlat());
    const QImage& picture = form.background();
    ASSERT_EQ(picture.size(), QSize(160, 120));
    int wrong = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x)
            wrong += pixelAt(picture, x, y) != blend(patternAt(200 + x, 150 + y), Teal, 50);
    EXPECT_EQ(wrong, 0);
    // On the screen: the picture inside the outline, the title bar blended
    // once more, the outline in the window's colour.
    const QRect r = form.geometry();
    const QImage shot = grabScreen(r);
    EXPECT_EQ(mismatches(shot, r,
                         [&](int x, int y) {
                             return childArea(r.topLeft(), {x, y})
                                        ? pixelAt(shot, x - r.x(), y - r.y())
                                        : shown(r.topLeft(), {x, y});
                         }),
              0);
    for (const QPoint p :
         {QPoint(0, 119), QPoint(159, 119), QPoint(80, 119), QPoint(0, 60), QPoint(159, 60)})
        EXPECT_EQ(pixelAt(shot, p.x(), p.y()), Teal) << p.x() << "," << p.y();
    // The title bar lies over the outline's top row.
    EXPECT_EQ(pixelAt(shot, 0, 0), blend(Teal, Navy, 50));
    EXPECT_EQ(pixelAt(shot, 159, 0), blend(Teal, Navy, 50));
}

TEST_F(TransFormScreenTest, ShownAgainWithoutMovingItShowsTheFirstPicture) {
    showForm();
    const QImage first = form.background();
    form.hide();
    backdrop.setPicture(screenFilled(Qt::black));
    ASSERT_TRUE(waitFor([] { return pixelAt(grabScreen(QRect(300, 260, 1, 1)), 0, 0) == Black; }));
    showForm();
    EXPECT_EQ(form.background(), first);
}

TEST_F(TransFormScreenTest, DraggedAsAnOutlineAndPicturedAgainWhereDropped) {
    showForm();
    const QPoint start = form.pos();
    const QPoint down = title->mapToGlobal(QPoint(30, 10));
    QTest::mousePress(title, Qt::LeftButton, Qt::NoModifier, QPoint(30, 10));
    QTest::mouseMove(title, title->mapFromGlobal(down + QPoint(150, 90)));
    QTest::mouseMove(title, title->mapFromGlobal(down + QPoint(300, 180)));
    const QPoint end = start + QPoint(300, 180);
    ASSERT_TRUE(waitFor([&] { return form.geometry().topLeft() == end; }));

    // While dragged: only the outline is left of the window.
    EXPECT_EQ(form.mask(), QRegion(0, 0, 160, 120).subtracted(QRegion(1, 1, 158, 118)));
    const QRect r(end, QSize(160, 120));
    EXPECT_TRUE(waitFor([&] {
        return mismatches(grabScreen(r), r, [](int x, int y) { return patternAt(x, y); }) == 0;
    }));
    EXPECT_EQ(pixelAt(grabScreen(r), 0, 60), Teal);
    // Nothing of it is left where it was.
    const QRect old(start, QSize(160, 120));
    EXPECT_TRUE(waitFor([&] {
        return mismatches(grabScreen(old), old, [](int x, int y) { return patternAt(x, y); }) == 0;
    }));

    QTest::mouseRelease(title, Qt::LeftButton, Qt::NoModifier,
                        title->mapFromGlobal(down + QPoint(300, 180)));
    ASSERT_TRUE(waitFor([&] { return form.mask().isEmpty(); }));
    int wrong = 0;
    for (int y = 1; y < 119; ++y)
        for (int x = 1; x < 159; ++x)
            wrong += pixelAt(form.background(), x, y) !=
                     blend(patternAt(end.x() + x, end.y() + y), Teal, 50);
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(waitFor([&] {
        const QImage shot = grabScreen(r);
        return mismatches(shot, r, [&](int x, int y) {
                   return childArea(end, {x, y}) ? pixelAt(shot, x - r.x(), y - r.y())
                                                 : shown(end, {x, y});
               }) == 0;
    }));
}

TEST_F(TransFormScreenTest, DroppedRightAfterMovingItPicturesWhatLiesBeneath) {
    // Half of the new place was covered by the window a moment before.
    showForm();
    const QPoint end = form.pos() + QPoint(80, 60);
    const QPoint down = title->mapToGlobal(QPoint(30, 10));
    QTest::mousePress(title, Qt::LeftButton, Qt::NoModifier, QPoint(30, 10));
    QTest::mouseMove(title, title->mapFromGlobal(down + QPoint(80, 60)));
    QTest::mouseRelease(title, Qt::LeftButton, Qt::NoModifier,
                        title->mapFromGlobal(down + QPoint(80, 60)));
    ASSERT_TRUE(waitFor([&] { return form.mask().isEmpty(); }));
    ASSERT_EQ(form.pos(), end);
    int wrong = 0;
    for (int y = 1; y < 119; ++y)
        for (int x = 1; x < 159; ++x)
            wrong += pixelAt(form.background(), x, y) !=
                     blend(patternAt(end.x() + x, end.y() + y), Teal, 50);
    EXPECT_EQ(wrong, 0);
}

} // namespace
} // namespace wdx::transparent
