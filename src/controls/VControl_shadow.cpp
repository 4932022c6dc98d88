#include "controls/VControl_shadow.h"

#include "controls/Canvas.h"
#include "controls/graphlib.h"

#include <QPainter>

namespace wdx {

namespace {

constexpr int RingDarkening = 8;

// A rectangle with corners rounded by a 4 x 4 ellipse: of each corner only
// the corner pixel itself stays untouched.
void FillRounded4(const TCanvas& canvas, const TRect& r, TColor c) {
    if (r.IsEmpty())
        return;
    canvas.FillRect({r.Left + 1, r.Top, r.Right - 1, r.Bottom}, c);
    canvas.VLine(r.Left, r.Top + 1, r.Bottom - 1, c);
    if (r.Width() > 1)
        canvas.VLine(r.Right - 1, r.Top + 1, r.Bottom - 1, c);
}

} // namespace

TVShadow::TVShadow(QWidget* parent)
    : TGraphicControl(parent) {
    SetColor(clGray); // kept for the windows' descriptions; painting ignores it
    resize(200, 60);
    // The shadow never takes the mouse.
    setEnabled(false);
}

void TVShadow::SetBorderSize(int value) {
    FBorderSize = value > 0 ? value : 1;
    Invalidate();
}

void TVShadow::SetParentControl(QWidget* value) {
    FParentControl = value;
    FollowParentControl();
    Invalidate();
}

void TVShadow::SetDeltaShadow(int value) {
    FDeltaShadow = value;
    FollowParentControl();
    Invalidate();
}

void TVShadow::FollowParentControl() {
    if (!FParentControl)
        return;
    const QRect g = FParentControl->geometry();
    setGeometry(g.left() + FDeltaShadow, g.top() + FDeltaShadow, g.width(), g.height());
}

void TVShadow::Paint(QPainter& painter) {
    TCanvas canvas(painter, palette());
    // The rings darken the container's colour, not the shadow's own.
    TColor c = parentWidget() ? ControlColor(*parentWidget()) : clBtnFace;
    TRect r = TRect::FromSize(0, 0, width(), height());
    r.Deflate(1, 1);
    c = DarkenColor(c, RingDarkening, palette());
    for (int ring = 0; ring < FBorderSize; ++ring) {
        FillRounded4(canvas, r, c);
        r.Deflate(1, 1);
        c = DarkenColor(c, RingDarkening, palette());
    }
}

} // namespace wdx
