// The blend rule on 24-bit pictures and on a container's canvas.
#include "transparent/blend.h"

#include "support/pixels.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace wdx::transparent {

using namespace common::colors;
namespace {

using test::pixelAt;

// Uses the format that blendBitmap leaves a picture in, so these cases need no conversion first.
QImage filledPicture(int w, int h, common::Color c) {
    QImage image(w, h, QImage::Format_BGR888);
    image.fill(QColor(common::redOf(c), common::greenOf(c), common::blueOf(c)));
    return image;
}

// One row of the table: a picture filled with under and blended with color must read expected in
// every pixel.
struct BlendCase {
    common::Color under;
    common::Color color;
    int transparency;
    common::Color expected;
};

class BlendBitmapTest : public testing::TestWithParam<BlendCase> {};

TEST_P(BlendBitmapTest, EveryPixelFollowsTheRule) {
    const BlendCase c = GetParam();
    // A row of 3 pixels takes 9 bytes, which QImage pads to 12, so the second row also shows
    // whether the blend steps by scan line rather than by pixel bytes.
    QImage picture = filledPicture(3, 2, c.under);
    blendBitmap(picture, c.color, c.transparency);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            EXPECT_EQ(pixelAt(picture, x, y), c.expected) << x << "," << y;
}

// The figures agree with under * t / 100 + color * (100 - t) / 100 per channel, each term cut to a
// whole number on its own. White under Teal at 50 gives 127 + 0 = 127 for red and 127 + 64 = 191
// for green and blue.
INSTANTIATE_TEST_SUITE_P(
    Figures, BlendBitmapTest,
    testing::Values(BlendCase{White, Teal, 50, common::rgb(127, 191, 191)},
                    BlendCase{Black, Navy, 50, common::rgb(0, 0, 64)},
                    BlendCase{common::rgb(127, 191, 191), Black, 50, common::rgb(63, 95, 95)},
                    // Each channel on its own: red, green and blue keep their places.
                    BlendCase{common::rgb(200, 100, 10), common::rgb(0, 128, 255), 50,
                              common::rgb(100, 114, 132)},
                    // 0 is the colour alone; 99 keeps a trace of it.
                    BlendCase{White, Teal, 0, Teal},
                    BlendCase{White, Black, 99, common::rgb(252, 252, 252)},
                    BlendCase{Black, White, 99, common::rgb(2, 2, 2)},
                    // Above 99, and negative, count as 99; only the low 16 bits count.
                    BlendCase{White, Black, 100, common::rgb(252, 252, 252)},
                    BlendCase{White, Black, 255, common::rgb(252, 252, 252)},
                    BlendCase{White, Black, -1, common::rgb(252, 252, 252)},
                    BlendCase{White, Teal, 0x10000 + 50, common::rgb(127, 191, 191)}));

TEST(BlendBitmap, SystemColoursResolveFromThePalette) {
    QPalette palette;
    // The button colour is set to the value of Teal, so the result must equal the White and Teal
    // row of the table above.
    palette.setColor(QPalette::Active, QPalette::Button, QColor(0, 128, 128));
    QImage picture = filledPicture(1, 1, White);
    blendBitmap(picture, BtnFace, 50, palette);
    EXPECT_EQ(pixelAt(picture, 0, 0), common::rgb(127, 191, 191));
}

TEST(BlendBitmap, APictureOfAnotherFormatBecomesA24BitOne) {
    QImage picture(1, 5, QImage::Format_RGB32);
    picture.fill(Qt::white);
    blendBitmap(picture, Teal, 50);
    // The conversion happens in the caller's own picture, which is why the format is read from the
    // same object.
    EXPECT_EQ(picture.format(), QImage::Format_BGR888);
    for (int y = 0; y < 5; ++y)
        EXPECT_EQ(pixelAt(picture, 0, y), common::rgb(127, 191, 191));
}

// A canvas as a container hands it to a control: white with a black column
// at x = 12, the painter moved to the control at (10, 4) and clipped to it.
class BlendRectTest : public testing::Test {
protected:
    // The painter ends with the constructor, which leaves the canvas free for the painter that
    // blendAt opens.
    BlendRectTest()
        : canvas(40, 20, QImage::Format_RGB32) {
        canvas.fill(Qt::white);
        QPainter p(&canvas);
        p.fillRect(12, 0, 1, 20, Qt::black);
    }
    void blendAt(QRect control, common::Color color, int transparency) {
        QPainter p(&canvas);
        // The clip is set before the painter is moved, because it is given in canvas coordinates;
        // after translate it would be shifted a second time.
        p.setClipRect(control);
        p.translate(control.topLeft());
        blendRect(p, control.width(), control.height(), color, transparency);
    }
    QImage canvas;
};

TEST_F(BlendRectTest, BlendsWhatLiesUnderTheControlInPlace) {
    // The control covers x 10 to 14 and y 4 to 6, so the black column lies at its own x = 2. There
    // Teal over black gives 0 + 64 = 64.
    blendAt(QRect(10, 4, 5, 3), Teal, 50);
    for (int y = 4; y < 7; ++y) {
        EXPECT_EQ(pixelAt(canvas, 10, y), common::rgb(127, 191, 191));
        EXPECT_EQ(pixelAt(canvas, 12, y), common::rgb(0, 64, 64));
        EXPECT_EQ(pixelAt(canvas, 14, y), common::rgb(127, 191, 191));
    }
    // Nothing outside the rectangle changes.
    EXPECT_EQ(pixelAt(canvas, 9, 4), White);
    // These points lie one pixel beyond each edge, and the last one is the black column just below
    // the control.
    EXPECT_EQ(pixelAt(canvas, 15, 4), White);
    EXPECT_EQ(pixelAt(canvas, 10, 3), White);
    EXPECT_EQ(pixelAt(canvas, 10, 7), White);
    EXPECT_EQ(pixelAt(canvas, 12, 7), Black);
}

TEST_F(BlendRectTest, WhatLiesOutsideTheCanvasCountsAsBlack) {
    // Of the 8 by 8 control only x 36 to 39 and y 17 to 19 lie on the canvas. White over white
    // gives 127 + 127 = 254 because both halves are cut, so blended pixels can be told from
    // untouched ones.
    blendAt(QRect(36, 17, 8, 8), White, 50);
    EXPECT_EQ(pixelAt(canvas, 36, 17), common::rgb(254, 254, 254));
    EXPECT_EQ(pixelAt(canvas, 39, 19), common::rgb(254, 254, 254));
    // Drawn back in place, not shifted by the part that was cut off.
    EXPECT_EQ(pixelAt(canvas, 35, 17), White);
    EXPECT_EQ(pixelAt(canvas, 36, 16), White);
}

TEST_F(BlendRectTest, AnEmptyRectangleChangesNothing) {
    const QImage before = canvas;
    // At transparency 0 the colour would be drawn solid black, so a single pixel painted by
    // mistake would show.
    blendAt(QRect(10, 4, 0, 3), Black, 0);
    EXPECT_EQ(canvas, before);
}

TEST(EffectiveTransparency, LowSixteenBitsLimitedTo99) {
    EXPECT_EQ(effectiveTransparency(0), 0);
    EXPECT_EQ(effectiveTransparency(50), 50);
    EXPECT_EQ(effectiveTransparency(99), 99);
    EXPECT_EQ(effectiveTransparency(100), 99);
    // The low 16 bits of -1 are 65535, which is limited to 99; those of 0x10000 + 7 and -0x10000 +
    // 7 are both 7.
    EXPECT_EQ(effectiveTransparency(-1), 99);
    EXPECT_EQ(effectiveTransparency(0x10000 + 7), 7);
    EXPECT_EQ(effectiveTransparency(-0x10000 + 7), 7);
}

} // namespace
} // namespace wdx::transparent
