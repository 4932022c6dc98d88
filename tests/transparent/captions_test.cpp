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
namespace {

using namespace test;

constexpr QPoint At(10, 10);
constexpr TColor Grey230 = RGB(230, 230, 230);

QImage Shown(Plate& plate, const QWidget& control) {
    return render(plate).copy(control.geometry());
}

TEST(YControl, ConstructionDefaults) {
    Plate plate(clWhite);
    auto* control = new YControl(&plate);
    EXPECT_EQ(control->size(), QSize(161, 25));
    EXPECT_EQ(control->Color(), Grey230);
    EXPECT_TRUE(control->shadow());
    EXPECT_EQ(control->capFocused(), clRed);
    EXPECT_EQ(control->capDetected(), clBlue);
    EXPECT_EQ(control->alignment(), taLeftJustify);
    EXPECT_FALSE(control->detected());
    EXPECT_FALSE(control->pressed());
}

TEST(YControl, CaptionAreaLosesTheShadowStrips) {
    YControl control;
    EXPECT_EQ(control.clientRect(), QRect(0, 0, 155, 19));
    control.setShadow(false);
    EXPECT_EQ(control.clientRect(), QRect(0, 0, 161, 25));
}

TEST(YControl, ShadowRingsDarkenTheContainersColourInward) {
    Plate plate(clTeal);
    auto* control = new YControl(&plate);
    control->move(At);
    const QImage img = Shown(plate, *control);
    // The outermost ring has the container's own colour; each ring inward
    // is one pixel smaller and darkened by 5 percent.
    const TColor rings[] = {RGB(0, 128, 128), RGB(0, 122, 122), RGB(0, 116, 116),
                            RGB(0, 111, 111), RGB(0, 106, 106), RGB(0, 101, 101)};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(pixelAt(img, 160 - i, 15), rings[i]) << "right strip, ring " << i;
        EXPECT_EQ(pixelAt(img, 80, 24 - i), rings[i]) << "bottom strip, ring " << i;
    }
    // Rounded corners: the corner pixel of a ring keeps the ring outside it.
    EXPECT_EQ(pixelAt(img, 159, 7), rings[0]);
    EXPECT_EQ(pixelAt(img, 159, 8), rings[1]);
    // The strips start 6 pixels in; above and left of them the container shows.
    EXPECT_EQ(pixelAt(img, 159, 5), rings[0]);
    EXPECT_EQ(pixelAt(img, 154, 18), Grey230);
    EXPECT_EQ(pixelAt(img, 155, 18), RGB(0, 101, 101));
}

TEST(YControl, WithoutShadowTheBackgroundFillsTheWholeControl) {
    Plate plate(clTeal);
    auto* control = new YControl(&plate);
    control->move(At);
    control->setShadow(false);
    const QImage img = Shown(plate, *control);
    EXPECT_EQ(ColoursIn(img, img.rect()), std::set<TColor>{Grey230});
}

// A label on a white container, linked to a panel that holds an edit.
class YLabelTest : public testing::Test {
protected:
    YLabelTest() {
        label->move(At);
        label->resize(120, 25);
        label->setShadow(false);
        TFont font = label->font();
        font.Color = clGreen;
        label->setFont(font);
        label->setCaption(QStringLiteral("Wardex"));
        label->setCapFocused(clYellow);
        label->setCapDetected(clBlue);
        link->setGeometry(10, 50, 100, 40);
        edit->setGeometry(5, 5, 80, 20);
        label->setLinkControl(link);
        outside->setGeometry(120, 50, 100, 20);
        plate.show();
        plate.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&plate));
        outside->setFocus();
    }
    // The colours of the caption area other than the background.
    std::set<TColor> CaptionColours() {
        std::set<TColor> colours = ColoursIn(Shown(plate, *label), QRect(1, 1, 118, 23));
        colours.erase(label->Color());
        return colours;
    }
    void Press(Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(label, button, Qt::NoModifier, QPoint(5, 5));
    }

    Plate plate{clWhite};
    YLabel* label = new YLabel(&plate);
    QWidget* link = new QWidget(&plate);
    QLineEdit* edit = new QLineEdit(link);
    QLineEdit* outside = new QLineEdit(&plate);
};

struct StateCase {
    const char* name;
    bool detected;
    bool pressed;
    bool linkFocused;
    TColor caption;
    TColor frame;
};

class YLabelStateTest : public YLabelTest, public testing::WithParamInterface<StateCase> {};

TEST_P(YLabelStateTest, CaptionAndFrameColours) {
    const StateCase c = GetParam();
    label->setFrameColor(clRed);
    if (c.detected)
        SendEnter(*label);
    if (c.pressed)
        Press();
    if (c.linkFocused)
        edit->setFocus();
    ASSERT_EQ(label->detected(), c.detected);
    ASSERT_EQ(label->pressed(), c.pressed);
    ASSERT_EQ(label->linkFocused(), c.linkFocused);
    EXPECT_EQ(CaptionColours(), std::set<TColor>{c.caption});
    const QImage img = Shown(plate, *label);
    EXPECT_EQ(pixelAt(img, 0, 0), c.frame);
    EXPECT_EQ(pixelAt(img, 119, 24), c.frame);
}

