// The built-in glyphs and their drawing.
#include "Surface.h"

#include "controls/GraphLtr.h"

#include <gtest/gtest.h>

namespace wdx {
namespace {

using test::Surface;

// Draws glyphs onto small in-memory images and compares the pixels with the glyph table. A test
// paints through the surface's canvas, calls Done to end painting, then reads the image. The
// background colour is one that no test draws with, so a stray pixel shows up as a difference from
// it.
constexpr TColor ground = RGB(1, 2, 3);

TEST(Glyphs, IndicesOutsideTheTableDrawNothing) {
    for (int index : {-1, 30, 1000}) {
        Surface s(40, 40, ground);
        EXPECT_FALSE(DrawGlyph(*s.canvas, 4, 4, clRed, index)) << index;
        EXPECT_FALSE(DrawGlyphShadowed(*s.canvas, 4, 4, clBlue, clRed, index, 1)) << index;
        s.Done();
        EXPECT_EQ(s.CountOther({0, 0, 40, 40}, ground), 0) << index;
    }
}

TEST(Glyphs, TheEmptyFrameIsThirteenWideAndFifteenHigh) {
    Surface s(30, 30, ground);
    EXPECT_TRUE(DrawGlyph(*s.canvas, 5, 7, clRed, 8));
    s.Done();
    // outline of columns 1..13 and rows 0..14 of the cell at (5, 7)
    for (int x = 6; x <= 18; ++x) {
        EXPECT_EQ(s.At(x, 7), clRed) << x;
        EXPECT_EQ(s.At(x, 21), clRed) << x;
    }
    for (int y = 7; y <= 21; ++y) {
        EXPECT_EQ(s.At(6, y), clRed) << y;
        EXPECT_EQ(s.At(18, y), clRed) << y;
    }
    // The rectangles end exclusively: columns 7 to 17 and rows 8 to 20 are the hollow inside of
    // the frame.
    EXPECT_EQ(s.CountOther({7, 8, 18, 21}, ground), 0);
    EXPECT_EQ(s.CountOtherOutside({6, 7, 19, 22}, ground), 0);
}

TEST(Glyphs, EverySetBitIsOnePixelAndTheLeftmostIsBitFifteen) {
    for (int index = 0; index < GlyphCount; ++index) {
        Surface s(16, 16, ground);
        DrawGlyph(*s.canvas, 0, 0, clWhite, index);
        s.Done();
        const TGlyph& glyph = Glyph(index);
        for (int j = 0; j < 16; ++j) {
            // Rebuilds the row's bits from the image, so a missing pixel and an extra one both
            // fail: white in column 0 sets 0x8000, in column 15 sets 0x0001.
            std::uint16_t row = 0;
            for (int i = 0; i < 16; ++i)
                if (s.At(i, j) == clWhite)
                    row |= static_cast<std::uint16_t>(1u << (15 - i));
            EXPECT_EQ(row, glyph[static_cast<std::size_t>(j)]) << "glyph " << index << " row " << j;
        }
    }
    EXPECT_EQ(Glyph(19)[1], 0xFFE0); // its top row starts in the leftmost column
}

TEST(Glyphs, TheShadowCopyComesFirstAndIsDrawnEvenWithoutOffset) {
    Surface s(30, 30, ground);
    EXPECT_TRUE(DrawGlyphShadowed(*s.canvas, 2, 2, clBlue, clRed, 8, 2));
    s.Done();
    EXPECT_EQ(s.At(3, 2), clRed);    // top-left of the frame
    EXPECT_EQ(s.At(5, 4), clBlue);   // the shadow's top-left corner
    // The main copy spans columns 3 to 15 and rows 2 to 16, the shadow columns 5 to 17 and rows 4
    // to 18, so both own this pixel.
    EXPECT_EQ(s.At(5, 16), clRed);   // the main copy covers the shadow
    EXPECT_EQ(s.At(17, 18), clBlue); // the shadow's bottom-right corner
    EXPECT_EQ(s.At(3, 18), ground);

    Surface same(20, 20, ground);
    EXPECT_TRUE(DrawGlyphShadowed(*same.canvas, 0, 0, clBlue, clRed, 8, 0));
    same.Done();
    EXPECT_EQ(same.CountOther({1, 0, 14, 1}, clRed), 0);
    // Two rows of 13 plus two columns of 15 less their shared corners, 52 in all.
    EXPECT_EQ(same.CountOther({0, 0, 20, 20}, ground), 13 * 2 + 13 * 2);
}

} // namespace
} // namespace wdx
