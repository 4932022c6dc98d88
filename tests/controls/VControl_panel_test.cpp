// Panels: borders and bevels drawn as edge passes, the inner rectangle and the
// children laid out in it, sides relative to the alignment, copying and
// notifications, and the parent-colour rule.
#include "Scene.h"

#include "controls/VControl_panel.h"
#include "controls/graphlib.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace wdx {
namespace {

using test::At;
using test::render;
using S = TPanelSide;

// Checks panels by their inner rectangle, the geometry of their children and rendered pixels. A
// panel is built from the outside in: the border, the bevels with their space bands, then the
// face, which shows the wallpaper or the panel's colour. What those rings take up is what the
// inner rectangle loses, and aligned children are laid out in the rest. The fixture holds a white
// panel without bevels, so a test turns on just the parts it is about. Style objects are also
// tested alone, and one test follows a colour from parent to child.
const TPanelSides LRB{S::psLeft, S::psRight, S::psBottom};
const TPanelSides RTB{S::psRight, S::psTop, S::psBottom};

// A shown 145 x 145 panel with both bevels bvNone inside a shown window.
struct PanelTest : testing::Test {
    // Declared before the panel, because members are built in this order and the panel needs its
    // parent; the window also deletes the panel.
    QWidget window;
    TVPanel* panel = new TVPanel(&window);
    PanelTest() {
        window.resize(300, 300);
        // A new panel has a raised outer bevel, which would shift the inner rectangles below by
        // one pixel.
        panel->BevelOuter().SetStyle(TPanelBevelStyle::bvNone);
        panel->SetColor(clWhite);
        window.show();
        QApplication::processEvents();
    }
    QImage Image() { return render(*panel); }
    // Resolves a system colour through the panel's own palette, so expected values follow the
    // theme the tests run under.
    TColor Sys(TColor c) const { return ColorToRGB(c, panel->palette()); }
};

TEST_F(PanelTest, ConstructionDefaults) {
    TVPanel fresh;
    EXPECT_EQ(fresh.size(), QSize(145, 145));
    EXPECT_EQ(fresh.Border().Style(), TPanelBorderStyle::bsNone);
    EXPECT_EQ(fresh.Border().Sides(), TPanelSides::All());
    EXPECT_EQ(fresh.BevelOuter().Style(), TPanelBevelStyle::bvRaised);
    EXPECT_EQ(fresh.BevelInner().Style(), TPanelBevelStyle::bvNone);
    EXPECT_EQ(fresh.BevelOuter().Depth(), 1);
    EXPECT_EQ(fresh.Wallpaper().Style(), wpTile);
    EXPECT_TRUE(fresh.Wallpaper().GetImage().isNull());
    EXPECT_TRUE(fresh.ParentColor());
    EXPECT_EQ(fresh.InnerRect(), (TRect{1, 1, 144, 144})) << "the raised outer bevel";
}

TEST_F(PanelTest, FlatBorderOnAllSidesLeavesOnePixelAndTheClientChildFillsTheRest) {
    panel->Border().SetStyle(TPanelBorderStyle::bsFlat);
    EXPECT_EQ(panel->InnerRect(), (TRect{1, 1, 144, 144}));
    auto* child = new TVPanel(panel);
    child->SetAlign(TAlign::alClient);
    // From TRect {1, 1, 144, 144} to a QRect with width and height: 144 - 1 = 143.
    EXPECT_EQ(child->geometry(), QRect(1, 1, 143, 143));

    const QImage img = Image();
    const TColor dark = Sys(cl3DDkShadow);
    for (int i = 0; i < 145; ++i) {
        EXPECT_EQ(At(img, i, 0), dark);
        EXPECT_EQ(At(img, i, 144), dark);
        EXPECT_EQ(At(img, 0, i), dark);
        EXPECT_EQ(At(img, 144, i), dark);
    }
}

TEST_F(PanelTest, RaisedOuterBevelWithDepthAndSpaceInsideTheBorder) {
    panel->Border().SetStyle(TPanelBorderStyle::bsFlat);
    panel->BevelOuter().SetStyle(TPanelBevelStyle::bvRaised);
    panel->BevelOuter().SetDepth(2);
    panel->BevelOuter().SetSpaceOuter(1);
    // Border 1, space 1 and bevel depth 2 take 4 pixels from each side: 145 - 4 = 141. Column 0 is
    // the border, 1 the space, 2 and 3 the bevel, 4 the first of the face.
    EXPECT_EQ(panel->InnerRect(), (TRect{4, 4, 141, 141}));

    const QImage img = Image();
    EXPECT_EQ(At(img, 1, 70), Sys(clBtnFace)) << "the space band";
    EXPECT_EQ(At(img, 70, 1), Sys(clBtnFace));
    EXPECT_EQ(At(img, 143, 70), Sys(clBtnFace));
    EXPECT_EQ(At(img, 70, 143), Sys(clBtnFace));
    for (int d : {2, 3}) {
        EXPECT_EQ(At(img, d, 70), Sys(clBtnHighlight));
        EXPECT_EQ(At(img, 70, d), Sys(clBtnHighlight));
        EXPECT_EQ(At(img, 144 - d, 70), Sys(clBtnShadow));
        EXPECT_EQ(At(img, 70, 144 - d), Sys(clBtnShadow));
    }
    EXPECT_EQ(At(img, 4, 4), clWhite) << "the face in the panel colour";
    EXPECT_EQ(At(img, 140, 140), clWhite);
}

TEST_F(PanelTest, BorderWithoutTopSideDrawsNoTopLineAndAFullBottomLine) {
    panel->Border().SetStyle(TPanelBorderStyle::bsFlat);
    panel->Border().SetSides(LRB);
    // The side left out takes no room, so the top stays 0 while the other three lose a pixel.
    EXPECT_EQ(panel->InnerRect(), (TRect{1, 0, 144, 144}));
    const QImage img = Image();
    const TColor dark = Sys(cl3DDkShadow);
    EXPECT_EQ(At(img, 70, 0), clWhite);
    EXPECT_EQ(At(img, 0, 0), dark) << "the left column still starts at the top";
    for (int x = 0; x < 145; ++x)
        EXPECT_EQ(At(img, x, 144), dark) << x;
}

TEST_F(PanelTest, BottomLineWithoutLeftSideReachesBeyondTheLeftEdge) {
    // The bottom row runs to x = -1, clipped at the panel's edge; the left
    // column is not drawn.
    panel->Border().SetStyle(TPanelBorderStyle::bsFlat);
    panel->Border().SetSides(RTB);
    const QImage img = Image();
    const TColor dark = Sys(cl3DDkShadow);
    EXPECT_EQ(At(img, 0, 144), dark);
    EXPECT_EQ(At(img, 0, 70), clWhite);
    EXPECT_EQ(At(img, 0, 0), dark) << "the top row";
    // Left starts at 0 although the bottom line crosses column 0: the inset follows the chosen
    // sides, not the painted pixels.
    EXPECT_EQ(panel->InnerRect(), (TRect{0, 1, 144, 144}));
}

TEST_F(PanelTest, EdgePassesOfEachBorderStyleOutermostFirst) {
    struct Case {
        TPanelBorderStyle style;
        // Pairs of one-pixel rings: first the colour of left and top, second that of right and
        // bottom.
        std::vector<std::pair<TColor, TColor>> passes;
    };
    const std::vector<Case> cases = {
        {TPanelBorderStyle::bsNone, {}},
        {TPanelBorderStyle::bsLowered, {{clBtnShadow, clBtnHighlight}, {cl3DDkShadow, cl3DLight}}},
        {TPanelBorderStyle::bsRaised, {{cl3DLight, cl3DDkShadow}, {clBtnHighlight, clBtnShadow}}},
        {TPanelBorderStyle::bsRound,
         {{clBtnHighlight, cl3DDkShadow},
          {cl3DLight, clBtnShadow},
          {clBtnFace, clBtnFace},
          {clBtnFace, clBtnFace},
          {clBtnShadow, clBtnHighlight},
          {cl3DDkShadow, cl3DLight}}},
        {TPanelBorderStyle::bsFlat, {{cl3DDkShadow, cl3DDkShadow}}},
    };
    for (const Case& c : cases) {
        panel->Border().SetStyle(c.style);
        const int t = static_cast<int>(c.passes.size());
        EXPECT_EQ(panel->Border().Thickness(), t);
        // One pixel per pass, so bsRound with its six passes gives {6, 6, 139, 139}.
        EXPECT_EQ(panel->InnerRect(), (TRect{t, t, 145 - t, 145 - t}));
        const QImage img = Image();
        for (int i = 0; i < t; ++i) {
            const auto [c1, c2] = c.passes[static_cast<size_t>(i)];
            EXPECT_EQ(At(img, i, 70), Sys(c1)) << "left, pass " << i;
            EXPECT_EQ(At(img, 70, i), Sys(c1)) << "top, pass " << i;
            EXPECT_EQ(At(img, 144 - i, 70), Sys(c2)) << "right, pass " << i;
            EXPECT_EQ(At(img, 70, 144 - i), Sys(c2)) << "bottom, pass " << i;
            // Both shared corners go to the second colour, which pins down how far the four lines
            // of a ring reach.
            EXPECT_EQ(At(img, 144 - i, i), Sys(c2)) << "top-right corner, pass " << i;
            EXPECT_EQ(At(img, i, 144 - i), Sys(c2)) << "bottom-left corner, pass " << i;
        }
        EXPECT_EQ(At(img, t, t), clWhite);
    }
}

TEST_F(PanelTest, BevelStylesRepeatTheirPassesDepthTimes) {
    struct Case {
        TPanelBevelStyle style;
        std::vector<TColor> leftColumns; // outermost first, for Depth 2
        std::vector<TColor> rightColumns;
    };
    const TColor hi = clBtnHighlight, sh = clBtnShadow, dk = cl3DDkShadow;
    const std::vector<Case> cases = {
        {TPanelBevelStyle::bvNone, {}, {}},
        {TPanelBevelStyle::bvLowered, {sh, sh}, {hi, hi}},
        {TPanelBevelStyle::bvRaised, {hi, hi}, {sh, sh}},
        {TPanelBevelStyle::bvGroove, {sh, sh, hi, hi}, {hi, hi, sh, sh}},
        {TPanelBevelStyle::bvBump, {hi, hi, sh, sh}, {sh, sh, hi, hi}},
        {TPanelBevelStyle::bvFlatHiLight, {hi, hi}, {hi, hi}},
        {TPanelBevelStyle::bvFlatShadow, {sh, sh}, {sh, sh}},
        {TPanelBevelStyle::bvFlatDkShadow, {dk, dk}, {dk, dk}},
    };
    // Set once and kept through the style changes. Depth repeats a pass before the next begins, so
    // a groove gives two shadow and then two highlight columns, four pixels in all, while bvNone
    // stays at 0 in spite of the depth.
    panel->BevelInner().SetDepth(2);
    for (const Case& c : cases) {
        panel->BevelInner().SetStyle(c.style);
        const int t = static_cast<int>(c.leftColumns.size());
        EXPECT_EQ(panel->BevelInner().Thickness(), t);
        const QImage img = Image();
        for (int i = 0; i < t; ++i) {
            EXPECT_EQ(At(img, i, 70), Sys(c.leftColumns[static_cast<size_t>(i)])) << i;
            EXPECT_EQ(At(img, 144 - i, 70), Sys(c.rightColumns[static_cast<size_t>(i)])) << i;
        }
        EXPECT_EQ(At(img, t, 70), clWhite);
    }
}

TEST_F(PanelTest, SpacesCountWithoutAnEdgeAndInnerSpaceIsButtonFace) {
    panel->BevelInner().SetSpaceOuter(2);
    panel->BevelInner().SetSpaceInner(3);
    // 2 + 3 = 5 without a bevel; the raised one then adds its pixel between the two spaces.
    // Columns 0 and 1 are outer space, 2 the bevel, 3 to 5 inner space and 6 the face.
    EXPECT_EQ(panel->InnerRect(), (TRect{5, 5, 140, 140}));
    panel->BevelInner().SetStyle(TPanelBevelStyle::bvRaised);
    EXPECT_EQ(panel->InnerRect(), (TRect{6, 6, 139, 139}));
    const QImage img = Image();
    EXPECT_EQ(At(img, 1, 70), Sys(clBtnFace));
    EXPECT_EQ(At(img, 2, 70), Sys(clBtnHighlight));
    EXPECT_EQ(At(img, 5, 70), Sys(clBtnFace));
    EXPECT_EQ(At(img, 6, 70), clWhite);
}

TEST_F(PanelTest, BordersWallpaperAndPanelColourMeetInTheInnerRectangle) {
    panel->Border().SetStyle(TPanelBorderStyle::bsFlat);
    panel->Wallpaper().SetBitmapMode(wi_HYellow);
    const QImage img = Image();
    // The first pixel inside the border shows the wallpaper instead of the panel's white, and the
    // border column beside it is left alone.
    EXPECT_EQ(At(img, 1, 1), RGB(255, 255, 220)) << "the stretched built-in image";
    EXPECT_EQ(At(img, 0, 1), ColorToRGB(cl3DDkShadow, panel->palette()));
}

// One row of the table: under this alignment, asking for this relative member must add the
// expected fixed sides.
struct SidesCase {
    TAlign align;
    TPanelSide member;
    TPanelSides expected;
};

TEST(EffectiveSides, RelativeMembersFollowTheAlignment) {
    // First and last mean left before right and top before bottom. Previous and next go clockwise
    // through left, top, right, bottom: at alBottom the previous side is right and the next is
    // left, though the first is still left.
    const TPanelSides L{S::psLeft}, R{S::psRight}, T{S::psTop}, B{S::psBottom},
        all = TPanelSides::All(), none;
    const SidesCase cases[] = {
        {TAlign::alNone, S::psAlign, none},
        {TAlign::alTop, S::psAlign, T},
        {TAlign::alBottom, S::psAlign, B},
        {TAlign::alLeft, S::psAlign, L},
        {TAlign::alRight, S::psAlign, R},
        {TAlign::alClient, S::psAlign, all},
        {TAlign::alNone, S::psAlignOpposite, all},
        {TAlign::alTop, S::psAlignOpposite, B},
        {TAlign::alBottom, S::psAlignOpposite, T},
        {TAlign::alLeft, S::psAlignOpposite, R},
        {TAlign::alRight, S::psAlignOpposite, L},
        {TAlign::alClient, S::psAlignOpposite, none},
        {TAlign::alNone, S::psNonAlignFirst, none},
        {TAlign::alTop, S::psNonAlignFirst, L},
        {TAlign::alBottom, S::psNonAlignFirst, L},
        {TAlign::alLeft, S::psNonAlignFirst, T},
        {TAlign::alRight, S::psNonAlignFirst, T},
        {TAlign::alClient, S::psNonAlignFirst, none},
        {TAlign::alTop, S::psNonAlignLast, R},
        {TAlign::alBottom, S::psNonAlignLast, R},
        {TAlign::alLeft, S::psNonAlignLast, B},
        {TAlign::alRight, S::psNonAlignLast, B},
        {TAlign::alNone, S::psNonAlignLast, none},
        {TAlign::alTop, S::psNonAlignPrev, L},
        {TAlign::alBottom, S::psNonAlignPrev, R},
        {TAlign::alLeft, S::psNonAlignPrev, B},
        {TAlign::alRight, S::psNonAlignPrev, T},
        {TAlign::alClient, S::psNonAlignPrev, none},
        {TAlign::alTop, S::psNonAlignNext, R},
        {TAlign::alBottom, S::psNonAlignNext, L},
        {TAlign::alLeft, S::psNonAlignNext, T},
        {TAlign::alRight, S::psNonAlignNext, B},
        {TAlign::alClient, S::psNonAlignNext, none},
    };
    QWidget window;
    auto* panel = new TVPanel(&window);
    for (const SidesCase& c : cases) {
        panel->SetAlign(c.align);
        const TPanelSides result = panel->EffectiveSides({c.member});
        // The relative member stays in the result, and the sides it stands for are added to it.
        EXPECT_EQ(result, TPanelSides{c.member} + c.expected)
            << "align " << int(c.align) << " member " << int(c.member);
    }
    panel->SetAlign(TAlign::alTop);
    EXPECT_EQ(panel->EffectiveSides({S::psLeft, S::psAlign}),
              (TPanelSides{S::psLeft, S::psAlign, S::psTop}))
        << "fixed sides stay";
}

TEST_F(PanelTest, AlignOppositeDrawsOnlyTheSideAwayFromTheAlignment) {
    panel->Border().SetStyle(TPanelBorderStyle::bsFlat);
    panel->Border().SetSides({S::psAlignOpposite});
    const TColor dark = Sys(cl3DDkShadow);
    struct Case {
        TAlign align;
        // Left and top are the expected insets; right and bottom are counted from the panel's far
        // edge, so -1 means one pixel lost there.
        TRect inner;
    };
    for (const Case c : {Case{TAlign::alTop, {0, 0, 0, -1}}, Case{TAlign::alLeft, {0, 0, -1, 0}},
                         Case{TAlign::alNone, {1, 1, -1, -1}}}) {
        panel->SetAlign(c.align);
        panel->resize(145, 145);
        const QImage img = Image();
        const TRect r = panel->InnerRect();
        // Sizes come from the image, not from the 145 above, so the check holds whatever size the
        // alignment leaves.
        EXPECT_EQ(r, (TRect{c.inner.Left, c.inner.Top, img.width() + c.inner.Right,
                            img.height() + c.inner.Bottom}));
        const int w = img.width(), h = img.height();
        // Compares two yes-or-no values, so a line that is missing and one that should not be
        // there both fail.
        EXPECT_EQ(At(img, w / 2, h - 1) == dark, c.inner.Bottom != 0) << int(c.align);
        EXPECT_EQ(At(img, w - 1, h / 2) == dark, c.inner.Right != 0) << int(c.align);
        EXPECT_EQ(At(img, w / 2, 0) == dark, c.inner.Top != 0) << int(c.align);
        EXPECT_EQ(At(img, 0, h / 2) == dark, c.inner.Left != 0) << int(c.align);
    }
}

TEST_F(PanelTest, ChangingABorderLaysTheChildrenOutAgain) {
    auto* top = new TVPanel(panel);
    top->resize(10, 20);
    // alTop keeps the height of 20 and stretches the width from 10 to 145; the client child then
    // gets the 125 rows left.
    top->SetAlign(TAlign::alTop);
    auto* client = new TVPanel(panel);
    client->SetAlign(TAlign::alClient);
    EXPECT_EQ(top->geometry(), QRect(0, 0, 145, 20));
    EXPECT_EQ(client->geometry(), QRect(0, 20, 145, 125));

    panel->Border().SetStyle(TPanelBorderStyle::bsRound);
    // Six pixels go from each side: width 145 - 12 = 133, and the client starts at 6 + 20 = 26
    // with 145 - 26 - 6 = 113 rows.
    EXPECT_EQ(top->geometry(), QRect(6, 6, 133, 20));
    EXPECT_EQ(client->geometry(), QRect(6, 26, 133, 113));

    TPanelBevel bevel;
    bevel.SetSpaceOuter(4);
    // This bevel has no style, but its space of 4 still counts: the insets grow from 6 to 10 and
    // the children move without a call to them.
    panel->SetBevelInner(bevel);
    EXPECT_EQ(client->geometry(), QRect(10, 30, 125, 105));

    panel->resize(200, 145);
    // The inset of 10 on both sides is unchanged: 200 - 20 = 180, and the height stays.
    EXPECT_EQ(client->geometry(), QRect(10, 30, 180, 105));
}

TEST(PanelStyleObjects, SettersNotifyOnlyWhenTheValueChanges) {
    TPanelBorder border;
    TPanelBevel bevel;
    int borderChanges = 0, bevelChanges = 0;
    border.SetOnChange([&](TPersistent& sender) {
        EXPECT_EQ(&sender, &border);
        ++borderChanges;
    });
    bevel.SetOnChange([&](TPersistent&) { ++bevelChanges; });

    // These are the values a new object has, so setting them again must stay silent.
    border.SetStyle(TPanelBorderStyle::bsNone);
    border.SetSides(TPanelSides::All());
    EXPECT_EQ(borderChanges, 0);
    border.SetStyle(TPanelBorderStyle::bsFlat);
    border.SetSides(LRB);
    EXPECT_EQ(borderChanges, 2);

    bevel.SetDepth(1);
    bevel.SetSpaceOuter(0);
    bevel.SetSpaceInner(0);
    bevel.SetStyle(TPanelBevelStyle::bvNone);
    bevel.SetSides(TPanelSides::All());
    EXPECT_EQ(bevelChanges, 0);
    bevel.SetDepth(3);
    bevel.SetSpaceOuter(1);
    bevel.SetSpaceInner(2);
    bevel.SetStyle(TPanelBevelStyle::bvBump);
    bevel.SetSides(RTB);
    EXPECT_EQ(bevelChanges, 5);
}

TEST(PanelStyleObjects, AssignCopiesEverythingAndNotifiesOrRefusesAnotherClass) {
    TPanelBevel source;
    source.SetStyle(TPanelBevelStyle::bvGroove);
    source.SetDepth(3);
    source.SetSpaceOuter(1);
    source.SetSpaceInner(2);
    source.SetSides(RTB);
    TPanelBevel target;
    int changes = 0;
    target.SetOnChange([&](TPersistent&) { ++changes; });
    target.Assign(source);
    // One call for the whole copy, although five properties changed.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(target.Style(), TPanelBevelStyle::bvGroove);
    EXPECT_EQ(target.Depth(), 3);
    EXPECT_EQ(target.SpaceOuter(), 1);
    EXPECT_EQ(target.SpaceInner(), 2);
    EXPECT_EQ(target.Sides(), RTB);

    TPanelBorder border;
    border.SetStyle(TPanelBorderStyle::bsRaised);
    border.SetSides(LRB);
    TPanelBorder copy;
    copy.Assign(border);
    EXPECT_EQ(copy.Style(), TPanelBorderStyle::bsRaised);
    EXPECT_EQ(copy.Sides(), LRB);

    try {
        copy.Assign(source);
        // FAIL leaves the test at once, so an Assign that does not throw is reported here and
        // cannot slip past the catch.
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "Cannot assign a TPanelBevel to a TPanelBorder");
    }
    try {
        target.Assign(border);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "Cannot assign a TPanelBorder to a TPanelBevel");
    }
    EXPECT_EQ(copy.Style(), TPanelBorderStyle::bsRaised) << "a refused copy changes nothing";
}

