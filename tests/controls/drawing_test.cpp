// Colour arithmetic, generated images, placement, outlines, face frames and 3D text.
#include "surface.h"

#include "controls/drawing.h"

#include <QFontMetrics>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

namespace wdx::controls {

using namespace common;

namespace {

using test::Surface;

// QImage::pixel converts from the image's own format, so the comparison doesn't depend on how the
// pixels are stored. The coordinates must lie inside the image.
Color pixelOf(const QImage& image, int x, int y) {
    return fromQColor(QColor(image.pixel(x, y)));
}

// ---- colour arithmetic ----

struct ColourCase {
    Color colour;
    int percent;
    Color lightened;
    Color darkened;
};

// Lightening adds a percentage of the distance to 255, and darkening takes off a percentage of the
// channel itself, both truncated. Silver's 192 at 40 percent gives 192 + 63 * 40 / 100 = 217 and
// 192 - 192 * 40 / 100 = 116. At 100 percent every colour ends at white or black, and at 0 it is
// unchanged.
TEST(ColourArithmetic, LightensAndDarkensByTruncatedPercent) {
    const std::array cases = {
        ColourCase{colors::Silver, 40, rgb(217, 217, 217), rgb(116, 116, 116)},
        ColourCase{colors::Silver, 30, rgb(210, 210, 210), rgb(135, 135, 135)},
        ColourCase{colors::Silver, 20, rgb(204, 204, 204), rgb(154, 154, 154)},
        ColourCase{rgb(255, 255, 0), 8, rgb(255, 255, 20), rgb(235, 235, 0)},
        ColourCase{rgb(10, 100, 200), 100, colors::White, colors::Black},
        ColourCase{rgb(10, 100, 200), 0, rgb(10, 100, 200), rgb(10, 100, 200)},
    };
    for (const ColourCase& c : cases) {
        EXPECT_EQ(lightenColor(c.colour, c.percent), c.lightened) << c.colour << " " << c.percent;
        EXPECT_EQ(darkenColor(c.colour, c.percent), c.darkened) << c.colour << " " << c.percent;
    }
}

TEST(ColourArithmetic, ResolvesSystemColoursToExplicitValues) {
    QPalette palette;
    // The colour is put in the Active group's Button role, which is where BtnFace is looked up.
    // The odd value makes a fallback to some default palette show up as a mismatch.
    palette.setColor(QPalette::Active, QPalette::Button, QColor(12, 34, 56));
    EXPECT_EQ(splitColor(colors::BtnFace, palette), (Rgb{12, 34, 56}));
    // Zero percent leaves the channels alone, so the result shows the resolving step by itself.
    EXPECT_EQ(lightenColor(colors::BtnFace, 0, palette), rgb(12, 34, 56));
    EXPECT_EQ(darkenColor(colors::BtnFace, 0, palette), rgb(12, 34, 56));
    EXPECT_FALSE(isSystemColor(lightenColor(colors::BtnFace, 0)));
    EXPECT_EQ(splitColor(rgb(1, 2, 3)), (Rgb{1, 2, 3}));
}

// ---- gradients, stripes and the built-in images ----

std::vector<Color> columnColours(const QImage& image) {
    // Row 0 gives the colour of each column, and every other row must agree with it, so one call
    // both reads a horizontal gradient and proves that it doesn't vary downwards. A mismatch is
    // reported but doesn't stop the scan.
    std::vector<Color> out;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 1; y < image.height(); ++y)
            EXPECT_EQ(pixelOf(image, x, y), pixelOf(image, x, 0)) << "column " << x << " row " << y;
        out.push_back(pixelOf(image, x, 0));
    }
    return out;
}

std::vector<Color> rowColours(const QImage& image) {
    // The counterpart for vertical patterns: column 0 gives the colour of each row and the other
    // columns must agree.
    std::vector<Color> out;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 1; x < image.width(); ++x)
            EXPECT_EQ(pixelOf(image, x, y), pixelOf(image, 0, y)) << "row " << y << " column " << x;
        out.push_back(pixelOf(image, 0, y));
    }
    return out;
}

