// The semitransparent window without a screen to read back: the flat
// background it falls back to, its outline, its shapes during and after a
// move, and the modal showing.
#include "scene.h"

#include "transparent/blend.h"
#include "transparent/moving_event.h"
#include "transparent/trans_form.h"

#include <QRegion>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace wdx::transparent {

using namespace common::colors;
namespace {

using namespace test;

// The tests below rely on these values: masks and pixel counts assume 120 by 80, and colour checks
// start from teal.
class Form : public TransForm {
public:
    Form() {
        setColor(Teal);
        setTransparency(50);
        setGeometry(100, 100, 120, 80);
    }
};

// A ring one pixel wide: the full rectangle less the same rectangle inset by one on every side.
// For 120 by 80 the hole is 118 by 78.
QRegion outline(int w, int h) {
    return QRegion(0, 0, w, h).subtracted(QRegion(1, 1, w - 2, h - 2));
}

TEST(TransForm, ABorderlessWindowCreatedHidden) {
    TransForm form;
    EXPECT_TRUE(form.isWindow());
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.transparency(), 0);
    EXPECT_TRUE(form.background().isNull());
    // Declared before the owned form, so it is destroyed after it. The other way round, the owner
    // would delete a child that lives on the stack.
    QWidget owner;
    TransForm owned(&owner);
    EXPECT_TRUE(owned.isWindow());
    EXPECT_EQ(owned.parentWidget(), &owner);
    EXPECT_FALSE(owned.isVisible());
}

TEST(TransForm, NothingToPictureGivesAFlatBackgroundInItsColour) {
    // The offscreen platform has no screen to read back, even where a
    // window of ours lies beneath.
    Plate under(White, 400, 300);
    under.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&under));
    Form form;
    form.show();
    ASSERT_EQ(form.background().size(), QSize(120, 80));
    EXPECT_TRUE(form.backgroundIsFlat());
    // Plain teal despite a transparency of 50: had the white window beneath been blended in,
    // another colour would turn up here.
    EXPECT_EQ(coloursIn(form.background(), form.background().rect()),
              std::set<common::Color>{Teal});
    const QImage img = render(form);
    EXPECT_EQ(coloursIn(img, img.rect()), std::set<common::Color>{Teal});
}

TEST(TransForm, PaintsItsPictureFramedByAnOutlineInItsColour) {
    Form form;
    form.show();
    form.setColor(Navy); // the picture stays teal until the next capture
    const QImage img = render(form);
    EXPECT_EQ(coloursIn(img, QRect(1, 1, 118, 78)), std::set<common::Color>{Teal});
    // Two full rows of 120 and two columns of 78, the corners counted once with the rows: 396
    // pixels.
    EXPECT_EQ(pointsOf(img, Navy, img.rect()).size(), 2u * 120 + 2u * 78);
    for (const QPoint p : {QPoint(0, 0), QPoint(119, 0), QPoint(0, 79), QPoint(119, 79),
                           QPoint(60, 0), QPoint(0, 40)})
        EXPECT_EQ(pixelAt(img, p.x(), p.y()), Navy);
}

TEST(TransForm, BeforeItsFirstShowingItShowsItsColour) {
    Form form;
    // Rendering a form that was not shown paints it without taking a picture, so the background is
    // still null afterwards.
    const QImage img = render(form);
    EXPECT_TRUE(form.background().isNull());
    EXPECT_EQ(coloursIn(img, img.rect()), std::set<common::Color>{Teal});
}

TEST(TransForm, TransparencyCountsFromTheNextCapture) {
    Form form;
    form.setTransparency(0);
    form.show();
    form.setTransparency(90);
    EXPECT_EQ(pixelAt(form.background(), 5, 5), Teal);
}

TEST(TransForm, MoveStartShrinksToTheOutlineAndTaggedChildren) {
    Form form;
    auto* kept = new QWidget(&form);
    kept->setGeometry(10, 10, 30, 20);
    setTag(*kept, keepWhileMoving);
    auto* keptHidden = new QWidget(&form);
    keptHidden->setGeometry(50, 10, 30, 20);
    setTag(*keptHidden, keepWhileMoving);
    // Hidden explicitly, so showing the form does not bring it back. Its tag alone must not add
    // its rectangle to the mask.
    keptHidden->hide();
    auto* other = new QWidget(&form);
    other->setGeometry(10, 40, 30, 20);
    setTag(*other, 7);
    form.show();
    MovingEvent::sendStarted(form);
    // The visible tagged child adds its rectangle to the ring; the hidden one and the one tagged 7
    // add nothing.
    EXPECT_EQ(form.mask(), outline(120, 80) + QRect(10, 10, 30, 20));
}

TEST(TransForm, WithoutTaggedChildrenOnlyTheOutlineStays) {
    Form form;
    new QWidget(&form);
    form.show();
    MovingEvent::sendStarted(form);
    EXPECT_EQ(form.mask(), outline(120, 80));
}

TEST(TransForm, MoveEndCapturesAgainAndRestoresTheWholeShape) {
    Form form;
    form.show();
    MovingEvent::sendStarted(form);
    ASSERT_FALSE(form.mask().isEmpty());
    // Changed between start and end so that a new capture can be told from the old teal one.
    form.setColor(Navy);
    MovingEvent::postEnded(form);
    EXPECT_FALSE(form.mask().isEmpty()); // posted: nothing happens yet
    QApplication::processEvents();
    // An empty mask means that no mask is set, so the window has its full rectangle again.
    EXPECT_TRUE(form.mask().isEmpty());
    EXPECT_EQ(pixelAt(form.background(), 5, 5), Navy);
}

TEST(TransForm, ShownAgainWithoutMovingKeepsTheFirstPicture) {
    Form form;
    form.show();
    const QImage first = form.background();
    form.hide();
    // A second capture would come out navy, so equal pictures show that none was taken.
    form.setColor(Navy);
    form.show();
    EXPECT_EQ(form.background(), first);
}

TEST(TransForm, ModalShowingEndsWithTheResultGivenWhenClosing) {
    Form form;
    // Queued before showModal(), which does not return until the form is closed; the timer fires
    // while that call is waiting. The checks inside therefore see the form during its modal
    // showing.
    QTimer::singleShot(0, &form, [&] {
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.windowModality(), Qt::ApplicationModal);
        form.closeModal(ModalResult::Cancel);
    });
    EXPECT_EQ(form.showModal(), ModalResult::Cancel);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.windowModality(), Qt::NonModal);
    // Closed otherwise, the showing ends without a result.
    QTimer::singleShot(0, &form, [&] { form.close(); });
    // The same form is used again, so this also shows that Cancel from the first showing does not
    // carry over.
    EXPECT_EQ(form.showModal(), ModalResult::None);
}

} // namespace
} // namespace wdx::transparent
