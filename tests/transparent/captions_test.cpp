// The semitransparent captions on a container's canvas: size and caption
// area, the soft shadow rings, the caption and frame colours by state, the
// engraved disabled caption, the blended and the missing background, the
// accelerator letter, the focus test and the click walk.
#include "scene.h"

#include "transparent/y_label.h"
#include "transparent/y_tr_shadow.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace wdx::transparent {

using namespace common::colors;
namespace {

using namespace test;

constexpr QPoint at(10, 10);
constexpr common::Color grey230 = common::rgb(230, 230, 230);

// Renders the whole plate and cuts the control out, so that what lies beneath it takes part in the
// picture. The geometry is relative to the parent, so the control must be a direct child of the
// plate; points in the result count from the control's own corner.
QImage shown(Plate& plate, const QWidget& control) {
    return render(plate).copy(control.geometry());
}

TEST(YControl, ConstructionDefaults) {
    Plate plate(White);
    // The plate is the parent and deletes the control, here and wherever a test creates one with
    // new and hands it a plate.
    auto* control = new YControl(&plate);
    EXPECT_EQ(control->size(), QSize(161, 25));
    EXPECT_EQ(control->color(), grey230);
    EXPECT_TRUE(control->shadow());
    EXPECT_EQ(control->capFocused(), Red);
    EXPECT_EQ(control->capDetected(), Blue);
    EXPECT_EQ(control->alignment(), common::Alignment::LeftJustify);
    EXPECT_FALSE(control->detected());
    EXPECT_FALSE(control->pressed());
}

TEST(YControl, CaptionAreaLosesTheShadowStrips) {
    YControl control;
    // The shadow takes 6 pixels at the right and at the bottom: 161 - 6 = 155 and 25 - 6 = 19.
    EXPECT_EQ(control.clientRect(), QRect(0, 0, 155, 19));
    control.setShadow(false);
    EXPECT_EQ(control.clientRect(), QRect(0, 0, 161, 25));
}

TEST(YControl, ShadowRingsDarkenTheContainersColourInward) {
    Plate plate(Teal);
    auto* control = new YControl(&plate);
    control->move(at);
    const QImage img = shown(plate, *control);
    // The outermost ring has the container's own colour; each ring inward
    // is one pixel smaller and darkened by 5 percent.
    const common::Color rings[] = {common::rgb(0, 128, 128), common::rgb(0, 122, 122),
                                   common::rgb(0, 116, 116), common::rgb(0, 111, 111),
                                   common::rgb(0, 106, 106), common::rgb(0, 101, 101)};
    // Ring i lies i pixels in from the right and bottom edges. Each ring is worked out from the
    // rounded one before it, with the 5 percent cut to a whole number: 128 - 6 = 122, 122 - 6 =
    // 116, 116 - 5 = 111.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(pixelAt(img, 160 - i, 15), rings[i]) << "right strip, ring " << i;
        EXPECT_EQ(pixelAt(img, 80, 24 - i), rings[i]) << "bottom strip, ring " << i;
    }
    // Rounded corners: the corner pixel of a ring keeps the ring outside it.
    EXPECT_EQ(pixelAt(img, 159, 7), rings[0]);
    EXPECT_EQ(pixelAt(img, 159, 8), rings[1]);
    // The strips start 6 pixels in; above and left of them the container shows.
    EXPECT_EQ(pixelAt(img, 159, 5), rings[0]);
    // The caption area ends at x = 154, and the innermost ring begins right beside it.
    EXPECT_EQ(pixelAt(img, 154, 18), grey230);
    EXPECT_EQ(pixelAt(img, 155, 18), common::rgb(0, 101, 101));
}

TEST(YControl, WithoutShadowTheBackgroundFillsTheWholeControl) {
    Plate plate(Teal);
    auto* control = new YControl(&plate);
    control->move(at);
    control->setShadow(false);
    const QImage img = shown(plate, *control);
    // The exact set makes a single leftover ring pixel, or a spot where the plate shows through,
    // fail the test.
    EXPECT_EQ(coloursIn(img, img.rect()), std::set<common::Color>{grey230});
}

