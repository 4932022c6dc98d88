/*
 * Keeps a panel's drawn frame and its layout area in step. innerRect starts from the whole
 * control, and in VCustomPanel each edge cuts its share from what the edge before it left; paint
 * walks the same edges in the same order. Both turn an edge's sides into fixed ones through
 * effectiveSides first, so they depend on the panel's alignment. A change to an edge or the
 * wallpaper arrives in bordersChanged, which realigns and repaints.
 */
#include "controls/decorated_panel.h"

#include <QPainter>

namespace wdx::controls {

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

// The result starts as the given set, so relative members stay in it beside the sides they add. On
// a top-aligned panel Align adds Top, AlignOpposite adds Bottom, NonAlignFirst adds Left and
// NonAlignLast adds Right.
PanelSides CustomSimplePanel::effectiveSides(PanelSides sides) const {
    using A = Align;
    const PanelSides all = PanelSides::all();
    const A panelAlign = align();
    // Tests the `sides` passed in, not the growing result, so no row can influence another. A
    // member that is not in the set adds nothing.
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

// Moves and resizes both end here, after the base class has handled the event.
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
    for (PanelEdge* edge : edges())
        connect(edge, &PanelEdge::changed, this, [this, edge] { bordersChanged(*edge); });
    connect(&m_wallpaper, &VWallpaper::changed, this, [this] { bordersChanged(m_wallpaper); });
}

std::array<PanelEdge*, 3> VCustomPanel::edges() {
    return {&m_border, &m_bevelOuter, &m_bevelInner};
}

std::array<const PanelEdge*, 3> VCustomPanel::edges() const {
    return {&m_border, &m_bevelOuter, &m_bevelInner};
}

Rect VCustomPanel::innerRect() const {
    Rect r = CustomSimplePanel::innerRect();
    for (const PanelEdge* edge : edges())
        edge->deflate(r, effectiveSides(edge->sides()));
    return r;
}

void VCustomPanel::bordersChanged(Persistent&) {
    realign();
    update();
}

void VCustomPanel::paint(QPainter& painter) {
    Canvas canvas(painter, palette());
    Rect r = Rect::fromSize(0, 0, width(), height());
    // Each edge is drawn in the rectangle left by the ones before it, and deflate then shrinks r
    // for the next. What remains at the end is the wallpaper's area, the same rectangle that
    // innerRect returns.
    for (const PanelEdge* edge : edges()) {
        const PanelSides sides = effectiveSides(edge->sides());
        edge->draw(canvas, r, sides);
        edge->deflate(r, sides);
    }
    m_wallpaper.draw(canvas, r, color());
}

} // namespace wdx::controls
