// The style objects: defaults, automatic colours, copying and notifications;
// wallpaper drawing; image choice per state.
#include "Surface.h"

#include "controls/ImageList.h"
#include "controls/graphlib.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <array>

namespace wdx {
namespace {

using test::Surface;

// A shown widget that counts how often it is painted.
class PaintCounter : public QWidget {
public:
    // Showing the widget causes a first paint. Processing the events lets it happen now, and the
    // reset then makes the tests count from zero.
    PaintCounter() {
        resize(10, 10);
        show();
        QApplication::processEvents();
        paints = 0;
    }
    int paints = 0;

protected:
    // The tests read the counter straight after a setter, without running the event loop. They
    // therefore demand an immediate repaint; a merely scheduled one would still be uncounted.
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// ---- TFont3DStyle ----

TEST(Font3DStyle, ConstructionStoresTheDefaultsWithoutDerivingColours) {
    // Applying the raised mode to clSilver would give a shadow of 135 and a disabled colour of 210
    // per channel, as the table in the next test shows. Finding clGray and clBlack here proves
    // that the constructor did not derive anything.
    const TFont3DStyle s;
    EXPECT_EQ(s.ShadowDelta(), 1);
    EXPECT_EQ(s.ShadowColor(), clGray);
    EXPECT_EQ(s.Alignment(), al_Num5);
    EXPECT_EQ(s.Indent_H(), 2);
    EXPECT_EQ(s.Indent_V(), 2);
    EXPECT_EQ(s.BackColor(), clSilver);
    EXPECT_EQ(s.DisableColor(), clBlack);
    EXPECT_EQ(s.DetectColor(), clBlue);
    EXPECT_FALSE(s.Transparent());
    EXPECT_EQ(s.Mode(), fs_Raised);
    EXPECT_TRUE(s.AutoColor());
    EXPECT_EQ(s.Control(), nullptr);
}

struct AutoCase {
    TFont3DMode mode;
    int startDelta;
    int delta;
    TColor shadow;
    TColor disable;
};

TEST(Font3DStyle, ModeDerivesTheAutomaticColoursFromBackColor) {
    // With clSilver at 192 per channel, 30 percent darker is 192 - 57 = 135, 30 percent lighter is
    // 192 + 18 = 210 and 40 percent lighter is 192 + 25 = 217. Flat forces the delta to 0 and
    // leaves the shadow colour alone, while raised and lowered lift a delta of 0 to 1 and keep a
    // larger one.
    const std::array cases = {
        AutoCase{fs_Flat, 3, 0, RGB(1, 1, 1), RGB(135, 135, 135)},
        AutoCase{fs_Raised, 0, 1, RGB(135, 135, 135), RGB(210, 210, 210)},
        AutoCase{fs_Raised, 3, 3, RGB(135, 135, 135), RGB(210, 210, 210)},
        AutoCase{fs_Lowered, 0, 1, RGB(217, 217, 217), RGB(135, 135, 135)},
        AutoCase{fs_Lowered, 2, 2, RGB(217, 217, 217), RGB(135, 135, 135)},
    };
    for (const AutoCase& c : cases) {
        TFont3DStyle s;
        s.SetShadowDelta(c.startDelta);
        // A marker that no derivation from clSilver yields, so that the flat case can show the
        // shadow colour was left untouched.
        s.SetShadowColor(RGB(1, 1, 1));
        // This must come last, as it overwrites the shadow values set above. For the raised cases
        // the mode is already the current one, so the derivation has to run even when the mode
        // does not change.
        s.SetMode(c.mode);
        EXPECT_EQ(s.Mode(), c.mode);
        EXPECT_EQ(s.ShadowDelta(), c.delta) << int(c.mode);
        EXPECT_EQ(s.ShadowColor(), c.shadow) << int(c.mode);
        EXPECT_EQ(s.DisableColor(), c.disable) << int(c.mode);
    }
}

TEST(Font3DStyle, BackColorAndAutoColorReapplyTheMode) {
    TFont3DStyle s;
    s.SetMode(fs_Lowered);
    s.SetBackColor(clWhite);
    // White cannot get lighter, so the shadow stays white. The disabled colour is 255 less 30
    // percent, truncated to 76, which is 179.
    EXPECT_EQ(s.ShadowColor(), clWhite);
    EXPECT_EQ(s.DisableColor(), RGB(179, 179, 179));

    s.SetAutoColor(false);
    // With AutoColor off the new back colour and mode are only stored. Both derived colours keep
    // the values that came from white and lowered.
    s.SetBackColor(clBlack);
    s.SetMode(fs_Raised);
    EXPECT_EQ(s.Mode(), fs_Raised);
    EXPECT_EQ(s.ShadowColor(), clWhite); // untouched without AutoColor
    EXPECT_EQ(s.DisableColor(), RGB(179, 179, 179));

    // Switching it on derives at once from the stored values: black darkened stays black, and
    // black lightened by 30 percent is 76.
    s.SetAutoColor(true); // derives from black, raised
    EXPECT_EQ(s.ShadowColor(), clBlack);
    EXPECT_EQ(s.DisableColor(), RGB(76, 76, 76));
}

TEST(Font3DStyle, SettersRepaintTheControlExceptDetectColorAndAManualMode) {
    PaintCounter control;
    TFont3DStyle s;
    s.SetControl(&control);

    s.SetDetectColor(clRed);
    EXPECT_EQ(control.paints, 0);
    EXPECT_EQ(s.DetectColor(), clRed);

    s.SetIndent_H(5);
    EXPECT_EQ(control.paints, 1);
    s.SetTransparent(true);
    EXPECT_EQ(control.paints, 2);

    s.SetAutoColor(false);
    // The count is taken after SetAutoColor, so the test does not depend on whether that setter
    // repaints.
    const int before = control.paints;
    s.SetMode(fs_Lowered);
    EXPECT_EQ(control.paints, before);
    EXPECT_EQ(s.Mode(), fs_Lowered);
}

TEST(Font3DStyle, WithoutControlTheSettersNotifyNobody) {
    TFont3DStyle s;
    s.SetIndent_V(7);
    // AutoColor is on by default, so this setter also runs the colour derivation, which has to
    // cope with a null control too.
    s.SetBackColor(clRed);
    EXPECT_EQ(s.Indent_V(), 7);
}

TEST(Font3DStyle, AssignCopiesOnlyPlacementAndShadow) {
    TFont3DStyle source;
    // Must be switched off first. Otherwise SetBackColor and SetMode further down would derive the
    // shadow anew, and the flat mode would turn the delta of 4 into 0.
    source.SetAutoColor(false);
    source.SetIndent_V(7);
    source.SetIndent_H(8);
    source.SetAlignment(al_Num9);
    source.SetShadowColor(RGB(9, 9, 9));
    source.SetShadowDelta(4);
    source.SetBackColor(clRed);
    source.SetTransparent(true);
    source.SetDisableColor(clGreen);
    source.SetDetectColor(clYellow);
    source.SetMode(fs_Flat);

    PaintCounter control;
    TFont3DStyle target;
    target.SetControl(&control);
    target.Assign(source);
    // The five copied values do not cause a repaint even though a control is set, unlike
    // TFrameStyle::Assign.
    EXPECT_EQ(control.paints, 0);
    EXPECT_EQ(target.Indent_V(), 7);
    EXPECT_EQ(target.Indent_H(), 8);
    EXPECT_EQ(target.Alignment(), al_Num9);
    EXPECT_EQ(target.ShadowColor(), RGB(9, 9, 9));
    EXPECT_EQ(target.ShadowDelta(), 4);
    // From here on the source differs from the defaults, so finding the defaults in the target
    // shows that these values were not copied.
    EXPECT_EQ(target.BackColor(), clSilver);
    EXPECT_FALSE(target.Transparent());
    EXPECT_EQ(target.DisableColor(), clBlack);
    EXPECT_EQ(target.DetectColor(), clBlue);
    EXPECT_EQ(target.Mode(), fs_Raised);
    EXPECT_TRUE(target.AutoColor());

    const TFrameStyle other;
    // A style of another class is skipped silently, whereas TVWallpaper throws in the same
    // situation.
    target.Assign(other); // ignored
    EXPECT_EQ(target.Indent_V(), 7);
}

// ---- TFrameStyle ----

TEST(FrameStyle, AssignCopiesEveryValueAndRepaints) {
    TFrameStyle source;
    source.SetIndent_H(1);
    source.SetIndent_V(2);
    source.SetBorder(true);
    source.SetMode(fm_LowerBump);
    source.SetTransparent(false);

    PaintCounter control;
    TFrameStyle target;
    target.SetControl(&control);
    target.Assign(source);
    // Five values are copied but the control is painted once, so Assign must not go through a
    // repaint per value.
    EXPECT_EQ(control.paints, 1);
    EXPECT_EQ(target.Indent_H(), 1);
    EXPECT_EQ(target.Indent_V(), 2);
    EXPECT_TRUE(target.Border());
    EXPECT_EQ(target.Mode(), fm_LowerBump);
    EXPECT_FALSE(target.Transparent());

    target.SetBorder(false);
    EXPECT_EQ(control.paints, 2);

    const TFont3DStyle other;
    target.Assign(other); // ignored, no repaint
    EXPECT_EQ(control.paints, 2);
    EXPECT_FALSE(target.Border());
}

// ---- TVWallpaper ----

class Wallpaper : public ::testing::Test {
protected:
    void SetUp() override {
        // Tests that call a setter while preparing their wallpaper raise this count too, so they
        // have to allow for it or reset it before the step under test.
        w.SetOnChange([this](TVWallpaper&) { ++changes; });
    }
    // A w x h image whose pixel (x, y) is RGB(x, y, 77).
    static QImage Pattern(int width, int height) {
        // Each pixel names its own source position, so an expectation can tell which part of the
        // image landed where. The blue of 77 sets the pattern apart from the fill colour and the
        // untouched ground.
        QImage image(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, qRgb(x, y, 77));
        return image;
    }

