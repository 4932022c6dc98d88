// The decorated button: its looks, the pressed colour, mouse and keyboard
// clicks, the window's key chain and the shortcut caption.
#include "Surface.h"

#include "controls/GraphLtr.h"
#include "controls/ImageList.h"
#include "controls/VControl_button.h"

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

namespace wdx {
namespace {

using test::Surface;

// Drives a button with synthetic mouse and key events and checks its state, its colours and its
// rendered pixels. Looks are compared either pixel by pixel or with an image the test paints
// itself from font metrics and the style colours. Mouse events go straight to the button, while
// keys go to the native window and travel down its key chain, so key tests must show the window
// first. A shortcut's click comes from inside the key event, after a flash that lets timers run,
// and two tests use such timers to act midway.
constexpr TColor grey217 = RGB(217, 217, 217);
constexpr TColor grey135 = RGB(135, 135, 135);

TColor PixelOf(const QImage& image, int x, int y) {
    return FromQColor(QColor(image.pixel(x, y)));
}

QImage Render(TVButton& b) {
    // The image is filled with a colour the button does not use, and only DrawChildren is passed,
    // so Qt adds no window background and unpainted pixels keep the fill.
    QImage image(b.size(), QImage::Format_RGB32);
    image.fill(QColor(1, 2, 3));
    b.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

int Count(const QImage& image, TColor c) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += PixelOf(image, x, y) == c ? 1 : 0;
    return n;
}

// A shown top-level window holding the buttons; keys reach it the way the
// window system delivers them.
class ButtonWindow : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<QWidget>();
        window->resize(300, 120);
        SetControlColor(*window, clSilver);
    }

    void Show() {
        // Showing creates the native window; until then windowHandle() is null and Key has no
        // target.
        window->show();
        QApplication::processEvents();
    }

    TVButton* NewButton(TShortCut shortCut = 0) {
        auto* b = new TVButton(window.get()); // owned by the window
        b->SetShortCut(shortCut);
        return b;
    }