// The main window's layout: a background panel filling the window with a
// wallpaper, a group panel on it without a colour of its own.
TEST(ParentColor, GroupPanelShowsTheBackgroundPanelsColourUntilItHasItsOwn) {
    QWidget window;
    QPalette pal = window.palette();
    // The yellow reaches the panels by inheritance alone; neither sets a colour at first, so it
    // has to travel window, background, group.
    pal.setColor(QPalette::Window, QColor(255, 255, 0));
    window.setPalette(pal);
    window.resize(200, 100);
    auto* background = new TVPanel(&window);
    background->BevelOuter().SetStyle(TPanelBevelStyle::bvNone);
    background->Wallpaper().SetBitmapMode(wi_HBlue);
    background->SetAlign(TAlign::alClient);
    auto* group = new TVPanel(background);
    group->BevelOuter().SetStyle(TPanelBevelStyle::bvNone);
    group->Border().SetStyle(TPanelBorderStyle::bsFlat);
    group->setGeometry(10, 10, 50, 30);
    window.show();
    QApplication::processEvents();

    EXPECT_EQ(background->Color(), clYellow) << "the window's colour";
    EXPECT_EQ(group->Color(), clYellow);
    QImage img = render(window);
    // The group inherits the background's colour but not its wallpaper: (30, 25) lies inside the
    // group, (5, 5) outside it.
    EXPECT_EQ(At(img, 30, 25), clYellow) << "the group panel's face";
    EXPECT_EQ(At(img, 5, 5), RGB(220, 255, 255)) << "the background's wallpaper";

    background->SetColor(RGB(1, 2, 3));
    EXPECT_EQ(group->Color(), RGB(1, 2, 3));
    // Setting a colour cuts the link to the parent, so the red set next does not reach the group.
    group->SetColor(RGB(225, 225, 225));
    EXPECT_FALSE(group->ParentColor());
    background->SetColor(clRed);
    img = render(window);
    EXPECT_EQ(At(img, 30, 25), RGB(225, 225, 225));
    // Linking again picks up the parent's present colour, red, and not the one from before the
    // cut.
    group->SetParentColor(true);
    img = render(window);
    EXPECT_EQ(At(img, 30, 25), clRed);
}

TEST_F(PanelTest, OnResizeFollowsEveryMoveAndResize) {
    int calls = 0;
    panel->SetOnResize([&](QObject* sender) {
        EXPECT_EQ(sender, panel);
        ++calls;
    });
    panel->move(5, 5);
    panel->resize(100, 100);
    // One call for the move and one for the resize; a move counts even though the size stays the
    // same.
    EXPECT_EQ(calls, 2);
}

} // namespace
} // namespace wdx
