// The about window on the offscreen platform: how it is made and laid out,
// its title bar's caption, and how its modal showing ends.
#include "markup/about_window.h"

#include "controls/decorated_button.h"
#include "controls/graphic_control.h"
#include "markup/markup_panel.h"
#include "support/pixels.h"
#include "transparent/y_move_label.h"
#include "transparent/y_tr_shadow.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <set>
#include <string_view>
#include <vector>

namespace wdx::markup {
namespace {

using namespace common::colors;
using test::pixelAt;
using test::render;

// Half of each channel: green is (0 + 128) / 2 = 64, while blue is 128 in both colours and stays
// so.
constexpr common::Color titleOverTeal = common::rgb(0, 64, 128); // navy at 50 over teal

// The search is recursive, so the window also finds the button inside its close panel. An unknown
// name gives null, which callers check before they use the result.
QWidget* child(QWidget& parent, const char* name) {
    return parent.findChild<QWidget*>(QLatin1String(name));
}

// The window's places: its size, and its controls' places in the
// coordinates of their parent (the window unless named).
constexpr QSize aboutSize{416, 258};
// A null parent stands for the window itself; otherwise the place is relative to the named
// control.
struct Place {
    const char* name;
    QRect place;
    const char* parent = nullptr;
};
constexpr Place aboutPlaces[] = {
    {"titleBar", {0, 0, 416, 21}},       {"textShadow", {14, 42, 393, 149}},
    {"closeShadow", {357, 190, 50, 25}}, {"textPanel", {8, 36, 393, 149}},
    {"closePanel", {351, 184, 50, 25}},  {"closeButton", {8, 2, 33, 17}, "closePanel"},
};
// The note's top left; it is as wide as its caption.
constexpr QPoint noteTopLeft{12, 240};
constexpr int noteHeight = 13;

QRect placeOf(std::string_view name) {
    for (const Place& p : aboutPlaces)
        if (name == p.name)
            return p.place;
    // ASSERT macros need a void function, so an unknown name is recorded as a failure and the
    // caller goes on with an empty rectangle.
    ADD_FAILURE() << "no place for " << name;
    return {};
}

TEST(AboutWindow, CreatedHiddenBorderlessAndCentred) {
    AboutWindow about;
    EXPECT_FALSE(about.isVisible());
    EXPECT_TRUE(about.isWindow());
    EXPECT_TRUE(about.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(about.windowTitle(), "tr_about");
    EXPECT_EQ(about.size(), aboutSize);
    EXPECT_EQ(about.color(), Teal);
    EXPECT_EQ(about.transparency(), 50);
    // The offsets are whole-number halves of the space left over: a screen of 800 by 600 puts the
    // window 192 to the right of and 171 below the screen's top left.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(about.pos(), screen.topLeft() + QPoint((screen.width() - aboutSize.width()) / 2,
                                                     (screen.height() - aboutSize.height()) / 2));
}

TEST(AboutWindow, ControlsAsLaidOut) {
    AboutWindow about;
    // The parent is compared as well as the geometry, because equal coordinates under another
    // parent would be another place in the window. A missing control ends the test before it is
    // dereferenced.
    for (const Place& p : aboutPlaces) {
        QWidget* w = child(about, p.name);
        ASSERT_NE(w, nullptr) << p.name;
        EXPECT_EQ(w->parentWidget(), p.parent ? child(about, p.parent) : &about) << p.name;
        EXPECT_EQ(w->geometry(), p.place) << p.name;
    }
    // The note is as wide as its caption.
    auto* note = static_cast<QLabel*>(child(about, "noteLabel"));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->geometry(),
              QRect(noteTopLeft,
                    QSize(QFontMetrics(note->font()).horizontalAdvance(note->text()), noteHeight)));
    // The window's last column is 415, so a right edge of at most 414 keeps a wide caption off the
    // outline there.
    EXPECT_LE(note->geometry().right(), aboutSize.width() - 2);
    EXPECT_EQ(&about.closeButton(), child(about, "closeButton"));