    TVWallpaper w;
    int changes = 0;
};

TEST_F(Wallpaper, DefaultsAndImageInEffect) {
    const TVWallpaper fresh;
    EXPECT_TRUE(fresh.Bitmap().isNull());
    EXPECT_EQ(fresh.BitmapMode(), wi_External);
    EXPECT_EQ(fresh.Style(), wpTile);
    EXPECT_TRUE(fresh.GetImage().isNull());

    w.SetBitmap(Pattern(3, 2));
    EXPECT_EQ(w.GetImage().size(), QSize(3, 2));
    w.SetBitmapMode(wi_HBlue);
    // Comparing addresses shows that the shared built-in image itself is returned and not a copy.
    EXPECT_EQ(&w.GetImage(), &BuiltinImage(wi_HBlue));
}

TEST_F(Wallpaper, ABuiltinImageDropsTheOwnAndStretches) {
    w.SetBitmap(Pattern(3, 2));
    EXPECT_EQ(changes, 1);
    // One call drops the own bitmap, switches the style to stretch and still notifies only once.
    w.SetBitmapMode(wi_HBlue);
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(w.Bitmap().isNull());
    EXPECT_EQ(w.Style(), wpStretch);
    w.SetBitmapMode(wi_HBlue); // notifies even without a change
    EXPECT_EQ(changes, 3);

    w.SetStyle(wpTile);
    EXPECT_EQ(changes, 4);
    w.SetStyle(wpTile); // no change, no notification
    EXPECT_EQ(changes, 4);

    Surface s(40, 30);
    w.Draw(*s.canvas, {0, 0, 40, 30}, clRed);
    s.Done();
    // The style was set back to tile, so the 16 x 21 image repeats from the rectangle's corner:
    // pixel (20, 25) comes from image pixel (4, 4).
    const QImage& image = BuiltinImage(wi_HBlue);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(s.At(x, y), FromQColor(QColor(image.pixel(x % 16, y % 21)))) << x << "," << y;

    w.SetBitmap(Pattern(2, 2)); // back to an image of its own; the style stays
    EXPECT_EQ(w.BitmapMode(), wi_External);
    EXPECT_EQ(w.Style(), wpTile);
}

TEST_F(Wallpaper, AssignTakesImageAndStyleButNotTheMode) {
    TVWallpaper source;
    source.SetBitmap(Pattern(4, 4));
    source.SetStyle(wpCenter);
    w.SetBitmapMode(wi_VBlue);
    // SetBitmapMode above has already notified, so the count starts again to cover Assign alone.
    changes = 0;
    w.Assign(source);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(w.Bitmap().size(), QSize(4, 4));
    EXPECT_EQ(w.Style(), wpCenter);
    EXPECT_EQ(w.BitmapMode(), wi_VBlue);
}

TEST_F(Wallpaper, AssignFromAnotherKindIsAConversionError) {
    const TFrameStyle frame;
    try {
        w.Assign(frame);
        // Reached only if Assign returns normally. FAIL leaves the test there, so a missing
        // exception cannot pass unnoticed.
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "Cannot assign a TFrameStyle to a TVWallpaper");
    }
    // The error has to come before anything is changed or announced.
    EXPECT_EQ(changes, 0);
}

TEST_F(Wallpaper, AnEmptyImageFillsTheRectangle) {
    Surface s(20, 20);
    // The style is still the default tile, and a null image has no size to step by, so the whole
    // rectangle gets the fill colour.
    w.Draw(*s.canvas, {2, 3, 12, 9}, clRed);
    s.Done();
    EXPECT_EQ(s.CountOther({2, 3, 12, 9}, clRed), 0);
    EXPECT_EQ(s.CountOtherOutside({2, 3, 12, 9}, RGB(1, 2, 3)), 0);
}

TEST_F(Wallpaper, UnscaledCopyFillsRightAndBelow) {
    w.SetBitmap(Pattern(5, 4));
    w.SetStyle(wpNone);
    Surface s(20, 20);
    const TRect r{2, 3, 12, 10};
    w.Draw(*s.canvas, r, clRed);
    s.Done();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(s.At(2 + x, 3 + y), RGB(x, y, 77));
    // The 5 x 4 image covers columns 2..6 and rows 3..6. What remains is a band to its right, as
    // high as the image, and one below it over the full width.
    EXPECT_EQ(s.CountOther({7, 3, 12, 7}, clRed), 0);
    EXPECT_EQ(s.CountOther({2, 7, 12, 10}, clRed), 0);
    EXPECT_EQ(s.CountOtherOutside(r, RGB(1, 2, 3)), 0);
}

TEST_F(Wallpaper, UnscaledCopyOfALargerImageIsClipped) {
    w.SetBitmap(Pattern(30, 30));
    w.SetStyle(wpNone);
    Surface s(20, 20);
    w.Draw(*s.canvas, {2, 3, 12, 10}, clRed);
    s.Done();
    // The last pixel inside the rectangle shows image pixel (11 - 2, 9 - 3) = (9, 6), so the copy
    // starts at the image's own top-left corner.
    EXPECT_EQ(s.At(11, 9), RGB(9, 6, 77));
    EXPECT_EQ(s.CountOtherOutside({2, 3, 12, 10}, RGB(1, 2, 3)), 0);
}

TEST_F(Wallpaper, CentringALargerImageShowsItsMiddleAndFillsNothing) {
    w.SetBitmap(Pattern(20, 16));
    w.SetStyle(wpCenter);
    Surface s(30, 30);
    const TRect r{1, 1, 11, 7}; // 10 x 6
    w.Draw(*s.canvas, r, clRed);
    s.Done();
    // Half of the excess is cut off on each side: (20 - 10) / 2 = 5 columns and (16 - 6) / 2 = 5
    // rows, so the first visible pixel is (5, 5).
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(s.At(1 + x, 1 + y), RGB(5 + x, 5 + y, 77));
    EXPECT_EQ(s.CountOtherOutside(r, RGB(1, 2, 3)), 0);
}

TEST_F(Wallpaper, CentringASmallerImageFillsTheFourBands) {
    w.SetBitmap(Pattern(4, 2));
    w.SetStyle(wpCenter);
    Surface s(20, 20);
    const TRect r{0, 0, 11, 7}; // image lands at (3, 2)
    w.Draw(*s.canvas, r, clRed);
    s.Done();
    // Both offsets are truncated: (11 - 4) / 2 = 3 and (7 - 2) / 2 = 2. The odd pixel goes to the
    // right and the bottom, which makes the side bands 3 and 4 wide and the others 2 and 3 high.
    EXPECT_EQ(s.At(3, 2), RGB(0, 0, 77));
    EXPECT_EQ(s.At(6, 3), RGB(3, 1, 77));
    EXPECT_EQ(s.CountOther({0, 0, 11, 2}, clRed), 0);
    EXPECT_EQ(s.CountOther({0, 4, 11, 7}, clRed), 0);
    EXPECT_EQ(s.CountOther({0, 2, 3, 4}, clRed), 0);
    EXPECT_EQ(s.CountOther({7, 2, 11, 4}, clRed), 0);
    EXPECT_EQ(s.CountOtherOutside(r, RGB(1, 2, 3)), 0);
}

TEST_F(Wallpaper, StretchingRepeatsPixelsWithoutSmoothing) {
    w.SetBitmapMode(wi_HYellow);
    Surface s(591, 30);
    w.Draw(*s.canvas, {0, 0, 591, 30}, clRed);
    s.Done();
    // Measures the runs of equal colour along the top row. Smoothing would create in-between
    // colours and with them more than 16 runs.
    std::vector<int> bands;
    TColor current = s.At(0, 0);
    int width = 0;
    for (int x = 0; x < 591; ++x) {
        for (int y = 1; y < 30; ++y)
            ASSERT_EQ(s.At(x, y), s.At(x, 0));
        if (s.At(x, 0) != current) {
            bands.push_back(width);
            current = s.At(x, 0);
            width = 0;
        }
        ++width;
    }
    // A run is stored when the next colour starts, so the last one has to be added after the loop.
    bands.push_back(width);
    ASSERT_EQ(bands.size(), 16u);
    // 591 / 16 is about 36.9, so the 16 image columns cannot all be equally wide: fifteen bands of
    // 37 and one of 36 make 591.
    for (int b : bands)
        EXPECT_TRUE(b == 36 || b == 37) << b;
    EXPECT_EQ(s.At(0, 0), RGB(255, 255, 220));
}

TEST_F(Wallpaper, MonochromeImagesDrawBlackAndWhite) {
    QImage mono(2, 1, QImage::Format_Mono);
    // The red and green table is there to be ignored: index 0 must come out black and index 1
    // white.
    mono.setColorTable({qRgb(255, 0, 0), qRgb(0, 255, 0)});
    mono.setPixel(0, 0, 0);
    mono.setPixel(1, 0, 1);
    w.SetBitmap(mono);
    w.SetStyle(wpNone);
    Surface s(4, 2);
    w.Draw(*s.canvas, {0, 0, 2, 1}, clRed);
    s.Done();
    EXPECT_EQ(s.At(0, 0), clBlack);
    EXPECT_EQ(s.At(1, 0), clWhite);
}

// ---- TButtonImages ----

TEST(ButtonImages, IndexForPrefersDisabledThenPressedThenDetected) {
    TButtonImages images;
    // Four different numbers, so that the result tells which state was chosen.
    images.SetIndexActive(1);
    images.SetIndexInActive(2);
    images.SetIndexDisable(3);
    images.SetIndexPressed(4);
    struct Case {
        bool detected, disabled, pressed;
        int index;
    };
    const std::array cases = {
        Case{false, false, false, 2}, Case{true, false, false, 1}, Case{true, false, true, 4},
        Case{false, false, true, 4},  Case{true, true, true, 3},   Case{false, true, false, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(images.IndexFor(c.detected, c.disabled, c.pressed), c.index)
            << c.detected << c.disabled << c.pressed;

    // An index of -1 means that the state has no image, and the active one is used instead. When
    // that is -1 too, the answer is -1.
    images.SetIndexDisable(-1);
    images.SetIndexInActive(-1);
    EXPECT_EQ(images.IndexFor(false, true, false), 1);
    EXPECT_EQ(images.IndexFor(false, false, false), 1);
    images.SetIndexActive(-1);
    EXPECT_EQ(images.IndexFor(false, true, false), -1);
}

TEST(ButtonImages, EverySetterNotifiesAndAssignAlwaysFails) {
    TButtonImages images;
    int changes = 0;
    images.SetOnChange([&](TButtonImages&) { ++changes; });
    TImageList list(16, 16);
    images.SetIndexActive(0);
    images.SetIndexInActive(0);
    images.SetIndexDisable(0);
    images.SetIndexPressed(0);
    images.SetImageList(&list);
    images.SetAlign(al_Num5);
    EXPECT_EQ(changes, 6);
    // Only the pointer is kept, so the list has to outlive its use by the images.
    EXPECT_EQ(images.ImageList(), &list);

    const TButtonImages other;
    try {
        // Even an object of the same class is refused, which is why the message names the class
        // twice.
        images.Assign(other);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "Cannot assign a TButtonImages to a TButtonImages");
    }
}

} // namespace
} // namespace wdx