TEST(BuiltinImages, AreSixteenByTwentyOne) {
    // The loop steps through the enumerators by value, so it covers whatever lies between HBlue
    // and VSilver. Reordering the enum would change which images are checked.
    for (int m = static_cast<int>(WallImageMode::HBlue);
         m <= static_cast<int>(WallImageMode::VSilver); ++m) {
        const QImage& image = builtinImage(static_cast<WallImageMode>(m));
        EXPECT_EQ(image.size(), QSize(16, 21)) << m;
    }
    // External has no built-in picture, and a null image is how that is reported.
    EXPECT_TRUE(builtinImage(WallImageMode::External).isNull());
}

TEST(BuiltinImages, HorizontalBlueRoundsHalfToEvenAndNeverReachesTheEnd) {
    const std::vector<Color> columns = columnColours(builtinImage(WallImageMode::HBlue));
    // This has to be an ASSERT, since the indexing below would run past the end of a shorter
    // vector.
    ASSERT_EQ(columns.size(), 16u);
    // Red falls from 220 towards 120 and the step is divided by the width of 16, not by 15. Column
    // x is therefore 220 - 100 * x / 16, which gives 213.75 in column 1 and still 126.25 in the
    // last one.
    EXPECT_EQ(columns[0], rgb(220, 255, 255));
    EXPECT_EQ(columns[1], rgb(214, 253, 253));  // 213.75, 252.8125
    EXPECT_EQ(columns[2], rgb(208, 251, 251));  // 207.5 and 250.625
    EXPECT_EQ(columns[15], rgb(126, 222, 222)); // 15/16 of the way: 126.25, 222.1875
    // The end colour would belong to column 16, which doesn't exist.
    EXPECT_EQ(std::count(columns.begin(), columns.end(), rgb(120, 220, 220)), 0);
}

TEST(BuiltinImages, VerticalGradientsRunDownTheRows) {
    const std::vector<Color> blue = rowColours(builtinImage(WallImageMode::VBlue));
    ASSERT_EQ(blue.size(), 21u);
    EXPECT_EQ(blue[0], rgb(220, 255, 255));
    // The same rule with the height of 21 as divisor: 220 - 100 / 21 is 215.238 and rounds to 215,
    // while the last row gives 220 - 2000 / 21 = 124.76 and rounds to 125.
    EXPECT_EQ(blue[1], rgb(215, 253, 253));  // 215.238..., 253.333...
    EXPECT_EQ(blue[20], rgb(125, 222, 222)); // 20/21 of the way

    const std::vector<Color> yellow = rowColours(builtinImage(WallImageMode::VYellow));
    EXPECT_EQ(yellow[0], rgb(255, 255, 230));
    EXPECT_EQ(std::count(yellow.begin(), yellow.end(), rgb(235, 235, 120)), 0);
    EXPECT_EQ(rowColours(builtinImage(WallImageMode::VSilver))[0], rgb(250, 255, 245));
}

TEST(BuiltinImages, StartColoursOfTheHorizontalGradients) {
    EXPECT_EQ(columnColours(builtinImage(WallImageMode::HYellow))[0], rgb(255, 255, 220));
    // Only blue changes in this gradient. It drops by 100 * 15 / 16 = 93.75 from 220, and 126.25
    // rounds to 126.
    EXPECT_EQ(columnColours(builtinImage(WallImageMode::HYellow))[15], rgb(255, 255, 126));
    EXPECT_EQ(columnColours(builtinImage(WallImageMode::HSilver))[0], rgb(255, 255, 255));
    EXPECT_EQ(columnColours(builtinImage(WallImageMode::HSilver))[15],
              rgb(166, 166, 166)); // 165.9375
}

