// The decorated button: its looks, the pressed colour, mouse and keyboard
// clicks, the window's key chain and the shortcut caption.
#include "surface.h"

#include "controls/decorated_button.h"
#include "controls/graph_letters.h"
#include "controls/image_list.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace wdx::controls {

using namespace common;

namespace {

using test::Surface;

constexpr Color grey217 = rgb(217, 217, 217);
constexpr Color grey135 = rgb(135, 135, 135);

Color pixelOf(const QImage& image, int x, int y) {
    return fromQColor(QColor(image.pixel(x, y)));
}

// Only DrawChildren is passed, so Qt does not paint a window background first. Pixels the button
// leaves alone keep the fill of (1, 2, 3), which makes gaps in its own painting visible.
QImage render(VButton& b) {
    QImage image(b.size(), QImage::Format_RGB32);
    image.fill(QColor(1, 2, 3));
    b.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

int count(const QImage& image, Color c) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += pixelOf(image, x, y) == c ? 1 : 0;
    return n;
}

// A shown top-level window holding the buttons; keys reach it the way the
// window system delivers them.
class ButtonWindow : public ::testing::Test {
protected:
    // The window is created but not shown, which is enough for tests that only render or send
    // mouse events. Its silver colour is what buttons without a colour of their own inherit.
    void SetUp() override {
        window = std::make_unique<QWidget>();
        window->resize(300, 120);
        setControlColor(*window, colors::Silver);
    }

    // Has to run before a key is sent, because windowHandle() gives null until the native window
    // exists. Processing events lets the show take effect before the test goes on.
    void show() {
        window->show();
        QApplication::processEvents();
    }

    VButton* newButton(ShortCut shortCut = 0) {
        auto* b = new VButton(window.get()); // owned by the window
        b->setShortCut(shortCut);
        return b;
    }

    // Sends a key press to the window; true when no control got it.
    bool Key(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Events go to the native window, not to a widget, so they take the window's own route to
        // the key chain. sendEvent is synchronous: a flash started by the press has ended, and its
        // click has run, before the release is sent.
        QKeyEvent press(QEvent::KeyPress, qtKey, modifiers);
        QCoreApplication::sendEvent(window->windowHandle(), &press);
        QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers);
        QCoreApplication::sendEvent(window->windowHandle(), &release);
        return true;
    }

