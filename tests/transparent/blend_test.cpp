// The blend rule on 24-bit pictures and on a container's canvas.
#include "transparent/blend.h"

#include "support/pixels.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace wdx::transparent {
namespace {

using test::pixelAt;

QImage Picture(int w, int h, TColor c) {
    QImage image(w, h, QImage::Format_BGR888);
    image.fill(QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
    return image;
}

struct BlendCase {
    TColor under;
    TColor color;
    int transparency;
    TColor expected;
};

class BlendBitmapTest : public testing::TestWithParam<BlendCase> {};

TEST_P(BlendBitmapTest, EveryPixelFollowsTheRule) {
    const BlendCase c = GetParam();
    QImage picture = Picture(3, 2, c.under);
    blendBitmap(picture, c.color, c.transparency);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            EXPECT_EQ(pixelAt(picture, x, y), c.expected) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(
    Figures, BlendBitmapTest,
    testing::Values(BlendCase{clWhite, clTeal, 50, RGB(127, 191, 191)},
                    BlendCase{clBlack, clNavy, 50, RGB(0, 0, 64)},
                    BlendCase{RGB(127, 191, 191), clBlack, 50, RGB(63, 95, 95)},
                    // Each channel on its own: red, green and blue keep their places.
                    BlendCase{RGB(200, 100, 10), RGB(0, 128, 255), 50, RGB(100, 114, 132)},
                    // 0 is the colour alone; 99 keeps a trace of it.
                    BlendCase{clWhite, clTeal, 0, clTeal},
                    BlendCase{clWhite, clBlack, 99, RGB(252, 252, 252)},
                    BlendCase{clBlack, clWhite, 99, RGB(2, 2, 2)},
                    // Above 99, and negative, count as 99; only the low 16 bits count.
                    BlendCase{clWhite, clBlack, 100, RGB(252, 252, 252)},
                    BlendCase{clWhite, clBlack, 255, RGB(252, 252, 252)},
                    BlendCase{clWhite, clBlack, -1, RGB(252, 252, 252)},
                    BlendCase{clWhite, clTeal, 0x10000 + 50, RGB(127, 191, 191)}));

TEST(BlendBitmap, SystemColoursResolveFromThePalette) {
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::Button, QColor(0, 128, 128));
    QImage picture = Picture(1, 1, clWhite);
    blendBitmap(picture, clBtnFace, 50, palette);
    EXPECT_EQ(pixelAt(picture, 0, 0), RGB(127, 191, 191));
}

TEST(BlendBitmap, APictureOfAnotherFormatBecomesA24BitOne) {
    QImage picture(1, 5, QImage::Format_RGB32);
    picture.fill(Qt::white);
    blendBitmap(picture, clTeal, 50);
    EXPECT_EQ(picture.format(), QImage::Format_BGR888);
    for (int y = 0; y < 5; ++y)
        EXPECT_EQ(pixelAt(picture, 0, y), RGB(127, 191, 191));
}

// A canvas as a container hands it to a control: white with a black column
// at x = 12, the painter moved to the control at (10, 4) and clipped to it.
class BlendRectTest : public testing::Test {
protected:
    BlendRectTest()
        : canvas(40, 20, QImage::Format_RGB32) {
        canvas.fill(Qt::white);
        QPainter p(&canvas);
        p.fillRect(12, 0, 1, 20, Qt::black);
    }
    void BlendAt(QRect control, TColor color, int transparency) {
        QPainter p(&canvas);
        p.setClipRect(control);
        p.translate(control.topLeft());
        blendRect(p, control.width(), control.height(), color, transparency);
    }
    QImage canvas;
};

TEST_F(BlendRectTest, BlendsWhatLiesUnderTheControlInPlace) {
    BlendAt(QRect(10, 4, 5, 3), clTeal, 50);
    for (int y = 4; y < 7; ++y) {
        EXPECT_EQ(pixelAt(canvas, 10, y), RGB(127, 191, 191));
        EXPECT_EQ(pixelAt(canvas, 12, y), RGB(0, 64, 64));
        EXPECT_EQ(pixelAt(canvas, 14, y), RGB(127, 191, 191));
    }
    // Nothing outside the rectangle changes.
    EXPECT_EQ(pixelAt(canvas, 9, 4), clWhite);
    EXPECT_EQ(pixelAt(canvas, 15, 4), clWhite);
    EXPECT_EQ(pixelAt(canvas, 10, 3), clWhite);
    EXPECT_EQ(pixelAt(canvas, 10, 7), clWhite);
    EXPECT_EQ(pixelAt(canvas, 12, 7), clBlack);
}

TEST_F(BlendRectTest, WhatLiesOutsideTheCanvasCountsAsBlack) {
    BlendAt(QRect(36, 17, 8, 8), clWhite, 50);
    EXPECT_EQ(pixelAt(canvas, 36, 17), RGB(254, 254, 254));
    EXPECT_EQ(pixelAt(canvas, 39, 19), RGB(254, 254, 254));
    // Drawn back in place, not shifted by the part that was cut off.
    EXPECT_EQ(pixelAt(canvas, 35, 17), clWhite);
    EXPECT_EQ(pixelAt(canvas, 36, 16), clWhite);
}

TEST_F(BlendRectTest, AnEmptyRectangleChangesNothing) {
    const QImage before = canvas;
    BlendAt(QRect(10, 4, 0, 3), clBlack, 0);
    EXPECT_EQ(canvas, before);
}

TEST(EffectiveTransparency, LowSixteenBitsLimitedTo99) {
    EXPECT_EQ(effectiveTransparency(0), 0);
    EXPECT_EQ(effectiveTransparency(50), 50);
    EXPECT_EQ(effectiveTransparency(99), 99);
    EXPECT_EQ(effectiveTransparency(100), 99);
    EXPECT_EQ(effectiveTransparency(-1), 99);
    EXPECT_EQ(effectiveTransparency(0x10000 + 7), 7);
    EXPECT_EQ(effectiveTransparency(-0x10000 + 7), 7);
}

} // namespace
} // namespace wdx::transparent