TEST(BuiltinImages, ButtonStripesFollowTheTableAndItsReverse) {
    // One colour for each of the 21 rows, top row first as LBtn shows it. RBtn is the same table
    // upside down, so its row 0 is the last entry here and its row 20 the first.
    const std::array<Color, 21> table = {
        rgb(141, 158, 127), rgb(144, 161, 130), rgb(150, 166, 136), rgb(155, 171, 143),
        rgb(161, 176, 146), rgb(167, 181, 156), rgb(173, 186, 162), rgb(179, 191, 168),
        rgb(185, 196, 175), rgb(191, 201, 182), rgb(197, 206, 189), rgb(203, 211, 196),
        rgb(209, 216, 202), rgb(215, 221, 209), rgb(221, 226, 216), rgb(228, 231, 223),
        rgb(234, 235, 231), rgb(240, 240, 238), rgb(241, 241, 239), rgb(235, 236, 232),
        rgb(229, 232, 225)};
    const std::vector<Color> left = rowColours(builtinImage(WallImageMode::LBtn));
    const std::vector<Color> right = rowColours(builtinImage(WallImageMode::RBtn));
    ASSERT_EQ(left.size(), 21u);
    ASSERT_EQ(right.size(), 21u);
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(left[i], table[i]) << "row " << i;
        EXPECT_EQ(right[i], table[20 - i]) << "row " << i;
    }
}

TEST(Gradients, AnEmptyBitmapIsLeftAlone) {
    // Each gradient gets an image with no extent in the direction it runs, so there is no column
    // or row to compute a step for. The call must return without resizing the image or writing to
    // it.
    QImage none(0, 5, QImage::Format_RGB32);
    horzGradient(none, 0, 0, 0, 255, 255, 255);
    EXPECT_EQ(none.width(), 0);
    QImage flat(4, 0, QImage::Format_RGB32);
    vertGradient(flat, 0, 0, 0, 255, 255, 255);
    EXPECT_EQ(flat.height(), 0);
}

TEST(Gradients, RowStripesSetTheHeightFromTheTriples) {
    QImage image(3, 10, QImage::Format_RGB32);
    const std::array<std::uint8_t, 7> bytes = {1, 2, 3, 4, 5, 6, 99}; // a trailing byte is ignored
    // Seven bytes hold 7 / 3 = 2 whole triples, so the height drops from 10 to 2 while the width
    // of 3 is kept. Each triple is the red, green and blue of one row.
    rowStripes(image, bytes);
    EXPECT_EQ(image.size(), QSize(3, 2));
    EXPECT_EQ(rowColours(image), (std::vector<Color>{rgb(1, 2, 3), rgb(4, 5, 6)}));
}

// ---- placement grid ----