    static void mouse(VButton& b, QEvent::Type type, QPoint at, Qt::MouseButton button,
                      Qt::MouseButtons held) {
        // The point is in the button's coordinates and may lie outside it. `held` is the state
        // after the event, so a press includes its own button and a release does not.
        QMouseEvent e(type, QPointF(at), QPointF(b.mapToGlobal(at)), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&b, &e);
    }
    static void enter(VButton& b) {
        QEnterEvent e(QPointF(1, 1), QPointF(1, 1), QPointF(b.mapToGlobal(QPoint(1, 1))));
        QCoreApplication::sendEvent(&b, &e);
    }
    static void leave(VButton& b) {
        QEvent e(QEvent::Leave);
        QCoreApplication::sendEvent(&b, &e);
    }
    static void pressLeft(VButton& b) {
        mouse(b, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    }
    // The default point matches the press and gives a click. A point beyond the 81 x 17 face, such
    // as (100, 5), ends the press without one.
    static void releaseLeft(VButton& b, QPoint at = {5, 5}) {
        mouse(b, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }

    // Destroying the window also deletes the buttons parented to it, so tests leave their raw
    // pointers alone.
    std::unique_ptr<QWidget> window;
};

// ---- construction and the normal look ----

TEST_F(ButtonWindow, NewButtonDefaults) {
    VButton* b = newButton();
    EXPECT_EQ(b->size(), QSize(81, 17));
    EXPECT_EQ(b->font3DStyle().shadowColor(), grey217);
    EXPECT_EQ(b->font3DStyle().disableColor(), grey135);
    EXPECT_EQ(b->font3DStyle().shadowDelta(), 1);
    EXPECT_EQ(b->font3DStyle().alignment(), VAlign::Num6);
    EXPECT_TRUE(b->font3DStyle().transparent());
    EXPECT_EQ(b->shortCutStyle().shadowColor(), grey135);
    EXPECT_EQ(b->shortCutStyle().disableColor(), rgb(210, 210, 210));
    EXPECT_EQ(b->shortCutStyle().detectColor(), colors::Yellow);
    EXPECT_EQ(b->shortCutStyle().alignment(), VAlign::Num4);
    EXPECT_EQ(b->shortCutFont().color, colors::Aqua);
    EXPECT_FALSE(b->frameStyle().transparent());
    EXPECT_EQ(b->wallpaper().style(), WallpaperStyle::Tile);
    EXPECT_EQ(b->imageNo(), -1);
    EXPECT_EQ(b->shortCut(), 0);
    EXPECT_TRUE(b->shortCutCap().isEmpty());
    // The window was passed as the parent, so the button has joined the key chain without being
    // shown.
    EXPECT_TRUE(b->keyHooked());
}

// The button as it should look: face, then the caption's shadow and text.
QImage expectedCaptionLook(const VButton& b, Color face, Color textColour, const QString& caption,
                           const QString& shortCutCap = QString()) {
    const QFontMetrics fm(defaultFontFace());
    // The size is that of a new button, so the result can only be compared with a button that was
    // never resized.
    Surface s(81, 17);
    s.canvas->fillRect({0, 0, 81, 17}, face);
    const int tw = fm.horizontalAdvance(caption);
    // A caption 30 pixels wide starts at 81 - 30 - 4 = 47, and its shadow at 48.
    const int x = 81 - tw - 1 - 2 - 1; // right column: indent 2, shadow 1
    // The shadow's extra row counts as part of the height and the half is truncated: a font 13
    // high gives (17 - 13 - 1) / 2 = 1.
    const int y = (17 - fm.height() - 1) / 2;
    // The shadow goes down first so that the text covers it where the two overlap. In the other
    // order the text would be partly painted over.
    s.canvas->setFont(Font{defaultFontFace(), b.font3DStyle().shadowColor()});
    s.canvas->textRect({0, 0, 81, 17}, x + 1, y + 1, caption, false);
    s.canvas->setFont(Font{defaultFontFace(), textColour});
    s.canvas->textRect({0, 0, 81, 17}, x, y, caption, false);
    if (!shortCutCap.isEmpty()) {
        s.canvas->setFont(Font{defaultFontFace(), b.shortCutStyle().shadowColor()});
        s.canvas->textRect({0, 0, 81, 17}, 2 + 1, y + 1, shortCutCap, false);
        s.canvas->setFont(Font{defaultFontFace(), colors::Aqua});
        s.canvas->textRect({0, 0, 81, 17}, 2, y, shortCutCap, false);
    }
    // The copy gives the caller pixels that do not depend on the local surface, which ends here.
    return s.done().copy();
}

TEST_F(ButtonWindow, CaptionSitsMiddleRightWithItsShadowOnTheParentsColour) {
    setControlColor(*window, rgb(40, 90, 160));
    VButton* b = newButton();
    b->setCaption(QStringLiteral("Users"));
    EXPECT_EQ(b->color(), rgb(40, 90, 160));
    // the inherited colour does not reach the caption style
    EXPECT_EQ(b->font3DStyle().backColor(), colors::Silver);
    const Color text = colorToRgb(colors::WindowText, b->palette());
    EXPECT_EQ(render(*b), expectedCaptionLook(*b, rgb(40, 90, 160), text, b->caption()));
    // Makes sure the shadow really shows. Two images without any caption would also compare equal.
    EXPECT_GT(count(render(*b), grey217), 0);
}

TEST_F(ButtonWindow, ShortcutCaptionSitsMiddleLeftInAquaRaised) {
    // 16449 is 16384 + 65, the code of 'A' plus the part that the caption shows as Ctrl.
    VButton* b = newButton(16449);
    b->setCaption(QStringLiteral("all"));
    EXPECT_EQ(b->shortCutCap(), QStringLiteral("Ctrl+A"));
    const Color text = colorToRgb(colors::WindowText, b->palette());
    EXPECT_EQ(render(*b), expectedCaptionLook(*b, colors::Silver, text, QStringLiteral("all"),
                                              QStringLiteral("Ctrl+A")));
}

TEST_F(ButtonWindow, ShortCutAutoKeepsTheCaptionInStep) {
    VButton* b = newButton(113);
    EXPECT_EQ(b->shortCutCap(), QStringLiteral("F2"));
    b->setShortCut(16449);
    EXPECT_EQ(b->shortCutCap(), QStringLiteral("Ctrl+A"));
    // Switching the automatic caption off clears it at once, and later shortcut changes leave it
    // empty. Switching it on again builds the caption from the shortcut then in force, here 113.
    b->setShortCutAuto(false);
    EXPECT_TRUE(b->shortCutCap().isEmpty());
    b->setShortCut(113);
    EXPECT_TRUE(b->shortCutCap().isEmpty());
    b->setShortCutAuto(true);
    EXPECT_EQ(b->shortCutCap(), QStringLiteral("F2"));
}

TEST_F(ButtonWindow, GlyphReplacesTheCaptionOnePixelRightOfItsCell) {
    VButton* b = newButton();
    b->setColor(colors::Silver);
    b->setCaption(QStringLiteral("hidden"));
    b->setImageNo(3);
    const QImage image = render(*b);
    const Color text = colorToRgb(colors::WindowText, b->palette());
    // cell 16 x 16 aligned middle-right with margin 2 in 81 x 17: (63, 0); drawn at (64, 0)
    const Glyph& rows = glyph(3);
    // The leftmost column is the highest of the 16 bits, so column 0 tests bit 15 and column 15
    // tests bit 0. The range check comes first because the loops below pass positions far outside
    // the cell, such as -64, which must count as blank.
    auto bit = [&](int i, int j) {
        return i >= 0 && i < 16 && j >= 0 && j < 16 && (rows[j] & (1u << (15 - i)));
    };
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 81; ++x) {
            // Text is tested before shadow because it wins where both fall on one pixel. The
            // shadow repeats the glyph one pixel right and down, so it reaches x = 80 and y = 16,
            // the last column and row of the button.
            Color expected = colors::Silver;
            if (bit(x - 64, y))
                expected = text;
            else if (bit(x - 65, y - 1))
                expected = grey217;
            // ASSERT stops at the first wrong pixel; EXPECT could report up to 1377 of them.
            ASSERT_EQ(pixelOf(image, x, y), expected) << x << "," << y;
        }
}

TEST_F(ButtonWindow, AnImageNoOutsideTheGlyphsDrawsNeitherGlyphNorCaption) {
    VButton* b = newButton();
    b->setColor(colors::Silver);
    b->setCaption(QStringLiteral("hidden"));
    b->setImageNo(30);
    // All 1377 pixels keep the face colour. A number other than -1 suppresses the caption even
    // when there is no glyph for it.
    EXPECT_EQ(count(render(*b), colors::Silver), 81 * 17);
}

TEST_F(ButtonWindow, DisabledCaptionUsesTheDisableColour) {
    VButton* b = newButton();
    b->setColor(colors::Silver);
    b->setCaption(QStringLiteral("Save"));
    b->setEnabled(false);
    const QImage image = render(*b);
    const Color text = colorToRgb(colors::WindowText, b->palette());
    EXPECT_GT(count(image, grey135), 0);
    EXPECT_EQ(count(image, text), 0);
    // Only the text colour changes when disabled. The expected image still takes its shadow from
    // the style's ordinary shadow colour.
    EXPECT_EQ(image, expectedCaptionLook(*b, colors::Silver, grey135, QStringLiteral("Save")));
}

TEST_F(ButtonWindow, NothingIsDrawnOutsideTheButton) {
    // a tool button whose glyph's shadow would reach one pixel past its right edge
    VButton* b = newButton();
    b->resize(17, 17);
    b->frameStyle().setBorder(true);
    b->frameStyle().setMode(FrameMode::Raise);
    b->frameStyle().setTransparent(true);
    b->wallpaper().setBitmapMode(WallImageMode::LBtn);
    b->font3DStyle().setAlignment(VAlign::Num5);
    b->setImageNo(19);
    b->setShortCutCap(QStringLiteral("a long shortcut caption"));
    Surface s(40, 40);
    // Painting straight onto a larger canvas goes round the clipping that Qt applies to a widget,
    // so the button itself has to keep within its 17 x 17 face. The offset of 10 leaves room to
    // catch drawing on all four sides.
    s.painter->translate(10, 10);
    b->paint(*s.canvas);
    s.done();
    EXPECT_EQ(s.countOtherOutside({10, 10, 27, 27}, rgb(1, 2, 3)), 0);
    // The black corner shows that the button did paint, so the zero above does not come from an
    // empty canvas.
    EXPECT_EQ(s.colorAt(10, 10), colors::Black);
}

TEST_F(ButtonWindow, ImagesFollowTheStateAndFallBackToActive) {
    // Filled below with red, green, blue and yellow as images 0 to 3. The list is local and ends
    // before the fixture's window, so the button outlives it here.
    ImageList list(6, 6);
    for (const QColor& c :
         {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255), QColor(255, 255, 0)}) {
        QImage image(6, 6, QImage::Format_RGB32);
        image.fill(c);
        list.add(image);
    }
    VButton* b = newButton();
    // The pressed image appears only on a button whose clicked signal is connected.
    QObject::connect(b, &VButton::clicked, [] {});
    b->images().setImageList(&list);
    b->images().setAlign(VAlign::Num7);
    b->images().setIndexActive(0);
    b->images().setIndexInActive(1);
    b->images().setIndexDisable(2);
    b->images().setIndexPressed(3);
    // top-left with margins 2 in the whole face
    EXPECT_EQ(pixelOf(render(*b), 2, 2), rgb(0, 255, 0));
    // The image is 6 wide and starts at 2, so 7 is its last column and row.
    EXPECT_EQ(pixelOf(render(*b), 7, 7), rgb(0, 255, 0));
    pressLeft(*b);
    EXPECT_EQ(pixelOf(render(*b), 2, 2), rgb(255, 255, 0));
    // Released outside the face, which ends the pressed state without a click.
    releaseLeft(*b, {100, 5});
    b->setEnabled(false);
    EXPECT_EQ(pixelOf(render(*b), 2, 2), rgb(0, 0, 255));
    // An index of -1 means no image for that state, so the disabled button falls back to the
    // active one, image 0, which is red.
    b->images().setIndexDisable(-1);
    EXPECT_EQ(pixelOf(render(*b), 2, 2), rgb(255, 0, 0));
}

