// No control draws outside its own bounds, except the frame's outline one
// pixel around it and the shadow's strip beside the control that casts it.
#include "Scene.h"

#include "controls/VControl_shadow.h"
#include "controls/shadow_frame.h"
#include "controls/shadow_label.h"

#include <QComboBox>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace wdx {
namespace {

using test::CountOther;
using test::Plate;
using test::render;

// Puts one control at a time on a plate of a single colour, renders the plate and counts the
// pixels that differ from that colour inside and outside the area the control may paint. Cases
// supplies the controls as functions, which run later against a fresh plate and hand back the
// allowed area. A final test looks closer at a shadow and the panel that casts it.
constexpr TColor Sentinel = RGB(101, 152, 203); // not a colour any control draws
// Covers x 30 to 89 and y 30 to 54 of the 140 by 100 plate, which leaves a margin on all four
// sides where overdrawing would show.
const QRect Bounds(30, 30, 60, 25);

struct Case {
    std::string name;
    // Makes the control on the plate at Bounds and returns the area it may
    // paint (Bounds unless stated).
    std::function<QRect(QWidget& plate)> make;
};

TVPanel* MakePanel(QWidget& plate, TPanelBorderStyle border, TPanelSides sides,
                   TPanelBevelStyle bevel) {
    // The plate owns the panel through Qt's parent link, so nothing here deletes it.
    auto* panel = new TVPanel(&plate);
    panel->setGeometry(Bounds);
    panel->Border().SetStyle(border);
    panel->Border().SetSides(sides);
    panel->BevelOuter().SetStyle(bevel);
    panel->BevelOuter().SetSpaceOuter(1);
    panel->BevelInner().SetStyle(bevel);
    panel->Wallpaper().SetBitmapMode(wi_VBlue);
    return panel;
}

std::vector<Case> Cases() {
    using S = TPanelSide;
    std::vector<Case> cases;
    // Five border styles times two side sets make ten cases; the second set leaves out the left
    // side, where a bottom line may run past the edge.
    for (const auto border :
         {TPanelBorderStyle::bsNone, TPanelBorderStyle::bsLowered, TPanelBorderStyle::bsRaised,
          TPanelBorderStyle::bsRound, TPanelBorderStyle::bsFlat})
        for (const TPanelSides sides :
             {TPanelSides::All(), TPanelSides{S::psRight, S::psTop, S::psBottom}})
            cases.push_back({"panel border " + std::to_string(int(border)) + " sides " +
                                 std::to_string(sides.Bits()),
                             [=](QWidget& plate) {
                                 // Border and sides are captured by value, because this runs after
                                 // the loops that hold them have ended.
                                 MakePanel(plate, border, sides, TPanelBevelStyle::bvGroove);
                                 return Bounds;
                             }});
    cases.push_back({"label with a wide caption and a large picture", [](QWidget& plate) {
                         auto* label = new TVLabel(&plate);
                         label->setGeometry(Bounds);
                         label->SetCaption(
                             "A caption much wider than the label itself, far too wide");
                         label->SetAlignment(taLeftJustify);
                         // 80 by 80 exceeds the 60 by 25 label in both directions.
                         QImage picture(80, 80, QImage::Format_RGB32);
                         picture.fill(Qt::green);
                         label->SetImage(picture);
                         return Bounds;
                     }});
    cases.push_back({"frame with outline and list", [](QWidget& plate) {
                         auto* frame = new TVFrame(&plate);
                         frame->setGeometry(Bounds.x(), Bounds.y(), Bounds.width(), 15);
                         auto* list = new QComboBox(frame);
                         // The list is 21 high inside a frame of 15, so it must be cut to stay
                         // within the frame.
                         list->setFixedHeight(21);
                         list->show();
                         frame->SetCutLeft(2);
                         frame->SetCutRight(3);
                         frame->SetCutTop(3);
                         frame->SetCutBottom(3);
                         frame->SetBorderStyle(TBorderStyle::bsSingle);
                         // Taken from the frame itself, which is 15 high rather than the 25 of
                         // Bounds, and widened by one pixel for the outline.
                         return frame->geometry().adjusted(-1, -1, 1, 1);
                     }});
    cases.push_back({"shadow of a panel", [](QWidget& plate) {
                         // Created before the panel, so it starts below it in Qt's stacking order.
                         auto* shadow = new TVShadow(&plate);
                         auto* panel = MakePanel(plate, TPanelBorderStyle::bsFlat,
                                                 TPanelSides::All(), TPanelBevelStyle::bvNone);
                         shadow->SetParentControl(panel);
                         // The panel and the L-shaped strip to its right and below.
                         return Bounds.adjusted(0, 0, 6, 6);
                     }});
    cases.push_back({"shadow without a control", [](QWidget& plate) {
                         auto* shadow = new TVShadow(&plate);
                         shadow->setGeometry(Bounds);
                         return Bounds;
                     }});
    return cases;
}

TEST(Bounds, NothingLandsOutsideTheControlsOwnArea) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        Plate plate(Sentinel, 140, 100);
        const QRect allowed = c.make(plate);
        const QImage img = render(plate);
        EXPECT_EQ(CountOther(img, Sentinel, [&](int x, int y) { return !allowed.contains(x, y); }),
                  0);
        // Without this a control that painted nothing would pass the check above.
        EXPECT_GT(CountOther(img, Sentinel, [&](int x, int y) { return allowed.contains(x, y); }),
                  0)
            << "the control drew something";
    }
}

TEST(Bounds, TheShadowShowsOnlyAsAStripBesideItsControl) {
    Plate plate(Sentinel, 140, 100);
    auto* shadow = new TVShadow(&plate);
    auto* panel =
        MakePanel(plate, TPanelBorderStyle::bsFlat, TPanelSides::All(), TPanelBevelStyle::bvNone);
    shadow->SetParentControl(panel);
    const QImage img = render(plate);
    const QRect strip = Bounds.adjusted(0, 0, 6, 6);
    // Inside the strip only rings, never the panel's face; and the panel's
    // own area shows the panel.
    EXPECT_GT(
        CountOther(img, Sentinel,
                   [&](int x, int y) { return strip.contains(x, y) && !Bounds.contains(x, y); }),
        0);
    // The panel's flat border owns the column x = 30, so a shadow lying over the panel could
    // change some of these 25 pixels.
    EXPECT_EQ(CountOther(img, ColorToRGB(cl3DDkShadow, panel->palette()),
                         [&](int x, int y) { return x == Bounds.left() && Bounds.contains(x, y); }),
              0);
}

} // namespace
} // namespace wdx
