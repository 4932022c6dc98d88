/*
 * Supplies the colour arithmetic, image fillers, placement rules and frame and caption drawing
 * that the decorated controls share. Colours are split into channels, shifted and packed again,
 * with system colours resolved on the way in. The gradient and stripe fillers also produce the
 * built-in images, which are made once and handed out by reference from a static set. Frame
 * drawing works from the outside in: the caller's rectangle shrinks with the rings drawn, so that
 * it ends up as the face. Captions and items share one mapping from keypad digits to columns and
 * rows.
 */
#include "controls/graphlib.h"

#include <QGuiApplication>

#include <algorithm>
#include <array>
#include <cmath>

namespace wdx {

TRGB SplitColor(TColor c) {
    return SplitColor(c, QGuiApplication::palette());
}

TRGB SplitColor(TColor c, const QPalette& palette) {
    // Resolving comes first, because the low bytes of a system colour hold an index and not
    // channels.
    const TColor rgb = ColorToRGB(c, palette);
    return {GetRValue(rgb), GetGValue(rgb), GetBValue(rgb)};
}

TColor LightenColor(TColor c, int percent) {
    return LightenColor(c, percent, QGuiApplication::palette());
}

TColor LightenColor(TColor c, int percent, const QPalette& palette) {
    // Integer division truncates: v = 100 at 40 percent gives 100 + 6200 / 100 = 162. The cap at
    // 255 matters only for a percentage above 100.
    const auto lighten = [percent](int v) { return std::min(255, v + (255 - v) * percent / 100); };
    const TRGB v = SplitColor(c, palette);
    return RGB(lighten(v.Red), lighten(v.Green), lighten(v.Blue));
}

TColor DarkenColor(TColor c, int percent) {
    return DarkenColor(c, percent, QGuiApplication::palette());
}

TColor DarkenColor(TColor c, int percent, const QPalette& palette) {
    // The amount taken off is truncated, so v = 7 at 20 percent loses 140 / 100 = 1 and gives 6.
    // The floor of 0 takes effect only above 100 percent.
    const auto darken = [percent](int v) { return std::max(0, v - v * percent / 100); };
    const TRGB v = SplitColor(c, palette);
    return RGB(darken(v.Red), darken(v.Green), darken(v.Blue));
}

namespace {

// Keeps the running channels as doubles, so that fractional steps add up over the image and are
// rounded only when a colour is read.
struct Gradient {
    double r, g, b;
    double dr, dg, db;