INSTANTIATE_TEST_SUITE_P(
    Table, YLabelStateTest,
    testing::Values(StateCase{"Plain", false, false, false, clGreen, clRed},
                    StateCase{"Detected", true, false, false, clBlue, clBlue},
                    StateCase{"Pressed", false, true, false, clYellow, clYellow},
                    StateCase{"DetectedPressed", true, true, false, clYellow, clBlue},
                    StateCase{"LinkFocused", false, false, true, clYellow, clRed},
                    StateCase{"DetectedLinkFocused", true, false, true, clYellow, clBlue}),
    [](const testing::TestParamInfo<StateCase>& p) { return std::string(p.param.name); });

TEST_F(YLabelTest, AnyButtonPressesAndReleases) {
    Press(Qt::RightButton);
    EXPECT_TRUE(label->pressed());
    EXPECT_EQ(CaptionColours(), std::set<TColor>{clYellow});
    QTest::mouseRelease(label, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_FALSE(label->pressed());
    EXPECT_EQ(CaptionColours(), std::set<TColor>{clGreen});
}

TEST_F(YLabelTest, LeavingEndsTheDetectedLook) {
    SendEnter(*label);
    SendLeave(*label);
    EXPECT_FALSE(label->detected());
    EXPECT_EQ(CaptionColours(), std::set<TColor>{clGreen});
}

TEST_F(YLabelTest, DisabledCaptionIsEngravedInTheBackgroundsColour) {
    label->SetColor(Grey230);
    SendEnter(*label); // the state plays no part while disabled
    label->SetEnabled(false);
    const QImage img = Shown(plate, *label);
    const QRect area(0, 0, 120, 25);
    const std::set<Point> light = PointsOf(img, RGB(236, 236, 236), area);
    const std::set<Point> dark = PointsOf(img, RGB(173, 173, 173), area);
    ASSERT_FALSE(dark.empty());
    ASSERT_FALSE(light.empty());
    // The light copy lies one pixel right of and below the dark one, which
    // covers it where they meet.
    for (const auto& [x, y] : light)
        EXPECT_TRUE(dark.count({x - 1, y - 1})) << x << "," << y;
    for (const auto& [x, y] : dark) {
        const Point below{x + 1, y + 1};
        EXPECT_TRUE(light.count(below) || dark.count(below)) << x << "," << y;
    }
    EXPECT_EQ(ColoursIn(img, area),
              (std::set<TColor>{Grey230, RGB(236, 236, 236), RGB(173, 173, 173)}));
}

struct PlacementCase {
    const char* name;
    TAlignment alignment;
};

class YLabelPlacementTest : public YLabelTest, public testing::WithParamInterface<PlacementCase> {};

TEST_P(YLabelPlacementTest, OneLineVerticallyCentredInsideTheMargins) {
    label->setAlignment(GetParam().alignment);
    const QFontMetrics fm(label->font().Face);
    const int w = fm.horizontalAdvance(label->caption());
    const int inner = label->width() - 8;
    int x = 4;
    if (GetParam().alignment == taRightJustify)
        x = 4 + inner - w;
    else if (GetParam().alignment == taCenter)
        x = 4 + (inner - w) / 2;
    QImage expected(label->size(), QImage::Format_RGB32);
    expected.fill(ToQColor(label->Color(), label->palette()));
    {
        QPainter p(&expected);
        p.setFont(label->font().Face);
        p.setPen(ToQColor(clGreen, label->palette()));
        p.drawText(x, (label->height() - fm.height()) / 2 + fm.ascent(), label->caption());
    }
    EXPECT_EQ(Shown(plate, *label), expected);
}

INSTANTIATE_TEST_SUITE_P(Alignments, YLabelPlacementTest,
                         testing::Values(PlacementCase{"Left", taLeftJustify},
                                         PlacementCase{"Right", taRightJustify},
                                         PlacementCase{"Centre", taCenter}),
                         [](const testing::TestParamInfo<PlacementCase>& p) {
                             return std::string(p.param.name);
                         });

TEST_F(YLabelTest, SemitransparentBackgroundBlendsTheWholeControl) {
    label->SetColor(clTeal);
    label->setTransparency(50);
    label->setShadow(true);
    const QImage img = Shown(plate, *label);
    EXPECT_EQ(pixelAt(img, 50, 3), RGB(127, 191, 191));
    // The shadow rings are blended as well: white, then darkened by 5 percent.
    EXPECT_EQ(pixelAt(img, 119, 12), RGB(127, 191, 191));
    EXPECT_EQ(pixelAt(img, 118, 12), RGB(121, 185, 185));
}

TEST_F(YLabelTest, WithoutColourNothingButTheCaptionIsDrawn) {
    plate.SetColor(clTeal);
    label->SetColor(clNone);
    label->setTransparency(50); // no colour, no blend either
    const QImage img = Shown(plate, *label);
    EXPECT_EQ(ColoursIn(img, img.rect()), (std::set<TColor>{clTeal, clGreen}));
}

TEST_F(YLabelTest, AcceleratorLetterClicks) {
    label->setCaption(QStringLiteral("&Grant"));
    int clicks = 0;
    label->SetOnClick([&](QObject*) { ++clicks; });
    QTest::keyClick(&plate, Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(clicks, 1);
    label->SetEnabled(false);
    QTest::keyClick(&plate, Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(clicks, 1);
    // The marker is not shown.
    label->SetEnabled(true);
    label->setCaption(QStringLiteral("Grant"));
    const QImage plain = Shown(plate, *label);
    label->setCaption(QStringLiteral("&Grant"));
    EXPECT_NE(Shown(plate, *label), plain); // the letter is underlined
    EXPECT_EQ(PointsOf(Shown(plate, *label), clGreen, QRect(0, 0, 120, 12)),
              PointsOf(plain, clGreen, QRect(0, 0, 120, 12)));
}

TEST_F(YLabelTest, FocusIsFoundThroughWindowedChildren) {
    auto* inner = new QWidget(edit->parentWidget());
    auto* deep = new QLineEdit(inner);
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
    auto* second = new QLineEdit(link);
    second->show();
    int clicks = 0;
    label->SetOnClick([&](QObject*) { ++clicks; });
    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(clicks, 1);
}

TEST_F(YLabelTest, ClickWalkStopsAtAControlWithWindowlessChildren) {
    new YTrShadow(link);
    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_TRUE(outside->hasFocus());
}

TEST_F(YLabelTest, ClickOnAChildlessLinkFocusesItOnlyWhenItCanTakeTheFocus) {
    auto* plain = new QWidget(&plate);
    plain->show();
    label->setLinkControl(plain);
    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_TRUE(outside->hasFocus());
    plain->setFocusPolicy(Qt::StrongFocus);
    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_TRUE(plain->hasFocus());
}

TEST_F(YLabelTest, DestroyedLinkIsForgotten) {
    delete link;
    EXPECT_EQ(label->linkControl(), nullptr);
    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_FALSE(label->linkFocused());
}

TEST(YTrShadow, ConstructionDefaults) {
    Plate plate(clWhite);
    auto* shadow = new YTrShadow(&plate);
    EXPECT_EQ(shadow->size(), QSize(50, 50));
    EXPECT_EQ(shadow->Color(), clBlack);
    EXPECT_EQ(shadow->transparency(), 50);
    EXPECT_EQ(shadow->parentControl(), nullptr);
}

TEST(YTrShadow, DarkensTheStripsBesideItsControl) {
    Plate plate(RGB(127, 191, 191));
    auto* shadow = new YTrShadow(&plate);
    auto* panel = new Plate(clWhite, 60, 30);
    panel->setParent(&plate);
    panel->move(20, 10);
    panel->show();
    shadow->setParentControl(panel);
    EXPECT_EQ(shadow->geometry(), QRect(26, 16, 60, 30));
    const QImage img = render(plate);
    EXPECT_EQ(pixelAt(img, 82, 40), RGB(63, 95, 95));    // right strip
    EXPECT_EQ(pixelAt(img, 30, 45), RGB(63, 95, 95));    // bottom strip
    EXPECT_EQ(pixelAt(img, 50, 25), clWhite);            // the control above it
    EXPECT_EQ(pixelAt(img, 86, 40), RGB(127, 191, 191)); // beyond the shadow
    EXPECT_EQ(pixelAt(img, 25, 45), RGB(127, 191, 191));
    // It follows its control when painted.
    panel->move(100, 60);
    const QImage moved = render(plate);
    EXPECT_EQ(shadow->geometry(), QRect(106, 66, 60, 30));
    EXPECT_EQ(pixelAt(moved, 162, 80), RGB(63, 95, 95));
    EXPECT_EQ(pixelAt(moved, 82, 40), RGB(127, 191, 191));
}

TEST(YTrShadow, WithoutItsControlItStaysAndBlendsItsOwnRectangle) {
    Plate plate(clWhite);
    auto* shadow = new YTrShadow(&plate);
    auto* panel = new QWidget(&plate);
    panel->setGeometry(20, 10, 60, 30);
    shadow->setParentControl(panel);
    delete panel;
    EXPECT_EQ(shadow->parentControl(), nullptr);
    shadow->setTransparency(0);
    const QImage img = render(plate);
    EXPECT_EQ(shadow->geometry(), QRect(26, 16, 60, 30));
    EXPECT_EQ(PointsOf(img, clBlack, img.rect()).size(), 60u * 30u);
    EXPECT_EQ(pixelAt(img, 26, 16), clBlack);
}

} // namespace
} // namespace wdx::transparent
