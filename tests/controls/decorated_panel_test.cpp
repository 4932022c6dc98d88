// Panels: borders and bevels drawn as edge passes, the inner rectangle and the
// children laid out in it, sides relative to the alignment, copying and
// notifications, and the parent-colour rule.
#include "scene.h"

#include "controls/decorated_panel.h"
#include "controls/drawing.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace wdx::controls {

using namespace common;

namespace {

using test::pixelAt;
using test::render;
using S = PanelSide;

const PanelSides leftRightBottom{S::Left, S::Right, S::Bottom};
const PanelSides rightTopBottom{S::Right, S::Top, S::Bottom};

// A shown 145 x 145 panel with both bevels PanelBevelStyle::None inside a shown window.
struct PanelTest : testing::Test {
    QWidget window;
    VPanel* panel = new VPanel(&window);
    PanelTest() {
        window.resize(300, 300);
        panel->bevelOuter().setStyle(PanelBevelStyle::None);
        panel->setColor(colors::White);
        window.show();
        QApplication::processEvents();
    }
    QImage image() { return render(*panel); }
    Color sys(Color c) const { return colorToRgb(c, panel->palette()); }
};

TEST_F(PanelTest, ConstructionDefaults) {
    VPanel fresh;
    EXPECT_EQ(fresh.size(), QSize(145, 145));
    EXPECT_EQ(fresh.border().style(), PanelBorderStyle::None);
    EXPECT_EQ(fresh.border().sides(), PanelSides::all());
    EXPECT_EQ(fresh.bevelOuter().style(), PanelBevelStyle::Raised);
    EXPECT_EQ(fresh.bevelInner().style(), PanelBevelStyle::None);
    EXPECT_EQ(fresh.bevelOuter().depth(), 1);
    EXPECT_EQ(fresh.wallpaper().style(), WallpaperStyle::Tile);
    EXPECT_TRUE(fresh.wallpaper().getImage().isNull());
    EXPECT_TRUE(fresh.parentColor());
    EXPECT_EQ(fresh.innerRect(), (Rect{1, 1, 144, 144})) << "the raised outer bevel";
}

TEST_F(PanelTest, FlatBorderOnAllSidesLeavesOnePixelAndTheClientChildFillsTheRest) {
    panel->border().setStyle(PanelBorderStyle::Flat);
    EXPECT_EQ(panel->innerRect(), (Rect{1, 1, 144, 144}));
    auto* child = new VPanel(panel);
    child->setAlign(Align::Client);
    EXPECT_EQ(child->geometry(), QRect(1, 1, 143, 143));

    const QImage img = image();
    const Color dark = sys(colors::DkShadow3D);
    for (int i = 0; i < 145; ++i) {
        EXPECT_EQ(pixelAt(img, i, 0), dark);
        EXPECT_EQ(pixelAt(img, i, 144), dark);
        EXPECT_EQ(pixelAt(img, 0, i), dark);
        EXPECT_EQ(pixelAt(img, 144, i), dark);
    }
}

TEST_F(PanelTest, RaisedOuterBevelWithDepthAndSpaceInsideTheBorder) {
    panel->border().setStyle(PanelBorderStyle::Flat);
    panel->bevelOuter().setStyle(PanelBevelStyle::Raised);
    panel->bevelOuter().setDepth(2);
    panel->bevelOuter().setSpaceOuter(1);
    EXPECT_EQ(panel->innerRect(), (Rect{4, 4, 141, 141}));

    const QImage img = image();
    EXPECT_EQ(pixelAt(img, 1, 70), sys(colors::BtnFace)) << "the space band";
    EXPECT_EQ(pixelAt(img, 70, 1), sys(colors::BtnFace));
    EXPECT_EQ(pixelAt(img, 143, 70), sys(colors::BtnFace));
    EXPECT_EQ(pixelAt(img, 70, 143), sys(colors::BtnFace));
    for (int d : {2, 3}) {
        EXPECT_EQ(pixelAt(img, d, 70), sys(colors::BtnHighlight));
        EXPECT_EQ(pixelAt(img, 70, d), sys(colors::BtnHighlight));
        EXPECT_EQ(pixelAt(img, 144 - d, 70), sys(colors::BtnShadow));
        EXPECT_EQ(pixelAt(img, 70, 144 - d), sys(colors::BtnShadow));
    }
    EXPECT_EQ(pixelAt(img, 4, 4), colors::White) << "the face in the panel colour";
    EXPECT_EQ(pixelAt(img, 140, 140), colors::White);
}

TEST_F(PanelTest, BorderWithoutTopSideDrawsNoTopLineAndAFullBottomLine) {
    panel->border().setStyle(PanelBorderStyle::Flat);
    panel->border().setSides(leftRightBottom);
    EXPECT_EQ(panel->innerRect(), (Rect{1, 0, 144, 144}));
    const QImage img = image();
    const Color dark = sys(colors::DkShadow3D);
    EXPECT_EQ(pixelAt(img, 70, 0), colors::White);
    EXPECT_EQ(pixelAt(img, 0, 0), dark) << "the left column still starts at the top";
    for (int x = 0; x < 145; ++x)
        EXPECT_EQ(pixelAt(img, x, 144), dark) << x;
}

TEST_F(PanelTest, BottomLineWithoutLeftSideReachesBeyondTheLeftEdge) {
    // The bottom row runs to x = -1, clipped at the panel's edge; the left
    // column is not drawn.
    panel->border().setStyle(PanelBorderStyle::Flat);
    panel->border().setSides(rightTopBottom);
    const QImage img = image();
    const Color dark = sys(colors::DkShadow3D);
    EXPECT_EQ(pixelAt(img, 0, 144), dark);
    EXPECT_EQ(pixelAt(img, 0, 70), colors::White);
    EXPECT_EQ(pixelAt(img, 0, 0), dark) << "the top row";
    EXPECT_EQ(panel->innerRect(), (Rect{0, 1, 144, 144}));
}

TEST_F(PanelTest, EdgePassesOfEachBorderStyleOutermostFirst) {
    struct Case {
        PanelBorderStyle style;
        std::vector<std::pair<Color, Color>> passes;
    };
    const std::vector<Case> cases = {
        {PanelBorderStyle::None, {}},
        {PanelBorderStyle::Lowered,
         {{colors::BtnShadow, colors::BtnHighlight}, {colors::DkShadow3D, colors::Light3D}}},
        {PanelBorderStyle::Raised,
         {{colors::Light3D, colors::DkShadow3D}, {colors::BtnHighlight, colors::BtnShadow}}},
        {PanelBorderStyle::Round,
         {{colors::BtnHighlight, colors::DkShadow3D},
          {colors::Light3D, colors::BtnShadow},
          {colors::BtnFace, colors::BtnFace},
          {colors::BtnFace, colors::BtnFace},
          {colors::BtnShadow, colors::BtnHighlight},
          {colors::DkShadow3D, colors::Light3D}}},
        {PanelBorderStyle::Flat, {{colors::DkShadow3D, colors::DkShadow3D}}},
    };
    for (const Case& c : cases) {
        panel->border().setStyle(c.style);
        const int t = static_cast<int>(c.passes.size());
        EXPECT_EQ(panel->border().thickness(), t);
        EXPECT_EQ(panel->innerRect(), (Rect{t, t, 145 - t, 145 - t}));
        const QImage img = image();
        for (int i = 0; i < t; ++i) {
            const auto [c1, c2] = c.passes[static_cast<size_t>(i)];
            EXPECT_EQ(pixelAt(img, i, 70), sys(c1)) << "left, pass " << i;
            EXPECT_EQ(pixelAt(img, 70, i), sys(c1)) << "top, pass " << i;
            EXPECT_EQ(pixelAt(img, 144 - i, 70), sys(c2)) << "right, pass " << i;
            EXPECT_EQ(pixelAt(img, 70, 144 - i), sys(c2)) << "bottom, pass " << i;
            EXPECT_EQ(pixelAt(img, 144 - i, i), sys(c2)) << "top-right corner, pass " << i;
            EXPECT_EQ(pixelAt(img, i, 144 - i), sys(c2)) << "bottom-left corner, pass " << i;
        }
        EXPECT_EQ(pixelAt(img, t, t), colors::White);
    }
}

TEST_F(PanelTest, BevelStylesRepeatTheirPassesDepthTimes) {
    struct Case {
        PanelBevelStyle style;
        std::vector<Color> leftColumns; // outermost first, for Depth 2
        std::vector<Color> rightColumns;
    };
    const Color hi = colors::BtnHighlight, sh = colors::BtnShadow, dk = colors::DkShadow3D;
    const std::vector<Case> cases = {
        {PanelBevelStyle::None, {}, {}},
        {PanelBevelStyle::Lowered, {sh, sh}, {hi, hi}},
        {PanelBevelStyle::Raised, {hi, hi}, {sh, sh}},
        {PanelBevelStyle::Groove, {sh, sh, hi, hi}, {hi, hi, sh, sh}},
        {PanelBevelStyle::Bump, {hi, hi, sh, sh}, {sh, sh, hi, hi}},
        {PanelBevelStyle::FlatHiLight, {hi, hi}, {hi, hi}},
        {PanelBevelStyle::FlatShadow, {sh, sh}, {sh, sh}},
        {PanelBevelStyle::FlatDkShadow, {dk, dk}, {dk, dk}},
    };
    panel->bevelInner().setDepth(2);
    for (const Case& c : cases) {
        panel->bevelInner().setStyle(c.style);
        const int t = static_cast<int>(c.leftColumns.size());
        EXPECT_EQ(panel->bevelInner().thickness(), t);
        const QImage img = image();
        for (int i = 0; i < t; ++i) {
            EXPECT_EQ(pixelAt(img, i, 70), sys(c.leftColumns[static_cast<size_t>(i)])) << i;
            EXPECT_EQ(pixelAt(img, 144 - i, 70), sys(c.rightColumns[static_cast<size_t>(i)])) << i;
        }
        EXPECT_EQ(pixelAt(img, t, 70), colors::White);
    }
}

TEST_F(PanelTest, SpacesCountWithoutAnEdgeAndInnerSpaceIsButtonFace) {
    panel->bevelInner().setSpaceOuter(2);
    panel->bevelInner().setSpaceInner(3);
    EXPECT_EQ(panel->innerRect(), (Rect{5, 5, 140, 140}));
    panel->bevelInner().setStyle(PanelBevelStyle::Raised);
    EXPECT_EQ(panel->innerRect(), (Rect{6, 6, 139, 139}));
    const QImage img = image();
    EXPECT_EQ(pixelAt(img, 1, 70), sys(colors::BtnFace));
    EXPECT_EQ(pixelAt(img, 2, 70), sys(colors::BtnHighlight));
    EXPECT_EQ(pixelAt(img, 5, 70), sys(colors::BtnFace));
    EXPECT_EQ(pixelAt(img, 6, 70), colors::White);
}

TEST_F(PanelTest, BordersWallpaperAndPanelColourMeetInTheInnerRectangle) {
    panel->border().setStyle(PanelBorderStyle::Flat);
    panel->wallpaper().setBitmapMode(WallImageMode::HYellow);
    const QImage img = image();
    EXPECT_EQ(pixelAt(img, 1, 1), rgb(255, 255, 220)) << "the stretched built-in image";
    EXPECT_EQ(pixelAt(img, 0, 1), colorToRgb(colors::DkShadow3D, panel->palette()));
}

struct SidesCase {
    Align align;
    PanelSide member;
    PanelSides expected;
};

TEST(EffectiveSides, RelativeMembersFollowTheAlignment) {
    const PanelSides l{S::Left}, r{S::Right}, t{S::Top}, b{S::Bottom}, all = PanelSides::all(),
                                                                       none;
    const SidesCase cases[] = {
        {Align::None, S::Align, none},
        {Align::Top, S::Align, t},
        {Align::Bottom, S::Align, b},
        {Align::Left, S::Align, l},
        {Align::Right, S::Align, r},
        {Align::Client, S::Align, all},
        {Align::None, S::AlignOpposite, all},
        {Align::Top, S::AlignOpposite, b},
        {Align::Bottom, S::AlignOpposite, t},
        {Align::Left, S::AlignOpposite, r},
        {Align::Right, S::AlignOpposite, l},
        {Align::Client, S::AlignOpposite, none},
        {Align::None, S::NonAlignFirst, none},
        {Align::Top, S::NonAlignFirst, l},
        {Align::Bottom, S::NonAlignFirst, l},
        {Align::Left, S::NonAlignFirst, t},
        {Align::Right, S::NonAlignFirst, t},
        {Align::Client, S::NonAlignFirst, none},
        {Align::Top, S::NonAlignLast, r},
        {Align::Bottom, S::NonAlignLast, r},
        {Align::Left, S::NonAlignLast, b},
        {Align::Right, S::NonAlignLast, b},
        {Align::None, S::NonAlignLast, none},
        {Align::Top, S::NonAlignPrev, l},
        {Align::Bottom, S::NonAlignPrev, r},
        {Align::Left, S::NonAlignPrev, b},
        {Align::Right, S::NonAlignPrev, t},
        {Align::Client, S::NonAlignPrev, none},
        {Align::Top, S::NonAlignNext, r},
        {Align::Bottom, S::NonAlignNext, l},
        {Align::Left, S::NonAlignNext, t},
        {Align::Right, S::NonAlignNext, b},
        {Align::Client, S::NonAlignNext, none},
    };
    QWidget window;
    auto* panel = new VPanel(&window);
    for (const SidesCase& c : cases) {
        panel->setAlign(c.align);
        const PanelSides result = panel->effectiveSides({c.member});
        EXPECT_EQ(result, PanelSides{c.member} + c.expected)
            << "align " << int(c.align) << " member " << int(c.member);
    }
    panel->setAlign(Align::Top);
    EXPECT_EQ(panel->effectiveSides({S::Left, S::Align}), (PanelSides{S::Left, S::Align, S::Top}))
        << "fixed sides stay";
}

TEST_F(PanelTest, AlignOppositeDrawsOnlyTheSideAwayFromTheAlignment) {
    panel->border().setStyle(PanelBorderStyle::Flat);
    panel->border().setSides({S::AlignOpposite});
    const Color dark = sys(colors::DkShadow3D);
    struct Case {
        Align align;
        Rect inner;
    };
    for (const Case c : {Case{Align::Top, {0, 0, 0, -1}}, Case{Align::Left, {0, 0, -1, 0}},
                         Case{Align::None, {1, 1, -1, -1}}}) {
        panel->setAlign(c.align);
        panel->resize(145, 145);
        const QImage img = image();
        const Rect r = panel->innerRect();
        EXPECT_EQ(r, (Rect{c.inner.left, c.inner.top, img.width() + c.inner.right,
                           img.height() + c.inner.bottom}));
        const int w = img.width(), h = img.height();
        EXPECT_EQ(pixelAt(img, w / 2, h - 1) == dark, c.inner.bottom != 0) << int(c.align);
        EXPECT_EQ(pixelAt(img, w - 1, h / 2) == dark, c.inner.right != 0) << int(c.align);
        EXPECT_EQ(pixelAt(img, w / 2, 0) == dark, c.inner.top != 0) << int(c.align);
        EXPECT_EQ(pixelAt(img, 0, h / 2) == dark, c.inner.left != 0) << int(c.align);
    }
}

TEST_F(PanelTest, ChangingABorderLaysTheChildrenOutAgain) {
    auto* top = new VPanel(panel);
    top->resize(10, 20);
    top->setAlign(Align::Top);
    auto* client = new VPanel(panel);
    client->setAlign(Align::Client);
    EXPECT_EQ(top->geometry(), QRect(0, 0, 145, 20));
    EXPECT_EQ(client->geometry(), QRect(0, 20, 145, 125));

    panel->border().setStyle(PanelBorderStyle::Round);
    EXPECT_EQ(top->geometry(), QRect(6, 6, 133, 20));
    EXPECT_EQ(client->geometry(), QRect(6, 26, 133, 113));

    PanelBevel bevel;
    bevel.setSpaceOuter(4);
    panel->setBevelInner(bevel);
    EXPECT_EQ(client->geometry(), QRect(10, 30, 125, 105));

    panel->resize(200, 145);
    EXPECT_EQ(client->geometry(), QRect(10, 30, 180, 105));
}

TEST(PanelStyleObjects, SettersNotifyOnlyWhenTheValueChanges) {
    PanelBorder border;
    PanelBevel bevel;
    int borderChanges = 0, bevelChanges = 0;
    QObject::connect(&border, &PanelBorder::changed, [&] { ++borderChanges; });
    QObject::connect(&bevel, &PanelBevel::changed, [&] { ++bevelChanges; });

    border.setStyle(PanelBorderStyle::None);
    border.setSides(PanelSides::all());
    EXPECT_EQ(borderChanges, 0);
    border.setStyle(PanelBorderStyle::Flat);
    border.setSides(leftRightBottom);
    EXPECT_EQ(borderChanges, 2);

    bevel.setDepth(1);
    bevel.setSpaceOuter(0);
    bevel.setSpaceInner(0);
    bevel.setStyle(PanelBevelStyle::None);
    bevel.setSides(PanelSides::all());
    EXPECT_EQ(bevelChanges, 0);
    bevel.setDepth(3);
    bevel.setSpaceOuter(1);
    bevel.setSpaceInner(2);
    bevel.setStyle(PanelBevelStyle::Bump);
    bevel.setSides(rightTopBottom);
    EXPECT_EQ(bevelChanges, 5);
}

TEST(PanelStyleObjects, AssignCopiesEverythingAndNotifiesOrRefusesAnotherClass) {
    PanelBevel source;
    source.setStyle(PanelBevelStyle::Groove);
    source.setDepth(3);
    source.setSpaceOuter(1);
    source.setSpaceInner(2);
    source.setSides(rightTopBottom);
    PanelBevel target;
    int changes = 0;
    QObject::connect(&target, &PanelBevel::changed, [&] { ++changes; });
    target.assign(source);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(target.style(), PanelBevelStyle::Groove);
    EXPECT_EQ(target.depth(), 3);
    EXPECT_EQ(target.spaceOuter(), 1);
    EXPECT_EQ(target.spaceInner(), 2);
    EXPECT_EQ(target.sides(), rightTopBottom);

    PanelBorder border;
    border.setStyle(PanelBorderStyle::Raised);
    border.setSides(leftRightBottom);
    PanelBorder copy;
    copy.assign(border);
    EXPECT_EQ(copy.style(), PanelBorderStyle::Raised);
    EXPECT_EQ(copy.sides(), leftRightBottom);

    try {
        copy.assign(source);
        FAIL() << "no error";
    } catch (const ConvertError& e) {
        EXPECT_STREQ(e.what(), "Cannot assign a PanelBevel to a PanelBorder");
    }
    try {
        target.assign(border);
        FAIL() << "no error";
    } catch (const ConvertError& e) {
        EXPECT_STREQ(e.what(), "Cannot assign a PanelBorder to a PanelBevel");
    }
    EXPECT_EQ(copy.style(), PanelBorderStyle::Raised) << "a refused copy changes nothing";
}

// The main window's layout: a background panel filling the window with a
// wallpaper, a group panel on it without a colour of its own.
TEST(ParentColor, GroupPanelShowsTheBackgroundPanelsColourUntilItHasItsOwn) {
    QWidget window;
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 0));
    window.setPalette(pal);
    window.resize(200, 100);
    auto* background = new VPanel(&window);
    background->bevelOuter().setStyle(PanelBevelStyle::None);
    background->wallpaper().setBitmapMode(WallImageMode::HBlue);
    background->setAlign(Align::Client);
    auto* group = new VPanel(background);
    group->bevelOuter().setStyle(PanelBevelStyle::None);
    group->border().setStyle(PanelBorderStyle::Flat);
    group->setGeometry(10, 10, 50, 30);
    window.show();
    QApplication::processEvents();

    EXPECT_EQ(background->color(), colors::Yellow) << "the window's colour";
    EXPECT_EQ(group->color(), colors::Yellow);
    QImage img = render(window);
    EXPECT_EQ(pixelAt(img, 30, 25), colors::Yellow) << "the group panel's face";
    EXPECT_EQ(pixelAt(img, 5, 5), rgb(220, 255, 255)) << "the background's wallpaper";

    background->setColor(rgb(1, 2, 3));
    EXPECT_EQ(group->color(), rgb(1, 2, 3));
    group->setColor(rgb(225, 225, 225));
    EXPECT_FALSE(group->parentColor());
    background->setColor(colors::Red);
    img = render(window);
    EXPECT_EQ(pixelAt(img, 30, 25), rgb(225, 225, 225));
    group->setParentColor(true);
    img = render(window);
    EXPECT_EQ(pixelAt(img, 30, 25), colors::Red);
}

TEST_F(PanelTest, ResizedFollowsEveryMoveAndResize) {
    int calls = 0;
    QObject::connect(panel, &VPanel::resized, [&] { ++calls; });
    panel->move(5, 5);
    panel->resize(100, 100);
    EXPECT_EQ(calls, 2);
}

} // namespace
} // namespace wdx::controls