    // The windowless controls paint in this order.
    std::vector<QString> windowless;
    // Qt lists children in the order they were added unless they are restacked, so this comparison
    // pins the stacking as well as the set of windowless controls.
    for (QObject* o : about.children())
        if (qobject_cast<controls::GraphicControl*>(o))
            windowless.push_back(o->objectName());
    EXPECT_EQ(windowless, (std::vector<QString>{"titleBar", "textShadow", "closeShadow"}));
    // These casts are unchecked; the loop over the places has already ended the test if either
    // shadow is missing.
    auto* textShadow = static_cast<transparent::YTrShadow*>(child(about, "textShadow"));
    auto* closeShadow = static_cast<transparent::YTrShadow*>(child(about, "closeShadow"));
    EXPECT_EQ(textShadow->parentControl(), &about.textPanel());
    EXPECT_EQ(closeShadow->parentControl(), child(about, "closePanel"));
    EXPECT_EQ(about.titleBar().linkControl(), &about);
    EXPECT_EQ(about.titleBar().caption(), "Interbase Wardex V2 (beta)");
    EXPECT_EQ(static_cast<QLabel*>(child(about, "noteLabel"))->text(),
              "there is a sample transparent form from new library of semitransparent "
              "components");
    EXPECT_EQ(about.textPanel().text(), AboutWindow::aboutText());
    EXPECT_EQ(about.closeButton().hint(), "close");
    EXPECT_EQ(about.closeButton().shortCut(), 118); // F7
}

TEST(AboutWindow, TitleCaptionLeftAlignedFourPixelsInAndVerticallyCentred) {
    AboutWindow about;
    const transparent::YMoveLabel& title = about.titleBar();
    const QFontMetrics fm(title.captionFont().face);
    const QRect bar = placeOf("titleBar");
    QImage expected(bar.size(), QImage::Format_RGB32);
    expected.fill(controls::toQColor(titleOverTeal, about.palette()));
    {
        QPainter p(&expected);
        p.setFont(title.captionFont().face);
        p.setPen(controls::toQColor(WindowText, about.palette()));
        // drawText takes the baseline, not the top of the text, hence the added ascent. With a
        // font 15 high and an ascent of 12, the 21-pixel bar gives (21 - 15) / 2 + 12 = 15.
        p.drawText(4, (bar.height() - fm.height()) / 2 + fm.ascent(), title.caption());
    }
    // Nothing pictured yet: the window shows its own colour beneath the bar.
    EXPECT_EQ(render(about).copy(bar), expected);
}

// Each test starts with a window already exposed. The constructor uses EXPECT because ASSERT
// cannot return from a constructor, so a failed exposure is reported but the test body still runs.
class AboutWindowShownTest : public testing::Test {
protected:
    AboutWindowShownTest() {
        about.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&about));
    }
    // The colours of the title bar's caption.
    std::set<common::Color> captionColours() {
        // Focus and hover changes may still have events queued; they are handled first so that the
        // picture shows the state they lead to.
        QApplication::processEvents();
        const QImage bar = render(about).copy(placeOf("titleBar"));
        std::set<common::Color> colours;
        for (int y = 0; y < bar.height(); ++y)
            for (int x = 0; x < bar.width(); ++x)
                colours.insert(pixelAt(bar, x, y));
        // With the bar's background taken out, what is left is the caption. Tests compare this
        // with a set of one colour, so a single blended edge pixel in the text would fail them.
        colours.erase(titleOverTeal);
        return colours;
    }
    // The event goes straight to the bar, so the real pointer's position plays no part. The bar
    // lies at the window's origin, which is why the local and window points are the same.
    void hoverTitle() {
        QEnterEvent e(QPointF(300, 10), QPointF(300, 10), about.mapToGlobal(QPointF(300, 10)));
        QApplication::sendEvent(&about.titleBar(), &e);
    }

    AboutWindow about;
};

// The steps build on each other. The hover begun while the other window is active lasts into the
// window's activation, which shows that focus yellow outranks hover blue; the leave then shows
// that yellow does not depend on the mouse.
TEST_F(AboutWindowShownTest, TitleYellowWhileTheWindowHoldsTheFocusBlueUnderTheMouseOtherwise) {
    const common::Color windowText = controls::colorToRgb(WindowText, about.palette());
    QWidget other;
    other.show();
    other.activateWindow();
    // The colours checked next depend on which window is active, so they mean nothing unless the
    // activation has really happened.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(captionColours(), std::set<common::Color>{windowText});
    hoverTitle();
    EXPECT_EQ(captionColours(), std::set<common::Color>{Blue});

    about.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&about));
    EXPECT_EQ(captionColours(), std::set<common::Color>{Yellow});
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&about.titleBar(), &leave);
    EXPECT_EQ(captionColours(), std::set<common::Color>{Yellow});
}