    // Sends a key press to the window; true when no control got it.
    bool Key(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // sendEvent returns once the handlers have run, so a shortcut's whole flash and click
        // happen before the release is even sent.
        QKeyEvent press(QEvent::KeyPress, qtKey, modifiers);
        QCoreApplication::sendEvent(window->windowHandle(), &press);
        QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers);
        QCoreApplication::sendEvent(window->windowHandle(), &release);
        return true;
    }

    static void Mouse(TVButton& b, QEvent::Type type, QPoint at, Qt::MouseButton button,
                      Qt::MouseButtons held) {
        // held is the button state after the event: the left button for a press, none for its
        // release. The position is relative to the button and may lie outside it.
        QMouseEvent e(type, QPointF(at), QPointF(b.mapToGlobal(at)), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&b, &e);
    }
    static void Enter(TVButton& b) {
        QEnterEvent e(QPointF(1, 1), QPointF(1, 1), QPointF(b.mapToGlobal(QPoint(1, 1))));
        QCoreApplication::sendEvent(&b, &e);
    }
    static void Leave(TVButton& b) {
        QEvent e(QEvent::Leave);
        QCoreApplication::sendEvent(&b, &e);
    }
    static void PressLeft(TVButton& b) {
        Mouse(b, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    }
    // The default point lies inside the 81 by 17 button; a point outside it ends a press without a
    // click.
    static void ReleaseLeft(TVButton& b, QPoint at = {5, 5}) {
        Mouse(b, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }

    std::unique_ptr<QWidget> window;
};

// ---- construction and the normal look ----

TEST_F(ButtonWindow, NewButtonDefaults) {
    TVButton* b = NewButton();
    EXPECT_EQ(b->size(), QSize(81, 17));
    EXPECT_EQ(b->Font3DStyle().ShadowColor(), grey217);
    EXPECT_EQ(b->Font3DStyle().DisableColor(), grey135);
    EXPECT_EQ(b->Font3DStyle().ShadowDelta(), 1);
    EXPECT_EQ(b->Font3DStyle().Alignment(), al_Num6);
    EXPECT_TRUE(b->Font3DStyle().Transparent());
    EXPECT_EQ(b->ShortCutStyle().ShadowColor(), grey135);
    EXPECT_EQ(b->ShortCutStyle().DisableColor(), RGB(210, 210, 210));
    EXPECT_EQ(b->ShortCutStyle().DetectColor(), clYellow);
    EXPECT_EQ(b->ShortCutStyle().Alignment(), al_Num4);
    EXPECT_EQ(b->ShortCutFont().Color, clAqua);
    EXPECT_FALSE(b->FrameStyle().Transparent());
    EXPECT_EQ(b->Wallpaper().Style(), wpTile);
    EXPECT_EQ(b->ImageNo(), -1);
    EXPECT_EQ(b->ShortCut(), 0);
    EXPECT_TRUE(b->ShortCutCap().isEmpty());
    EXPECT_TRUE(b->KeyHooked());
}

// The button as it should look: face, then the caption's shadow and text.
QImage ExpectedCaptionLook(const TVButton& b, TColor face, TColor textColour,
                           const QString& caption, const QString& shortCutCap = QString()) {
    const QFontMetrics fm(DefaultFontFace());
    Surface s(81, 17);
    s.canvas->FillRect({0, 0, 81, 17}, face);
    const int tw = fm.horizontalAdvance(caption);
    // With a caption 30 pixels wide this gives x = 81 - 30 - 1 - 2 - 1 = 47. The y below keeps a
    // row for the shadow: a font 13 high gives (17 - 13 - 1) / 2 = 1.
    const int x = 81 - tw - 1 - 2 - 1; // right column: indent 2, shadow 1
    const int y = (17 - fm.height() - 1) / 2;
    // The shadow goes down first, one pixel right and below, so the text covers it where they
    // overlap.
    s.canvas->SetFont(TFont{DefaultFontFace(), b.Font3DStyle().ShadowColor()});
    s.canvas->TextRect({0, 0, 81, 17}, x + 1, y + 1, caption, false);
    s.canvas->SetFont(TFont{DefaultFontFace(), textColour});
    s.canvas->TextRect({0, 0, 81, 17}, x, y, caption, false);
    if (!shortCutCap.isEmpty()) {
        s.canvas->SetFont(TFont{DefaultFontFace(), b.ShortCutStyle().ShadowColor()});
        s.canvas->TextRect({0, 0, 81, 17}, 2 + 1, y + 1, shortCutCap, false);
        s.canvas->SetFont(TFont{DefaultFontFace(), clAqua});
        s.canvas->TextRect({0, 0, 81, 17}, 2, y, shortCutCap, false);
    }
    // Done returns a reference into the local surface, so the result is copied before that surface
    // dies.
    return s.Done().copy();
}

TEST_F(ButtonWindow, CaptionSitsMiddleRightWithItsShadowOnTheParentsColour) {
    // Changes the window after SetUp made it silver; the button has no colour of its own yet and
    // takes this one from its parent.
    SetControlColor(*window, RGB(40, 90, 160));
    TVButton* b = NewButton();
    b->SetCaption(QStringLiteral("Users"));
    EXPECT_EQ(b->Color(), RGB(40, 90, 160));
    // the inherited colour does not reach the caption style
    EXPECT_EQ(b->Font3DStyle().BackColor(), clSilver);
    const TColor text = ColorToRGB(clWindowText, b->palette());
    EXPECT_EQ(Render(*b), ExpectedCaptionLook(*b, RGB(40, 90, 160), text, b->Caption()));
    EXPECT_GT(Count(Render(*b), grey217), 0);
}

TEST_F(ButtonWindow, ShortcutCaptionSitsMiddleLeftInAquaRaised) {
    // 16449 is 16384, the part that stands for Ctrl, plus 65, the code of A.
    TVButton* b = NewButton(16449);
    b->SetCaption(QStringLiteral("all"));
    EXPECT_EQ(b->ShortCutCap(), QStringLiteral("Ctrl+A"));
    const TColor text = ColorToRGB(clWindowText, b->palette());
    EXPECT_EQ(Render(*b), ExpectedCaptionLook(*b, clSilver, text, QStringLiteral("all"),
                                              QStringLiteral("Ctrl+A")));
}

TEST_F(ButtonWindow, ShortCutAutoKeepsTheCaptionInStep) {
    TVButton* b = NewButton(113);
    EXPECT_EQ(b->ShortCutCap(), QStringLiteral("F2"));
    b->SetShortCut(16449);
    EXPECT_EQ(b->ShortCutCap(), QStringLiteral("Ctrl+A"));
    // Turning the automatic caption off clears it, and a shortcut set meanwhile leaves it empty;
    // turning it on again builds the caption from the shortcut in force, 113, not from the 16449
    // it last showed.
    b->SetShortCutAuto(false);
    EXPECT_TRUE(b->ShortCutCap().isEmpty());
    b->SetShortCut(113);
    EXPECT_TRUE(b->ShortCutCap().isEmpty());
    b->SetShortCutAuto(true);
    EXPECT_EQ(b->ShortCutCap(), QStringLiteral("F2"));
}

TEST_F(ButtonWindow, GlyphReplacesTheCaptionOnePixelRightOfItsCell) {
    TVButton* b = NewButton();
    b->SetColor(clSilver);
    b->SetCaption(QStringLiteral("hidden"));
    b->SetImageNo(3);
    const QImage image = Render(*b);
    const TColor text = ColorToRGB(clWindowText, b->palette());
    // cell 16 x 16 aligned middle-right with margin 2 in 81 x 17: (63, 0); drawn at (64, 0)
    const TGlyph& glyph = Glyph(3);
    // False outside the 16 by 16 cell, so the loop can ask about any pixel of the button without
    // reading past the glyph or shifting by a negative amount.
    auto bit = [&](int i, int j) {
        return i >= 0 && i < 16 && j >= 0 && j < 16 && (glyph[j] & (1u << (15 - i)));
    };
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 81; ++x) {
            // The text colour is asked for first because the glyph covers its shadow. The shadow
            // cell starts at (65, 1) and ends at (80, 16), the button's last pixel, so nothing is
            // cut off here.
            TColor expected = clSilver;
            if (bit(x - 64, y))
                expected = text;
            else if (bit(x - 65, y - 1))
                expected = grey217;
            ASSERT_EQ(PixelOf(image, x, y), expected) << x << "," << y;
        }
}