TEST_F(ButtonWindow, ADestroyedImageListIsForgotten) {
    VButton* b = newButton();
    auto list = std::make_unique<ImageList>(6, 6);
    b->images().setImageList(list.get());
    list.reset();
    EXPECT_EQ(b->images().imageList(), nullptr);
    render(*b); // draws without the list
}

TEST_F(ButtonWindow, ReplacingTheWholeImagesObjectFails) {
    VButton* b = newButton();
    const ButtonImages other;
    // The images object cannot be assigned as a whole, and trying to throws. Changes go through
    // images(), as in the tests above.
    EXPECT_THROW(b->setImages(other), ConvertError);
    VWallpaper wallpaper;
    // Choosing this mode also makes the style Stretch. A new button has Tile, so the check below
    // can tell that the copy arrived.
    wallpaper.setBitmapMode(WallImageMode::HBlue);
    b->setWallpaper(wallpaper); // a wallpaper is copied
    EXPECT_EQ(b->wallpaper().style(), WallpaperStyle::Stretch);
}

TEST_F(ButtonWindow, HintBecomesTheTooltipOnceTheButtonIsInAWindow) {
    VButton loose;
    loose.setHint(QStringLiteral("save"));
    // Without a parent there is no window to hook, and the hint is held back from the tooltip
    // until there is one.
    EXPECT_FALSE(loose.keyHooked());
    EXPECT_TRUE(loose.toolTip().isEmpty());

    VButton* b = newButton();
    b->setHint(QStringLiteral("Save the changes"));
    EXPECT_TRUE(b->showHint());
    EXPECT_EQ(b->toolTip(), QStringLiteral("Save the changes"));
}

