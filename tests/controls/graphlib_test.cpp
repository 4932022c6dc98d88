// Colour arithmetic, generated images, placement, outlines, face frames and 3D text.
#include "Surface.h"

#include "controls/graphlib.h"

#include <QFontMetrics>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

namespace wdx {
namespace {

using test::Surface;

TColor PixelOf(const QImage& image, int x, int y) {
    // Goes through TColor so that results compare directly with RGB() and the cl constants,
    // whatever the channel order of a QRgb.
    return FromQColor(QColor(image.pixel(x, y)));
}

// ---- colour arithmetic ----

struct ColourCase {
    TColor colour;
    int percent;
    TColor lightened;
    TColor darkened;
};

TEST(ColourArithmetic, LightensAndDarkensByTruncatedPercent) {
    // Lightening adds a percentage of the distance to 255 and darkening removes a percentage of
    // the channel, each amount truncated before it is applied. For 192 and 40 percent that is 63 *
    // 0.4 = 25 added, giving 217, and 192 * 0.4 = 76 removed, giving 116. Truncating the result
    // instead of the amount would darken to 115.
    const std::array cases = {
        ColourCase{clSilver, 40, RGB(217, 217, 217), RGB(116, 116, 116)},
        ColourCase{clSilver, 30, RGB(210, 210, 210), RGB(135, 135, 135)},
        ColourCase{clSilver, 20, RGB(204, 204, 204), RGB(154, 154, 154)},
        ColourCase{RGB(255, 255, 0), 8, RGB(255, 255, 20), RGB(235, 235, 0)},
        ColourCase{RGB(10, 100, 200), 100, clWhite, clBlack},
        ColourCase{RGB(10, 100, 200), 0, RGB(10, 100, 200), RGB(10, 100, 200)},
    };
    for (const ColourCase& c : cases) {
        EXPECT_EQ(LightenColor(c.colour, c.percent), c.lightened) << c.colour << " " << c.percent;
        EXPECT_EQ(DarkenColor(c.colour, c.percent), c.darkened) << c.colour << " " << c.percent;
    }
}

TEST(ColourArithmetic, ResolvesSystemColoursToExplicitValues) {
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::Button, QColor(12, 34, 56));
    // The parentheses around TRGB{...} keep the preprocessor from splitting the macro argument at
    // the commas inside the braces.
    EXPECT_EQ(SplitColor(clBtnFace, palette), (TRGB{12, 34, 56}));
    // With 0 percent the functions change nothing, so what is left is the system colour looked up
    // in the given palette.
    EXPECT_EQ(LightenColor(clBtnFace, 0, palette), RGB(12, 34, 56));
    EXPECT_EQ(DarkenColor(clBtnFace, 0, palette), RGB(12, 34, 56));
    EXPECT_FALSE(IsSystemColor(LightenColor(clBtnFace, 0)));
    EXPECT_EQ(SplitColor(RGB(1, 2, 3)), (TRGB{1, 2, 3}));
}

// ---- gradients, stripes and the built-in images ----

std::vector<TColor> Columns(const QImage& image) {
    // Returns one colour per column, taken from row 0, and checks on the way that the other rows
    // of that column agree. EXPECT is needed here because ASSERT cannot be used in a function that
    // returns a value.
    std::vector<TColor> out;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 1; y < image.height(); ++y)
            EXPECT_EQ(PixelOf(image, x, y), PixelOf(image, x, 0)) << "column " << x << " row " << y;
        out.push_back(PixelOf(image, x, 0));
    }
    return out;
}

std::vector<TColor> Rows(const QImage& image) {
    // The same for rows: column 0 supplies the colour and the remaining columns are compared with
    // it.
    std::vector<TColor> out;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 1; x < image.width(); ++x)
            EXPECT_EQ(PixelOf(image, x, y), PixelOf(image, 0, y)) << "row " << y << " column " << x;
        out.push_back(PixelOf(image, 0, y));
    }
    return out;
}

TEST(BuiltinImages, AreSixteenByTwentyOne) {
    // Walks the modes as consecutive integers, so a mode added between these two is held to the
    // same size.
    for (int m = wi_HBlue; m <= wi_VSilver; ++m) {
        const QImage& image = BuiltinImage(static_cast<TWallImageMode>(m));
        EXPECT_EQ(image.size(), QSize(16, 21)) << m;
    }
    EXPECT_TRUE(BuiltinImage(wi_External).isNull());
}