TEST_F(ButtonWindow, AnImageNoOutsideTheGlyphsDrawsNeitherGlyphNorCaption) {
    TVButton* b = NewButton();
    b->SetColor(clSilver);
    b->SetCaption(QStringLiteral("hidden"));
    // 30 names no glyph but is not the default -1 either, so the caption stays away and all 1377
    // pixels keep the face colour.
    b->SetImageNo(30);
    EXPECT_EQ(Count(Render(*b), clSilver), 81 * 17);
}

TEST_F(ButtonWindow, DisabledCaptionUsesTheDisableColour) {
    TVButton* b = NewButton();
    b->SetColor(clSilver);
    b->SetCaption(QStringLiteral("Save"));
    b->SetEnabled(false);
    const QImage image = Render(*b);
    const TColor text = ColorToRGB(clWindowText, b->palette());
    EXPECT_GT(Count(image, grey135), 0);
    EXPECT_EQ(Count(image, text), 0);
    EXPECT_EQ(image, ExpectedCaptionLook(*b, clSilver, grey135, QStringLiteral("Save")));
}

TEST_F(ButtonWindow, NothingIsDrawnOutsideTheButton) {
    // a tool button whose glyph's shadow would reach one pixel past its right edge
    TVButton* b = NewButton();
    b->resize(17, 17);
    b->FrameStyle().SetBorder(true);
    b->FrameStyle().SetMode(fm_Raise);
    b->FrameStyle().SetTransparent(true);
    b->Wallpaper().SetBitmapMode(wi_LBTN);
    b->Font3DStyle().SetAlignment(al_Num5);
    b->SetImageNo(19);
    b->SetShortCutCap(QStringLiteral("a long shortcut caption"));
    Surface s(40, 40);
    // Moves the button's origin to (10, 10) and paints on the larger surface directly, where
    // drawing past the 17 by 17 face would land on visible margin instead of falling off the
    // image.
    s.painter->translate(10, 10);
    b->Paint(*s.canvas);
    s.Done();
    EXPECT_EQ(s.CountOtherOutside({10, 10, 27, 27}, RGB(1, 2, 3)), 0);
    EXPECT_EQ(s.At(10, 10), clBlack);
}

