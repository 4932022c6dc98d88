/*
 * Draws and measures the nested edges of a panel. A style becomes a list of one-pixel passes,
 * outermost first, each with one colour for left and top and one for right and bottom. Drawing
 * runs edgePass over that list while a local rectangle shrinks, and thickness counts the same
 * list, so the space taken by deflate matches the pixels painted. Relative sides such as
 * PanelSide::Align have no effect here; only the four fixed ones are tested.
 */
#include "controls/panel_edges.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace wdx::controls {

using namespace common;

namespace {

using Side = PanelSide;

// Only the fixed sides of a set are drawn and deflated.
bool hasLeft(PanelSides s) {
    return s.has(Side::Left);
}
bool hasTop(PanelSides s) {
    return s.has(Side::Top);
}
bool hasRight(PanelSides s) {
    return s.has(Side::Right);
}
bool hasBottom(PanelSides s) {
    return s.has(Side::Bottom);
}

// One edge pass: c1 on the left column and top row, c2 on the right column
// and bottom row; the bottom row reaches one pixel beyond the left edge when
// there is no left side. The rectangle then moves inward on each side drawn.
void edgePass(const Canvas& canvas, Rect& r, Color c1, Color c2, PanelSides sides) {
    if (hasLeft(sides))
        canvas.vLine(r.left, r.top, r.bottom, c1);
    if (hasTop(sides))
        canvas.hLine(r.left, r.right, r.top, c1);
    // Right and bottom come after left and top, so the corner pixels they share, top right and
    // bottom left, end up in c2.
    if (hasRight(sides))
        canvas.vLine(r.right - 1, r.top, r.bottom, c2);
    if (hasBottom(sides))
        canvas.hLine(hasLeft(sides) ? r.left : r.left - 1, r.right, r.bottom - 1, c2);
    r.left += hasLeft(sides) ? 1 : 0;
    r.top += hasTop(sides) ? 1 : 0;
    r.right -= hasRight(sides) ? 1 : 0;
    r.bottom -= hasBottom(sides) ? 1 : 0;
}

void deflateSides(Rect& r, int by, PanelSides sides) {
    r.left += hasLeft(sides) ? by : 0;
    r.top += hasTop(sides) ? by : 0;
    r.right -= hasRight(sides) ? by : 0;
    r.bottom -= hasBottom(sides) ? by : 0;
}

using Pass = std::pair<Color, Color>;

// The number of entries is also the border's thickness, so adding a pass here widens the border
// and moves the panel's content inward.
std::vector<Pass> borderPasses(PanelBorderStyle style) {
    switch (style) {
    case PanelBorderStyle::None:
        return {};
    case PanelBorderStyle::Lowered:
        return {{colors::BtnShadow, colors::BtnHighlight}, {colors::DkShadow3D, colors::Light3D}};
    case PanelBorderStyle::Raised:
        return {{colors::Light3D, colors::DkShadow3D}, {colors::BtnHighlight, colors::BtnShadow}};
    // Six pixels in all: a raised edge of two, two of plain face colour, then a lowered edge of
    // two, which together read as a rounded ridge.
    case PanelBorderStyle::Round:
        return {{colors::BtnHighlight, colors::DkShadow3D}, {colors::Light3D, colors::BtnShadow},
                {colors::BtnFace, colors::BtnFace},         {colors::BtnFace, colors::BtnFace},
                {colors::BtnShadow, colors::BtnHighlight},  {colors::DkShadow3D, colors::Light3D}};
    case PanelBorderStyle::Flat:
        return {{colors::DkShadow3D, colors::DkShadow3D}};
    }
    return {};
}

constexpr Pass loweredBevel{colors::BtnShadow, colors::BtnHighlight};
constexpr Pass raisedBevel{colors::BtnHighlight, colors::BtnShadow};

// The passes of a bevel style, each to be repeated Depth times in a row.
std::vector<Pass> bevelPasses(PanelBevelStyle style) {
    switch (style) {
    case PanelBevelStyle::None:
        return {};
    case PanelBevelStyle::Lowered:
        return {loweredBevel};
    case PanelBevelStyle::Raised:
        return {raisedBevel};
    // Depth repeats each entry before the next one starts: at depth 2 a groove is lowered,
    // lowered, raised, raised, not an alternation.
    case PanelBevelStyle::Groove:
        return {loweredBevel, raisedBevel};
    case PanelBevelStyle::Bump:
        return {raisedBevel, loweredBevel};
    case PanelBevelStyle::FlatHiLight:
        return {{colors::BtnHighlight, colors::BtnHighlight}};
    case PanelBevelStyle::FlatShadow:
        return {{colors::BtnShadow, colors::BtnShadow}};
    case PanelBevelStyle::FlatDkShadow:
        return {{colors::DkShadow3D, colors::DkShadow3D}};
    }
    return {};
}

} // namespace

