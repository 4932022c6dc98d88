// The style objects: defaults, automatic colours, copying and notifications;
// wallpaper drawing; image choice per state.
#include "surface.h"

#include "controls/drawing.h"
#include "controls/image_list.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <array>

namespace wdx::controls {

using namespace common;

namespace {

using test::Surface;

// A shown widget that counts how often it is painted.
class PaintCounter : public QWidget {
public:
    // Showing the widget and processing events gets the first paint over with, and the counter is
    // then reset. What a test counts later comes from its own calls. The tests read the counter
    // right after a setter without processing events, so only an immediate repaint is seen, not a
    // posted update.
    PaintCounter() {
        resize(10, 10);
        show();
        QApplication::processEvents();
        paints = 0;
    }
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// ---- Font3DStyle ----

TEST(Font3DStyle, ConstructionStoresTheDefaultsWithoutDerivingColours) {
    // Automatic colours are on, but construction does not apply them: the disabled colour is black
    // here, whereas choosing Raised explicitly over the same back colour gives rgb(210, 210, 210),
    // as the next test shows.
    const Font3DStyle s;
    EXPECT_EQ(s.shadowDelta(), 1);
    EXPECT_EQ(s.shadowColor(), colors::Gray);
    EXPECT_EQ(s.alignment(), VAlign::Num5);
    EXPECT_EQ(s.indentH(), 2);
    EXPECT_EQ(s.indentV(), 2);
    EXPECT_EQ(s.backColor(), colors::Silver);
    EXPECT_EQ(s.disableColor(), colors::Black);
    EXPECT_EQ(s.detectColor(), colors::Blue);
    EXPECT_FALSE(s.transparent());
    EXPECT_EQ(s.mode(), Font3DMode::Raised);
    EXPECT_TRUE(s.autoColor());
    EXPECT_EQ(s.control(), nullptr);
}

// The starting delta is set before the mode is chosen. The last three values are what the style
// must hold afterwards.
struct AutoCase {
    Font3DMode mode;
    int startDelta;
    int delta;
    Color shadow;
    Color disable;
};

// Flat forces the delta to 0 and leaves the shadow colour as it was. Raised and Lowered only make
// sure there is some shadow: a delta of 0 becomes 1, while 3 or 2 is kept. The back colour stays
// at its default in all rows, so the differences come from the mode alone.
TEST(Font3DStyle, ModeDerivesTheAutomaticColoursFromBackColor) {
    const std::array cases = {
        AutoCase{Font3DMode::Flat, 3, 0, rgb(1, 1, 1), rgb(135, 135, 135)},
        AutoCase{Font3DMode::Raised, 0, 1, rgb(135, 135, 135), rgb(210, 210, 210)},
        AutoCase{Font3DMode::Raised, 3, 3, rgb(135, 135, 135), rgb(210, 210, 210)},
        AutoCase{Font3DMode::Lowered, 0, 1, rgb(217, 217, 217), rgb(135, 135, 135)},
        AutoCase{Font3DMode::Lowered, 2, 2, rgb(217, 217, 217), rgb(135, 135, 135)},
    };
    for (const AutoCase& c : cases) {
        Font3DStyle s;
        s.setShadowDelta(c.startDelta);
        // A marker colour that differs from the shadows derived for Raised and Lowered, so that
        // the Flat row can show that its shadow was not touched.
        s.setShadowColor(rgb(1, 1, 1));
        s.setMode(c.mode);
        EXPECT_EQ(s.mode(), c.mode);
        EXPECT_EQ(s.shadowDelta(), c.delta) << int(c.mode);
        EXPECT_EQ(s.shadowColor(), c.shadow) << int(c.mode);
        EXPECT_EQ(s.disableColor(), c.disable) << int(c.mode);
    }
}

// With automatic colours on, a new back colour derives the others at once, using the mode already
// set. With them off, back colour and mode are only stored. Switching them on again catches up
// from the stored values, here black and Raised.
TEST(Font3DStyle, BackColorAndAutoColorReapplyTheMode) {
    Font3DStyle s;
    s.setMode(Font3DMode::Lowered);
    s.setBackColor(colors::White);
    EXPECT_EQ(s.shadowColor(), colors::White);
    EXPECT_EQ(s.disableColor(), rgb(179, 179, 179));

    s.setAutoColor(false);
    s.setBackColor(colors::Black);
    s.setMode(Font3DMode::Raised);
    EXPECT_EQ(s.mode(), Font3DMode::Raised);
    EXPECT_EQ(s.shadowColor(), colors::White); // untouched without autoColor
    EXPECT_EQ(s.disableColor(), rgb(179, 179, 179));

    s.setAutoColor(true); // derives from black, raised
    EXPECT_EQ(s.shadowColor(), colors::Black);
    EXPECT_EQ(s.disableColor(), rgb(76, 76, 76));
}

// The counter rises by one for each setter that repaints. The detect colour is stored without a
// repaint, and so is a mode chosen while automatic colours are off, since then no colour changes
// with it.
TEST(Font3DStyle, SettersRepaintTheControlExceptDetectColorAndAManualMode) {
    PaintCounter control;
    Font3DStyle s;
    s.setControl(&control);

    s.setDetectColor(colors::Red);
    EXPECT_EQ(control.paints, 0);
    EXPECT_EQ(s.detectColor(), colors::Red);

    s.setIndentH(5);
    EXPECT_EQ(control.paints, 1);
    s.setTransparent(true);
    EXPECT_EQ(control.paints, 2);

    s.setAutoColor(false);
    // The count is taken after automatic colours are switched off, so the check does not depend on
    // whether that call repaints.
    const int before = control.paints;
    s.setMode(Font3DMode::Lowered);
    EXPECT_EQ(control.paints, before);
    EXPECT_EQ(s.mode(), Font3DMode::Lowered);
}

// The control is null here, so the setters, including the one that derives colours, must store
// their values without touching it.
TEST(Font3DStyle, WithoutControlTheSettersNotifyNobody) {
    Font3DStyle s;
    s.setIndentV(7);
    s.setBackColor(colors::Red);
    EXPECT_EQ(s.indentV(), 7);
}

// Each source value differs from its default, so a value in the target shows whether it was
// copied. Those left out, among them the mode and the back colour, must still have the defaults of
// a new style.
TEST(Font3DStyle, AssignCopiesOnlyPlacementAndShadow) {
    Font3DStyle source;
    // Switched off first, because the later back colour and mode would otherwise derive a new
    // shadow colour and, for Flat, reset the delta of 4 to 0.
    source.setAutoColor(false);
    source.setIndentV(7);
    source.setIndentH(8);
    source.setAlignment(VAlign::Num9);
    source.setShadowColor(rgb(9, 9, 9));
    source.setShadowDelta(4);
    source.setBackColor(colors::Red);
    source.setTransparent(true);
    source.setDisableColor(colors::Green);
    source.setDetectColor(colors::Yellow);
    source.setMode(Font3DMode::Flat);

    PaintCounter control;
    Font3DStyle target;
    target.setControl(&control);
    target.assign(source);
    // The target has a control, yet assigning does not repaint it, unlike the frame style below.
    EXPECT_EQ(control.paints, 0);
    EXPECT_EQ(target.indentV(), 7);
    EXPECT_EQ(target.indentH(), 8);
    EXPECT_EQ(target.alignment(), VAlign::Num9);
    EXPECT_EQ(target.shadowColor(), rgb(9, 9, 9));
    EXPECT_EQ(target.shadowDelta(), 4);
    EXPECT_EQ(target.backColor(), colors::Silver);
    EXPECT_FALSE(target.transparent());
    EXPECT_EQ(target.disableColor(), colors::Black);
    EXPECT_EQ(target.detectColor(), colors::Blue);
    EXPECT_EQ(target.mode(), Font3DMode::Raised);
    EXPECT_TRUE(target.autoColor());

    const FrameStyle other;
    target.assign(other); // ignored
    EXPECT_EQ(target.indentV(), 7);
}

// ---- FrameStyle ----

TEST(FrameStyle, AssignCopiesEveryValueAndRepaints) {
    FrameStyle source;
    source.setIndentH(1);
    source.setIndentV(2);
    source.setBorder(true);
    source.setMode(FrameMode::LowerBump);
    source.setTransparent(false);

    PaintCounter control;
    FrameStyle target;
    target.setControl(&control);
    target.assign(source);
    // Five values are copied but the control is painted once, so the repaint belongs to the
    // assignment as a whole and not to each value.
    EXPECT_EQ(control.paints, 1);
    EXPECT_EQ(target.indentH(), 1);
    EXPECT_EQ(target.indentV(), 2);
    EXPECT_TRUE(target.border());
    EXPECT_EQ(target.mode(), FrameMode::LowerBump);
    EXPECT_FALSE(target.transparent());

    target.setBorder(false);
    EXPECT_EQ(control.paints, 2);

    const Font3DStyle other;
    target.assign(other); // ignored, no repaint
    EXPECT_EQ(control.paints, 2);
    EXPECT_FALSE(target.border());
}

// ---- VWallpaper ----

class Wallpaper : public ::testing::Test {
protected:
    void SetUp() override {
        // The connected lambda runs directly inside the emitting call, so the count is up to date
        // when a setter returns. It may capture the fixture because the wallpaper is a member and
        // does not outlive it.
        QObject::connect(&w, &VWallpaper::changed, [this] { ++changes; });
    }
    // A w x h image whose pixel (x, y) is RGB(x, y, 77).
    static QImage pattern(int width, int height) {
        // Each pixel holds its own coordinates as red and green, so a colour read from the surface
        // tells which source pixel landed there. This works for coordinates up to 255.
        QImage image(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, qRgb(x, y, 77));
        return image;
    }