// A label on a white container, linked to a panel that holds an edit.
class YLabelTest : public testing::Test {
protected:
    // Caption, focused and detected colours all differ, so a colour found in the picture tells
    // which state was drawn. The shadow is off to let the label's background reach its edges.
    YLabelTest() {
        label->move(at);
        label->resize(120, 25);
        label->setShadow(false);
        controls::Font font = label->captionFont();
        font.color = Green;
        label->setCaptionFont(font);
        label->setCaption(QStringLiteral("Wardex"));
        label->setCapFocused(Yellow);
        label->setCapDetected(Blue);
        link->setGeometry(10, 50, 100, 40);
        edit->setGeometry(5, 5, 80, 20);
        label->setLinkControl(link);
        outside->setGeometry(120, 50, 100, 20);
        plate.show();
        plate.activateWindow();
        // Focus takes effect in the active window, so the tests must not begin before the plate is
        // active. Focus then goes to outside, which gives every test a link without focus to start
        // from.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&plate));
        outside->setFocus();
    }
    // The colours of the caption area other than the background.
    std::set<common::Color> captionColours() {
        // The label is 120 by 25; leaving out one pixel on each side keeps the frame's colour from
        // being counted as the caption's.
        std::set<common::Color> colours = coloursIn(shown(plate, *label), QRect(1, 1, 118, 23));
        colours.erase(label->color());
        return colours;
    }
    // Presses without releasing, so the label stays in its pressed state while the test looks at
    // it.
    void press(Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(label, button, Qt::NoModifier, QPoint(5, 5));
    }

    // The plate is declared first because the widgets below take it as their parent while the
    // members are initialised. It also deletes them, hence the plain pointers.
    Plate plate{White};
    YLabel* label = new YLabel(&plate);
    QWidget* link = new QWidget(&plate);
    QLineEdit* edit = new QLineEdit(link);
    QLineEdit* outside = new QLineEdit(&plate);
};