// ---- the pressed look and the mouse ----

TEST_F(ButtonWindow, PressLightensTheFaceAndReleaseRestoresItExactly) {
    const Color face = rgb(100, 150, 201);
    VButton* b = newButton();
    b->setColor(face);
    QObject::connect(b, &VButton::clicked, [] {});
    pressLeft(*b);
    EXPECT_TRUE(b->pressed());
    EXPECT_EQ(b->color(), lightenColor(face, 20));
    // Each channel moves 20 percent of the way to 255, truncated: 100 gains 31, 150 gains 21 and
    // 201 gains 10.
    EXPECT_EQ(pixelOf(render(*b), 1, 1), rgb(131, 171, 211));
    releaseLeft(*b, {200, 5}); // outside: no click
    EXPECT_FALSE(b->pressed());
    // The old face cannot be worked back from the pressed one, since 200 and 201 both lighten to
    // 211. The exact comparison therefore needs the colour from before the press.
    EXPECT_EQ(b->color(), face);
    EXPECT_EQ(pixelOf(render(*b), 1, 1), face);
}

TEST_F(ButtonWindow, AutomaticColoursReplaceAHandSetShadowAtTheFirstPress) {
    VButton* b = newButton();
    b->setColor(colors::Silver);
    QObject::connect(b, &VButton::clicked, [] {});
    b->font3DStyle().setShadowColor(rgb(1, 1, 1));
    pressLeft(*b);
    // Both shadows are derived from the pressed face of 204 per channel, so the hand-set (1, 1, 1)
    // is gone. On release they are derived again from silver, 192 per channel: 40 percent towards
    // white gives 217 and 30 percent darker gives 135.
    EXPECT_EQ(b->font3DStyle().shadowColor(), lightenColor(rgb(204, 204, 204), 40));
    EXPECT_EQ(b->shortCutStyle().shadowColor(), darkenColor(rgb(204, 204, 204), 30));
    releaseLeft(*b);
    EXPECT_EQ(b->font3DStyle().shadowColor(), grey217);
    EXPECT_EQ(b->shortCutStyle().shadowColor(), grey135);
}

