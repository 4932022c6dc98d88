// The about window over a white screen on a real X server: the tint where
// nothing covers it, the title bar, the two shadows, the outline, the text
// and close panels, the note, and a drag by the title bar.
#include "markup/about_window.h"

#include "controls/decorated_button.h"
#include "markup/markup_panel.h"
#include "support/pixels.h"
#include "support/screen.h"
#include "transparent/y_move_label.h"

#include <QLabel>
#include <QRegion>

#include <gtest/gtest.h>

namespace wdx::markup {
namespace {

using namespace common::colors;
using namespace wdx::test;

constexpr common::Color tint = common::rgb(127, 191, 191);     // teal at 50 over white
constexpr common::Color title = common::rgb(63, 95, 159);      // navy at 50 over the tint
constexpr common::Color shadowStrip = common::rgb(63, 95, 95); // black at 50 over the tint

class AboutWindowScreenTest : public testing::Test {
protected:
    AboutWindowScreenTest() {
        backdrop.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&backdrop));
        EXPECT_TRUE(waitFor([] { return pixelAt(grabScreen(QRect(0, 0, 1, 1)), 0, 0) == White; }));
        about.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&about));
        EXPECT_TRUE(waitFor([this] { return at(200, 225) == tint; }));
    }
    // What the screen shows at a point of the window.
    common::Color at(int x, int y) const {
        return pixelAt(grabScreen(QRect(about.pos() + QPoint(x, y), QSize(1, 1))), 0, 0);
    }
    QImage shownIn(const QRect& r) const { return grabScreen(r.translated(about.pos())); }

    Backdrop backdrop{screenFilled(Qt::white)};
    AboutWindow about;
};

TEST_F(AboutWindowScreenTest, TintedTealOverWhiteWhereNothingCoversIt) {
    ASSERT_FALSE(about.backgroundIsFlat());
    for (const QPoint p : {QPoint(200, 225), QPoint(3, 100), QPoint(411, 100), QPoint(200, 30),
                           QPoint(1, 256), QPoint(414, 22)})
        EXPECT_EQ(at(p.x(), p.y()), tint) << p.x() << "," << p.y();
    for (const QPoint p : {QPoint(0, 100), QPoint(415, 100), QPoint(200, 257), QPoint(0, 257)})
        EXPECT_EQ(at(p.x(), p.y()), Teal) << "outline " << p.x() << "," << p.y();
}

TEST_F(AboutWindowScreenTest, TitleBarIsNavyBlendedOverTheTint) {
    for (const QPoint p : {QPoint(300, 1), QPoint(300, 10), QPoint(414, 20), QPoint(1, 20)})
        EXPECT_EQ(at(p.x(), p.y()), title) << p.x() << "," << p.y();
}

TEST_F(AboutWindowScreenTest, ShadowsShowAsDarkenedSixPixelStrips) {
    // Right of and below the text panel, right of and below the close panel.
    for (const QPoint p : {QPoint(401, 42), QPoint(406, 100), QPoint(14, 185), QPoint(200, 190),
                           QPoint(401, 200), QPoint(406, 214), QPoint(380, 209), QPoint(357, 214)})
        EXPECT_EQ(at(p.x(), p.y()), shadowStrip) << p.x() << "," << p.y();
    // Where the strips end the tint begins.
    for (const QPoint p : {QPoint(407, 100), QPoint(200, 191), QPoint(13, 187), QPoint(401, 41),
                           QPoint(407, 200), QPoint(380, 215)})
        EXPECT_EQ(at(p.x(), p.y()), tint) << p.x() << "," << p.y();
}

TEST_F(AboutWindowScreenTest, TextAndClosePanelsShowAsTheyPaint) {
    // Less the bottom row, on which the close panel stands.
    const QRect text = about.textPanel().geometry().adjusted(0, 0, 0, -1);
    EXPECT_EQ(shownIn(text), render(about.textPanel()).copy(0, 0, text.width(), text.height()));
    QWidget& closePanel = *about.closeButton().parentWidget();
    EXPECT_EQ(shownIn(closePanel.geometry()), render(closePanel));
}

TEST_F(AboutWindowScreenTest, NoteIsDrawnWithoutBackground) {
    const QRect note = about.findChild<QLabel*>(QStringLiteral("noteLabel"))->geometry();
    const QImage shown = shownIn(note);
    int text = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const common::Color c = pixelAt(shown, x, y);
            EXPECT_TRUE(c == tint || c == Black) << x << "," << y;
            text += c == Black ? 1 : 0;
        }
    EXPECT_GT(text, 200);
}

TEST_F(AboutWindowScreenTest, DraggedByItsTitleBarAsAnOutline) {
    transparent::YMoveLabel& bar = about.titleBar();
    const QPoint start = about.pos();
    const QPoint down = bar.mapToGlobal(QPoint(300, 10));
    QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(300, 10));
    QTest::mouseMove(&bar, bar.mapFromGlobal(down - QPoint(150, 100)));
    ASSERT_TRUE(waitFor([&] { return about.pos() == start - QPoint(150, 100); }));
    EXPECT_EQ(about.mask(), QRegion(0, 0, 416, 258).subtracted(QRegion(1, 1, 414, 256)));
    EXPECT_TRUE(waitFor([this] { return at(200, 100) == White; }));
    QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier,
                        bar.mapFromGlobal(down - QPoint(150, 100)));
    ASSERT_TRUE(waitFor([this] { return about.mask().isEmpty(); }));
    EXPECT_TRUE(waitFor([this] { return at(200, 225) == tint && at(300, 10) == title; }));
}

} // namespace
} // namespace wdx::markup