TEST_F(ButtonWindow, ImagesFollowTheStateAndFallBackToActive) {
    // The list dies before the button, which the fixture's window owns; the next test shows that
    // the button drops its pointer then.
    TImageList list(6, 6);
    for (const QColor& c :
         {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255), QColor(255, 255, 0)}) {
        QImage image(6, 6, QImage::Format_RGB32);
        image.fill(c);
        list.Add(image);
    }
    TVButton* b = NewButton();
    b->SetOnClick([](QObject*) {});
    b->Images().SetImageList(&list);
    b->Images().SetAlign(al_Num7);
    b->Images().SetIndexActive(0);
    // Inactive is the resting state, without mouse or press: it shows green, pressed yellow,
    // disabled blue.
    b->Images().SetIndexInActive(1);
    b->Images().SetIndexDisable(2);
    b->Images().SetIndexPressed(3);
    // top-left with margins 2 in the whole face
    EXPECT_EQ(PixelOf(Render(*b), 2, 2), RGB(0, 255, 0));
    EXPECT_EQ(PixelOf(Render(*b), 7, 7), RGB(0, 255, 0));
    PressLeft(*b);
    EXPECT_EQ(PixelOf(Render(*b), 2, 2), RGB(255, 255, 0));
    ReleaseLeft(*b, {100, 5});
    b->SetEnabled(false);
    EXPECT_EQ(PixelOf(Render(*b), 2, 2), RGB(0, 0, 255));
    b->Images().SetIndexDisable(-1);
    EXPECT_EQ(PixelOf(Render(*b), 2, 2), RGB(255, 0, 0));
}

TEST_F(ButtonWindow, ADestroyedImageListIsForgotten) {
    TVButton* b = NewButton();
    auto list = std::make_unique<TImageList>(6, 6);
    b->Images().SetImageList(list.get());
    list.reset();
    EXPECT_EQ(b->Images().ImageList(), nullptr);
    Render(*b); // draws without the list
}

TEST_F(ButtonWindow, ReplacingTheWholeImagesObjectFails) {
    TVButton* b = NewButton();
    const TButtonImages other;
    EXPECT_THROW(b->SetImages(other), EConvertError);
    TVWallpaper wallpaper;
    wallpaper.SetBitmapMode(wi_HBlue);
    b->SetWallpaper(wallpaper); // a wallpaper is copied
    EXPECT_EQ(b->Wallpaper().Style(), wpStretch);
}

TEST_F(ButtonWindow, HintBecomesTheTooltipOnceTheButtonIsInAWindow) {
    // Without a parent there is no window to hook into, and the hint does not reach the tooltip.
    TVButton loose;
    loose.SetHint(QStringLiteral("save"));
    EXPECT_FALSE(loose.KeyHooked());
    EXPECT_TRUE(loose.toolTip().isEmpty());

    TVButton* b = NewButton();
    b->SetHint(QStringLiteral("Save the changes"));
    EXPECT_TRUE(b->ShowHint());
    EXPECT_EQ(b->toolTip(), QStringLiteral("Save the changes"));
}

// ---- the pressed look and the mouse ----