TEST_F(ButtonWindow, WithoutClickHandlerOrWhileDisabledThereIsNoPressedLook) {
    VButton* plate = newButton();
    // Nothing is connected to clicked here, so the button acts as a plain caption plate and
    // ignores the press.
    pressLeft(*plate);
    EXPECT_FALSE(plate->pressed());

    VButton* disabled = newButton();
    QObject::connect(disabled, &VButton::clicked, [] {});
    disabled->setEnabled(false);
    pressLeft(*disabled);
    EXPECT_FALSE(disabled->pressed());
}

TEST_F(ButtonWindow, MouseClickRunsWhileThePressedLookIsOn) {
    VButton* b = newButton();
    b->setColor(colors::Silver);
    std::vector<bool> pressedAtClick;
    // Storing the state at each click checks two things at once: that there was exactly one click,
    // and that the pressed look was still on while the handler ran.
    QObject::connect(b, &VButton::clicked, [&] { pressedAtClick.push_back(b->pressed()); });
    pressLeft(*b);
    releaseLeft(*b);
    ASSERT_EQ(pressedAtClick, std::vector<bool>{true});
    EXPECT_FALSE(b->pressed());
    EXPECT_EQ(b->color(), colors::Silver);
}

TEST_F(ButtonWindow, DetectedLookUsesTheDetectColour) {
    VButton* b = newButton();
    b->setColor(colors::Silver);
    b->setCaption(QStringLiteral("about"));
    b->font3DStyle().setDetectColor(colors::Red);
    b->setDetectMouse(true);
    enter(*b);
    EXPECT_FALSE(b->detected()); // nothing connected to clicked: a caption plate
    leave(*b);

    QObject::connect(b, &VButton::clicked, [] {});
    // The mouse enters a second time because the first entry came before anything was connected
    // and had no effect.
    enter(*b);
    EXPECT_TRUE(b->detected());
    const QImage image = render(*b);
    EXPECT_GT(count(image, colors::Red), 0);
    EXPECT_EQ(image, expectedCaptionLook(*b, colors::Silver, colors::Red, QStringLiteral("about")));
    leave(*b);
    EXPECT_FALSE(b->detected());
    EXPECT_EQ(count(render(*b), colors::Red), 0);
}

