#include "controls/decorated_panel.h"

#include <QPainter>

namespace wdx::controls {

using namespace common;

namespace {

using Side = PanelSide;

} // namespace

CustomSimplePanel::CustomSimplePanel(QWidget* parent)
    : CustomControl(parent) {
    resize(145, 145);
}

void CustomSimplePanel::requestRealign(bool doRealign) {
    if (doRealign)
        realign();
}

Rect CustomSimplePanel::innerRect() const {
    return Rect::fromSize(0, 0, width(), height());
}

PanelSides CustomSimplePanel::effectiveSides(PanelSides sides) const {
    using A = Align;
    const PanelSides all = PanelSides::all();
    const A panelAlign = align();
    auto add = [&](Side member, PanelSides none, PanelSides top, PanelSides bottom, PanelSides left,
                   PanelSides right, PanelSides client) {
        if (!sides.has(member))
            return PanelSides();
        switch (panelAlign) {
        case A::None:
            return none;
        case A::Top:
            return top;
        case A::Bottom:
            return bottom;
        case A::Left:
            return left;
        case A::Right:
            return right;
        case A::Client:
            return client;
        }
        return PanelSides();
    };
    const PanelSides l{Side::Left}, r{Side::Right}, t{Side::Top}, b{Side::Bottom}, none;
    // One row per relative member: the fixed sides it stands for with the
    // alignments none, top, bottom, left, right and client.
    PanelSides result = sides;
    result += add(Side::Align, none, t, b, l, r, all);
    result += add(Side::AlignOpposite, all, b, t, r, l, none);
    result += add(Side::NonAlignFirst, none, l, l, t, t, none);
    result += add(Side::NonAlignLast, none, r, r, b, b, none);
    result += add(Side::NonAlignPrev, none, l, r, b, t, none);
    result += add(Side::NonAlignNext, none, r, l, t, b, none);
    return result;
}

void CustomSimplePanel::paint(QPainter& painter) {
    Canvas canvas(painter, palette());
    canvas.fillRect(innerRect(), color());
}

void CustomSimplePanel::notifyResized() {
    update();
    emit resized();
}

void CustomSimplePanel::moveEvent(QMoveEvent* e) {
    CustomControl::moveEvent(e);
    notifyResized();
}

void CustomSimplePanel::resizeEvent(QResizeEvent* e) {
    CustomControl::resizeEvent(e);
    notifyResized();
}

// ---------------------------------------------------------------------------
// VCustomPanel

VCustomPanel::VCustomPanel(QWidget* parent)
    : CustomSimplePanel(parent) {
    m_bevelOuter.setStyle(PanelBevelStyle::Raised);
    // Attached only now, so the settings above neither realign nor repaint.
    connect(&m_border, &PanelBorder::changed, this, [this] { bordersChanged(m_border); });
    connect(&m_bevelOuter, &PanelBevel::changed, this, [this] { bordersChanged(m_bevelOuter); });
    connect(&m_bevelInner, &PanelBevel::changed, this, [this] { bordersChanged(m_bevelInner); });
    connect(&m_wallpaper, &VWallpaper::changed, this, [this] { bordersChanged(m_wallpaper); });
}

Rect VCustomPanel::innerRect() const {
    Rect r = CustomSimplePanel::innerRect();
    m_border.deflate(r, effectiveSides(m_border.sides()));
    m_bevelOuter.deflate(r, effectiveSides(m_bevelOuter.sides()));
    m_bevelInner.deflate(r, effectiveSides(m_bevelInner.sides()));
    return r;
}

void VCustomPanel::bordersChanged(Persistent&) {
    realign();
    update();
}

void VCustomPanel::paint(QPainter& painter) {
    Canvas canvas(painter, palette());
    Rect r = Rect::fromSize(0, 0, width(), height());
    const PanelSides borderSides = effectiveSides(m_border.sides());
    m_border.draw(canvas, r, borderSides);
    m_border.deflate(r, borderSides);
    for (const PanelBevel* bevel : {&m_bevelOuter, &m_bevelInner}) {
        const PanelSides sides = effectiveSides(bevel->sides());
        bevel->draw(canvas, r, sides);
        bevel->deflate(r, sides);
    }
    m_wallpaper.draw(canvas, r, color());
}

} // namespace wdx::controls