// ---------------------------------------------------------------------------
// PanelEdge

void PanelEdge::deflate(Rect& r, PanelSides sides) const {
    deflateSides(r, thickness(), sides);
}

// ---------------------------------------------------------------------------
// PanelBorder

int PanelBorder::thickness() const {
    // Counted from the list that draw walks, so the two cannot drift apart.
    return static_cast<int>(borderPasses(m_style).size());
}

void PanelBorder::draw(const Canvas& canvas, const Rect& r, PanelSides sides) const {
    Rect edge = r;
    for (const auto& [c1, c2] : borderPasses(m_style))
        edgePass(canvas, edge, c1, c2, sides);
}

void PanelBorder::assign(const Persistent& source) {
    const auto* other = dynamic_cast<const PanelBorder*>(&source);
    // assignError throws and never returns, so other is not null below.
    if (!other)
        assignError(source);
    // The fields are set directly rather than through change, so the owner gets a single notice
    // once all values are in place, even if none differs.
    copySides(*other);
    m_style = other->m_style;
    emit changed();
}

// ---------------------------------------------------------------------------
// PanelBevel

void PanelBevel::setDepth(int value) {
    // Clamped before the comparison: asking for 0 when the depth is already 1 changes nothing and
    // sends no notice.
    change(m_depth, std::max(1, value));
}

void PanelBevel::setSpaceOuter(int value) {
    change(m_spaceOuter, std::max(0, value));
}

void PanelBevel::setSpaceInner(int value) {
    change(m_spaceInner, std::max(0, value));
}

int PanelBevel::thickness() const {
    // A groove of depth 2 with spaces 1 and 3 takes 2 * 2 + 1 + 3 = 8 pixels from each side.
    return static_cast<int>(bevelPasses(m_style).size()) * m_depth + m_spaceOuter + m_spaceInner;
}

void PanelBevel::drawSpace(const Canvas& canvas, Rect& r, int space, PanelSides sides) const {
    if (space <= 0)
        return;
    // Each strip is cut off r before the next is filled, so the left strip has the full height and
    // the top one starts beside it.
    if (hasLeft(sides)) {
        canvas.fillRect({r.left, r.top, r.left + space, r.bottom}, colors::BtnFace);
        r.left += space;
    }
    if (hasTop(sides)) {
        canvas.fillRect({r.left, r.top, r.right, r.top + space}, colors::BtnFace);
        r.top += space;
    }
    if (hasRight(sides)) {
        canvas.fillRect({r.right - space, r.top, r.right, r.bottom}, colors::BtnFace);
        r.right -= space;
    }
    if (hasBottom(sides)) {
        canvas.fillRect({r.left, r.bottom - space, r.right, r.bottom}, colors::BtnFace);
        r.bottom -= space;
    }
}

void PanelBevel::draw(const Canvas& canvas, const Rect& r, PanelSides sides) const {
    // A working copy that each step moves inward; the order outer space, passes, inner space
    // therefore fixes where each lands.
    Rect edge = r;
    drawSpace(canvas, edge, m_spaceOuter, sides);
    for (const auto& [c1, c2] : bevelPasses(m_style))
        for (int i = 0; i < m_depth; ++i)
            edgePass(canvas, edge, c1, c2, sides);
    drawSpace(canvas, edge, m_spaceInner, sides);
}

void PanelBevel::assign(const Persistent& source) {
    const auto* other = dynamic_cast<const PanelBevel*>(&source);
    if (!other)
        assignError(source);
    copySides(*other);
    m_style = other->m_style;
    m_depth = other->m_depth;
    m_spaceOuter = other->m_spaceOuter;
    m_spaceInner = other->m_spaceInner;
    emit changed();
}

} // namespace wdx::controls
