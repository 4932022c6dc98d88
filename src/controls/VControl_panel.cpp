/*
 * Draws panels as nested rings, a border, an outer bevel and an inner bevel, with the wallpaper in
 * the area that remains. Border and bevel styles are turned into lists of one-pixel passes, and
 * both drawing and thickness come from those lists, so the two agree. Draw leaves the caller's
 * rectangle alone and Deflate shrinks it, so the panel calls them in pairs with the same sides.
 * Sides given relative to the panel's alignment are first resolved to fixed ones. Changing a
 * border, bevel or wallpaper calls back into the panel, which lays out its children and repaints.
 */
#include "controls/VControl_panel.h"

#include <QPainter>

#include <algorithm>
#include <utility>
#include <vector>

namespace wdx {

namespace {

using Side = TPanelSide;

// Only the fixed sides of a set are drawn and deflated.
bool Left(TPanelSides s) {
    return s.Has(Side::psLeft);
}
bool Top(TPanelSides s) {
    return s.Has(Side::psTop);
}
bool Right(TPanelSides s) {
    return s.Has(Side::psRight);
}
bool Bottom(TPanelSides s) {
    return s.Has(Side::psBottom);
}

// One edge pass: c1 on the left column and top row, c2 on the right column
// and bottom row; the bottom row reaches one pixel beyond the left edge when
// there is no left side. The rectangle then moves inward on each side drawn.
void EdgePass(const TCanvas& canvas, TRect& r, TColor c1, TColor c2, TPanelSides sides) {
    if (Left(sides))
        canvas.VLine(r.Left, r.Top, r.Bottom, c1);
    if (Top(sides))
        canvas.HLine(r.Left, r.Right, r.Top, c1);
    if (Right(sides))
        canvas.VLine(r.Right - 1, r.Top, r.Bottom, c2);
    // Drawn last, so at the corners it shares with the side columns the bottom row's colour wins.
    if (Bottom(sides))
        canvas.HLine(Left(sides) ? r.Left : r.Left - 1, r.Right, r.Bottom - 1, c2);
    // With all four sides, (0, 0, 100, 50) becomes (1, 1, 99, 49); with the top alone it becomes
    // (0, 1, 100, 50), so the next pass still runs the full width.
    r.Left += Left(sides) ? 1 : 0;
    r.Top += Top(sides) ? 1 : 0;
    r.Right -= Right(sides) ? 1 : 0;
    r.Bottom -= Bottom(sides) ? 1 : 0;
}

// Must be given the sides used for drawing, or the contents would overlap a ring or leave a gap.
void DeflateSides(TRect& r, int by, TPanelSides sides) {
    r.Left += Left(sides) ? by : 0;
    r.Top += Top(sides) ? by : 0;
    r.Right -= Right(sides) ? by : 0;
    r.Bottom -= Bottom(sides) ? by : 0;
}

using Pass = std::pair<TColor, TColor>;

// Passes run from the outside inward, each one pixel wide, with the left and top colour first and
// the right and bottom colour second. Adding a pass to a style also makes the border thicker.
std::vector<Pass> BorderPasses(TPanelBorderStyle style) {
    switch (style) {
    case TPanelBorderStyle::bsNone:
        return {};
    case TPanelBorderStyle::bsLowered:
        return {{clBtnShadow, clBtnHighlight}, {cl3DDkShadow, cl3DLight}};
    case TPanelBorderStyle::bsRaised:
        return {{cl3DLight, cl3DDkShadow}, {clBtnHighlight, clBtnShadow}};
    case TPanelBorderStyle::bsRound:
        // A raised edge of two pixels, two pixels of face colour and then the same two passes as
        // bsLowered, six pixels in all.
        return {{clBtnHighlight, cl3DDkShadow}, {cl3DLight, clBtnShadow},
                {clBtnFace, clBtnFace},         {clBtnFace, clBtnFace},
                {clBtnShadow, clBtnHighlight},  {cl3DDkShadow, cl3DLight}};
    case TPanelBorderStyle::bsFlat:
        return {{cl3DDkShadow, cl3DDkShadow}};
    }
    return {};
}

constexpr Pass LoweredBevel{clBtnShadow, clBtnHighlight};
constexpr Pass RaisedBevel{clBtnHighlight, clBtnShadow};

// The passes of a bevel style, each to be repeated Depth times in a row.
std::vector<Pass> BevelPasses(TPanelBevelStyle style) {
    switch (style) {
    case TPanelBevelStyle::bvNone:
        return {};
    case TPanelBevelStyle::bvLowered:
        return {LoweredBevel};
    case TPanelBevelStyle::bvRaised:
        return {RaisedBevel};
    // With a depth of 2 this gives two lowered rings followed by two raised ones, four pixels in
    // all, not alternating rings.
    case TPanelBevelStyle::bvGroove:
        return {LoweredBevel, RaisedBevel};
    case TPanelBevelStyle::bvBump:
        return {RaisedBevel, LoweredBevel};
    case TPanelBevelStyle::bvFlatHiLight:
        return {{clBtnHighlight, clBtnHighlight}};
    case TPanelBevelStyle::bvFlatShadow:
        return {{clBtnShadow, clBtnShadow}};
    case TPanelBevelStyle::bvFlatDkShadow:
        return {{cl3DDkShadow, cl3DDkShadow}};
    }
    return {};
}

} // namespace

// ---------------------------------------------------------------------------
// TPanelBorder

void TPanelBorder::SetSides(TPanelSides value) {
    // An unchanged value returns early, which spares the owner a layout and a repaint.
    if (FSides == value)
        return;
    FSides = value;
    Changed();
}

void TPanelBorder::SetStyle(TPanelBorderStyle value) {
    if (FStyle == value)
        return;
    FStyle = value;
    Changed();
}

void TPanelBorder::Changed() {
    if (FOnChange)
        FOnChange(*this);
}

// One pixel for each pass: 0 for bsNone, 1 for bsFlat, 2 for bsLowered and bsRaised, 6 for
// bsRound.
int TPanelBorder::Thickness() const {
    return static_cast<int>(BorderPasses(FStyle).size());
}

// Works on a copy that each pass moves inward; the caller's rectangle stays as it was until
// Deflate is called.
void TPanelBorder::Draw(const TCanvas& canvas, const TRect& r, TPanelSides sides) const {
    TRect edge = r;
    for (const auto& [c1, c2] : BorderPasses(FStyle))
        EdgePass(canvas, edge, c1, c2, sides);
}

void TPanelBorder::Deflate(TRect& r, TPanelSides sides) const {
    DeflateSides(r, Thickness(), sides);
}

void TPanelBorder::Assign(const TPersistent& source) {
    // A source of another type gives null here, and the code after the check relies on AssignError
    // not returning.
    const auto* other = dynamic_cast<const TPanelBorder*>(&source);
    if (!other)
        AssignError(source);
    // The fields are copied directly, so the owner is told once and not for each field. FOnChange
    // is not copied, so this border keeps reporting to its own owner.
    FSides = other->FSides;
    FStyle = other->FStyle;
    Changed();
}

// ---------------------------------------------------------------------------
// TPanelBevel

void TPanelBevel::SetSides(TPanelSides value) {
    if (FSides == value)
        return;
    FSides = value;
    Changed();
}

void TPanelBevel::SetStyle(TPanelBevelStyle value) {
    if (FStyle == value)
        return;
    FStyle = value;
    Changed();
}

void TPanelBevel::SetDepth(int value) {
    // Limited before the comparison, so setting 0 or -3 on a depth of 1 counts as no change.
    value = std::max(1, value);
    if (FDepth == value)
        return;
    FDepth = value;
    Changed();
}

void TPanelBevel::SetSpaceOuter(int value) {
    value = std::max(0, value);
    if (FSpaceOuter == value)
        return;
    FSpaceOuter = value;
    Changed();
}

void TPanelBevel::SetSpaceInner(int value) {
    value = std::max(0, value);
    if (FSpaceInner == value)
        return;
    FSpaceInner = value;
    Changed();
}

void TPanelBevel::Changed() {
    if (FOnChange)
        FOnChange(*this);
}

// A groove of depth 2 with an outer space of 1 and an inner space of 3 is 2 * 2 + 1 + 3 = 8 pixels
// thick. The spaces count even with bvNone, which has no passes.
int TPanelBevel::Thickness() const {
    return static_cast<int>(BevelPasses(FStyle).size()) * FDepth + FSpaceOuter + FSpaceInner;
}

// Fills a strip along each side in the button face colour, not the panel's own, and moves `r`
// inward after each one so that the strips do not overlap. For (0, 0, 100, 50) and a space of 2,
// the left strip is 50 high, the top one runs from 2 to 100, and the bottom one from 2 to 98.
void TPanelBevel::DrawSpace(const TCanvas& canvas, TRect& r, int space, TPanelSides sides) const {
    if (space <= 0)
        return;
    if (Left(sides)) {
        canvas.FillRect({r.Left, r.Top, r.Left + space, r.Bottom}, clBtnFace);
        r.Left += space;
    }
    if (Top(sides)) {
        canvas.FillRect({r.Left, r.Top, r.Right, r.Top + space}, clBtnFace);
        r.Top += space;
    }
    if (Right(sides)) {
        canvas.FillRect({r.Right - space, r.Top, r.Right, r.Bottom}, clBtnFace);
        r.Right -= space;
    }
    if (Bottom(sides)) {
        canvas.FillRect({r.Left, r.Bottom - space, r.Right, r.Bottom}, clBtnFace);
        r.Bottom -= space;
    }
}

void TPanelBevel::Draw(const TCanvas& canvas, const TRect& r, TPanelSides sides) const {
    // The copy is carried through the outer space, the passes and the inner space in turn;
    // together they move it inward by Thickness(), the amount Deflate uses.
    TRect edge = r;
    DrawSpace(canvas, edge, FSpaceOuter, sides);
    for (const auto& [c1, c2] : BevelPasses(FStyle))
        for (int i = 0; i < FDepth; ++i)
            EdgePass(canvas, edge, c1, c2, sides);
    DrawSpace(canvas, edge, FSpaceInner, sides);
}

void TPanelBevel::Deflate(TRect& r, TPanelSides sides) const {
    DeflateSides(r, Thickness(), sides);
}

// As with the border, the owner's callback is left alone and called once, after all five settings
// have been copied.
void TPanelBevel::Assign(const TPersistent& source) {
    const auto* other = dynamic_cast<const TPanelBevel*>(&source);
    if (!other)
        AssignError(source);
    FSides = other->FSides;
    FStyle = other->FStyle;
    FDepth = other->FDepth;
    FSpaceOuter = other->FSpaceOuter;
    FSpaceInner = other->FSpaceInner;
    Changed();
}

// ---------------------------------------------------------------------------
// TCustomSimplePanel

TCustomSimplePanel::TCustomSimplePanel(QWidget* parent)
    : TCustomControl(parent) {
    resize(145, 145);
}

void TCustomSimplePanel::RequestRealign(bool realign) {
    if (realign)
        Realign();
}

TRect TCustomSimplePanel::InnerRect() const {
    return TRect::FromSize(0, 0, width(), height());
}

// Adds the fixed sides that the relative members stand for under the present alignment. The
// relative members stay in the result, which does no harm because drawing and deflating test only
// the four fixed sides.
TPanelSides TCustomSimplePanel::EffectiveSides(TPanelSides sides) const {
    using A = TAlign;
    const TPanelSides all = TPanelSides::All();
    const A align = Align();
    auto add = [&](Side member, TPanelSides none, TPanelSides top, TPanelSides bottom,
                   TPanelSides left, TPanelSides right, TPanelSides client) {
        if (!sides.Has(member))
            return TPanelSides();
        switch (align) {
        case A::alNone:
            return none;
        case A::alTop:
            return top;
        case A::alBottom:
            return bottom;
        case A::alLeft:
            return left;
        case A::alRight:
            return right;
        case A::alClient:
            return client;
        }
        return TPanelSides();
    };
    const TPanelSides L{Side::psLeft}, R{Side::psRight}, T{Side::psTop}, B{Side::psBottom}, none;
    // One row per relative member: the fixed sides it stands for with the
    // alignments none, top, bottom, left, right and client.
    TPanelSides result = sides;
    result += add(Side::psAlign, none, T, B, L, R, all);
    // For example, psAlignOpposite gives the bottom side to a top-aligned panel, the right side to
    // a left-aligned one, all four sides without alignment and none for a client panel.
    result += add(Side::psAlignOpposite, all, B, T, R, L, none);
    result += add(Side::psNonAlignFirst, none, L, L, T, T, none);
    result += add(Side::psNonAlignLast, none, R, R, B, B, none);
    result += add(Side::psNonAlignPrev, none, L, R, B, T, none);
    result += add(Side::psNonAlignNext, none, R, L, T, B, none);
    return result;
}

void TCustomSimplePanel::Paint(QPainter& painter) {
    TCanvas canvas(painter, palette());
    canvas.FillRect(InnerRect(), Color());
}

// Reached from moves as well as size changes, so the OnResize handler also runs when the panel
// only moves, and twice when one change does both.
void TCustomSimplePanel::Resized() {
    update();
    if (FOnResize)
        FOnResize(this);
}

void TCustomSimplePanel::moveEvent(QMoveEvent* e) {
    TCustomControl::moveEvent(e);
    Resized();
}

void TCustomSimplePanel::resizeEvent(QResizeEvent* e) {
    // The base class lays out the children first, so the handler finds them in their new places.
    TCustomControl::resizeEvent(e);
    Resized();
}

// ---------------------------------------------------------------------------
// TVCustomPanel

TVCustomPanel::TVCustomPanel(QWidget* parent)
    : TCustomSimplePanel(parent) {
    FBevelOuter.SetStyle(TPanelBevelStyle::bvRaised);
    // Attached only now, so the settings above neither realign nor repaint.
    auto changed = [this](TPersistent& sender) { BordersChanged(sender); };
    FBorder.SetOnChange(changed);
    FBevelOuter.SetOnChange(changed);
    FBevelInner.SetOnChange(changed);
    FWallpaper.SetOnChange([this](TVWallpaper& sender) { BordersChanged(sender); });
}

// Applies the same insets as Paint, so the result is the area the wallpaper is drawn in. A 145 by
// 145 panel with a flat border and a raised outer bevel of depth 1, both on all sides, and no
// spaces or inner bevel, gives (2, 2, 143, 143).
TRect TVCustomPanel::InnerRect() const {
    TRect r = TCustomSimplePanel::InnerRect();
    FBorder.Deflate(r, EffectiveSides(FBorder.Sides()));
    FBevelOuter.Deflate(r, EffectiveSides(FBevelOuter.Sides()));
    FBevelInner.Deflate(r, EffectiveSides(FBevelInner.Sides()));
    return r;
}

// Realign only places children, so the panel's own repaint is asked for separately.
void TVCustomPanel::BordersChanged(TPersistent&) {
    Realign();
    update();
}

void TVCustomPanel::Paint(QPainter& painter) {
    TCanvas canvas(painter, palette());
    TRect r = TRect::FromSize(0, 0, width(), height());
    const TPanelSides borderSides = EffectiveSides(FBorder.Sides());
    FBorder.Draw(canvas, r, borderSides);
    FBorder.Deflate(r, borderSides);
    // The outer bevel comes first, because each bevel is drawn in the rectangle left by the one
    // before it.
    for (const TPanelBevel* bevel : {&FBevelOuter, &FBevelInner}) {
        const TPanelSides sides = EffectiveSides(bevel->Sides());
        bevel->Draw(canvas, r, sides);
        bevel->Deflate(r, sides);
    }
    FWallpaper.Draw(canvas, r, Color());
}

} // namespace wdx