    VWallpaper w;
    int changes = 0;
};

TEST_F(Wallpaper, DefaultsAndImageInEffect) {
    const VWallpaper fresh;
    EXPECT_TRUE(fresh.bitmap().isNull());
    EXPECT_EQ(fresh.bitmapMode(), WallImageMode::External);
    EXPECT_EQ(fresh.style(), WallpaperStyle::Tile);
    EXPECT_TRUE(fresh.getImage().isNull());

    w.setBitmap(pattern(3, 2));
    EXPECT_EQ(w.getImage().size(), QSize(3, 2));
    w.setBitmapMode(WallImageMode::HBlue);
    // The addresses are compared, not the contents: in a built-in mode the wallpaper hands out the
    // shared image itself and not a copy.
    EXPECT_EQ(&w.getImage(), &builtinImage(WallImageMode::HBlue));
}

// Choosing a built-in image discards the own bitmap and switches the style to Stretch. The setters
// differ in when they notify: the mode does so even if it is the same as before, the style only
// when it changes.
TEST_F(Wallpaper, ABuiltinImageDropsTheOwnAndStretches) {
    w.setBitmap(pattern(3, 2));
    EXPECT_EQ(changes, 1);
    w.setBitmapMode(WallImageMode::HBlue);
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(w.bitmap().isNull());
    EXPECT_EQ(w.style(), WallpaperStyle::Stretch);
    w.setBitmapMode(WallImageMode::HBlue); // notifies even without a change
    EXPECT_EQ(changes, 3);

    w.setStyle(WallpaperStyle::Tile);
    EXPECT_EQ(changes, 4);
    w.setStyle(WallpaperStyle::Tile); // no change, no notification
    EXPECT_EQ(changes, 4);

    // Tiling starts at the rectangle's corner and repeats every 16 columns and 21 rows, so the
    // surface pixel (20, 25) must match the image pixel (4, 4).
    Surface s(40, 30);
    w.draw(*s.canvas, {0, 0, 40, 30}, colors::Red);
    s.done();
    const QImage& image = builtinImage(WallImageMode::HBlue);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(s.colorAt(x, y), fromQColor(QColor(image.pixel(x % 16, y % 21))))
                << x << "," << y;

    w.setBitmap(pattern(2, 2)); // back to an image of its own; the style stays
    EXPECT_EQ(w.bitmapMode(), WallImageMode::External);
    EXPECT_EQ(w.style(), WallpaperStyle::Tile);
}

// Image and style are taken over with a single notification. The mode stays VBlue although the
// wallpaper now has a bitmap of its own, whereas setBitmap would put it back to External.
TEST_F(Wallpaper, AssignTakesImageAndStyleButNotTheMode) {
    VWallpaper source;
    source.setBitmap(pattern(4, 4));
    source.setStyle(WallpaperStyle::Center);
    w.setBitmapMode(WallImageMode::VBlue);
    // Reset because choosing the built-in image has already notified once.
    changes = 0;
    w.assign(source);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(w.bitmap().size(), QSize(4, 4));
    EXPECT_EQ(w.style(), WallpaperStyle::Center);
    EXPECT_EQ(w.bitmapMode(), WallImageMode::VBlue);
}

// The font and frame styles ignore a source of another kind, but the wallpaper throws, and it does
// so without having notified anyone. FAIL ends the test if the call returns normally.
TEST_F(Wallpaper, AssignFromAnotherKindIsAConversionError) {
    const FrameStyle frame;
    try {
        w.assign(frame);
        FAIL() << "no error";
    } catch (const ConvertError& e) {
        EXPECT_STREQ(e.what(), "Cannot assign a FrameStyle to a VWallpaper");
    }
    EXPECT_EQ(changes, 0);
}

TEST_F(Wallpaper, AnEmptyImageFillsTheRectangle) {
    // A Rect is given as left, top, right and bottom, with right and bottom just outside it, so
    // this one covers 10 x 6 pixels. Pixels the drawing leaves alone read rgb(1, 2, 3), which
    // shows whether it kept to the rectangle.
    Surface s(20, 20);
    w.draw(*s.canvas, {2, 3, 12, 9}, colors::Red);
    s.done();
    EXPECT_EQ(s.countOther({2, 3, 12, 9}, colors::Red), 0);
    EXPECT_EQ(s.countOtherOutside({2, 3, 12, 9}, rgb(1, 2, 3)), 0);
}

// The 5 x 4 image lies at the rectangle's top left and covers x 2 to 6 and y 3 to 6. The strip to
// its right and the full-width strip below it make up the rest and must be filled.
TEST_F(Wallpaper, UnscaledCopyFillsRightAndBelow) {
    w.setBitmap(pattern(5, 4));
    w.setStyle(WallpaperStyle::None);
    Surface s(20, 20);
    const Rect r{2, 3, 12, 10};
    w.draw(*s.canvas, r, colors::Red);
    s.done();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(s.colorAt(2 + x, 3 + y), rgb(x, y, 77));
    EXPECT_EQ(s.countOther({7, 3, 12, 7}, colors::Red), 0);
    EXPECT_EQ(s.countOther({2, 7, 12, 10}, colors::Red), 0);
    EXPECT_EQ(s.countOtherOutside(r, rgb(1, 2, 3)), 0);
}

TEST_F(Wallpaper, UnscaledCopyOfALargerImageIsClipped) {
    w.setBitmap(pattern(30, 30));
    w.setStyle(WallpaperStyle::None);
    Surface s(20, 20);
    w.draw(*s.canvas, {2, 3, 12, 10}, colors::Red);
    s.done();
    // The last pixel inside the rectangle comes from the image at (11 - 2, 9 - 3) = (9, 6), so the
    // copy is neither scaled nor shifted.
    EXPECT_EQ(s.colorAt(11, 9), rgb(9, 6, 77));
    EXPECT_EQ(s.countOtherOutside({2, 3, 12, 10}, rgb(1, 2, 3)), 0);
}

// The part cut off on each side is half the excess: (20 - 10) / 2 = 5 columns and (16 - 6) / 2 = 5
// rows, so the first visible pixel is (5, 5) of the image. All 60 pixels are compared, which
// leaves no room for the fill colour.
TEST_F(Wallpaper, CentringALargerImageShowsItsMiddleAndFillsNothing) {
    w.setBitmap(pattern(20, 16));
    w.setStyle(WallpaperStyle::Center);
    Surface s(30, 30);
    const Rect r{1, 1, 11, 7}; // 10 x 6
    w.draw(*s.canvas, r, colors::Red);
    s.done();
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(s.colorAt(1 + x, 1 + y), rgb(5 + x, 5 + y, 77));
    EXPECT_EQ(s.countOtherOutside(r, rgb(1, 2, 3)), 0);
}

TEST_F(Wallpaper, CentringASmallerImageFillsTheFourBands) {
    w.setBitmap(pattern(4, 2));
    w.setStyle(WallpaperStyle::Center);
    Surface s(20, 20);
    // The spare space is odd and the halves round down: (11 - 4) / 2 = 3 and (7 - 2) / 2 = 2. The
    // right band is therefore 4 wide against 3 on the left, and the lower one 3 high against 2
    // above.
    const Rect r{0, 0, 11, 7}; // image lands at (3, 2)
    w.draw(*s.canvas, r, colors::Red);
    s.done();
    EXPECT_EQ(s.colorAt(3, 2), rgb(0, 0, 77));
    EXPECT_EQ(s.colorAt(6, 3), rgb(3, 1, 77));
    EXPECT_EQ(s.countOther({0, 0, 11, 2}, colors::Red), 0);
    EXPECT_EQ(s.countOther({0, 4, 11, 7}, colors::Red), 0);
    EXPECT_EQ(s.countOther({0, 2, 3, 4}, colors::Red), 0);
    EXPECT_EQ(s.countOther({7, 2, 11, 4}, colors::Red), 0);
    EXPECT_EQ(s.countOtherOutside(r, rgb(1, 2, 3)), 0);
}

// The image is 16 colour bands wide, and 591 / 16 is about 36.9, so repeating whole pixels gives
// bands of 36 or 37. Smoothing would add in-between colours and with them more, narrower bands.
TEST_F(Wallpaper, StretchingRepeatsPixelsWithoutSmoothing) {
    w.setBitmapMode(WallImageMode::HYellow);
    Surface s(591, 30);
    w.draw(*s.canvas, {0, 0, 591, 30}, colors::Red);
    s.done();
    std::vector<int> bands;
    Color current = s.colorAt(0, 0);
    int width = 0;
    for (int x = 0; x < 591; ++x) {
        // Each column must have one colour from top to bottom, which allows the band count to look
        // at the first row only.
        for (int y = 1; y < 30; ++y)
            ASSERT_EQ(s.colorAt(x, y), s.colorAt(x, 0));
        if (s.colorAt(x, 0) != current) {
            bands.push_back(width);
            current = s.colorAt(x, 0);
            width = 0;
        }
        ++width;
    }
    // A band is recorded when the colour changes, and nothing follows the last one, so it is added
    // after the loop.
    bands.push_back(width);
    ASSERT_EQ(bands.size(), 16u);
    for (int b : bands)
        EXPECT_TRUE(b == 36 || b == 37) << b;
    EXPECT_EQ(s.colorAt(0, 0), rgb(255, 255, 220));
}

TEST_F(Wallpaper, MonochromeImagesDrawBlackAndWhite) {
    QImage mono(2, 1, QImage::Format_Mono);
    // The colour table is red and green on purpose: the drawing must ignore it and show index 0 as
    // black and index 1 as white.
    mono.setColorTable({qRgb(255, 0, 0), qRgb(0, 255, 0)});
    mono.setPixel(0, 0, 0);
    mono.setPixel(1, 0, 1);
    w.setBitmap(mono);
    w.setStyle(WallpaperStyle::None);
    Surface s(4, 2);
    w.draw(*s.canvas, {0, 0, 2, 1}, colors::Red);
    s.done();
    EXPECT_EQ(s.colorAt(0, 0), colors::Black);
    EXPECT_EQ(s.colorAt(1, 0), colors::White);
}

// ---- ButtonImages ----

TEST(ButtonImages, IndexForPrefersDisabledThenPressedThenDetected) {
    // The four indices all differ, so the result tells which state was chosen. Disabled wins over
    // pressed and pressed over detected: with all three set the answer is 3.
    ButtonImages images;
    images.setIndexActive(1);
    images.setIndexInActive(2);
    images.setIndexDisable(3);
    images.setIndexPressed(4);
    struct Case {
        bool detected, disabled, pressed;
        int index;
    };
    const std::array cases = {
        Case{false, false, false, 2}, Case{true, false, false, 1}, Case{true, false, true, 4},
        Case{false, false, true, 4},  Case{true, true, true, 3},   Case{false, true, false, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(images.indexFor(c.detected, c.disabled, c.pressed), c.index)
            << c.detected << c.disabled << c.pressed;

    // An index of -1 means there is no image for that state. Disabled and inactive then fall back
    // to the active image, 1. Once that is gone too the result is -1, even though the pressed
    // index is still 4.
    images.setIndexDisable(-1);
    images.setIndexInActive(-1);
    EXPECT_EQ(images.indexFor(false, true, false), 1);
    EXPECT_EQ(images.indexFor(false, false, false), 1);
    images.setIndexActive(-1);
    EXPECT_EQ(images.indexFor(false, true, false), -1);
}

// Each of the six setters notifies once, which gives 6. Assigning throws even for a source of the
// same class, so the error text names ButtonImages twice.
TEST(ButtonImages, EverySetterNotifiesAndAssignAlwaysFails) {
    ButtonImages images;
    int changes = 0;
    QObject::connect(&images, &ButtonImages::changed, [&] { ++changes; });
    ImageList list(16, 16);
    images.setIndexActive(0);
    images.setIndexInActive(0);
    images.setIndexDisable(0);
    images.setIndexPressed(0);
    images.setImageList(&list);
    images.setAlign(VAlign::Num5);
    EXPECT_EQ(changes, 6);
    EXPECT_EQ(images.imageList(), &list);

    const ButtonImages other;
    try {
        images.assign(other);
        FAIL() << "no error";
    } catch (const ConvertError& e) {
        EXPECT_STREQ(e.what(), "Cannot assign a ButtonImages to a ButtonImages");
    }
}

} // namespace
} // namespace wdx::controls
