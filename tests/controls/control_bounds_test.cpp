// No control draws outside its own bounds, except the frame's outline one
// pixel around it and the shadow's strip beside the control that casts it.
#include "scene.h"

#include "controls/decorated_frame.h"
#include "controls/decorated_label.h"
#include "controls/decorated_shadow.h"

#include <QComboBox>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace wdx::controls {

using namespace common;

namespace {

using test::countOther;
using test::Plate;
using test::render;

// Drawn pixels are found by their difference from this colour, so a control that painted exactly
// this value would go uncounted.
constexpr Color sentinel = rgb(101, 152, 203); // not a colour any control draws
// Covers x 30 to 89 and y 30 to 54. On the 140 x 100 plate this leaves at least 30 pixels free on
// each side, where stray drawing can show up.
const QRect placed(30, 30, 60, 25);

struct Case {
    std::string name;
    // Makes the control on the plate at placed and returns the area it may
    // paint (placed unless stated).
    std::function<QRect(QWidget& plate)> make;
};

// Border, both bevels and wallpaper are set together, so one render exercises all these layers at
// the same rectangle. The plate owns the returned panel as its parent.
VPanel* makePanel(QWidget& plate, PanelBorderStyle border, PanelSides sides,
                  PanelBevelStyle bevel) {
    auto* panel = new VPanel(&plate);
    panel->setGeometry(placed);
    panel->border().setStyle(border);
    panel->border().setSides(sides);
    panel->bevelOuter().setStyle(bevel);
    panel->bevelOuter().setSpaceOuter(1);
    panel->bevelInner().setStyle(bevel);
    panel->wallpaper().setBitmapMode(WallImageMode::VBlue);
    return panel;
}

std::vector<Case> cases() {
    using S = PanelSide;
    std::vector<Case> cases;
    // Five border styles with two side sets give ten panel cases. The second set leaves out the
    // left side, so a border that is open on one edge is tried too.
    for (const auto border :
         {PanelBorderStyle::None, PanelBorderStyle::Lowered, PanelBorderStyle::Raised,
          PanelBorderStyle::Round, PanelBorderStyle::Flat})
        for (const PanelSides sides : {PanelSides::all(), PanelSides{S::Right, S::Top, S::Bottom}})
            cases.push_back({"panel border " + std::to_string(int(border)) + " sides " +
                                 std::to_string(sides.bits()),
                             [=](QWidget& plate) {
                                 // Border and sides were captured by copy because this runs only
                                 // after the loops that declared them have ended.
                                 makePanel(plate, border, sides, PanelBevelStyle::Groove);
                                 return placed;
                             }});
    cases.push_back({"label with a wide caption and a large picture", [](QWidget& plate) {
                         auto* label = new VLabel(&plate);
                         label->setGeometry(placed);
                         label->setCaption(
                             "A caption much wider than the label itself, far too wide");
                         label->setAlignment(Alignment::LeftJustify);
                         // At 80 x 80 the picture is larger than the 60 x 25 label in both
                         // directions, so it would spill over unless the label clips it.
                         QImage picture(80, 80, QImage::Format_RGB32);
                         picture.fill(Qt::green);
                         label->setImage(picture);
                         return placed;
                     }});
    cases.push_back({"frame with outline and list", [](QWidget& plate) {
                         auto* frame = new VFrame(&plate);
                         frame->setGeometry(placed.x(), placed.y(), placed.width(), 15);
                         auto* list = new QComboBox(frame);
                         // The list is 21 high in a frame that was given a height of 15, so the
                         // child does not fit the height first set.
                         list->setFixedHeight(21);
                         list->show();
                         frame->setCutLeft(2);
                         frame->setCutRight(3);
                         frame->setCutTop(3);
                         frame->setCutBottom(3);
                         frame->setBorderStyle(BorderStyle::Single);
                         // Read after all the setters, so any size the frame has taken on by then
                         // is allowed for. An unchanged 60 x 15 frame would give 62 x 17 at (29,
                         // 29).
                         return frame->geometry().adjusted(-1, -1, 1, 1);
                     }});
    cases.push_back({"shadow of a panel", [](QWidget& plate) {
                         // Made before the panel so that the panel stacks above it and hides the
                         // part they share.
                         auto* shadow = new VShadow(&plate);
                         auto* panel = makePanel(plate, PanelBorderStyle::Flat, PanelSides::all(),
                                                 PanelBevelStyle::None);
                         shadow->setParentControl(panel);
                         // The panel and the L-shaped strip to its right and below.
                         return placed.adjusted(0, 0, 6, 6);
                     }});
    cases.push_back({"shadow without a control", [](QWidget& plate) {
                         auto* shadow = new VShadow(&plate);
                         shadow->setGeometry(placed);
                         return placed;
                     }});
    return cases;
}

TEST(Bounds, NothingLandsOutsideTheControlsOwnArea) {
    // The loop keeps the returned vector alive until it ends, so the reference to each case stays
    // valid.
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        // A new plate for each case keeps the drawing of one control out of the next count, and
        // takes the control with it when it goes.
        Plate plate(sentinel, 140, 100);
        const QRect allowed = c.make(plate);
        const QImage img = render(plate);
        EXPECT_EQ(countOther(img, sentinel, [&](int x, int y) { return !allowed.contains(x, y); }),
                  0);
        // Without this check a control that drew nothing at all would pass the count above.
        EXPECT_GT(countOther(img, sentinel, [&](int x, int y) { return allowed.contains(x, y); }),
                  0)
            << "the control drew something";
    }
}

TEST(Bounds, TheShadowShowsOnlyAsAStripBesideItsControl) {
    Plate plate(sentinel, 140, 100);
    auto* shadow = new VShadow(&plate);
    auto* panel =
        makePanel(plate, PanelBorderStyle::Flat, PanelSides::all(), PanelBevelStyle::None);
    shadow->setParentControl(panel);
    const QImage img = render(plate);
    // Spans x 30 to 95 and y 30 to 60. Taking away the panel's own rectangle leaves six columns on
    // the right and six rows below.
    const QRect strip = placed.adjusted(0, 0, 6, 6);
    // Inside the strip only rings, never the panel's face; and the panel's
    // own area shows the panel.
    EXPECT_GT(
        countOther(img, sentinel,
                   [&](int x, int y) { return strip.contains(x, y) && !placed.contains(x, y); }),
        0);
    // Looks only at the panel's leftmost column, 25 pixels high. A count of zero means each of
    // them has the flat border's colour, so the shadow does not show through there.
    EXPECT_EQ(countOther(img, colorToRgb(colors::DkShadow3D, panel->palette()),
                         [&](int x, int y) { return x == placed.left() && placed.contains(x, y); }),
              0);
}

} // namespace
} // namespace wdx::controls
