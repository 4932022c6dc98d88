/*
 * Holds the settings that decide how a control looks and reports their changes. The text and frame
 * styles repaint their control directly, while the wallpaper and button images call FOnChange and
 * leave the reaction to its owner. A text style with automatic colours also derives its shadow and
 * disabled colours from the back colour whenever the mode, back colour or automatic flag is set.
 * The wallpaper draws itself too, choosing between its own bitmap and a built-in image and filling
 * with a plain colour what the image leaves open.
 */
#include "controls/graphlib_styles.h"

#include "controls/graphlib.h"

#include <QGuiApplication>

#include <algorithm>

namespace wdx {

namespace {

// A style without a control still needs a palette to resolve system colours, so it uses the
// application's.
QPalette PaletteOf(const QWidget* control) {
    return control ? control->palette() : QGuiApplication::palette();
}

void RepaintControl(QWidget* control) {
    // repaint draws before it returns, so a setter that calls several others redraws the control
    // several times.
    if (control)
        control->repaint();
}

} // namespace

// ---- TFont3DStyle ----

void TFont3DStyle::SetShadowDelta(int value) {
    FShadowDelta = value;
    Changed();
}

void TFont3DStyle::SetShadowColor(TColor value) {
    FShadowColor = value;
    Changed();
}

void TFont3DStyle::SetAlignment(TVAlign value) {
    FAlignment = value;
    Changed();
}

void TFont3DStyle::SetIndent_H(int value) {
    FIndent_H = value;
    Changed();
}

void TFont3DStyle::SetIndent_V(int value) {
    FIndent_V = value;
    Changed();
}

void TFont3DStyle::SetBackColor(TColor value) {
    FBackColor = value;
    // Setting the same mode again derives the shadow and disabled colours from the new back
    // colour; without automatic colours they stay as they are.
    SetMode(FMode);
    Changed();
}

void TFont3DStyle::SetDisableColor(TColor value) {
    FDisableColor = value;
    Changed();
}

void TFont3DStyle::SetTransparent(bool value) {
    FTransparent = value;
    Changed();
}

// With automatic colours and a back colour channel of 200, darkening by 30 percent gives 140,
// lightening by 30 gives 216 and lightening by 40 gives 222. Without them only the mode is stored,
// and colours set by hand survive.
void TFont3DStyle::SetMode(TFont3DMode value) {
    if (FAutoColor) {
        const QPalette palette = PaletteOf(FControl);
        switch (value) {
        case fs_Flat:
            SetShadowDelta(0);
            SetDisableColor(DarkenColor(FBackColor, 30, palette));
            break;
        case fs_Raised:
            SetShadowColor(DarkenColor(FBackColor, 30, palette));
            SetDisableColor(LightenColor(FBackColor, 30, palette));
            // A shadow distance already chosen is kept. fs_Flat sets it to 0, so a distance of 3
            // comes back as 1 after a change to flat and then to raised.
            if (FShadowDelta == 0)
                SetShadowDelta(1);
            break;
        case fs_Lowered:
            SetShadowColor(LightenColor(FBackColor, 40, palette));
            SetDisableColor(DarkenColor(FBackColor, 30, palette));
            if (FShadowDelta == 0)
                SetShadowDelta(1);
            break;
        }
    }
    FMode = value;
}

void TFont3DStyle::SetAutoColor(bool value) {
    FAutoColor = value;
    // The flag has to be stored first, because SetMode reads it. Turning it on overwrites colours
    // set by hand; turning it off leaves the last derived ones.
    SetMode(FMode);
    Changed();
}

void TFont3DStyle::Changed() const {
    RepaintControl(FControl);
}

void TFont3DStyle::Assign(const TPersistent& source) {
    // The pointer form of the cast gives null for a source of another type, and the call then
    // changes nothing.
    const auto* other = dynamic_cast<const TFont3DStyle*>(&source);
    if (!other)
        return;
    FIndent_V = other->FIndent_V;
    FIndent_H = other->FIndent_H;
    FAlignment = other->FAlignment;
    FShadowColor = other->FShadowColor;
    FShadowDelta = other->FShadowDelta;
}

// ---- TFrameStyle ----

void TFrameStyle::SetIndent_H(int value) {
    FIndent_H = value;
    Changed();
}

void TFrameStyle::SetIndent_V(int value) {
    FIndent_V = value;
    Changed();
}

void TFrameStyle::SetBorder(bool value) {
    FBorder = value;
    Changed();
}

void TFrameStyle::SetMode(TFrameMode value) {
    FMode = value;
    Changed();
}

void TFrameStyle::SetTransparent(bool value) {
    FTransparent = value;
    Changed();
}

void TFrameStyle::Changed() const {
    RepaintControl(FControl);
}

void TFrameStyle::Assign(const TPersistent& source) {
    const auto* other = dynamic_cast<const TFrameStyle*>(&source);
    if (!other)
        return;
    // The fields are written directly and not through the setters, so the control is repainted
    // once and not five times.
    FIndent_H = other->FIndent_H;
    FIndent_V = other->FIndent_V;
    FBorder = other->FBorder;
    FMode = other->FMode;
    FTransparent = other->FTransparent;
    Changed();
}

// ---- TVWallpaper ----

void TVWallpaper::Notify() {
    if (FOnChange)
        FOnChange(*this);
}

void TVWallpaper::SetBitmap(const QImage& image) {
    // A deep copy gives the wallpaper its own pixels, even when the image merely wraps a buffer of
    // the caller.
    FBitmap = image.copy();
    // GetImage returns the own bitmap only in this mode, so a built-in image chosen earlier has to
    // give way.
    FBitmapMode = wi_External;
    Notify();
}

void TVWallpaper::SetStyle(TWallpaperStyle value) {
    if (FStyle == value)
        return;
    FStyle = value;
    Notify();
}

void TVWallpaper::SetBitmapMode(TWallImageMode value) {
    // A built-in image replaces the own bitmap for good: going back to wi_External shows the plain
    // fill until SetBitmap is called again. FStyle is set directly to avoid a second notification.
    if (value != wi_External) {
        FBitmap = QImage();
        FStyle = wpStretch;
    }
    FBitmapMode = value;
    Notify();
}

const QImage& TVWallpaper::GetImage() const {
    return FBitmapMode == wi_External ? FBitmap : BuiltinImage(FBitmapMode);
}

void TVWallpaper::Assign(const TPersistent& source) {
    const auto* other = dynamic_cast<const TVWallpaper*>(&source);
    // AssignError must not return, as the lines below read through the pointer.
    if (!other)
        AssignError(source);
    FBitmap = other->FBitmap.copy();
    FStyle = other->FStyle;
    Notify();
}

void TVWallpaper::Draw(TCanvas& canvas, const TRect& r, TColor fillColor) const {
    if (r.IsEmpty())
        return;
    const QImage& image = GetImage();
    // Besides giving the plain fill, this keeps empty images from DrawTiled, whose loops advance
    // by the image's size and would not end with a step of zero.
    if (image.isNull()) {
        canvas.FillRect(r, fillColor);
        return;
    }
    switch (FStyle) {
    case wpNone:
        DrawUnscaled(canvas, r, fillColor, image);
        break;
    case wpCenter:
        DrawCentered(canvas, r, fillColor, image);
        break;
    case wpStretch:
        canvas.StretchDraw(r, image);
        break;
    case wpTile:
        DrawTiled(canvas, r, image);
        break;
    }
}

void TVWallpaper::DrawUnscaled(TCanvas& canvas, const TRect& r, TColor fillColor,
                               const QImage& image) const {
    const int iw = image.width();
    const int ih = image.height();
    canvas.DrawPart(r.Left, r.Top, image,
                    {0, 0, std::min(iw, r.Width()), std::min(ih, r.Height())});
    // The first strip lies right of the image and is as high as it; the second takes the full
    // width below. In a 100 x 50 area a 16 x 21 image leaves 84 x 21 and 100 x 29. The
    // intersection keeps the strips within r when the image is larger.
    canvas.FillRect(TRect{r.Left + iw, r.Top, r.Right, r.Top + ih}.Intersected(r), fillColor);
    canvas.FillRect(TRect{r.Left, r.Top + ih, r.Right, r.Bottom}.Intersected(r), fillColor);
}

namespace {

// Where an image side of length size lands in a span [from, from + span):
// the destination start, the copied length and the source start.
struct CentredSpan {
    int dest;
    int length;
    int source;
};

// An image that fits is shifted: span 100 and size 16 give start 42, length 16 and source 0. A
// larger one is cropped evenly: span 10 and size 16 give length 10 and source 3.
CentredSpan Centre(int from, int span, int size) {
    if (span < size)
        return {from, span, (size - span) / 2};
    return {from + (span - size) / 2, size, 0};
}

} // namespace

void TVWallpaper::DrawCentered(TCanvas& canvas, const TRect& r, TColor fillColor,
                               const QImage& image) const {
    const CentredSpan h = Centre(r.Left, r.Width(), image.width());
    const CentredSpan v = Centre(r.Top, r.Height(), image.height());
    canvas.DrawPart(h.dest, v.dest, image,
                    {h.source, v.source, h.source + h.length, v.source + v.length});
    const int right = h.dest + h.length;
    const int bottom = v.dest + v.length;
    // The top and bottom strips take the full width and the side strips only the image's height,
    // so no pixel is painted twice. Where the image fills r in a direction, the strips there have
    // no extent.
    canvas.FillRect({r.Left, r.Top, r.Right, v.dest}, fillColor);
    canvas.FillRect({r.Left, v.dest, h.dest, bottom}, fillColor);
    canvas.FillRect({right, v.dest, r.Right, bottom}, fillColor);
    canvas.FillRect({r.Left, bottom, r.Right, r.Bottom}, fillColor);
}

void TVWallpaper::DrawTiled(TCanvas& canvas, const TRect& r, const QImage& image) const {
    const int iw = image.width();
    const int ih = image.height();
    // Tiling starts at the top-left corner of r, and the last tiles are cut to fit: a width of 40
    // with 16-pixel tiles gives 16, 16 and 8.
    for (int y = r.Top; y < r.Bottom; y += ih)
        for (int x = r.Left; x < r.Right; x += iw)
            canvas.DrawPart(x, y, image,
                            {0, 0, std::min(iw, r.Right - x), std::min(ih, r.Bottom - y)});
}

// ---- TButtonImages ----

void TButtonImages::Notify() {
    if (FOnChange)
        FOnChange(*this);
}

void TButtonImages::SetIndexActive(int value) {
    FIndexActive = value;
    Notify();
}

void TButtonImages::SetIndexDisable(int value) {
    FIndexDisable = value;
    Notify();
}

void TButtonImages::SetIndexInActive(int value) {
    FIndexInActive = value;
    Notify();
}

void TButtonImages::SetIndexPressed(int value) {
    FIndexPressed = value;
    Notify();
}

void TButtonImages::SetImageList(TImageList* value) {
    FImageList = value;
    Notify();
}

void TButtonImages::SetAlign(TVAlign value) {
    FAlign = value;
    Notify();
}

// Disabled wins over pressed, and pressed over detected. An index of -1 means that the state has
// no image of its own and uses the active one: with FIndexActive = 2 and FIndexPressed = -1, a
// pressed button gets 2. The result is -1 only when the active index is -1 as well.
int TButtonImages::IndexFor(bool detected, bool disabled, bool pressed) const {
    int index = FIndexInActive;
    if (disabled)
        index = FIndexDisable;
    else if (pressed)
        index = FIndexPressed;
    else if (detected)
        index = FIndexActive;
    return index == -1 ? FIndexActive : index;
}

} // namespace wdx