TEST_F(AboutWindowShownTest, TheTextPanelAndTheClosePanelLieAboveTheRest) {
    const QImage whole = render(about);
    const QWidget& closePanel = *about.closeButton().parentWidget();
    // The close panel, which has no top border, stands on the text panel's
    // bottom row and carries its frame on.
    const QRect text = about.textPanel().geometry();
    // The text panel covers rows 36 to 184 and the close panel starts at row 184, so they share
    // one row, across the close panel's full width of 50.
    const QRect covered = closePanel.geometry().intersected(text);
    EXPECT_EQ(covered,
              QRect(placeOf("closePanel").topLeft(), QSize(placeOf("closePanel").width(), 1)));
    // The shared bottom row is left out, since part of it shows the close panel instead of the
    // text panel.
    EXPECT_EQ(whole.copy(text.adjusted(0, 0, 0, -1)),
              render(about.textPanel()).copy(0, 0, text.width(), text.height() - 1));
    EXPECT_EQ(whole.copy(closePanel.geometry()), render(const_cast<QWidget&>(closePanel)));
}

// Ends a modal showing that nothing else ends, so that a fault fails the
// test instead of hanging it.
TEST(AboutWindow, TheVersionLineNamesTheProgramAndTheClientLibrary) {
    AboutWindow about;
    about.setVersions("IB Wardex v2 (2.1)", "LI-V3.0.11.33703 Firebird 3.0");
    auto* line = static_cast<QLabel*>(child(about, "versionLabel"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), "IB Wardex v2 (2.1), client library LI-V3.0.11.33703 Firebird 3.0");
    EXPECT_EQ(about.versionText(), line->text());
    // Between the close button's shadow and the note, within the window.
    EXPECT_GE(line->geometry().top(), child(about, "closeShadow")->geometry().bottom());
    EXPECT_LT(line->geometry().bottom(), child(about, "noteLabel")->geometry().top());
    // The caption is measured in the label's own font, so a text too wide for the label fails
    // here.
    EXPECT_LE(QFontMetrics(line->font()).horizontalAdvance(line->text()), line->width());
}

void closeLater(AboutWindow& about) {
    // The window is the timer's context object, so a timer still pending when the window is
    // destroyed is dropped and never calls into it.
    QTimer::singleShot(5000, &about, [&] { about.close(); });
}

TEST(AboutWindow, F7EscapeAndTheCloseButtonEndTheModalShowingWithCancel) {
    AboutWindow about;
    for (const Qt::Key key : {Qt::Key_F7, Qt::Key_Escape}) {
        closeLater(about);
        // showModal blocks, so the key press is queued beforehand and runs inside its event loop.
        // The window handle is looked up only then, because a widget never shown may not have one
        // yet.
        QTimer::singleShot(0, &about, [&] { QTest::keyClick(about.windowHandle(), key); });
        EXPECT_EQ(about.showModal(), transparent::ModalResult::Cancel) << key;
        EXPECT_FALSE(about.isVisible()) << key;
    }

    closeLater(about);
    QTimer::singleShot(0, &about, [&] {
        // The point is the middle of the button, which is 33 by 17.
        QTest::mouseClick(&about.closeButton(), Qt::LeftButton, Qt::NoModifier, QPoint(16, 8));
    });
    EXPECT_EQ(about.showModal(), transparent::ModalResult::Cancel);
    EXPECT_FALSE(about.isVisible());
}

// The window is shown twice with its colour changed in between; an equal picture after the second
// showing means that the first one was reused.
TEST(AboutWindow, ClosingHidesItAndKeepsThePicture) {
    AboutWindow about;
    QTimer::singleShot(0, &about, [&] { about.closeButton().click(); });
    about.showModal();
    // This is a copy of its own, so it keeps the first picture even if the window replaces the one
    // it holds.
    const QImage first = about.background();
    // Without this check two null images would compare equal and the test would pass with nothing
    // captured.
    ASSERT_FALSE(first.isNull());
    about.setColor(Navy); // a new capture would show it
    QTimer::singleShot(0, &about, [&] { about.closeButton().click(); });
    about.showModal();
    EXPECT_EQ(about.background(), first);
}

} // namespace
} // namespace wdx::markup