TEST(BuiltinImages, HorizontalBlueRoundsHalfToEvenAndNeverReachesTheEnd) {
    const std::vector<TColor> columns = Columns(BuiltinImage(wi_HBlue));
    ASSERT_EQ(columns.size(), 16u);
    EXPECT_EQ(columns[0], RGB(220, 255, 255));
    // The step is the colour difference divided by the width: (120 - 220) / 16 = -6.25 for red and
    // (220 - 255) / 16 = -2.1875 for the others. Two steps give 207.5 for red, a tie that goes to
    // the even 208.
    EXPECT_EQ(columns[1], RGB(214, 253, 253));  // 213.75, 252.8125
    EXPECT_EQ(columns[2], RGB(208, 251, 251));  // 207.5 and 250.625
    EXPECT_EQ(columns[15], RGB(126, 222, 222)); // 15/16 of the way: 126.25, 222.1875
    // Dividing by 16 and not by 15 stops the last column one step short, so the end colour must
    // not occur.
    EXPECT_EQ(std::count(columns.begin(), columns.end(), RGB(120, 220, 220)), 0);
}

TEST(BuiltinImages, VerticalGradientsRunDownTheRows) {
    const std::vector<TColor> blue = Rows(BuiltinImage(wi_VBlue));
    ASSERT_EQ(blue.size(), 21u);
    EXPECT_EQ(blue[0], RGB(220, 255, 255));
    // Downwards the divisor is the height of 21, so red falls by 100 / 21 = 4.76 per row. After 20
    // rows it is at 124.76, which rounds to 125.
    EXPECT_EQ(blue[1], RGB(215, 253, 253));  // 215.238..., 253.333...
    EXPECT_EQ(blue[20], RGB(125, 222, 222)); // 20/21 of the way

    const std::vector<TColor> yellow = Rows(BuiltinImage(wi_VYellow));
    EXPECT_EQ(yellow[0], RGB(255, 255, 230));
    EXPECT_EQ(std::count(yellow.begin(), yellow.end(), RGB(235, 235, 120)), 0);
    EXPECT_EQ(Rows(BuiltinImage(wi_VSilver))[0], RGB(250, 255, 245));
}

TEST(BuiltinImages, StartColoursOfTheHorizontalGradients) {
    EXPECT_EQ(Columns(BuiltinImage(wi_HYellow))[0], RGB(255, 255, 220));
    EXPECT_EQ(Columns(BuiltinImage(wi_HYellow))[15], RGB(255, 255, 126));
    EXPECT_EQ(Columns(BuiltinImage(wi_HSilver))[0], RGB(255, 255, 255));
    // Rounding matters here, as truncating 165.9375 would give 165.
    EXPECT_EQ(Columns(BuiltinImage(wi_HSilver))[15], RGB(166, 166, 166)); // 165.9375
}

TEST(BuiltinImages, ButtonStripesFollowTheTableAndItsReverse) {
    const std::array<TColor, 21> table = {
        RGB(141, 158, 127), RGB(144, 161, 130), RGB(150, 166, 136), RGB(155, 171, 143),
        RGB(161, 176, 146), RGB(167, 181, 156), RGB(173, 186, 162), RGB(179, 191, 168),
        RGB(185, 196, 175), RGB(191, 201, 182), RGB(197, 206, 189), RGB(203, 211, 196),
        RGB(209, 216, 202), RGB(215, 221, 209), RGB(221, 226, 216), RGB(228, 231, 223),
        RGB(234, 235, 231), RGB(240, 240, 238), RGB(241, 241, 239), RGB(235, 236, 232),
        RGB(229, 232, 225)};
    const std::vector<TColor> left = Rows(BuiltinImage(wi_LBTN));
    const std::vector<TColor> right = Rows(BuiltinImage(wi_RBTN));
    // These sizes have to be fatal checks, because the loop below indexes both vectors up to 20.
    ASSERT_EQ(left.size(), 21u);
    ASSERT_EQ(right.size(), 21u);
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(left[i], table[i]) << "row " << i;
        // The right button's stripes run backwards: its row 0 is the table's last entry and its
        // row 20 the first.
        EXPECT_EQ(right[i], table[20 - i]) << "row " << i;
    }
}

