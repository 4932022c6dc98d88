// Drop shadows: ring colours from the container's colour, following the
// control that casts them, and forgetting it when it is destroyed.
#include "scene.h"

#include "controls/decorated_label.h"
#include "controls/decorated_shadow.h"

#include <gtest/gtest.h>

namespace wdx::controls {

using namespace common;

namespace {

using test::pixelAt;
using test::Plate;
using test::render;

// Each channel darkened by 8 percent, truncating, `times` times over.
Color rings(Color c, int times) {
    // Each pass works on the already truncated result of the pass before, so the passes can't be
    // folded into one larger percentage. A channel of 255 goes 235, 217, 200, 184, 170, 157, and a
    // zero channel stays zero.
    int r = redOf(c), g = greenOf(c), b = blueOf(c);
    for (int i = 0; i < times; ++i) {
        r -= r * 8 / 100;
        g -= g * 8 / 100;
        b -= b * 8 / 100;
    }
    return rgb(r, g, b);
}

// A group panel at (20, 20), 50 x 30, on a yellow plate, with a shadow.
struct ShadowTest : testing::Test {
    Plate plate{colors::Yellow};
    // The plate must be declared before both controls, since their initialisers take its address.
    // The shadow must be made before the group so that the group is stacked above it and hides all
    // but the offset strips.
    VShadow* shadow = new VShadow(&plate);
    VPanel* group = new VPanel(&plate);
    ShadowTest() {
        group->setGeometry(20, 20, 50, 30);
        group->setColor(colors::White);
        // Attaching comes after the group has its geometry, because attaching places the shadow at
        // once and a later move is picked up only on painting or when a property is set.
        shadow->setParentControl(group);
    }
};

TEST_F(ShadowTest, ConstructionDefaults) {
    VShadow fresh;
    EXPECT_EQ(fresh.size(), QSize(200, 60));
    EXPECT_EQ(fresh.borderSize(), 6);
    EXPECT_EQ(fresh.deltaShadow(), 6);
    EXPECT_EQ(fresh.color(), colors::Gray);
    EXPECT_FALSE(ownEnabled(fresh));
    EXPECT_EQ(fresh.parentControl(), nullptr);
}

TEST_F(ShadowTest, RingsDarkenTheContainersColourInward) {
    EXPECT_EQ(shadow->geometry(), QRect(26, 26, 50, 30));
    const QImage img = render(plate);
    const int y = 40; // a row of the right-hand strip
    // The shadow spans columns 26 to 75 and the group covers 20 to 69, so six columns stay
    // visible. Column 75 is ring 0, and each step left is one ring further in.
    EXPECT_EQ(pixelAt(img, 75, y), colors::Yellow)
        << "the outermost ring keeps the container's pixels";
    EXPECT_EQ(pixelAt(img, 74, y), rgb(235, 235, 0));
    EXPECT_EQ(pixelAt(img, 73, y), rgb(217, 217, 0));
    // Ring 5 lies in column 70, the last one the group leaves free, so the sixth colour can't be
    // seen here.
    for (int ring = 3; ring <= 5; ++ring)
        EXPECT_EQ(pixelAt(img, 75 - ring, y), rings(colors::Yellow, ring)) << ring;
    EXPECT_EQ(pixelAt(img, 60, y), colors::White) << "the group panel covers the rest";
    // The bottom strip, the same rings.
    EXPECT_EQ(pixelAt(img, 40, 55), colors::Yellow);
    EXPECT_EQ(pixelAt(img, 40, 54), rgb(235, 235, 0));
    EXPECT_EQ(pixelAt(img, 40, 53), rgb(217, 217, 0));
}

TEST_F(ShadowTest, InnermostColourFillsTheMiddleAndCornersAreRounded) {
    // Without detaching, the next paint would move the shadow back beside the group and undo the
    // geometry set by hand.
    shadow->setParentControl(nullptr);
    shadow->setGeometry(100, 20, 40, 40);
    const QImage img = render(plate);
    EXPECT_EQ(pixelAt(img, 120, 40), rings(colors::Yellow, 6)) << "everything inside the last ring";
    EXPECT_EQ(pixelAt(img, 106, 40), rings(colors::Yellow, 6));
    EXPECT_EQ(pixelAt(img, 105, 40), rings(colors::Yellow, 5));
    // The corner pixel of each ring keeps what lay there before.
    EXPECT_EQ(pixelAt(img, 101, 21), colors::Yellow);
    // Ring 1 starts at (101, 21) and leaves out that corner, so its colour begins one pixel
    // further on. Ring 2 in turn leaves out (102, 22), where ring 1's colour shows through.
    EXPECT_EQ(pixelAt(img, 102, 21), rgb(235, 235, 0));
    EXPECT_EQ(pixelAt(img, 102, 22), rgb(235, 235, 0)) << "ring 2's corner";
    EXPECT_EQ(pixelAt(img, 103, 22), rgb(217, 217, 0));
    EXPECT_EQ(pixelAt(img, 138, 58), colors::Yellow);
    EXPECT_EQ(pixelAt(img, 137, 58), rgb(235, 235, 0));
}

TEST_F(ShadowTest, OwnColourAndTheCastingControlsColourAreNotUsed) {
    shadow->setColor(colors::Red);
    group->setColor(colors::Blue);
    const QImage img = render(plate);
    EXPECT_EQ(pixelAt(img, 74, 40), rgb(235, 235, 0));
}

TEST_F(ShadowTest, BorderSizeZeroOrNegativeIsOneRing) {
    for (int size : {0, -3}) {
        shadow->setBorderSize(size);
        EXPECT_EQ(shadow->borderSize(), 1);
    }
    const QImage img = render(plate);
    EXPECT_EQ(pixelAt(img, 74, 40), rgb(235, 235, 0));
    EXPECT_EQ(pixelAt(img, 73, 40), rgb(235, 235, 0)) << "the one ring fills the whole inside";
    EXPECT_EQ(pixelAt(img, 70, 40), rgb(235, 235, 0));
}

TEST_F(ShadowTest, FollowsTheControlWhenPaintedButNotItsVisibility) {
    group->move(100, 60);
    EXPECT_EQ(shadow->geometry(), QRect(26, 26, 50, 30)) << "only painting follows";
    QImage img = render(plate);
    EXPECT_EQ(shadow->geometry(), QRect(106, 66, 50, 30));
    // The shadow now ends at column 155, so 154 is ring 1.
    EXPECT_EQ(pixelAt(img, 154, 70), rgb(235, 235, 0));
    EXPECT_EQ(pixelAt(img, 74, 40), colors::Yellow) << "the old place is clear";

    group->hide();
    img = render(plate);
    EXPECT_EQ(pixelAt(img, 154, 70), rgb(235, 235, 0)) << "a hidden control leaves its shadow";
    EXPECT_EQ(pixelAt(img, 120, 80), rings(colors::Yellow, 6)) << "now the whole shadow shows";

    shadow->setDeltaShadow(2);
    EXPECT_EQ(shadow->geometry(), QRect(102, 62, 50, 30)) << "setting a property follows";
}

TEST_F(ShadowTest, ForgetsADestroyedControlAndKeepsItsPlace) {
    group->move(30, 30);
    // Nothing has been painted since the move, so setting the delta, even to its present value, is
    // what brings the shadow to (36, 36) before the group goes.
    shadow->setDeltaShadow(6);
    delete group;
    EXPECT_EQ(shadow->parentControl(), nullptr);
    EXPECT_EQ(shadow->geometry(), QRect(36, 36, 50, 30));
    const QImage img = render(plate);
    EXPECT_EQ(shadow->geometry(), QRect(36, 36, 50, 30));
    EXPECT_EQ(pixelAt(img, 60, 50), rings(colors::Yellow, 6));
}

TEST_F(ShadowTest, AWindowlessControlMadeLaterCoversItsShadowAndTheMousePassesThrough) {
    auto* label = new VLabel(&plate);
    label->setGeometry(100, 60, 40, 19);
    // An empty caption keeps text pixels away from the point sampled below.
    label->setCaption(QString());
    shadow->setParentControl(label);
    const QImage img = render(plate);
    EXPECT_EQ(pixelAt(img, 120, 70), colors::Black) << "the label lies above";
    EXPECT_EQ(pixelAt(img, 144, 70), rgb(235, 235, 0));
    // The label ends at column 139 and the shadow at 145, so this point lies on the shadow alone.
    EXPECT_EQ(plate.childAt(142, 75), nullptr) << "the disabled shadow takes no mouse";
}

} // namespace
} // namespace wdx::controls
