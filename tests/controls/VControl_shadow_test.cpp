// Drop shadows: ring colours from the container's colour, following the
// control that casts them, and forgetting it when it is destroyed.
#include "Scene.h"

#include "controls/VControl_shadow.h"
#include "controls/shadow_label.h"

#include <gtest/gtest.h>

namespace wdx {
namespace {

using test::At;
using test::Plate;
using test::render;

// Each channel darkened by 8 percent, truncating, `times` times over.
TColor Rings(TColor c, int times) {
    // Integer division truncates the loss before each subtraction, so the steps must run one at a
    // time: 255 loses 20 and gives 235, then loses 18 and gives 217, then 200, 184, 170 and 157
    // after six rounds. A zero channel stays zero.
    int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    for (int i = 0; i < times; ++i) {
        r -= r * 8 / 100;
        g -= g * 8 / 100;
        b -= b * 8 / 100;
    }
    return RGB(r, g, b);
}

// A group panel at (20, 20), 50 x 30, on a yellow plate, with a shadow.
struct ShadowTest : testing::Test {
    Plate plate{clYellow};
    TVShadow* shadow = new TVShadow(&plate);
    // Made after the shadow under the same parent, so it stacks above it and hides all but a strip
    // on the right and bottom.
    TVPanel* group = new TVPanel(&plate);
    ShadowTest() {
        group->setGeometry(20, 20, 50, 30);
        group->SetColor(clWhite);
        shadow->SetParentControl(group);
    }
};

TEST_F(ShadowTest, ConstructionDefaults) {
    TVShadow fresh;
    EXPECT_EQ(fresh.size(), QSize(200, 60));
    EXPECT_EQ(fresh.BorderSize(), 6);
    EXPECT_EQ(fresh.DeltaShadow(), 6);
    EXPECT_EQ(fresh.Color(), clGray);
    EXPECT_FALSE(fresh.Enabled());
    EXPECT_EQ(fresh.ParentControl(), nullptr);
}

TEST_F(ShadowTest, RingsDarkenTheContainersColourInward) {
    // The offset of 6 moves (20, 20) to (26, 26) and the size is taken over unchanged. The shadow
    // ends at x = 75 and the panel at x = 69, which leaves columns 70 to 75 in view.
    EXPECT_EQ(shadow->geometry(), QRect(26, 26, 50, 30));
    const QImage img = render(plate);
    const int y = 40; // a row of the right-hand strip
    EXPECT_EQ(At(img, 75, y), clYellow) << "the outermost ring keeps the container's pixels";
    EXPECT_EQ(At(img, 74, y), RGB(235, 235, 0));
    EXPECT_EQ(At(img, 73, y), RGB(217, 217, 0));
    for (int ring = 3; ring <= 5; ++ring)
        EXPECT_EQ(At(img, 75 - ring, y), Rings(clYellow, ring)) << ring;
    EXPECT_EQ(At(img, 60, y), clWhite) << "the group panel covers the rest";
    // The bottom strip, the same rings.
    EXPECT_EQ(At(img, 40, 55), clYellow);
    EXPECT_EQ(At(img, 40, 54), RGB(235, 235, 0));
    EXPECT_EQ(At(img, 40, 53), RGB(217, 217, 0));
}

TEST_F(ShadowTest, InnermostColourFillsTheMiddleAndCornersAreRounded) {
    // With no casting control the shadow stays where setGeometry puts it, and no panel hides its
    // middle.
    shadow->SetParentControl(nullptr);
    shadow->setGeometry(100, 20, 40, 40);
    const QImage img = render(plate);
    EXPECT_EQ(At(img, 120, 40), Rings(clYellow, 6)) << "everything inside the last ring";
    EXPECT_EQ(At(img, 106, 40), Rings(clYellow, 6));
    EXPECT_EQ(At(img, 105, 40), Rings(clYellow, 5));
    // The corner pixel of each ring keeps what lay there before.
    EXPECT_EQ(At(img, 101, 21), clYellow);
    // One pixel right of ring 1's corner at (101, 21) the ring's top edge begins. Ring 2 likewise
    // skips (102, 22), where ring 1's 235 stays, and starts at (103, 22).
    EXPECT_EQ(At(img, 102, 21), RGB(235, 235, 0));
    EXPECT_EQ(At(img, 102, 22), RGB(235, 235, 0)) << "ring 2's corner";
    EXPECT_EQ(At(img, 103, 22), RGB(217, 217, 0));
    EXPECT_EQ(At(img, 138, 58), clYellow);
    EXPECT_EQ(At(img, 137, 58), RGB(235, 235, 0));
}

TEST_F(ShadowTest, OwnColourAndTheCastingControlsColourAreNotUsed) {
    shadow->SetColor(clRed);
    group->SetColor(clBlue);
    const QImage img = render(plate);
    EXPECT_EQ(At(img, 74, 40), RGB(235, 235, 0));
}

TEST_F(ShadowTest, BorderSizeZeroOrNegativeIsOneRing) {
    for (int size : {0, -3}) {
        shadow->SetBorderSize(size);
        EXPECT_EQ(shadow->BorderSize(), 1);
    }
    // With a single ring the fill begins one pixel in from the edge, so columns 74, 73 and 70
    // share one colour.
    const QImage img = render(plate);
    EXPECT_EQ(At(img, 74, 40), RGB(235, 235, 0));
    EXPECT_EQ(At(img, 73, 40), RGB(235, 235, 0)) << "the one ring fills the whole inside";
    EXPECT_EQ(At(img, 70, 40), RGB(235, 235, 0));
}

TEST_F(ShadowTest, FollowsTheControlWhenPaintedButNotItsVisibility) {
    // Moving the panel alone does not notify the shadow. The new place, 100 + 6 and 60 + 6, is
    // taken up during the render below.
    group->move(100, 60);
    EXPECT_EQ(shadow->geometry(), QRect(26, 26, 50, 30)) << "only painting follows";
    QImage img = render(plate);
    EXPECT_EQ(shadow->geometry(), QRect(106, 66, 50, 30));
    EXPECT_EQ(At(img, 154, 70), RGB(235, 235, 0));
    EXPECT_EQ(At(img, 74, 40), clYellow) << "the old place is clear";

    group->hide();
    img = render(plate);
    EXPECT_EQ(At(img, 154, 70), RGB(235, 235, 0)) << "a hidden control leaves its shadow";
    // This point lay under the panel, which covered x 100 to 149 and y 60 to 89, so it can only
    // show the fill once the panel is hidden.
    EXPECT_EQ(At(img, 120, 80), Rings(clYellow, 6)) << "now the whole shadow shows";

    shadow->SetDeltaShadow(2);
    EXPECT_EQ(shadow->geometry(), QRect(102, 62, 50, 30)) << "setting a property follows";
}

TEST_F(ShadowTest, ForgetsADestroyedControlAndKeepsItsPlace) {
    group->move(30, 30);
    // The offset is already 6, so the call matters only because the setter places the shadow
    // again, at 30 + 6, before the panel goes.
    shadow->SetDeltaShadow(6);
    delete group;
    EXPECT_EQ(shadow->ParentControl(), nullptr);
    EXPECT_EQ(shadow->geometry(), QRect(36, 36, 50, 30));
    const QImage img = render(plate);
    EXPECT_EQ(shadow->geometry(), QRect(36, 36, 50, 30));
    EXPECT_EQ(At(img, 60, 50), Rings(clYellow, 6));
}

TEST_F(ShadowTest, AWindowlessControlMadeLaterCoversItsShadowAndTheMousePassesThrough) {
    auto* label = new TVLabel(&plate);
    label->setGeometry(100, 60, 40, 19);
    label->SetCaption(QString());
    shadow->SetParentControl(label);
    const QImage img = render(plate);
    EXPECT_EQ(At(img, 120, 70), clBlack) << "the label lies above";
    EXPECT_EQ(At(img, 144, 70), RGB(235, 235, 0));
    // The shadow covers x 106 to 145 and the label ends at x = 139, so (142, 75) lies on the
    // shadow alone.
    EXPECT_EQ(plate.childAt(142, 75), nullptr) << "the disabled shadow takes no mouse";
}

} // namespace
} // namespace wdx