TEST(Gradients, AnEmptyBitmapIsLeftAlone) {
    // The colour step is a division by the width, or by the height for the vertical kind, so an
    // empty image has to be dealt with before any step is computed.
    QImage none(0, 5, QImage::Format_RGB32);
    HorzGradient(none, 0, 0, 0, 255, 255, 255);
    EXPECT_EQ(none.width(), 0);
    QImage flat(4, 0, QImage::Format_RGB32);
    VertGradient(flat, 0, 0, 0, 255, 255, 255);
    EXPECT_EQ(flat.height(), 0);
}

TEST(Gradients, RowStripesSetTheHeightFromTheTriples) {
    QImage image(3, 10, QImage::Format_RGB32);
    // Seven bytes hold two whole triples, one per row, so the height drops from 10 to 2 while the
    // width of 3 stays.
    const std::array<std::uint8_t, 7> bytes = {1, 2, 3, 4, 5, 6, 99}; // a trailing byte is ignored
    RowStripes(image, bytes);
    EXPECT_EQ(image.size(), QSize(3, 2));
    EXPECT_EQ(Rows(image), (std::vector<TColor>{RGB(1, 2, 3), RGB(4, 5, 6)}));
}

// ---- placement grid ----

TEST(AlignItem, PlacesByTheKeypadGrid) {
    // The left column starts at 10 + 5 = 15, the right one at 110 - 31 - 5 = 74, and the centred
    // one at 10 + (100 - 31) / 2 = 44 after truncation. Rows work the same way: 20 + 3 = 23, 20 +
    // (40 - 11) / 2 = 34 and 60 - 11 - 3 = 46. The margins play no part in the centred direction.
    const TRect r{10, 20, 110, 60}; // 100 x 40
    struct Case {
        TVAlign align;
        QPoint at;
    };
    // item 31 x 11, vertical margin 3, horizontal margin 5
    const std::array cases = {
        Case{al_None, {15, 23}}, Case{al_Num7, {15, 23}}, Case{al_Num8, {44, 23}},
        Case{al_Num9, {74, 23}}, Case{al_Num4, {15, 34}}, Case{al_Num5, {44, 34}},
        Case{al_Num6, {74, 34}}, Case{al_Num1, {15, 46}}, Case{al_Num2, {44, 46}},
        Case{al_Num3, {74, 46}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AlignItem(31, 11, r, 3, 5, c.align), c.at) << int(c.align);
}

// The item is not held inside the rectangle: 2 + -1 = 1 puts it one pixel left of and above the
// corner, and the margins of 2 are not used.
TEST(AlignItem, CentringAWiderItemTruncatesTowardZero) {
    // (13 - 16) / 2 is -1, not -2
    EXPECT_EQ(AlignItem(16, 16, TRect{2, 2, 15, 15}, 2, 2, al_Num5), QPoint(1, 1));
}

// ---- outlines and face frames ----

TEST(Outline3D, GivesTheTopRightAndBottomLeftCornersTheSecondColour) {
    Surface s(8, 6);
    TRect r{1, 1, 7, 5};
    Outline3D(*s.canvas, r, clWhite, clBlack);
    // The rectangle is passed by reference and shrinks by one pixel on each side, so a second call
    // with it draws the next ring further in.
    EXPECT_EQ(r, (TRect{2, 2, 6, 4}));
    const QImage& image = s.Done();
    EXPECT_EQ(PixelOf(image, 1, 1), clWhite);
    // The first colour ends one pixel before the corner, at column 5 along the top and at row 3
    // down the left side.
    EXPECT_EQ(PixelOf(image, 5, 1), clWhite);
    EXPECT_EQ(PixelOf(image, 6, 1), clBlack); // top-right
    EXPECT_EQ(PixelOf(image, 1, 4), clBlack); // bottom-left
    EXPECT_EQ(PixelOf(image, 1, 3), clWhite);
    EXPECT_EQ(PixelOf(image, 6, 4), clBlack);
    EXPECT_EQ(s.CountOther({2, 2, 6, 4}, RGB(1, 2, 3)), 0);
    EXPECT_EQ(s.CountOtherOutside({1, 1, 7, 5}, RGB(1, 2, 3)), 0);
}

struct FrameCase {
    bool border;
    TFrameMode mode;
    int indentH;
    int indentV;
    TRect face; // of a 19 x 19 area at the origin
};

TEST(DrawFrameStyle, FrameThicknesses) {
    // The layers add up on each side: 1 for the border, 1 for a raised or lowered edge, 2 for a
    // bump, plus the indent in its own direction. The last case has 1 + 2 + 2 = 5 columns and 1 +
    // 2 + 3 = 6 rows, hence a face of {5, 6, 14, 13}.
    const std::array cases = {
        FrameCase{false, fm_None, 0, 0, {0, 0, 19, 19}},
        FrameCase{false, fm_Raise, 0, 0, {1, 1, 18, 18}},
        FrameCase{false, fm_Lower, 0, 0, {1, 1, 18, 18}},
        FrameCase{false, fm_LowerBump, 0, 0, {2, 2, 17, 17}},
        FrameCase{false, fm_RaiseBump, 0, 0, {2, 2, 17, 17}},
        FrameCase{true, fm_None, 0, 0, {1, 1, 18, 18}},
        FrameCase{true, fm_Raise, 1, 0, {3, 2, 16, 17}},
        FrameCase{true, fm_RaiseBump, 2, 3, {5, 6, 14, 13}},
    };
    for (const FrameCase& c : cases) {
        TFrameStyle style;
        style.SetBorder(c.border);
        style.SetMode(c.mode);
        style.SetIndent_H(c.indentH);
        style.SetIndent_V(c.indentV);
        Surface s(19, 19);
        s.canvas->SetBrushColor(clSilver);
        TRect r{0, 0, 19, 19};
        DrawFrameStyle(*s.canvas, r, style);
        EXPECT_EQ(r, c.face) << int(c.mode) << " border " << c.border;
    }
}

TEST(DrawFrameStyle, NineteenWideButtonWithOneIndentShowsTheSeventeenWideFrame) {
    TFrameStyle style;
    style.SetBorder(true);
    style.SetMode(fm_Raise);
    style.SetIndent_H(1);
    Surface s(19, 19);
    // The brush colour is an input: it fills the indent, and the light and dark edge colours are
    // derived from it.
    s.canvas->SetBrushColor(clSilver);
    TRect r{0, 0, 19, 19};
    DrawFrameStyle(*s.canvas, r, style);
    // Indent, border and edge take 3 pixels on the left and right, 19 - 6 = 13. Above and below
    // there is no indent, so 19 - 4 = 15 rows remain.
    EXPECT_EQ(r.Width(), 13);
    EXPECT_EQ(r.Height(), 15);
    const QImage& image = s.Done();
    // The light edge is the brush colour lightened by 40 percent, 192 + 25 = 217, and the dark one
    // is darkened by 20 percent, 192 - 38 = 154.
    const TColor light = RGB(217, 217, 217);
    const TColor dark = RGB(154, 154, 154);
    for (int y = 0; y < 19; ++y) {
        // The indent lies outside the border: columns 0 and 18 keep the brush colour and the black
        // lines move in to columns 1 and 17.
        EXPECT_EQ(PixelOf(image, 0, y), clSilver) << y;
        EXPECT_EQ(PixelOf(image, 18, y), clSilver) << y;
        EXPECT_EQ(PixelOf(image, 1, y), clBlack) << y;
        EXPECT_EQ(PixelOf(image, 17, y), clBlack) << y;
    }
    for (int x = 1; x < 18; ++x) {
        EXPECT_EQ(PixelOf(image, x, 0), clBlack) << x;
        EXPECT_EQ(PixelOf(image, x, 18), clBlack) << x;
    }
    EXPECT_EQ(PixelOf(image, 2, 1), light);
    EXPECT_EQ(PixelOf(image, 15, 1), light);
    EXPECT_EQ(PixelOf(image, 16, 1), dark); // the raised edge's top-right corner
    EXPECT_EQ(PixelOf(image, 2, 17), dark);
    EXPECT_EQ(PixelOf(image, 16, 9), dark);
    // transparent by default: the face inside is left alone
    EXPECT_EQ(s.CountOther(r, RGB(1, 2, 3)), 0);
}

TEST(DrawFrameStyle, AnOpaqueStyleFillsTheFaceAndLowerBumpsDarkThenLight) {
    TFrameStyle style;
    style.SetMode(fm_LowerBump);
    style.SetTransparent(false);
    Surface s(12, 10, clBlack);
    s.canvas->SetBrushColor(RGB(100, 200, 50));
    TRect r{1, 1, 11, 9};
    DrawFrameStyle(*s.canvas, r, style);
    const QImage& image = s.Done();
    const TColor light = LightenColor(RGB(100, 200, 50), 40);
    const TColor dark = DarkenColor(RGB(100, 200, 50), 20);
    // A bump is two nested rings with swapped colours. The outer one runs from (1, 1) to (10, 8)
    // and is dark at the top left, the inner one from (2, 2) to (9, 7) and is light there.
    EXPECT_EQ(PixelOf(image, 1, 1), dark);
    EXPECT_EQ(PixelOf(image, 10, 8), light);
    EXPECT_EQ(PixelOf(image, 2, 2), light);
    EXPECT_EQ(PixelOf(image, 9, 7), dark);
    // By now r is the face that the call left over, {3, 3, 9, 7}, filled because the style is not
    // transparent.
    EXPECT_EQ(s.CountOther(r, RGB(100, 200, 50)), 0);
    EXPECT_EQ(s.CountOtherOutside({1, 1, 11, 9}, clBlack), 0);
}

// ---- 3D text ----

class Text3D : public ::testing::Test {
protected:
    // Three clearly different colours, so that a pixel can be assigned to the ground, the main
    // text or the shadow by its value alone.
    static constexpr TColor background = RGB(1, 2, 3);
    static constexpr TColor textColour = RGB(200, 0, 0);
    static constexpr TColor shadowColour = RGB(0, 0, 200);

    // The text drawn plainly in colour at (x, y) of a w x h image, as a reference.
    static QImage Plain(int w, int h, const QString& text, int x, int y, TColor colour,
                        const TRect& clip) {
        // The reference uses the same canvas class and font as the code under test, so the
        // comparison concerns position and colour and does not depend on which font is installed.
        Surface s(w, h, background);
        s.canvas->SetFont(TFont{DefaultFontFace(), colour});
        s.canvas->TextRect(clip, x, y, text, false);
        return s.Done();
    }

    // Pixels of the image that are textColour / shadowColour, compared with a reference.
    static void ExpectSameCells(const QImage& actual, const QImage& reference, TColor colour) {
        int cells = 0;
        for (int y = 0; y < actual.height(); ++y)
            for (int x = 0; x < actual.width(); ++x) {
                // The test works in both directions: a pixel must have the colour exactly where
                // the reference has it. Pixels with other values, such as blended edges, only have
                // to differ from the colour in both images.
                const bool ref = PixelOf(reference, x, y) == colour;
                cells += ref ? 1 : 0;
                EXPECT_EQ(PixelOf(actual, x, y) == colour, ref) << x << "," << y;
            }
        // Without this, a reference in which no text appeared would match an equally empty result.
        EXPECT_GT(cells, 0);
    }

    TFont3DStyle style;
    const QString text = QStringLiteral("Save");
    // Taken from the same face that is set on the canvas, so the expected positions follow
    // whatever size the font has.
    const QFontMetrics metrics{DefaultFontFace()};
};

TEST_F(Text3D, CentredTextAndShadowFollowTheFontMetrics) {
    style.SetTransparent(true);
    // AutoColor is still on, so a later SetMode or SetBackColor would replace this colour with a
    // derived one.
    style.SetShadowColor(shadowColour);
    const TRect r{0, 0, 100, 20};
    const int tw = metrics.horizontalAdvance(text);
    const int th = metrics.height();
    // The 1 is the default shadow delta: text and shadow are centred together as one block. A text
    // 25 wide would start at (100 - 25 - 1) / 2 = 37 and its shadow at 38.
    const int x = (100 - tw - 1) / 2;
    const int y = (20 - th - 1) / 2;

    Surface s(100, 20, background);
    s.canvas->SetFont(TFont{DefaultFontFace(), textColour});
    DrawText3D(*s.canvas, style, text, r);
    const QImage actual = s.Done();

    ExpectSameCells(actual, Plain(100, 20, text, x, y, textColour, r), textColour);
    // The shadow shows where the main text does not cover it.
    QImage shadow = Plain(100, 20, text, x + 1, y + 1, shadowColour, r);
    const QImage main = Plain(100, 20, text, x, y, textColour, r);
    // The reference shadow is drawn alone, so the pixels hidden by the main text are set back to
    // the ground colour before the comparison.
    for (int py = 0; py < 20; ++py)
        for (int px = 0; px < 100; ++px)
            if (PixelOf(main, px, py) == textColour)
                shadow.setPixel(px, py, qRgb(1, 2, 3));
    ExpectSameCells(actual, shadow, shadowColour);
}

TEST_F(Text3D, BottomRightKeepsTheIndentsAndTheShadowDelta) {
    style.SetTransparent(true);
    style.SetAlignment(al_Num3);
    // With no offset the main copy covers the shadow, and only the text colour has to be compared.
    style.SetShadowDelta(0);
    const TRect r{5, 3, 105, 23};
    // From the right edge come off the text width, the delta of 0, the default indent of 2 and one
    // more pixel. The vertical position has no such extra pixel.
    const int x = 5 + 100 - metrics.horizontalAdvance(text) - 0 - 2 - 1;
    const int y = 3 + 20 - metrics.height() - 0 - 2;
    Surface s(110, 30, background);
    s.canvas->SetFont(TFont{DefaultFontFace(), textColour});
    DrawText3D(*s.canvas, style, text, r);
    ExpectSameCells(s.Done(), Plain(110, 30, text, x, y, textColour, r), textColour);
}

TEST_F(Text3D, TopLeftAndNoneUseTheIndents) {
    for (TVAlign a : {al_None, al_Num7}) {
        style.SetTransparent(true);
        style.SetAlignment(a);
        // Removes the shadow from view, so that the text position must equal the indents exactly:
        // 4 across and 3 down.
        style.SetShadowDelta(0);
        style.SetIndent_H(4);
        style.SetIndent_V(3);
        Surface s(80, 24, background);
        s.canvas->SetFont(TFont{DefaultFontFace(), textColour});
        DrawText3D(*s.canvas, style, text, {0, 0, 80, 24});
        ExpectSameCells(s.Done(), Plain(80, 24, text, 4, 3, textColour, {0, 0, 80, 24}),
                        textColour);
    }
}

TEST_F(Text3D, AnOpaqueStyleFillsTheWholeRectangleAndRestoresTheBrush) {
    style.SetTransparent(false);
    // In the default raised mode this also derives the shadow, 30 percent darker: (7, 14, 21),
    // which differs from both the ground and the fill.
    style.SetBackColor(RGB(10, 20, 30));
    const TRect r{4, 4, 60, 20};
    Surface s(70, 30, background);
    s.canvas->SetFont(TFont{DefaultFontFace(), textColour});
    // A brush colour that the style does not use, so the check after the call can tell whether the
    // caller's brush was put back.
    s.canvas->SetBrushColor(clYellow);
    DrawText3D(*s.canvas, style, text, r);
    EXPECT_EQ(s.canvas->BrushColor(), clYellow);
    EXPECT_EQ(s.canvas->Font().Color, textColour);
    s.Done();
    EXPECT_EQ(s.At(4, 4), RGB(10, 20, 30));
    // The rectangle is half-open, so (59, 19) is its last pixel, diagonally opposite (4, 4).
    EXPECT_EQ(s.At(59, 19), RGB(10, 20, 30));
    EXPECT_EQ(s.At(5, 18), RGB(10, 20, 30));
    EXPECT_EQ(s.CountOtherOutside(r, background), 0);
    // the shadow copy is in the automatic shadow colour, the main text over it
    int shadow = 0;
    int main = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) {
            shadow += s.At(x, y) == style.ShadowColor() ? 1 : 0;
            main += s.At(x, y) == textColour ? 1 : 0;
        }
    // Only the presence of both colours is checked, since the number of pixels depends on the
    // font.
    EXPECT_GT(shadow, 0);
    EXPECT_GT(main, 0);
}

TEST_F(Text3D, TextWiderThanTheRectangleIsClippedToIt) {
    style.SetTransparent(true);
    // The text is centred by default, so it runs over the left edge as well as the right one and
    // both have to clip.
    const QString wide = QStringLiteral("a caption far wider than its plate");
    const TRect r{10, 5, 40, 20};
    Surface s(60, 30, background);
    s.canvas->SetFont(TFont{DefaultFontFace(), textColour});
    DrawText3D(*s.canvas, style, wide, r);
    s.Done();
    EXPECT_EQ(s.CountOtherOutside(r, background), 0);
    // Makes sure that something was drawn, as the check outside the rectangle would also pass with
    // no text.
    EXPECT_GT(s.CountOther(r, background), 0);
}

} // namespace
} // namespace wdx
