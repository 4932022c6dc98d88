#include "transparent/y_label.h"

#include "controls/drawing.h"
#include "transparent/blend.h"

#include <QApplication>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <vector>

namespace wdx::transparent {

using namespace common::colors;

namespace {

constexpr int captionMargin = 4;
constexpr int engravePercent = 25;

std::vector<QWidget*> childControls(const QWidget& control) {
    std::vector<QWidget*> kids;
    for (QObject* o : control.children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && !w->isWindow())
            kids.push_back(w);
    }
    return kids;
}

bool canTakeFocus(const QWidget& control) {
    return control.focusPolicy() != Qt::NoFocus && control.isEnabled() && control.isVisible();
}

} // namespace

YLabel::YLabel(QWidget* parent)
    : YControl(parent) {
    // A focus change anywhere may move the focus into or out of the linked
    // control; the label sees it at once, not only at its next event.
    connect(qApp, &QApplication::focusChanged, this, &YLabel::followFocus);
}

void YLabel::setLinkControl(QWidget* value) {
    m_linkControl = value;
    if (m_linkControl)
        linkChanged();
}

void YLabel::setFrameColor(common::Color value) {
    m_frameColor = value;
    repaintNow();
}

bool YLabel::containsFocus(const QWidget* control) {
    if (!control)
        return false;
    if (control->isWindow() && control->isActiveWindow())
        return true;
    const QWidget* focused = QApplication::focusWidget();
    // Windowless controls never take the focus, so they never hold it.
    return focused && (focused == control || control->isAncestorOf(focused));
}

void YLabel::followFocus() {
    const bool focused = containsFocus(m_linkControl);
    if (focused == m_linkFocused)
        return;
    m_linkFocused = focused;
    // Drawn with the next paint: this may run while the container paints.
    invalidate();
}

bool YLabel::event(QEvent* e) {
    followFocus();
    return YControl::event(e);
}

common::Color YLabel::captionColor() const {
    if (pressed() || m_linkFocused)
        return capFocused();
    if (detected())
        return capDetected();
    return captionFont().color;
}

void YLabel::drawCaption(QPainter& canvas) {
    const QRect r = clientRect().adjusted(captionMargin, 0, -captionMargin, 0);
    if (ownEnabled()) {
        drawCaptionText(canvas, r, captionColor());
    } else {
        // Engraved in the background's own colour, whatever the state.
        drawCaptionText(canvas, r.translated(1, 1),
                        controls::lightenColor(color(), engravePercent, palette()));
        drawCaptionText(canvas, r, controls::darkenColor(color(), engravePercent, palette()));
    }
    drawFrame(canvas);
}

void YLabel::drawFrame(QPainter& canvas) {
    if (m_frameColor == None)
        return;
    common::Color c = m_frameColor;
    if (detected())
        c = capDetected();
    else if (pressed())
        c = capFocused();
    const int cut = shadow() ? shadowSize : 0;
    drawOutline(canvas, QRect(0, 0, width() - cut, height() - cut),
                controls::toQColor(c, palette()));
}

void YLabel::drawBackground(QPainter& canvas) {
    if (color() == None)
        return;
    if (m_transparency == 0)
        YControl::drawBackground(canvas);
    else
        blendRect(canvas, width(), height(), color(), m_transparency, palette());
}

void YLabel::click() {
    // Windowless children come first among a control's children, so a
    // control with any of them has no windowed first child.
    QWidget* c = m_linkControl;
    while (c) {
        const std::vector<QWidget*> kids = childControls(*c);
        if (kids.empty()) {
            if (canTakeFocus(*c))
                c->setFocus(Qt::MouseFocusReason);
            break;
        }
        const bool windowlessFirst = std::any_of(kids.begin(), kids.end(), [](QWidget* k) {
            return qobject_cast<controls::GraphicControl*>(k) != nullptr;
        });
        if (windowlessFirst)
            break;
        c = kids.front();
    }
    YControl::click();
}

void YLabel::resizeEvent(QResizeEvent* e) {
    YControl::resizeEvent(e);
    linkChanged();
}

} // namespace wdx::transparent
