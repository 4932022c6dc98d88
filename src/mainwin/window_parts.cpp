/*
 * Builds the controls that the windows share and gives them their common look. The creating
 * functions name the new control, set it up and return a plain pointer; the Qt parent owns it, so
 * callers must not delete it while it has one. Button looks are layered: commonLook() sets the
 * caption style, and commandLook() adds the frame, the stripes and the reaction to the mouse.
 */
#include "mainwin/window_parts.h"

#include "controls/decorated_button.h"
#include "controls/decorated_frame.h"
#include "controls/decorated_label.h"
#include "controls/decorated_panel.h"
#include "controls/decorated_shadow.h"
#include "controls/drop_down_list.h"
#include "look/classic_look.h"
#include "look/classic_style.h"
#include "look/overstruck_rows.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

namespace wdx::mainwin {

using namespace controls;
namespace colors = common::colors;

VPanel* groupPanel(QWidget* parent, const char* name, const QRect& place, PanelSides sides,
                   common::Color color) {
    auto* panel = new VPanel(parent);
    panel->setObjectName(QLatin1String(name));
    panel->bevelOuter().setStyle(PanelBevelStyle::None);
    // An empty set of sides switches the border style off as well.
    panel->border().setStyle(sides == PanelSides() ? PanelBorderStyle::None
                                                   : PanelBorderStyle::Flat);
    panel->border().setSides(sides);
    panel->setColor(color);
    panel->setGeometry(place);
    return panel;
}

VShadow* shadowBehind(QWidget* background, QWidget* control) {
    auto* shadow = new VShadow(background);
    // The name is taken from the control at this moment, so the control must be named first:
    // "saveButton" gives "saveButtonShadow".
    shadow->setObjectName(control->objectName() + QStringLiteral("Shadow"));
    shadow->setBorderSize(6);
    shadow->setDeltaShadow(6);
    shadow->setParentControl(control);
    return shadow;
}

void commonLook(VButton& button) {
    Font3DStyle& text = button.font3DStyle();
    text.setMode(Font3DMode::Lowered);
    text.setTransparent(true);
    text.setAutoColor(true);
    text.setAlignment(VAlign::Num5);
    text.setIndentH(2);
    text.setIndentV(2);
    text.setShadowDelta(1);
    button.setShortCutAuto(false);
}

// Applies commonLook() itself, so a caller needs only this one. The detect colour goes with the
// mouse detection switched on at the end.
void commandLook(VButton& button, common::Color detectColor) {
    commonLook(button);
    FrameStyle& frame = button.frameStyle();
    frame.setBorder(true);
    frame.setMode(FrameMode::Raise);
    frame.setTransparent(true);
    button.wallpaper().setBitmapMode(WallImageMode::LBtn);
    button.font3DStyle().setDetectColor(detectColor);
    button.setDetectMouse(true);
}

VButton* commandButton(QWidget* parent, const char* name, const QRect& place,
                       const QString& caption, const QString& hint) {
    auto* button = new VButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(place);
    // The colour is chosen once, from the exact caption passed in. A later setCaption() does not
    // choose again: a button made as "cancel" stays blue when it is renamed.
    const bool red = caption == QLatin1String("...") || caption == QLatin1String(">>");
    commandLook(*button, red ? colors::Red : colors::Blue);
    button->setCaption(caption);
    button->setHint(hint);
    button->setShowHint(true);
    return button;
}

// Position and caption are left to the caller.
VButton* captionPlate(QWidget* parent, const char* name) {
    auto* plate = new VButton(parent);
    plate->setObjectName(QLatin1String(name));
    commonLook(*plate);
    return plate;
}

VLabel* titleLabel(QWidget* parent, const char* name, const QRect& place, const QString& caption) {
    auto* label = new VLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    // Changes a copy of the label's font and sets it back, so the attributes not touched here,
    // such as the size, are kept.
    Font font = label->captionFont();
    font.face = look::classicFont(true);
    font.color = colors::Red;
    label->setCaptionFont(font);
    label->setAlignment(common::Alignment::Center);
    label->setDetectMouse(false);
    label->setCaption(caption);
    return label;
}

// Bold decides two things: the font of the list, and whether the rows of its popup are overstruck.
DropDownList* dropDownList(QWidget* parent, const char* name, bool bold) {
    auto* list = new DropDownList(parent);
    list->setObjectName(QLatin1String(name));
    list->setFont(look::classicFont(bold));
    list->setMaxVisibleItems(16);
    if (bold)
        look::overstrikePopupRows(*list);
    return list;
}

// Returns the list, not the frame around it. The place given is that of the frame, which is the
// list's parent, so moving or hiding the whole means going through the parent.
DropDownList* framedList(QWidget* parent, const char* frameName, const QRect& place,
                         const char* name) {
    auto* frame = new VFrame(parent);
    frame->setObjectName(QLatin1String(frameName));
    frame->setGeometry(place);
    DropDownList* list = dropDownList(frame, name, true);
    look::setFlat(*list);
    list->setFixedHeight(21);
    frame->setCutLeft(2);
    frame->setCutRight(3);
    frame->setCutTop(3);
    frame->setCutBottom(3);
    frame->setBorderStyle(BorderStyle::Single);
    return list;
}

// Only the vertical bar gets the palette; the horizontal one keeps what it has.
void classicScrollBar(QAbstractScrollArea& area) {
    area.verticalScrollBar()->setPalette(look::classicPalette());
}

} // namespace wdx::mainwin