    // The size must not be zero, as the steps are divided by it; both fillers return early for an
    // empty bitmap.
    Gradient(double r0, double g0, double b0, double r1, double g1, double b1, int size)
        : r(r0)
        , g(g0)
        , b(b0)
        , dr((r1 - r0) / size)
        , dg((g1 - g0) / size)
        , db((b1 - b0) / size) {}
    // The current colour, rounded half to even as the default rounding mode does.
    QRgb Current() const {
        // A value of 2.5 gives 2 and 3.5 gives 4. Channels should stay within 0..255, since qRgb
        // keeps only their low eight bits.
        return qRgb(static_cast<int>(std::nearbyint(r)), static_cast<int>(std::nearbyint(g)),
                    static_cast<int>(std::nearbyint(b)));
    }
    void Step() {
        r += dr;
        g += dg;
        b += db;
    }
};

} // namespace

void HorzGradient(QImage& bitmap, double r0, double g0, double b0, double r1, double g1,
                  double b1) {
    if (bitmap.width() == 0)
        return;
    // From 255 to 160 over 16 columns the step is -5.9375: column 0 gets 255 and column 15 gets
    // 165.9375, rounded to 166. The bitmap must not have an indexed format, where setPixel would
    // take the colour as a table index.
    Gradient gradient(r0, g0, b0, r1, g1, b1, bitmap.width());
    for (int x = 0; x < bitmap.width(); ++x) {
        const QRgb colour = gradient.Current();
        for (int y = 0; y < bitmap.height(); ++y)
            bitmap.setPixel(x, y, colour);
        gradient.Step();
    }
}

void VertGradient(QImage& bitmap, double r0, double g0, double b0, double r1, double g1,
                  double b1) {
    if (bitmap.height() == 0)
        return;
    // The step is per row here: from 250 to 160 over 21 rows it is about -4.29, and the last row
    // gets 164.
    Gradient gradient(r0, g0, b0, r1, g1, b1, bitmap.height());
    for (int y = 0; y < bitmap.height(); ++y) {
        const QRgb colour = gradient.Current();
        for (int x = 0; x < bitmap.width(); ++x)
            bitmap.setPixel(x, y, colour);
        gradient.Step();
    }
}

void RowStripes(QImage& bitmap, std::span<const std::uint8_t> bytes) {
    // An incomplete triple at the end is dropped: 8 bytes make 2 rows.
    const int rows = static_cast<int>(bytes.size() / 3);
    // A null image has no valid format to carry over, so a 32-bit one stands in; its width is 0,
    // so the result has no pixels either.
    const QImage::Format format = bitmap.isNull() ? QImage::Format_RGB32 : bitmap.format();
    // The new image starts with undefined pixels, and the loops below write each one of them.
    bitmap = QImage(bitmap.width(), rows, format);
    for (int y = 0; y < rows; ++y) {
        const std::size_t i = static_cast<std::size_t>(y) * 3;
        const QRgb colour = qRgb(bytes[i], bytes[i + 1], bytes[i + 2]);
        for (int x = 0; x < bitmap.width(); ++x)
            bitmap.setPixel(x, y, colour);
    }
}

namespace {

constexpr int builtinWidth = 16;
// Equals the 63 bytes of lbtnStripes divided by 3, so the striped images come out as high as the
// gradient ones.
constexpr int builtinHeight = 21;

// Row colours of the left button image, top row first.
constexpr std::array<std::uint8_t, 63> lbtnStripes = {
    141, 158, 127, 144, 161, 130, 150, 166, 136, 155, 171, 143, 161, 176, 146, 167,
    181, 156, 173, 186, 162, 179, 191, 168, 185, 196, 175, 191, 201, 182, 197, 206,
    189, 203, 211, 196, 209, 216, 202, 215, 221, 209, 221, 226, 216, 228, 231, 223,
    234, 235, 231, 240, 240, 238, 241, 241, 239, 235, 236, 232, 229, 232, 225};

// Reverses the order of the rows but not the channels within a row: bytes 60 to 62 of the input
// become bytes 0 to 2 of the output.
std::array<std::uint8_t, 63> ReversedTriples(const std::array<std::uint8_t, 63>& triples) {
    std::array<std::uint8_t, 63> out{};
    const std::size_t rows = triples.size() / 3;
    for (std::size_t row = 0; row < rows; ++row)
        for (std::size_t k = 0; k < 3; ++k)
            out[row * 3 + k] = triples[(rows - 1 - row) * 3 + k];
    return out;
}

QImage NewBuiltin() {
    QImage image(builtinWidth, builtinHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

QImage Horz(int r0, int g0, int b0, int r1, int g1, int b1) {
    QImage image = NewBuiltin();
    HorzGradient(image, r0, g0, b0, r1, g1, b1);
    return image;
}

QImage Vert(int r0, int g0, int b0, int r1, int g1, int b1) {
    QImage image = NewBuiltin();
    VertGradient(image, r0, g0, b0, r1, g1, b1);
    return image;
}

QImage Stripes(const std::array<std::uint8_t, 63>& triples) {
    QImage image = NewBuiltin();
    RowStripes(image, triples);
    return image;
}

// Indexed by TWallImageMode; wi_External is the empty image.
using BuiltinSet = std::array<QImage, 9>;

BuiltinSet MakeBuiltins() {
    BuiltinSet set;
    set[wi_HBlue] = Horz(220, 255, 255, 120, 220, 220);
    set[wi_HYellow] = Horz(255, 255, 220, 255, 255, 120);
    set[wi_HSilver] = Horz(255, 255, 255, 160, 160, 160);
    set[wi_VBlue] = Vert(220, 255, 255, 120, 220, 220);
    set[wi_VYellow] = Vert(255, 255, 230, 235, 235, 120);
    set[wi_VSilver] = Vert(250, 255, 245, 160, 165, 155);
    set[wi_LBTN] = Stripes(lbtnStripes);
    set[wi_RBTN] = Stripes(ReversedTriples(lbtnStripes));
    return set;
}

// A function-local static is built on the first call, so a caller that runs during start-up,
// before builtinsAtStart is set, still gets the finished set.
const BuiltinSet& Builtins() {
    static const BuiltinSet set = MakeBuiltins();
    return set;
}

// The images are made while the program starts, before any window exists.
[[maybe_unused]] const BuiltinSet& builtinsAtStart = Builtins();

} // namespace

const QImage& BuiltinImage(TWallImageMode mode) {
    const BuiltinSet& set = Builtins();
    // The cast turns a negative mode into a very large index, so one comparison catches values
    // below and above the range; both give the empty image.
    return static_cast<std::size_t>(mode) < set.size() ? set[mode] : set[wi_External];
}

namespace {

enum class Column { Left, Centre, Right };
enum class Row { Top, Middle, Bottom };

// Digits that share a keypad column share a result; a value not listed falls to the left column.
Column ColumnOf(TVAlign a) {
    switch (a) {
    case al_Num2:
    case al_Num5:
    case al_Num8:
        return Column::Centre;
    case al_Num3:
    case al_Num6:
    case al_Num9:
        return Column::Right;
    default:
        return Column::Left;
    }
}

// The keypad has 1, 2 and 3 at the bottom, so low digits mean the bottom row; a value not listed
// goes to the top.
Row RowOf(TVAlign a) {
    switch (a) {
    case al_Num4:
    case al_Num5:
    case al_Num6:
        return Row::Middle;
    case al_Num1:
    case al_Num2:
    case al_Num3:
        return Row::Bottom;
    default:
        return Row::Top;
    }
}

} // namespace

// With r from 0 to 100, w = 16 and mh = 4, x is 4 on the left, 42 in the centre and 80 on the
// right. Nothing is clamped: an item wider than r starts left of it when centred or right-aligned
// with a margin of zero or more.
QPoint AlignItem(int w, int h, const TRect& r, int mv, int mh, TVAlign align) {
    int x = r.Left + mh;
    switch (ColumnOf(align)) {
    case Column::Centre:
        x = r.Left + (r.Width() - w) / 2;
        break;
    case Column::Right:
        x = r.Right - w - mh;
        break;
    case Column::Left:
        break;
    }
    int y = r.Top + mv;
    switch (RowOf(align)) {
    case Row::Middle:
        y = r.Top + (r.Height() - h) / 2;
        break;
    case Row::Bottom:
        y = r.Bottom - h - mv;
        break;
    case Row::Top:
        break;
    }
    return {x, y};
}

namespace {

void Outline(const TCanvas& canvas, const TRect& r, TColor c1, TColor c2) {
    canvas.VLine(r.Left, r.Top, r.Bottom, c1);
    canvas.HLine(r.Left, r.Right - 1, r.Top, c1);
    // The c2 lines come after the c1 lines, so the bottom-left pixel, shared by the left column
    // and the bottom row, ends up in c2.
    canvas.VLine(r.Right - 1, r.Top, r.Bottom, c2);
    canvas.HLine(r.Left, r.Right, r.Bottom - 1, c2);
}

} // namespace

void Outline3D(const TCanvas& canvas, TRect& r, TColor c1, TColor c2) {
    Outline(canvas, r, c1, c2);
    r.Deflate(1, 1);
}

// From the outside in come the indent, the black border, one or two bevel rings and the fill. With
// indents of 2 across and 1 down, a border and fm_Raise, r loses 2 + 1 + 1 = 4 pixels on the left
// and right and 3 at the top and bottom.
void DrawFrameStyle(const TCanvas& canvas, TRect& r, const TFrameStyle& style) {
    const TColor face = canvas.BrushColor();
    const TColor light = LightenColor(face, 40, canvas.Palette());
    const TColor dark = DarkenColor(face, 20, canvas.Palette());

    // Runs as often as the larger indent. Once one direction is used up, its edges stay put and
    // are only redrawn in the same face colour, while the other direction goes on shrinking. An
    // indent of zero or less takes nothing.
    for (int h = style.Indent_H(), v = style.Indent_V(); h > 0 || v > 0;) {
        Outline(canvas, r, face, face);
        if (h > 0) {
            r.Left += 1;
            r.Right -= 1;
            --h;
        }
        if (v > 0) {
            r.Top += 1;
            r.Bottom -= 1;
            --v;
        }
    }
    if (style.Border())
        Outline3D(canvas, r, clBlack, clBlack);
    switch (style.Mode()) {
    case fm_Raise:
        Outline3D(canvas, r, light, dark);
        break;
    case fm_Lower:
        Outline3D(canvas, r, dark, light);
        break;
    // A bump is two nested rings with the colours swapped, so it takes two pixels from each side
    // where a plain bevel takes one.
    case fm_LowerBump:
        Outline3D(canvas, r, dark, light);
        Outline3D(canvas, r, light, dark);
        break;
    case fm_RaiseBump:
        Outline3D(canvas, r, light, dark);
        Outline3D(canvas, r, dark, light);
        break;
    case fm_None:
        break;
    }
    if (!style.Transparent())
        canvas.FillRect(r, face);
}

namespace {

// The shadow widens the caption by d, so centring and right alignment leave room for it. With
// width 100, text 40, d = 2 and indent 5, the centred offset is 29 and the right one 52. Centring
// ignores the indent.
int TextOffsetX(const TFont3DStyle& style, int width, int textWidth) {
    const int d = style.ShadowDelta();
    switch (ColumnOf(style.Alignment())) {
    case Column::Centre:
        return (width - textWidth - d) / 2;
    case Column::Right:
        return width - textWidth - d - style.Indent_H() - 1;
    case Column::Left:
        break;
    }
    return style.Indent_H();
}

// Works as TextOffsetX does, but without the extra pixel at the far edge: height 30, text 13, d =
// 1 and indent 2 give 14 at the bottom.
int TextOffsetY(const TFont3DStyle& style, int height, int textHeight) {
    const int d = style.ShadowDelta();
    switch (RowOf(style.Alignment())) {
    case Row::Middle:
        return (height - textHeight - d) / 2;
    case Row::Bottom:
        return height - textHeight - d - style.Indent_V();
    case Row::Top:
        break;
    }
    return style.Indent_V();
}

} // namespace

void DrawText3D(TCanvas& canvas, const TFont3DStyle& style, const QString& text, const TRect& r) {
    const QSize extent = canvas.TextExtent(text);
    const int x = r.Left + TextOffsetX(style, r.Width(), extent.width());
    const int y = r.Top + TextOffsetY(style, r.Height(), extent.height());
    const int d = style.ShadowDelta();

    // The brush and font colours are changed on the caller's canvas, so both are remembered and
    // put back.
    const TColor savedBrush = canvas.BrushColor();
    const TColor textColor = canvas.Font().Color;
    bool opaque = !style.Transparent();
    if (opaque)
        canvas.SetBrushColor(style.BackColor());
    if (d > 0) {
        canvas.SetFontColor(style.ShadowColor());
        // The shadow goes first, so that the main text lies over it, and it is the call that fills
        // the background when the style is opaque.
        canvas.TextRect(r, x + d, y + d, text, opaque);
        canvas.SetFontColor(textColor);
        opaque = false; // the main text must not erase its shadow
    }
    canvas.TextRect(r, x, y, text, opaque);
    canvas.SetBrushColor(savedBrush);
}

} // namespace wdx