TEST_F(ButtonWindow, PressLightensTheFaceAndReleaseRestoresItExactly) {
    const TColor face = RGB(100, 150, 201);
    TVButton* b = NewButton();
    b->SetColor(face);
    b->SetOnClick([](QObject*) {});
    PressLeft(*b);
    EXPECT_TRUE(b->Pressed());
    EXPECT_EQ(b->Color(), LightenColor(face, 20));
    // Lightening by 20 moves a channel a fifth of the way to 255, fractions dropped: 100 + 31 =
    // 131, 150 + 21 = 171, 201 + 10 = 211.
    EXPECT_EQ(PixelOf(Render(*b), 1, 1), RGB(131, 171, 211));
    ReleaseLeft(*b, {200, 5}); // outside: no click
    EXPECT_FALSE(b->Pressed());
    // The dropped fraction means the old colour cannot be worked back exactly from the lighter
    // one, so a restore by calculation could be off by one.
    EXPECT_EQ(b->Color(), face);
    EXPECT_EQ(PixelOf(Render(*b), 1, 1), face);
}

TEST_F(ButtonWindow, AutomaticColoursReplaceAHandSetShadowAtTheFirstPress) {
    TVButton* b = NewButton();
    b->SetColor(clSilver);
    b->SetOnClick([](QObject*) {});
    // This value does not survive the press: the pressed shades are worked out from the lightened
    // face, 204, and after the release they match silver, 192, again, giving 217 and 135.
    b->Font3DStyle().SetShadowColor(RGB(1, 1, 1));
    PressLeft(*b);
    EXPECT_EQ(b->Font3DStyle().ShadowColor(), LightenColor(RGB(204, 204, 204), 40));
    EXPECT_EQ(b->ShortCutStyle().ShadowColor(), DarkenColor(RGB(204, 204, 204), 30));
    ReleaseLeft(*b);
    EXPECT_EQ(b->Font3DStyle().ShadowColor(), grey217);
    EXPECT_EQ(b->ShortCutStyle().ShadowColor(), grey135);
}

TEST_F(ButtonWindow, WithoutClickHandlerOrWhileDisabledThereIsNoPressedLook) {
    TVButton* plate = NewButton();
    PressLeft(*plate);
    EXPECT_FALSE(plate->Pressed());

    TVButton* disabled = NewButton();
    disabled->SetOnClick([](QObject*) {});
    disabled->SetEnabled(false);
    PressLeft(*disabled);
    EXPECT_FALSE(disabled->Pressed());
}

TEST_F(ButtonWindow, MouseClickRunsWhileThePressedLookIsOn) {
    TVButton* b = NewButton();
    b->SetColor(clSilver);
    std::vector<bool> pressedAtClick;
    b->SetOnClick([&](QObject* sender) {
        EXPECT_EQ(sender, b);
        pressedAtClick.push_back(b->Pressed());
    });
    PressLeft(*b);
    ReleaseLeft(*b);
    // The handler ran once, before the release took the pressed look away.
    ASSERT_EQ(pressedAtClick, std::vector<bool>{true});
    EXPECT_FALSE(b->Pressed());
    EXPECT_EQ(b->Color(), clSilver);
}

TEST_F(ButtonWindow, DetectedLookUsesTheDetectColour) {
    TVButton* b = NewButton();
    b->SetColor(clSilver);
    b->SetCaption(QStringLiteral("about"));
    b->Font3DStyle().SetDetectColor(clRed);
    b->SetDetectMouse(true);
    Enter(*b);
    EXPECT_FALSE(b->Detected()); // no click handler: a caption plate
    Leave(*b);

    b->SetOnClick([](QObject*) {});
    Enter(*b);
    EXPECT_TRUE(b->Detected());
    const QImage image = Render(*b);
    EXPECT_GT(Count(image, clRed), 0);
    EXPECT_EQ(image, ExpectedCaptionLook(*b, clSilver, clRed, QStringLiteral("about")));
    Leave(*b);
    EXPECT_FALSE(b->Detected());
    EXPECT_EQ(Count(Render(*b), clRed), 0);
}