TEST(AlignItem, PlacesByTheKeypadGrid) {
    // The left column is 10 + 5 = 15, the middle one 10 + (100 - 31) / 2 = 44 and the right one
    // 110 - 31 - 5 = 74. The rows are 20 + 3 = 23, 20 + (40 - 11) / 2 = 34 and 60 - 11 - 3 = 46.
    // Margins play no part on a centred axis, and None is placed like Num7. The call takes the
    // vertical margin before the horizontal one.
    const Rect r{10, 20, 110, 60}; // 100 x 40
    struct Case {
        VAlign align;
        QPoint at;
    };
    // item 31 x 11, vertical margin 3, horizontal margin 5
    const std::array cases = {
        Case{VAlign::None, {15, 23}}, Case{VAlign::Num7, {15, 23}}, Case{VAlign::Num8, {44, 23}},
        Case{VAlign::Num9, {74, 23}}, Case{VAlign::Num4, {15, 34}}, Case{VAlign::Num5, {44, 34}},
        Case{VAlign::Num6, {74, 34}}, Case{VAlign::Num1, {15, 46}}, Case{VAlign::Num2, {44, 46}},
        Case{VAlign::Num3, {74, 46}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(alignItem(31, 11, r, 3, 5, c.align), c.at) << int(c.align);
}

// C++ integer division drops the fraction towards zero, so the item starts at 2 - 1 = 1. Rounding
// down, as a shift would, gives 0 and moves it by a pixel.
TEST(AlignItem, CentringAWiderItemTruncatesTowardZero) {
    // (13 - 16) / 2 is -1, not -2
    EXPECT_EQ(alignItem(16, 16, Rect{2, 2, 15, 15}, 2, 2, VAlign::Num5), QPoint(1, 1));
}

// ---- outlines and face frames ----

TEST(Outline3D, GivesTheTopRightAndBottomLeftCornersTheSecondColour) {
    Surface s(8, 6);
    // Right and bottom are exclusive, so the outline runs along columns 1 and 6 and rows 1 and 4.
    // The rectangle is passed by reference and comes back one pixel smaller on each side, ready
    // for the next outline inside it.
    Rect r{1, 1, 7, 5};
    outline3D(*s.canvas, r, colors::White, colors::Black);
    EXPECT_EQ(r, (Rect{2, 2, 6, 4}));
    const QImage& image = s.done();
    EXPECT_EQ(pixelOf(image, 1, 1), colors::White);
    EXPECT_EQ(pixelOf(image, 5, 1), colors::White);
    EXPECT_EQ(pixelOf(image, 6, 1), colors::Black); // top-right
    EXPECT_EQ(pixelOf(image, 1, 4), colors::Black); // bottom-left
    EXPECT_EQ(pixelOf(image, 1, 3), colors::White);
    EXPECT_EQ(pixelOf(image, 6, 4), colors::Black);
    // The surface starts out filled with rgb(1, 2, 3), so these two counts show that neither the
    // inside nor the surroundings were drawn on.
    EXPECT_EQ(s.countOther({2, 2, 6, 4}, rgb(1, 2, 3)), 0);
    EXPECT_EQ(s.countOtherOutside({1, 1, 7, 5}, rgb(1, 2, 3)), 0);
}

// One style and the rectangle that drawFrameStyle should leave for the content once border,
// indents and edges are taken off.
struct FrameCase {
    bool border;
    FrameMode mode;
    int indentH;
    int indentV;
    Rect face; // of a 19 x 19 area at the origin
};

TEST(DrawFrameStyle, FrameThicknesses) {
    // The border and a plain Raise or Lower edge take one pixel a side each, a bump takes two, and
    // the indents are added on their own axis. The last case has 1 + 2 + 2 = 5 across and 1 + 3 +
    // 2 = 6 down, hence {5, 6, 14, 13}.
    const std::array cases = {
        FrameCase{false, FrameMode::None, 0, 0, {0, 0, 19, 19}},
        FrameCase{false, FrameMode::Raise, 0, 0, {1, 1, 18, 18}},
        FrameCase{false, FrameMode::Lower, 0, 0, {1, 1, 18, 18}},
        FrameCase{false, FrameMode::LowerBump, 0, 0, {2, 2, 17, 17}},
        FrameCase{false, FrameMode::RaiseBump, 0, 0, {2, 2, 17, 17}},
        FrameCase{true, FrameMode::None, 0, 0, {1, 1, 18, 18}},
        FrameCase{true, FrameMode::Raise, 1, 0, {3, 2, 16, 17}},
        FrameCase{true, FrameMode::RaiseBump, 2, 3, {5, 6, 14, 13}},
    };
    for (const FrameCase& c : cases) {
        FrameStyle style;
        style.setBorder(c.border);
        style.setMode(c.mode);
        style.setIndentH(c.indentH);
        style.setIndentV(c.indentV);
        Surface s(19, 19);
        // The brush colour is the base from which the light and dark edge colours are worked out,
        // so it must be set before drawing.
        s.canvas->setBrushColor(colors::Silver);
        Rect r{0, 0, 19, 19};
        drawFrameStyle(*s.canvas, r, style);
        EXPECT_EQ(r, c.face) << int(c.mode) << " border " << c.border;
    }
}

TEST(DrawFrameStyle, NineteenWideButtonWithOneIndentShowsTheSeventeenWideFrame) {
    FrameStyle style;
    style.setBorder(true);
    style.setMode(FrameMode::Raise);
    style.setIndentH(1);
    Surface s(19, 19);
    s.canvas->setBrushColor(colors::Silver);
    Rect r{0, 0, 19, 19};
    drawFrameStyle(*s.canvas, r, style);
    // Each side loses indent, border and edge across, 19 - 2 * 3 = 13, but only border and edge
    // down, 19 - 2 * 2 = 15.
    EXPECT_EQ(r.width(), 13);
    EXPECT_EQ(r.height(), 15);
    const QImage& image = s.done();
    // Silver lightened by 40 percent and darkened by 20 percent, the shades used for raised and
    // lowered edges.
    const Color light = rgb(217, 217, 217);
    const Color dark = rgb(154, 154, 154);
    for (int y = 0; y < 19; ++y) {
        // The indent lies outside the border, so the black columns move in to 1 and 17. The outer
        // columns are painted in the brush colour even though the style is transparent.
        EXPECT_EQ(pixelOf(image, 0, y), colors::Silver) << y;
        EXPECT_EQ(pixelOf(image, 18, y), colors::Silver) << y;
        EXPECT_EQ(pixelOf(image, 1, y), colors::Black) << y;
        EXPECT_EQ(pixelOf(image, 17, y), colors::Black) << y;
    }
    for (int x = 1; x < 18; ++x) {
        EXPECT_EQ(pixelOf(image, x, 0), colors::Black) << x;
        EXPECT_EQ(pixelOf(image, x, 18), colors::Black) << x;
    }
    EXPECT_EQ(pixelOf(image, 2, 1), light);
    EXPECT_EQ(pixelOf(image, 15, 1), light);
    // The edge follows the outline3D rule, in which the top-right and bottom-left corners belong
    // to the second colour, so the light top line stops at column 15.
    EXPECT_EQ(pixelOf(image, 16, 1), dark); // the raised edge's top-right corner
    EXPECT_EQ(pixelOf(image, 2, 17), dark);
    EXPECT_EQ(pixelOf(image, 16, 9), dark);
    // transparent by default: the face inside is left alone
    EXPECT_EQ(s.countOther(r, rgb(1, 2, 3)), 0);
}

TEST(DrawFrameStyle, AnOpaqueStyleFillsTheFaceAndLowerBumpsDarkThenLight) {
    FrameStyle style;
    style.setMode(FrameMode::LowerBump);
    style.setTransparent(false);
    Surface s(12, 10, colors::Black);
    s.canvas->setBrushColor(rgb(100, 200, 50));
    Rect r{1, 1, 11, 9};
    drawFrameStyle(*s.canvas, r, style);
    const QImage& image = s.done();
    // Here light is (162, 222, 132) and dark is (80, 160, 40). The three channels differ, so a
    // mix-up between them would show.
    const Color light = lightenColor(rgb(100, 200, 50), 40);
    const Color dark = darkenColor(rgb(100, 200, 50), 20);
    // A bump is two nested outlines with the colours swapped. The outer one runs from (1, 1) to
    // (10, 8), dark then light, and the inner one from (2, 2) to (9, 7), light then dark.
    EXPECT_EQ(pixelOf(image, 1, 1), dark);
    EXPECT_EQ(pixelOf(image, 10, 8), light);
    EXPECT_EQ(pixelOf(image, 2, 2), light);
    EXPECT_EQ(pixelOf(image, 9, 7), dark);
    EXPECT_EQ(s.countOther(r, rgb(100, 200, 50)), 0);
    EXPECT_EQ(s.countOtherOutside({1, 1, 11, 9}, colors::Black), 0);
}

// ---- 3D text ----

class Text3D : public ::testing::Test {
protected:
    // Three distinct colours let a pixel be assigned to background, main text or shadow by exact
    // comparison. A blended pixel would count as none of them.
    static constexpr Color background = rgb(1, 2, 3);
    static constexpr Color textColour = rgb(200, 0, 0);
    static constexpr Color shadowColour = rgb(0, 0, 200);

    // The text drawn plainly in colour at (x, y) of a w x h image, as a reference.
    static QImage plain(int w, int h, const QString& text, int x, int y, Color colour,
                        const Rect& clip) {
        // The reference is drawn through the same canvas class and font as the text under test, so
        // glyph shapes match and only position, colour and clipping are compared.
        Surface s(w, h, background);
        s.canvas->setFont(Font{defaultFontFace(), colour});
        s.canvas->textRect(clip, x, y, text, false);
        return s.done();
    }

    // Pixels of the image that are textColour / shadowColour, compared with a reference.
    static void expectSameCells(const QImage& actual, const QImage& reference, Color colour) {
        // Both images must agree on every pixel, so a missing cell fails as well as an extra one.
        // The count guards against two blank images passing as equal. The reference must be at
        // least as large as the actual image.
        int cells = 0;
        for (int y = 0; y < actual.height(); ++y)
            for (int x = 0; x < actual.width(); ++x) {
                const bool ref = pixelOf(reference, x, y) == colour;
                cells += ref ? 1 : 0;
                EXPECT_EQ(pixelOf(actual, x, y) == colour, ref) << x << "," << y;
            }
        EXPECT_GT(cells, 0);
    }

    Font3DStyle style;
    const QString text = QStringLiteral("Save");
    // These measurements hold for the drawn text only as long as the tests put the same default
    // font on the canvas.
    const QFontMetrics metrics{defaultFontFace()};
};

TEST_F(Text3D, CentredTextAndShadowFollowTheFontMetrics) {
    style.setTransparent(true);
    style.setShadowColor(shadowColour);
    const Rect r{0, 0, 100, 20};
    const int tw = metrics.horizontalAdvance(text);
    const int th = metrics.height();
    // Text and shadow are centred as one block, one pixel wider and higher than the text because
    // the default shadow delta is 1. With an advance of 25 the text would start at (100 - 25 - 1)
    // / 2 = 37 and its shadow at 38.
    const int x = (100 - tw - 1) / 2;
    const int y = (20 - th - 1) / 2;

    Surface s(100, 20, background);
    s.canvas->setFont(Font{defaultFontFace(), textColour});
    drawText3D(*s.canvas, style, text, r);
    const QImage actual = s.done();

    expectSameCells(actual, plain(100, 20, text, x, y, textColour, r), textColour);
    // The shadow shows where the main text does not cover it.
    QImage shadow = plain(100, 20, text, x + 1, y + 1, shadowColour, r);
    const QImage main = plain(100, 20, text, x, y, textColour, r);
    // The main text is drawn over the shadow, so shadow cells under it are set back to the
    // background colour in the reference. Without this the comparison would expect shadow pixels
    // that are hidden.
    for (int py = 0; py < 20; ++py)
        for (int px = 0; px < 100; ++px)
            if (pixelOf(main, px, py) == textColour)
                shadow.setPixel(px, py, qRgb(1, 2, 3));
    expectSameCells(actual, shadow, shadowColour);
}

TEST_F(Text3D, BottomRightKeepsTheIndentsAndTheShadowDelta) {
    style.setTransparent(true);
    style.setAlignment(VAlign::Num3);
    // With no delta the shadow falls exactly under the main text, leaving only the text position
    // to check.
    style.setShadowDelta(0);
    const Rect r{5, 3, 105, 23};
    // Besides the indent of 2, one more pixel is taken off on the right, but not at the bottom.
    // With a font height of 15 the text would start at row 3 + 20 - 15 - 2 = 6.
    const int x = 5 + 100 - metrics.horizontalAdvance(text) - 0 - 2 - 1;
    const int y = 3 + 20 - metrics.height() - 0 - 2;
    Surface s(110, 30, background);
    s.canvas->setFont(Font{defaultFontFace(), textColour});
    drawText3D(*s.canvas, style, text, r);
    expectSameCells(s.done(), plain(110, 30, text, x, y, textColour, r), textColour);
}

TEST_F(Text3D, TopLeftAndNoneUseTheIndents) {
    // The style is shared by both rounds, so each sets every property it relies on. The rectangle
    // starts at the origin, which makes the indents themselves, 4 and 3, the expected position.
    for (VAlign a : {VAlign::None, VAlign::Num7}) {
        style.setTransparent(true);
        style.setAlignment(a);
        style.setShadowDelta(0);
        style.setIndentH(4);
        style.setIndentV(3);
        Surface s(80, 24, background);
        s.canvas->setFont(Font{defaultFontFace(), textColour});
        drawText3D(*s.canvas, style, text, {0, 0, 80, 24});
        expectSameCells(s.done(), plain(80, 24, text, 4, 3, textColour, {0, 0, 80, 24}),
                        textColour);
    }
}

TEST_F(Text3D, AnOpaqueStyleFillsTheWholeRectangleAndRestoresTheBrush) {
    style.setTransparent(false);
    style.setBackColor(rgb(10, 20, 30));
    const Rect r{4, 4, 60, 20};
    Surface s(70, 30, background);
    s.canvas->setFont(Font{defaultFontFace(), textColour});
    s.canvas->setBrushColor(colors::Yellow);
    drawText3D(*s.canvas, style, text, r);
    // Drawing needs other colours for the fill and the shadow copy, so the caller's brush and font
    // colour must be put back before the function returns.
    EXPECT_EQ(s.canvas->brushColor(), colors::Yellow);
    EXPECT_EQ(s.canvas->font().color, textColour);
    s.done();
    // (4, 4) and (59, 19) are the first and last pixels of the rectangle, whose right and bottom
    // are exclusive.
    EXPECT_EQ(s.colorAt(4, 4), rgb(10, 20, 30));
    EXPECT_EQ(s.colorAt(59, 19), rgb(10, 20, 30));
    EXPECT_EQ(s.colorAt(5, 18), rgb(10, 20, 30));
    EXPECT_EQ(s.countOtherOutside(r, background), 0);
    // the shadow copy is in the automatic shadow colour, the main text over it
    int shadow = 0;
    int main = 0;
    // Only the presence of both layers is checked here; where they fall is covered by the centring
    // test.
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            shadow += s.colorAt(x, y) == style.shadowColor() ? 1 : 0;
            main += s.colorAt(x, y) == textColour ? 1 : 0;
        }
    EXPECT_GT(shadow, 0);
    EXPECT_GT(main, 0);
}

TEST_F(Text3D, TextWiderThanTheRectangleIsClippedToIt) {
    style.setTransparent(true);
    const QString wide = QStringLiteral("a caption far wider than its plate");
    // Centring a text wider than these 30 pixels puts its start left of the rectangle, so it would
    // spill over on both sides if it weren't clipped.
    const Rect r{10, 5, 40, 20};
    Surface s(60, 30, background);
    s.canvas->setFont(Font{defaultFontFace(), textColour});
    drawText3D(*s.canvas, style, wide, r);
    s.done();
    EXPECT_EQ(s.countOtherOutside(r, background), 0);
    // Without this check, drawing nothing at all would pass as well.
    EXPECT_GT(s.countOther(r, background), 0);
}

} // namespace
} // namespace wdx::controls
