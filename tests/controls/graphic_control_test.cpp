// The windowless-control scheme: containers paint their windowless children
// on their own canvas, in creation order, clipped to each child; children can
// read back what lies beneath them; windowed children lie above.
#include "controls/custom_control.h"
#include "controls/graphic_control.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

using namespace wdx::controls;
using namespace wdx::common;

namespace {

// A container that shows its colour.
class Plate : public CustomControl {
public:
    using CustomControl::CustomControl;

protected:
    // The colour goes through the palette because a control's colour may be a system colour, which
    // has no fixed value until it is resolved.
    void paint(QPainter& canvas) override { canvas.fillRect(rect(), toQColor(color(), palette())); }
};

// A windowless control that fills an area (by default far larger than itself)
// with its colour.
class Blot : public GraphicControl {
public:
    // The area is in the control's own coordinates. The default starts 50 pixels left of and above
    // the control and ends far beyond the sizes used here, so without clipping the paint would
    // spill over the container.
    explicit Blot(QWidget* parent, QRect area = QRect(-50, -50, 500, 500))
        : GraphicControl(parent)
        , m_area(area) {}

protected:
    void paint(QPainter& canvas) override { canvas.fillRect(m_area, toQColor(color(), palette())); }

private:
    QRect m_area;
};

// A windowless control that shows what lies beneath it with every channel inverted.
class Negative : public GraphicControl {
public:
    using GraphicControl::GraphicControl;

protected:
    void paint(QPainter& canvas) override {
        // The image of what lies beneath has its origin at the control's top-left corner, hence
        // the drawing at (0, 0). It holds what has been painted so far, so a sibling shows up in
        // it only if it was created earlier.
        QImage under = beneath();
        under.invertPixels();
        canvas.drawImage(0, 0, under);
    }
};

QImage render(QWidget& w) {
    QImage image(w.size(), QImage::Format_RGB32);
    // Magenta is not expected by a test here, so a pixel that nobody painted fails the comparison
    // instead of matching by chance.
    image.fill(Qt::magenta);
    w.render(&image);
    return image;
}

QRgb Rgb(int r, int g, int b) {
    // qRgb sets alpha to 255, which is also what pixel() returns for a Format_RGB32 image, so the
    // two compare equal.
    return qRgb(r, g, b);
}

// The common 100 x 60 yellow container. The tests create its children with new and never delete
// them, since the parent owns them and destroys them with itself.
struct Scene : testing::Test {
    Plate plate;
    Scene() {
        plate.resize(100, 60);
        plate.setColor(colors::Yellow);
    }
    // The leading :: is needed because this member hides the free function of the same name.
    QImage render() { return ::render(plate); }
};

} // namespace

TEST_F(Scene, WindowlessChildrenPaintInCreationOrderClippedToTheirBounds) {
    auto* first = new Blot(&plate);
    first->setGeometry(10, 10, 30, 20);
    first->setColor(colors::Red);
    auto* second = new Blot(&plate);
    second->setGeometry(30, 20, 30, 20);
    second->setColor(colors::Blue);

    // The first child covers columns 10..39 and rows 10..29, the second columns 30..59 and rows
    // 20..39. They overlap at (35, 25). The yellow points further down lie one pixel outside an
    // edge, such as (40, 10) right of the first child and (45, 40) below the second, or in a far
    // corner.
    const QImage img = render();
    EXPECT_EQ(img.pixel(10, 10), Rgb(255, 0, 0));
    EXPECT_EQ(img.pixel(39, 19), Rgb(255, 0, 0));
    EXPECT_EQ(img.pixel(35, 25), Rgb(0, 0, 255)) << "the later child covers the earlier one";
    EXPECT_EQ(img.pixel(59, 39), Rgb(0, 0, 255));
    // Although both children fill far beyond their bounds, nothing lands outside.
    for (const QPoint p : {QPoint(9, 10), QPoint(10, 9), QPoint(40, 10), QPoint(29, 30),
                           QPoint(60, 25), QPoint(45, 40), QPoint(0, 0), QPoint(99, 59)})
        EXPECT_EQ(img.pixel(p), Rgb(255, 255, 0)) << p.x() << "," << p.y();
}

