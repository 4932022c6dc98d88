// The built-in glyphs and their drawing.
#include "surface.h"

#include "controls/graph_letters.h"

#include <gtest/gtest.h>

namespace wdx::controls {

using namespace common;

namespace {

using test::Surface;

// No test here draws in this colour, so a pixel that still has it was not touched by the drawing.
constexpr Color ground = rgb(1, 2, 3);

TEST(Glyphs, IndicesOutsideTheTableDrawNothing) {
    for (int index : {-1, 30, 1000}) {
        Surface s(40, 40, ground);
        EXPECT_FALSE(drawGlyph(*s.canvas, 4, 4, colors::Red, index)) << index;
        EXPECT_FALSE(drawGlyphShadowed(*s.canvas, 4, 4, colors::Blue, colors::Red, index, 1))
            << index;
        s.done();
        EXPECT_EQ(s.countOther({0, 0, 40, 40}, ground), 0) << index;
    }
}

TEST(Glyphs, TheEmptyFrameIsThirteenWideAndFifteenHigh) {
    Surface s(30, 30, ground);
    EXPECT_TRUE(drawGlyph(*s.canvas, 5, 7, colors::Red, 8));
    s.done();
    // outline of columns 1..13 and rows 0..14 of the cell at (5, 7)
    for (int x = 6; x <= 18; ++x) {
        EXPECT_EQ(s.colorAt(x, 7), colors::Red) << x;
        EXPECT_EQ(s.colorAt(x, 21), colors::Red) << x;
    }
    for (int y = 7; y <= 21; ++y) {
        EXPECT_EQ(s.colorAt(6, y), colors::Red) << y;
        EXPECT_EQ(s.colorAt(18, y), colors::Red) << y;
    }
    // Rectangles are half-open: {7, 8, 18, 21} spans columns 7..17 and rows 8..20, the inside of
    // the frame, while {6, 7, 19, 22} takes in the frame itself.
    EXPECT_EQ(s.countOther({7, 8, 18, 21}, ground), 0);
    EXPECT_EQ(s.countOtherOutside({6, 7, 19, 22}, ground), 0);
}

TEST(Glyphs, EverySetBitIsOnePixelAndTheLeftmostIsBitFifteen) {
    for (int index = 0; index < glyphCount; ++index) {
        Surface s(16, 16, ground);
        drawGlyph(*s.canvas, 0, 0, colors::White, index);
        s.done();
        const Glyph& rows = glyph(index);
        for (int j = 0; j < 16; ++j) {
            std::uint16_t row = 0;
            // Column 0 sets bit 15 and column 15 sets bit 0, so a row of 0xFFE0 is eleven pixels
            // in columns 0..10.
            for (int i = 0; i < 16; ++i)
                if (s.colorAt(i, j) == colors::White)
                    row |= static_cast<std::uint16_t>(1u << (15 - i));
            EXPECT_EQ(row, rows[static_cast<std::size_t>(j)]) << "glyph " << index << " row " << j;
        }
    }
    EXPECT_EQ(glyph(19)[1], 0xFFE0); // its top row starts in the leftmost column
}

TEST(Glyphs, TheShadowCopyComesFirstAndIsDrawnEvenWithoutOffset) {
    Surface s(30, 30, ground);
    EXPECT_TRUE(drawGlyphShadowed(*s.canvas, 2, 2, colors::Blue, colors::Red, 8, 2));
    s.done();
    // The main copy covers columns 3..15 and rows 2..16, and the offset of 2 puts the shadow on
    // columns 5..17 and rows 4..18. At (5, 16) the shadow's left edge crosses the bottom edge of
    // the main copy, so the colour there tells which was drawn last.
    EXPECT_EQ(s.colorAt(3, 2), colors::Red);    // top-left of the frame
    EXPECT_EQ(s.colorAt(5, 4), colors::Blue);   // the shadow's top-left corner
    EXPECT_EQ(s.colorAt(5, 16), colors::Red);   // the main copy covers the shadow
    EXPECT_EQ(s.colorAt(17, 18), colors::Blue); // the shadow's bottom-right corner
    EXPECT_EQ(s.colorAt(3, 18), ground);

    Surface same(20, 20, ground);
    EXPECT_TRUE(drawGlyphShadowed(*same.canvas, 0, 0, colors::Blue, colors::Red, 8, 0));
    same.done();
    EXPECT_EQ(same.countOther({1, 0, 14, 1}, colors::Red), 0);
    // Two edges of 13 pixels plus two sides of 15 less their shared corners give 52, so the
    // covered shadow adds no pixel of its own.
    EXPECT_EQ(same.countOther({0, 0, 20, 20}, ground), 13 * 2 + 13 * 2);
}

} // namespace
} // namespace wdx::controls