TEST_F(ButtonWindow, LeavingWhileHeldEndsThePressedLookAndGivesNoClick) {
    TVButton* b = NewButton();
    b->SetColor(clSilver);
    b->SetDetectMouse(true);
    int clicks = 0;
    b->SetOnClick([&](QObject*) { ++clicks; });
    Enter(*b);
    PressLeft(*b);
    EXPECT_TRUE(b->Pressed());
    // Qt keeps sending moves to the widget where the button went down, so leaving shows here as a
    // position beyond the 81 pixel width, not as a Leave event.
    Mouse(*b, QEvent::MouseMove, {120, 5}, Qt::NoButton, Qt::LeftButton);
    EXPECT_FALSE(b->Pressed());
    EXPECT_FALSE(b->Detected());
    EXPECT_EQ(b->Color(), clSilver);
    ReleaseLeft(*b, {120, 5});
    EXPECT_EQ(clicks, 0);
}

// ---- shortcuts and the key chain ----

TEST_F(ButtonWindow, CtrlAMatchesOnlyCtrlWithA) {
    Show();
    TVButton* b = NewButton(16449);
    int clicks = 0;
    b->SetOnClick([&](QObject*) { ++clicks; });
    Key(Qt::Key_A);
    EXPECT_EQ(clicks, 0);
    // Extra modifiers must spoil the match, not just a missing Ctrl; the last press proves the
    // shortcut works at all.
    Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(clicks, 0);
    Key(Qt::Key_A, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(clicks, 0);
    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonWindow, AButtonWithoutShortcutIgnoresKeysThatHaveNoCode) {
    Show();
    TVButton* b = NewButton(0);
    int clicks = 0;
    b->SetOnClick([&](QObject*) { ++clicks; });
    Key(Qt::Key_Eacute);
    Key(Qt::Key_unknown, Qt::ControlModifier);
    // Passed by reference along the chain, hence a variable. Its 0 equals the unset shortcut 0,
    // and that must not count as a match.
    std::uint16_t none = 0;
    b->ShortCutKeyDown(window.get(), none, Qt::NoModifier);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonWindow, TheShortcutFlashesThenClicksAfterTheRelease) {
    Show();
    TVButton* b = NewButton(113);
    b->SetColor(clSilver);
    b->SetCaption(QStringLiteral("save"));
    QElapsedTimer clock;
    bool pressedDuring = false;
    bool detectedDuring = false;
    TColor faceDuring = clNone;
    std::vector<qint64> clickTimes;
    std::vector<bool> pressedAtClick;
    b->SetOnClick([&](QObject*) {
        clickTimes.push_back(clock.elapsed());
        pressedAtClick.push_back(b->Pressed());
    });
    // Fires while Key below is still inside the flash, which runs an event loop; the flash has to
    // last longer than these 60 ms.
    QTimer::singleShot(60, [&] {
        pressedDuring = b->Pressed();
        detectedDuring = b->Detected();
        faceDuring = PixelOf(Render(*b), 1, 1);
    });
    clock.start();
    Key(Qt::Key_F2);
    EXPECT_TRUE(pressedDuring);
    EXPECT_TRUE(detectedDuring);
    EXPECT_EQ(faceDuring, RGB(204, 204, 204));
    ASSERT_EQ(clickTimes.size(), 1u);
    EXPECT_GE(clickTimes[0], TVButton::FlashMilliseconds);
    // Here the button is already released when the click runs, the reverse of a mouse click.
    EXPECT_EQ(pressedAtClick, std::vector<bool>{false});
    EXPECT_FALSE(b->Detected());
    EXPECT_EQ(b->Color(), clSilver);
}

TEST_F(ButtonWindow, ASecondPressDuringTheFlashRunsACompleteFlashInside) {
    Show();
    TVButton* b = NewButton(116);
    QElapsedTimer clock;
    std::vector<qint64> clickTimes;
    b->SetOnClick([&](QObject*) { clickTimes.push_back(clock.elapsed()); });
    // Runs nested in the first key's event loop. The outer call cannot go on until the inner one
    // returns, so both clicks have happened when the outer Key returns.
    QTimer::singleShot(50, [&] { Key(Qt::Key_F5); });
    clock.start();
    Key(Qt::Key_F5);
    ASSERT_EQ(clickTimes.size(), 2u);
    // the inner click comes first, a whole flash after the second press
    EXPECT_GE(clickTimes[0], 50 + TVButton::FlashMilliseconds);
    EXPECT_GE(clickTimes[1], clickTimes[0]);
    EXPECT_FALSE(b->Pressed());
}

TEST_F(ButtonWindow, TheButtonHookedLastSeesAKeyFirstAndTheWindowsHandlerLast) {
    std::vector<std::string> seen;
    // Set before any button is made, so it is the oldest link of the chain and gets just the keys
    // that the buttons let through.
    TKeyPreview::Of(*window).SetOnKeyDown([&](QObject*, std::uint16_t& key, Qt::KeyboardModifiers) {
        seen.push_back("window " + std::to_string(key));
    });
    Show();
    TVButton* first = NewButton(113);
    TVButton* second = NewButton(113);
    TVButton* plate = NewButton(114); // no click handler
    TVButton* hidden = NewButton(115);
    first->SetOnClick([&](QObject*) { seen.push_back("first"); });
    second->SetOnClick([&](QObject*) { seen.push_back("second"); });
    hidden->SetOnClick([&](QObject*) { seen.push_back("hidden"); });
    hidden->SetVisible(false);
    EXPECT_FALSE(plate->Detected());

    Key(Qt::Key_F2);
    EXPECT_EQ(seen, std::vector<std::string>{"second"});
    seen.clear();
    // A disabled button passes the key on, so the next older one with the same shortcut gets it.
    second->SetEnabled(false);
    Key(Qt::Key_F2);
    EXPECT_EQ(seen, std::vector<std::string>{"first"});
    seen.clear();
    Key(Qt::Key_F3); // the plate lets it pass
    Key(Qt::Key_F4); // the invisible button still answers
    Key(Qt::Key_F9);
    // F2 to F4 have codes 113 to 115 and F9 has 120; no button uses 120, so it falls through to
    // the window.
    EXPECT_EQ(seen, (std::vector<std::string>{"window 114", "hidden", "window 120"}));
}

TEST_F(ButtonWindow, AConsumedKeyNeverReachesTheFocusedControl) {
    auto* edit = new QLineEdit(window.get());
    edit->move(0, 50);
    TVButton* b = NewButton('A');
    int clicks = 0;
    // A plain letter as shortcut, with no Ctrl part, competes directly with typing into the edit.
    b->SetOnClick([&](QObject*) { ++clicks; });
    Show();
    edit->setFocus();
    QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(window->windowHandle(), &a);
    QKeyEvent z(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
    QCoreApplication::sendEvent(window->windowHandle(), &z);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(edit->text(), QStringLiteral("z"));
}

TEST_F(ButtonWindow, AButtonDestroyedBeforeItsWindowLeavesTheChainWorking) {
    Show();
    TVButton* first = NewButton(113);
    TVButton* second = NewButton(114);
    int clicks = 0;
    first->SetOnClick([&](QObject*) { ++clicks; });
    second->SetOnClick([&](QObject*) {});
    delete second;
    Key(Qt::Key_F2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonWindow, AButtonHooksOnlyOnce) {
    TVButton* b = NewButton(113);
    const TKeyEvent chainAfterFirstHook = TKeyPreview::Of(*window).OnKeyDown();
    QWidget other;
    // Moving to another window neither unhooks the button nor hooks it there, so the other
    // window's handler stays empty.
    b->setParent(&other);
    EXPECT_TRUE(b->KeyHooked());
    EXPECT_FALSE(TKeyPreview::Of(other).OnKeyDown());
    // Moved back before other goes out of scope, which would otherwise delete the button as its
    // child.
    b->setParent(window.get());
    EXPECT_TRUE(TKeyPreview::Of(*window).KeyPreview());
    EXPECT_TRUE(static_cast<bool>(chainAfterFirstHook));
}

} // namespace
} // namespace wdx