TEST_F(Scene, HiddenChildrenAreNotPainted) {
    auto* blot = new Blot(&plate);
    blot->setGeometry(10, 10, 30, 20);
    blot->setColor(colors::Red);
    blot->hide();
    EXPECT_EQ(render().pixel(20, 20), Rgb(255, 255, 0));
    // Showing the same child again at the same place proves that the yellow pixel came from hiding
    // it and not from a wrong position.
    blot->show();
    EXPECT_EQ(render().pixel(20, 20), Rgb(255, 0, 0));
}

TEST_F(Scene, ChildReadsWhatLiesBeneathIncludingEarlierChildren) {
    auto* blot = new Blot(&plate, QRect(0, 0, 10, 10));
    blot->setGeometry(20, 20, 10, 10);
    blot->setColor(rgb(10, 100, 200));
    // The negative has to be created after the blot, because only then is the blot already on the
    // canvas when the negative reads it.
    auto* negative = new Negative(&plate);
    negative->setGeometry(15, 15, 30, 30);

    const QImage img = render();
    // Each channel becomes 255 minus itself: yellow (255, 255, 0) turns into (0, 0, 255), and the
    // blot's (10, 100, 200) into (245, 155, 55).
    EXPECT_EQ(img.pixel(16, 16), Rgb(0, 0, 255)) << "inverted container yellow";
    EXPECT_EQ(img.pixel(25, 25), Rgb(245, 155, 55)) << "inverted earlier child";
    EXPECT_EQ(img.pixel(14, 14), Rgb(255, 255, 0));
}

TEST_F(Scene, WindowedSiblingsLieAboveWindowlessOnesForTheMouse) {
    auto* below = new Plate(&plate);
    below->setGeometry(0, 0, 50, 60);
    auto* blot = new Blot(&plate);
    blot->setGeometry(20, 0, 60, 60);
    auto* above = new Plate(&plate);
    above->setGeometry(70, 0, 30, 60);

    // The blot spans columns 20..79. It shares 20..49 with the plate made before it and 70..79
    // with the one made after it, and in both overlaps the windowed plate wins. Only columns
    // 50..69 belong to the blot alone.
    EXPECT_EQ(plate.childAt(25, 10), below) << "a windowed control made earlier still covers";
    EXPECT_EQ(plate.childAt(60, 10), blot);
    EXPECT_EQ(plate.childAt(75, 10), above);

    // No windowed child lies at (60, 10), so once the blot is disabled the point belongs to the
    // container itself, for which childAt returns nullptr.
    blot->setEnabled(false);
    EXPECT_EQ(plate.childAt(60, 10), nullptr)
        << "a disabled windowless control lets the mouse through";
}