// The three flags are the states to bring about, caption and frame the colours expected from them;
// name becomes the last part of the test's name.
struct StateCase {
    const char* name;
    bool detected;
    bool pressed;
    bool linkFocused;
    common::Color caption;
    common::Color frame;
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in testing::Test a second
// time, next to the one from YLabelTest.
class YLabelStateTest : public YLabelTest, public testing::WithParamInterface<StateCase> {};

TEST_P(YLabelStateTest, CaptionAndFrameColours) {
    const StateCase c = GetParam();
    label->setFrameColor(Red);
    if (c.detected)
        sendEnter(*label);
    if (c.pressed)
        press();
    if (c.linkFocused)
        edit->setFocus();
    // Makes sure that the events really produced the wanted state before the colours are judged by
    // it.
    ASSERT_EQ(label->detected(), c.detected);
    ASSERT_EQ(label->pressed(), c.pressed);
    ASSERT_EQ(label->linkFocused(), c.linkFocused);
    EXPECT_EQ(captionColours(), std::set<common::Color>{c.caption});
    const QImage img = shown(plate, *label);
    // Two opposite corners stand for the four sides of the frame.
    EXPECT_EQ(pixelAt(img, 0, 0), c.frame);
    EXPECT_EQ(pixelAt(img, 119, 24), c.frame);
}

// Caption and frame rank the states differently. For the caption, pressed or a focused link wins
// over detected; for the frame, detected wins over pressed, and a focused link alone leaves the
// frame in its own red.
INSTANTIATE_TEST_SUITE_P(
    Table, YLabelStateTest,
    testing::Values(StateCase{"Plain", false, false, false, Green, Red},
                    StateCase{"Detected", true, false, false, Blue, Blue},
                    StateCase{"Pressed", false, true, false, Yellow, Yellow},
                    StateCase{"DetectedPressed", true, true, false, Yellow, Blue},
                    StateCase{"LinkFocused", false, false, true, Yellow, Red},
                    StateCase{"DetectedLinkFocused", true, false, true, Yellow, Blue}),
    [](const testing::TestParamInfo<StateCase>& p) { return std::string(p.param.name); });

TEST_F(YLabelTest, AnyButtonPressesAndReleases) {
    press(Qt::RightButton);
    EXPECT_TRUE(label->pressed());
    EXPECT_EQ(captionColours(), std::set<common::Color>{Yellow});
    QTest::mouseRelease(label, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_FALSE(label->pressed());
    EXPECT_EQ(captionColours(), std::set<common::Color>{Green});
}

TEST_F(YLabelTest, LeavingEndsTheDetectedLook) {
    sendEnter(*label);
    sendLeave(*label);
    EXPECT_FALSE(label->detected());
    EXPECT_EQ(captionColours(), std::set<common::Color>{Green});
}

TEST_F(YLabelTest, DisabledCaptionIsEngravedInTheBackgroundsColour) {
    label->setColor(grey230);
    sendEnter(*label); // the state plays no part while disabled
    label->setEnabled(false);
    const QImage img = shown(plate, *label);
    const QRect area(0, 0, 120, 25);
    // The engraving is two copies of the caption, so the pixels of each copy are gathered by
    // colour and then compared by position.
    const std::set<Point> light = pointsOf(img, common::rgb(236, 236, 236), area);
    const std::set<Point> dark = pointsOf(img, common::rgb(173, 173, 173), area);
    ASSERT_FALSE(dark.empty());
    ASSERT_FALSE(light.empty());
    // The light copy lies one pixel right of and below the dark one, which
    // covers it where they meet.
    for (const auto& [x, y] : light)
        EXPECT_TRUE(dark.count({x - 1, y - 1})) << x << "," << y;
    // The other direction: each dark pixel has its light partner one step right and down, unless
    // another dark pixel covers it. For a dark pixel at (10, 10), the one at (11, 11) must be
    // light or dark.
    for (const auto& [x, y] : dark) {
        const Point below{x + 1, y + 1};
        EXPECT_TRUE(light.count(below) || dark.count(below)) << x << "," << y;
    }
    // With exactly these three colours, neither the caption's green nor the detected blue can have
    // been used.
    EXPECT_EQ(coloursIn(img, area), (std::set<common::Color>{grey230, common::rgb(236, 236, 236),
                                                             common::rgb(173, 173, 173)}));
}

struct PlacementCase {
    const char* name;
    common::Alignment alignment;
};

class YLabelPlacementTest : public YLabelTest, public testing::WithParamInterface<PlacementCase> {};

TEST_P(YLabelPlacementTest, OneLineVerticallyCentredInsideTheMargins) {
    label->setAlignment(GetParam().alignment);
    const QFontMetrics fm(label->captionFont().face);
    const int w = fm.horizontalAdvance(label->caption());
    // Leaves a margin of 4 pixels on either side, 112 of 120 in all. A caption 40 wide would start
    // at 4 on the left, at 4 + 112 - 40 = 76 on the right and at 4 + 36 = 40 when centred.
    const int inner = label->width() - 8;
    int x = 4;
    if (GetParam().alignment == common::Alignment::RightJustify)
        x = 4 + inner - w;
    else if (GetParam().alignment == common::Alignment::Center)
        x = 4 + (inner - w) / 2;
    QImage expected(label->size(), QImage::Format_RGB32);
    expected.fill(controls::toQColor(label->color(), label->palette()));
    {
        // The inner block ends the painter before the picture is compared.
        QPainter p(&expected);
        p.setFont(label->captionFont().face);
        p.setPen(controls::toQColor(Green, label->palette()));
        // drawText takes the baseline, not the top of the text, so the ascent is added to the
        // offset that centres the line.
        p.drawText(x, (label->height() - fm.height()) / 2 + fm.ascent(), label->caption());
    }
    EXPECT_EQ(shown(plate, *label), expected);
}

INSTANTIATE_TEST_SUITE_P(Alignments, YLabelPlacementTest,
                         testing::Values(PlacementCase{"Left", common::Alignment::LeftJustify},
                                         PlacementCase{"Right", common::Alignment::RightJustify},
                                         PlacementCase{"Centre", common::Alignment::Center}),
                         [](const testing::TestParamInfo<PlacementCase>& p) {
                             return std::string(p.param.name);
                         });

TEST_F(YLabelTest, SemitransparentBackgroundBlendsTheWholeControl) {
    label->setColor(Teal);
    label->setTransparency(50);
    label->setShadow(true);
    const QImage img = shown(plate, *label);
    EXPECT_EQ(pixelAt(img, 50, 3), common::rgb(127, 191, 191));
    // The shadow rings are blended as well: white, then darkened by 5 percent.
    EXPECT_EQ(pixelAt(img, 119, 12), common::rgb(127, 191, 191));
    // White loses 5 percent first, 255 - 12 = 243. Half of it is 121, to which Teal adds 0 for red
    // and 64 for green and blue, giving 121 and 185.
    EXPECT_EQ(pixelAt(img, 118, 12), common::rgb(121, 185, 185));
}

TEST_F(YLabelTest, WithoutColourNothingButTheCaptionIsDrawn) {
    // A coloured plate makes the missing background visible: Teal must show through around the
    // green letters.
    plate.setColor(Teal);
    label->setColor(None);
    label->setTransparency(50); // no colour, no blend either
    const QImage img = shown(plate, *label);
    EXPECT_EQ(coloursIn(img, img.rect()), (std::set<common::Color>{Teal, Green}));
}

TEST_F(YLabelTest, AcceleratorLetterClicks) {
    label->setCaption(QStringLiteral("&Grant"));
    int clicks = 0;
    QObject::connect(label, &YLabel::clicked, [&] { ++clicks; });
    // The key goes to the plate and not to the label, which holds no focus; the letter has to work
    // from anywhere in the window.
    QTest::keyClick(&plate, Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(clicks, 1);
    label->setEnabled(false);
    QTest::keyClick(&plate, Qt::Key_G, Qt::AltModifier);
    // The count stays at 1, because the letter of a disabled label does nothing.
    EXPECT_EQ(clicks, 1);
    // The marker is not shown.
    label->setEnabled(true);
    label->setCaption(QStringLiteral("Grant"));
    const QImage plain = shown(plate, *label);
    label->setCaption(QStringLiteral("&Grant"));
    EXPECT_NE(shown(plate, *label), plain); // the letter is underlined
    // The upper 12 rows must match the caption without a marker: the letters stand in the same
    // place and the underline lies below them.
    EXPECT_EQ(pointsOf(shown(plate, *label), Green, QRect(0, 0, 120, 12)),
              pointsOf(plain, Green, QRect(0, 0, 120, 12)));
}

TEST_F(YLabelTest, FocusIsFoundThroughWindowedChildren) {
    // The parent of edit is link, so inner is a sibling of edit, and deep lies two levels below
    // link.
    auto* inner = new QWidget(edit->parentWidget());
    auto* deep = new QLineEdit(inner);
    // A child added to a window that already shows stays hidden until it is shown itself, and a
    // hidden edit would not get the focus.
    inner->show();
    deep->setFocus();
    EXPECT_TRUE(YLabel::containsFocus(link));
    EXPECT_TRUE(YLabel::containsFocus(inner));
    EXPECT_FALSE(YLabel::containsFocus(edit));
    EXPECT_TRUE(label->linkFocused());
    outside->setFocus();
    EXPECT_FALSE(YLabel::containsFocus(link));
    EXPECT_FALSE(label->linkFocused());
    EXPECT_FALSE(YLabel::containsFocus(nullptr));
    // The active window holds the focus, whichever of its controls has it.
    EXPECT_TRUE(YLabel::containsFocus(&plate));
}

TEST_F(YLabelTest, ClickWalksFirstChildrenToAControlThatTakesTheFocus) {
    // Created after edit and so a later child of link; the walk has to stop at the first one.
    auto* second = new QLineEdit(link);
    second->show();
    int clicks = 0;
    QObject::connect(label, &YLabel::clicked, [&] { ++clicks; });
    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(clicks, 1);
}

TEST_F(YLabelTest, ClickWalkStopsAtAControlWithWindowlessChildren) {
    // The shadow counts as a child without a window. The walk ends at link instead of going down
    // to edit, and since link accepts no focus itself, it stays with outside.
    new YTrShadow(link);
    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_TRUE(outside->hasFocus());
}

TEST_F(YLabelTest, ClickOnAChildlessLinkFocusesItOnlyWhenItCanTakeTheFocus) {
    auto* plain = new QWidget(&plate);
    plain->show();
    label->setLinkControl(plain);
    // A plain QWidget has no focus policy by default, so the first click moves nothing. Once the
    // policy allows it, the same click gives it the focus.
    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_TRUE(outside->hasFocus());
    plain->setFocusPolicy(Qt::StrongFocus);
    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_TRUE(plain->hasFocus());
}

TEST_F(YLabelTest, DestroyedLinkIsForgotten) {
    // Deleting link takes edit with it and removes both from the plate, so they are not deleted
    // twice. The click afterwards must cope with a label that has no link.
    delete link;
    EXPECT_EQ(label->linkControl(), nullptr);
    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_FALSE(label->linkFocused());
}

TEST(YTrShadow, ConstructionDefaults) {
    Plate plate(White);
    auto* shadow = new YTrShadow(&plate);
    EXPECT_EQ(shadow->size(), QSize(50, 50));
    EXPECT_EQ(shadow->color(), Black);
    EXPECT_EQ(shadow->transparency(), 50);
    EXPECT_EQ(shadow->parentControl(), nullptr);
}

TEST(YTrShadow, DarkensTheStripsBesideItsControl) {
    Plate plate(common::rgb(127, 191, 191));
    // Created before the panel and therefore stacked beneath it, which is why the panel stays
    // white where the two overlap.
    auto* shadow = new YTrShadow(&plate);
    auto* panel = new Plate(White, 60, 30);
    panel->setParent(&plate);
    panel->move(20, 10);
    // Changing the parent hides a widget, so the panel has to be shown again to appear in the
    // picture.
    panel->show();
    shadow->setParentControl(panel);
    // The shadow has the panel's size and is moved by 6 pixels both ways. It covers x 26 to 85 and
    // y 16 to 45, of which the panel hides everything up to x = 79 and y = 39.
    EXPECT_EQ(shadow->geometry(), QRect(26, 16, 60, 30));
    const QImage img = render(plate);
    EXPECT_EQ(pixelAt(img, 82, 40), common::rgb(63, 95, 95));    // right strip
    EXPECT_EQ(pixelAt(img, 30, 45), common::rgb(63, 95, 95));    // bottom strip
    EXPECT_EQ(pixelAt(img, 50, 25), White);                      // the control above it
    EXPECT_EQ(pixelAt(img, 86, 40), common::rgb(127, 191, 191)); // beyond the shadow
    EXPECT_EQ(pixelAt(img, 25, 45), common::rgb(127, 191, 191));
    // It follows its control when painted.
    panel->move(100, 60);
    // The picture has to be taken before the geometry is read, because the shadow moves to its
    // control while it is painted.
    const QImage moved = render(plate);
    EXPECT_EQ(shadow->geometry(), QRect(106, 66, 60, 30));
    EXPECT_EQ(pixelAt(moved, 162, 80), common::rgb(63, 95, 95));
    EXPECT_EQ(pixelAt(moved, 82, 40), common::rgb(127, 191, 191));
}

TEST(YTrShadow, WithoutItsControlItStaysAndBlendsItsOwnRectangle) {
    Plate plate(White);
    auto* shadow = new YTrShadow(&plate);
    auto* panel = new QWidget(&plate);
    panel->setGeometry(20, 10, 60, 30);
    shadow->setParentControl(panel);
    delete panel;
    EXPECT_EQ(shadow->parentControl(), nullptr);
    // At transparency 0 the shadow is solid black, so its pixels can be counted: 60 by 30, with no
    // panel left to cover a part of them.
    shadow->setTransparency(0);
    const QImage img = render(plate);
    EXPECT_EQ(shadow->geometry(), QRect(26, 16, 60, 30));
    EXPECT_EQ(pointsOf(img, Black, img.rect()).size(), 60u * 30u);
    EXPECT_EQ(pixelAt(img, 26, 16), Black);
}

} // namespace
} // namespace wdx::transparent