TEST_F(ButtonWindow, LeavingWhileHeldEndsThePressedLookAndGivesNoClick) {
    VButton* b = newButton();
    b->setColor(colors::Silver);
    b->setDetectMouse(true);
    int clicks = 0;
    QObject::connect(b, &VButton::clicked, [&] { ++clicks; });
    enter(*b);
    pressLeft(*b);
    EXPECT_TRUE(b->pressed());
    // While a button is held Qt keeps sending moves to the widget that was pressed, so leaving has
    // to be recognised from the position. Here x = 120 lies beyond the 81 wide face, and no Leave
    // event is sent.
    mouse(*b, QEvent::MouseMove, {120, 5}, Qt::NoButton, Qt::LeftButton);
    EXPECT_FALSE(b->pressed());
    EXPECT_FALSE(b->detected());
    EXPECT_EQ(b->color(), colors::Silver);
    // The press has already ended, so this release must not count as a click.
    releaseLeft(*b, {120, 5});
    EXPECT_EQ(clicks, 0);
}

// ---- shortcuts and the key chain ----

TEST_F(ButtonWindow, CtrlAMatchesOnlyCtrlWithA) {
    show();
    VButton* b = newButton(16449);
    int clicks = 0;
    QObject::connect(b, &VButton::clicked, [&] { ++clicks; });
    Key(Qt::Key_A);
    EXPECT_EQ(clicks, 0);
    // Modifiers must match exactly. An extra Shift or Alt makes it a different shortcut, although
    // Ctrl and A are both down.
    Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(clicks, 0);
    Key(Qt::Key_A, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(clicks, 0);
    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonWindow, AButtonWithoutShortcutIgnoresKeysThatHaveNoCode) {
    show();
    VButton* b = newButton(0);
    int clicks = 0;
    QObject::connect(b, &VButton::clicked, [&] { ++clicks; });
    Key(Qt::Key_Eacute);
    Key(Qt::Key_unknown, Qt::ControlModifier);
    // Zero stands for "no shortcut" on the button and here also for a key without a code. The two
    // must not be taken as a match, or such keys would click each button that has no shortcut.
    std::uint16_t none = 0;
    b->shortCutKeyDown(window.get(), none, Qt::NoModifier);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonWindow, TheShortcutFlashesThenClicksAfterTheRelease) {
    show();
    VButton* b = newButton(113);
    b->setColor(colors::Silver);
    b->setCaption(QStringLiteral("save"));
    QElapsedTimer clock;
    bool pressedDuring = false;
    bool detectedDuring = false;
    // Starts at a value the face never has in this test, so the check below fails if the timer
    // does not fire during the flash.
    Color faceDuring = colors::None;
    std::vector<qint64> clickTimes;
    std::vector<bool> pressedAtClick;
    QObject::connect(b, &VButton::clicked, [&] {
        clickTimes.push_back(clock.elapsed());
        pressedAtClick.push_back(b->pressed());
    });
    // Runs inside the Key call, because the flash processes events while it waits. It looks at the
    // button 60 milliseconds in, before the flash is over.
    QTimer::singleShot(60, [&] {
        pressedDuring = b->pressed();
        detectedDuring = b->detected();
        faceDuring = pixelOf(render(*b), 1, 1);
    });
    clock.start();
    Key(Qt::Key_F2);
    EXPECT_TRUE(pressedDuring);
    EXPECT_TRUE(detectedDuring);
    EXPECT_EQ(faceDuring, rgb(204, 204, 204));
    ASSERT_EQ(clickTimes.size(), 1u);
    EXPECT_GE(clickTimes[0], VButton::flashMilliseconds);
    // Unlike a mouse click, a shortcut's click comes after the pressed look has been taken off.
    EXPECT_EQ(pressedAtClick, std::vector<bool>{false});
    EXPECT_FALSE(b->detected());
    EXPECT_EQ(b->color(), colors::Silver);
}

TEST_F(ButtonWindow, ASecondPressDuringTheFlashRunsACompleteFlashInside) {
    show();
    VButton* b = newButton(116);
    QElapsedTimer clock;
    std::vector<qint64> clickTimes;
    QObject::connect(b, &VButton::clicked, [&] { clickTimes.push_back(clock.elapsed()); });
    // Sends the second press from within the first flash, so a second wait is nested in the first.
    // The outer one cannot go on until the inner one has returned.
    QTimer::singleShot(50, [&] { Key(Qt::Key_F5); });
    clock.start();
    Key(Qt::Key_F5);
    ASSERT_EQ(clickTimes.size(), 2u);
    // the inner click comes first, a whole flash after the second press
    EXPECT_GE(clickTimes[0], 50 + VButton::flashMilliseconds);
    EXPECT_GE(clickTimes[1], clickTimes[0]);
    EXPECT_FALSE(b->pressed());
}

TEST_F(ButtonWindow, TheButtonHookedLastSeesAKeyFirstAndTheWindowsHandlerLast) {
    std::vector<std::string> seen;
    // Set before any button exists, so each button that hooks later goes in front of it. It
    // records only the keys that no button consumed.
    KeyPreview::of(*window).setOnKeyDown([&](QObject*, std::uint16_t& key, Qt::KeyboardModifiers) {
        seen.push_back("window " + std::to_string(key));
    });
    show();
    VButton* first = newButton(113);
    VButton* second = newButton(113);
    VButton* plate = newButton(114); // nothing connected to clicked
    VButton* hidden = newButton(115);
    QObject::connect(first, &VButton::clicked, [&] { seen.push_back("first"); });
    QObject::connect(second, &VButton::clicked, [&] { seen.push_back("second"); });
    QObject::connect(hidden, &VButton::clicked, [&] { seen.push_back("hidden"); });
    hidden->setVisible(false);
    EXPECT_FALSE(plate->detected());

    Key(Qt::Key_F2);
    // The second button consumes the key, so neither the first button nor the window's handler
    // gets it.
    EXPECT_EQ(seen, std::vector<std::string>{"second"});
    seen.clear();
    // A disabled button passes the key on, and the next one in the chain with the same shortcut
    // answers.
    second->setEnabled(false);
    Key(Qt::Key_F2);
    EXPECT_EQ(seen, std::vector<std::string>{"first"});
    seen.clear();
    Key(Qt::Key_F3); // the plate lets it pass
    Key(Qt::Key_F4); // the invisible button still answers
    Key(Qt::Key_F9);
    // The window sees 114 because the plate has no click handler, and 120 because no button has
    // that shortcut. The key for 115 stops at the hidden button.
    EXPECT_EQ(seen, (std::vector<std::string>{"window 114", "hidden", "window 120"}));
}

TEST_F(ButtonWindow, AConsumedKeyNeverReachesTheFocusedControl) {
    auto* edit = new QLineEdit(window.get());
    edit->move(0, 50);
    // A bare letter as shortcut, with no modifier, is also a key the line edit would take as text.
    VButton* b = newButton('A');
    int clicks = 0;
    QObject::connect(b, &VButton::clicked, [&] { ++clicks; });
    show();
    edit->setFocus();
    QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(window->windowHandle(), &a);
    // The second key matches no shortcut and does arrive in the edit. This shows that the edit had
    // the focus, so the missing "a" was held back by the button.
    QKeyEvent z(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
    QCoreApplication::sendEvent(window->windowHandle(), &z);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(edit->text(), QStringLiteral("z"));
}

TEST_F(ButtonWindow, AButtonDestroyedBeforeItsWindowLeavesTheChainWorking) {
    show();
    VButton* first = newButton(113);
    VButton* second = newButton(114);
    int clicks = 0;
    QObject::connect(first, &VButton::clicked, [&] { ++clicks; });
    QObject::connect(second, &VButton::clicked, [&] {});
    // This button hooked last and so stands in front of the first one in the chain. The key must
    // still reach the first button once it is gone.
    delete second;
    Key(Qt::Key_F2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonWindow, AButtonHooksOnlyOnce) {
    VButton* b = newButton(113);
    // Taken before the button moves, to show that hooking had already put a handler on the first
    // window.
    const KeyDownHandler chainAfterFirstHook = KeyPreview::of(*window).onKeyDown();
    QWidget other;
    b->setParent(&other);
    EXPECT_TRUE(b->keyHooked());
    // The button stays hooked to the window it met first, so moving it to another one installs
    // nothing there.
    EXPECT_FALSE(KeyPreview::of(other).onKeyDown());
    // Moved back before `other` goes out of scope, since a parent deletes its children and would
    // take the button with it.
    b->setParent(window.get());
    EXPECT_TRUE(KeyPreview::of(*window).keyPreview());
    EXPECT_TRUE(static_cast<bool>(chainAfterFirstHook));
}

} // namespace
} // namespace wdx::controls