TEST_F(Scene, ClickNeedsPressAndReleaseInside) {
    auto* blot = new Blot(&plate);
    blot->setGeometry(10, 10, 20, 20);
    int clicks = 0;
    QObject::connect(blot, &Blot::clicked, [&] { ++clicks; });
    auto send = [&](QEvent::Type type, QPointF at) {
        // The buttons argument is the state after the event: the left button is held after a press
        // and no button after a release. sendEvent delivers at once, so the count can be checked
        // directly afterwards.
        QMouseEvent e(type, at, blot->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(blot, &e);
    };
    send(QEvent::MouseButtonPress, {5, 5});
    send(QEvent::MouseButtonRelease, {6, 6});
    EXPECT_EQ(clicks, 1);
    send(QEvent::MouseButtonPress, {5, 5});
    // The control is 20 pixels wide, so x = 25 is past its right edge although the press before it
    // was inside.
    send(QEvent::MouseButtonRelease, {25, 6});
    EXPECT_EQ(clicks, 1) << "released outside";
}

TEST_F(Scene, ColourFollowsTheContainerUntilSet) {
    auto* inner = new Plate(&plate);
    inner->setGeometry(10, 10, 20, 20);
    auto* blot = new Blot(&plate);
    EXPECT_TRUE(inner->parentColor());
    EXPECT_EQ(inner->color(), colors::Yellow);
    EXPECT_EQ(blot->color(), colors::Yellow);
    plate.setColor(colors::Aqua);
    EXPECT_EQ(inner->color(), colors::Aqua);
    EXPECT_EQ(render().pixel(15, 15), Rgb(0, 255, 255));
    // Setting an own colour switches parentColor off, which is why the container's change to blue
    // below does not reach this child.
    inner->setColor(colors::Red);
    EXPECT_FALSE(inner->parentColor());
    plate.setColor(colors::Blue);
    EXPECT_EQ(inner->color(), colors::Red);
    // Switching it back on takes the container's present colour at once, without waiting for the
    // next change.
    inner->setParentColor(true);
    EXPECT_EQ(inner->color(), colors::Blue);
}

TEST(ParentColor, WidgetOfAnotherFamilyGivesItsPaletteWindowColour) {
    QWidget form;
    QPalette pal = form.palette();
    // A plain QWidget has no control colour to inherit, so the Window role of its palette stands
    // in for it.
    pal.setColor(QPalette::Window, QColor(255, 255, 0));
    form.setPalette(pal);
    Plate plate(&form);
    EXPECT_EQ(plate.color(), colors::Yellow);
}

// The standard alignment: top, bottom, left, right, then client, each kind in
// the order of its position, inside the container's client area.
TEST(Alignment, ChildrenStackAlongTheEdgesAndClientTakesTheRest) {
    Plate plate;
    plate.resize(200, 100);
    plate.show();
    auto make = [&](Align align, QRect geometry) {
        auto* w = new QWidget(&plate);
        // Geometry comes before alignment because the layout reads it: the height of a top or
        // bottom child and the width of a left or right one are kept, and the position decides the
        // order among children of the same kind.
        w->setGeometry(geometry);
        w->show();
        setControlAlign(*w, align);
        return w;
    };
    // Made first but placed at y = 50, so it has to end up below top1, which is placed at y = 0.
    // Creation order would give the opposite.
    QWidget* top2 = make(Align::Top, QRect(0, 50, 10, 7));
    QWidget* top1 = make(Align::Top, QRect(0, 0, 10, 10));
    QWidget* bottom = make(Align::Bottom, QRect(0, 0, 10, 20));
    QWidget* left = make(Align::Left, QRect(0, 0, 30, 10));
    QWidget* right = make(Align::Right, QRect(0, 0, 40, 10));
    QWidget* client = make(Align::Client, QRect(0, 0, 1, 1));
    QWidget* loose = make(Align::None, QRect(3, 4, 5, 6));

    // Top children take 10 + 7 = 17 rows and the bottom one 20, which leaves 100 - 37 = 63 rows
    // for the middle. There the left child takes 30 columns and the right one 40, so the client
    // gets 200 - 70 = 130.
    EXPECT_EQ(top1->geometry(), QRect(0, 0, 200, 10));
    EXPECT_EQ(top2->geometry(), QRect(0, 10, 200, 7));
    EXPECT_EQ(bottom->geometry(), QRect(0, 80, 200, 20));
    EXPECT_EQ(left->geometry(), QRect(0, 17, 30, 63));
    EXPECT_EQ(right->geometry(), QRect(160, 17, 40, 63));
    EXPECT_EQ(client->geometry(), QRect(30, 17, 130, 63));
    EXPECT_EQ(loose->geometry(), QRect(3, 4, 5, 6));

    // No events are processed between a change and its check, so the new layout has to be in place
    // when resize() or hide() returns.
    plate.resize(300, 100);
    EXPECT_EQ(right->geometry(), QRect(260, 17, 40, 63));
    // Only the width of 50 survives, since the height of a left child is dictated by the layout.
    // The client shrinks to 300 - 50 - 40 = 210.
    left->resize(50, 1);
    EXPECT_EQ(left->geometry(), QRect(0, 17, 50, 63))
        << "a resized aligned child is laid out again";
    EXPECT_EQ(client->geometry(), QRect(50, 17, 210, 63));
    // A hidden child gives up its space, so top2 moves up from y = 10 to 0.
    top1->hide();
    EXPECT_EQ(top2->geometry(), QRect(0, 0, 300, 7));
}

TEST(OutsideACanvasContainer, AWindowlessControlPaintsItselfOverItsContainersColour) {
    QWidget form;
    QPalette pal = form.palette();
    pal.setColor(QPalette::Window, QColor(0, 255, 255));
    form.setPalette(pal);
    form.resize(60, 40);
    // The small area leaves most of the 20 x 20 control unpainted. Point (20, 20) of the form is
    // (10, 10) in the control, inside it but outside the area, so the form's colour must show
    // there.
    auto* blot = new Blot(&form, QRect(0, 0, 5, 5));
    blot->setGeometry(10, 10, 20, 20);
    blot->setColor(colors::Red);
    const QImage img = render(form);
    EXPECT_EQ(img.pixel(10, 10), Rgb(255, 0, 0));
    EXPECT_EQ(img.pixel(20, 20), Rgb(0, 255, 255));
}
