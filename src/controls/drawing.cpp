/*
 * Turns colours, alignments and style objects into pixels for the decorated controls. Lightening
 * and darkening first resolve a colour to its channels through splitColor, so system colours work
 * too. The gradient and stripe functions fill images, and builtinImage hands out references into
 * one shared set of them. A keypad alignment is split into a column and a row, which item and text
 * placement both use. Frames are drawn from the outside in, each layer shrinking the caller's
 * rectangle.
 */
#include "controls/drawing.h"

#include <QGuiApplication>

#include <algorithm>
#include <array>
#include <cmath>

namespace wdx::controls {

using namespace common;

Rgb splitColor(Color c) {
    return splitColor(c, QGuiApplication::palette());
}

Rgb splitColor(Color c, const QPalette& palette) {
    const Color rgb = colorToRgb(c, palette);
    return {redOf(rgb), greenOf(rgb), blueOf(rgb)};
}

Color lightenColor(Color c, int percent) {
    return lightenColor(c, percent, QGuiApplication::palette());
}

Color lightenColor(Color c, int percent, const QPalette& palette) {
    // A channel of 100 lightened by 40 percent becomes 100 + 155 * 40 / 100 = 162; 255 stays as it
    // is.
    const auto lighten = [percent](int v) { return std::min(255, v + (255 - v) * percent / 100); };
    const Rgb v = splitColor(c, palette);
    return rgb(lighten(v.red), lighten(v.green), lighten(v.blue));
}

Color darkenColor(Color c, int percent) {
    return darkenColor(c, percent, QGuiApplication::palette());
}

Color darkenColor(Color c, int percent, const QPalette& palette) {
    // The loss is truncated, so small channels stop changing: at 8 percent a channel of 100 drops
    // to 92, but one of 12 loses 96 / 100 = 0 and stays 12.
    const auto darken = [percent](int v) { return std::max(0, v - v * percent / 100); };
    const Rgb v = splitColor(c, palette);
    return rgb(darken(v.red), darken(v.green), darken(v.blue));
}

namespace {

// The running colour is kept in doubles, so that fractional steps add up and rounding happens only
// on reading. The size is a divisor and must not be 0; both gradient functions return early in
// that case.
struct Gradient {
    double r, g, b;
    double dr, dg, db;

    Gradient(double r0, double g0, double b0, double r1, double g1, double b1, int size)
        : r(r0)
        , g(g0)
        , b(b0)
        , dr((r1 - r0) / size)
        , dg((g1 - g0) / size)
        , db((b1 - b0) / size) {}
    // The current colour, rounded half to even as the default rounding mode does.
    QRgb current() const {
        return qRgb(static_cast<int>(std::nearbyint(r)), static_cast<int>(std::nearbyint(g)),
                    static_cast<int>(std::nearbyint(b)));
    }
    void step() {
        r += dr;
        g += dg;
        b += db;
    }
};

} // namespace

void horzGradient(QImage& bitmap, double r0, double g0, double b0, double r1, double g1,
                  double b1) {
    if (bitmap.width() == 0)
        return;
    Gradient gradient(r0, g0, b0, r1, g1, b1, bitmap.width());
    for (int x = 0; x < bitmap.width(); ++x) {
        const QRgb colour = gradient.current();
        for (int y = 0; y < bitmap.height(); ++y)
            bitmap.setPixel(x, y, colour);
        // Stepping after the fill gives column x the colour start + x * step. From 255 to 160 over
        // 16 columns the step is -5.9375, so the last column gets 165.9375, rounded to 166.
        gradient.step();
    }
}

void vertGradient(QImage& bitmap, double r0, double g0, double b0, double r1, double g1,
                  double b1) {
    if (bitmap.height() == 0)
        return;
    Gradient gradient(r0, g0, b0, r1, g1, b1, bitmap.height());
    for (int y = 0; y < bitmap.height(); ++y) {
        const QRgb colour = gradient.current();
        for (int x = 0; x < bitmap.width(); ++x)
            bitmap.setPixel(x, y, colour);
        gradient.step();
    }
}

void rowStripes(QImage& bitmap, std::span<const std::uint8_t> bytes) {
    // One or two bytes left over after the last full triple are ignored.
    const int rows = static_cast<int>(bytes.size() / 3);
    // A null image has no valid format to carry over, so RGB32 stands in. Its width is 0, so the
    // new image is null as well and the fill loop sets no pixel.
    const QImage::Format format = bitmap.isNull() ? QImage::Format_RGB32 : bitmap.format();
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
constexpr int builtinHeight = 21;

// Row colours of the left button image, top row first.
constexpr std::array<std::uint8_t, 63> lbtnStripes = {
    141, 158, 127, 144, 161, 130, 150, 166, 136, 155, 171, 143, 161, 176, 146, 167,
    181, 156, 173, 186, 162, 179, 191, 168, 185, 196, 175, 191, 201, 182, 197, 206,
    189, 203, 211, 196, 209, 216, 202, 215, 221, 209, 221, 226, 216, 228, 231, 223,
    234, 235, 231, 240, 240, 238, 241, 241, 239, 235, 236, 232, 229, 232, 225};

// Reverses the order of the rows but keeps the three channels of each in place: the first output
// row is read from bytes 60 to 62, the last from bytes 0 to 2.
std::array<std::uint8_t, 63> reversedTriples(const std::array<std::uint8_t, 63>& triples) {
    std::array<std::uint8_t, 63> out{};
    const std::size_t rows = triples.size() / 3;
    for (std::size_t row = 0; row < rows; ++row)
        for (std::size_t k = 0; k < 3; ++k)
            out[row * 3 + k] = triples[(rows - 1 - row) * 3 + k];
    return out;
}

QImage newBuiltin() {
    QImage image(builtinWidth, builtinHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

QImage horz(int r0, int g0, int b0, int r1, int g1, int b1) {
    QImage image = newBuiltin();
    horzGradient(image, r0, g0, b0, r1, g1, b1);
    return image;
}

QImage vert(int r0, int g0, int b0, int r1, int g1, int b1) {
    QImage image = newBuiltin();
    vertGradient(image, r0, g0, b0, r1, g1, b1);
    return image;
}

// rowStripes replaces the image and keeps only its width and format; the 63 bytes give 21 rows,
// which matches builtinHeight.
QImage stripes(const std::array<std::uint8_t, 63>& triples) {
    QImage image = newBuiltin();
    rowStripes(image, triples);
    return image;
}

// One image per WallImageMode; External's is the empty image.
class BuiltinSet {
public:
    QImage& operator[](WallImageMode mode) { return m_images[index(mode)]; }
    const QImage& operator[](WallImageMode mode) const { return m_images[index(mode)]; }
    // The index operators do not check their argument, so a mode that may be out of range has to
    // pass this test first.
    bool holds(WallImageMode mode) const { return index(mode) < m_images.size(); }

private:
    static std::size_t index(WallImageMode mode) { return static_cast<std::size_t>(mode); }
    // Nine entries for the mode values 0 (External) to 8 (VSilver); a new mode needs a larger
    // array.
    std::array<QImage, 9> m_images;
};

BuiltinSet makeBuiltins() {
    // External is not assigned below and so keeps its default, the null image.
    BuiltinSet set;
    set[WallImageMode::HBlue] = horz(220, 255, 255, 120, 220, 220);
    set[WallImageMode::HYellow] = horz(255, 255, 220, 255, 255, 120);
    set[WallImageMode::HSilver] = horz(255, 255, 255, 160, 160, 160);
    set[WallImageMode::VBlue] = vert(220, 255, 255, 120, 220, 220);
    set[WallImageMode::VYellow] = vert(255, 255, 230, 235, 235, 120);
    set[WallImageMode::VSilver] = vert(250, 255, 245, 160, 165, 155);
    set[WallImageMode::LBtn] = stripes(lbtnStripes);
    set[WallImageMode::RBtn] = stripes(reversedTriples(lbtnStripes));
    return set;
}

const BuiltinSet& builtins() {
    // A function-local static is built on the first call, so the set is complete even if another
    // file's start-up code asks for an image before builtinsAtStart is initialised.
    static const BuiltinSet set = makeBuiltins();
    return set;
}

// The images are made while the program starts, before any window exists.
[[maybe_unused]] const BuiltinSet& builtinsAtStart = builtins();

} // namespace

// The reference stays valid until the program's statics are destroyed. A value outside the table
// yields External's empty image.
const QImage& builtinImage(WallImageMode mode) {
    const BuiltinSet& set = builtins();
    return set.holds(mode) ? set[mode] : set[WallImageMode::External];
}

namespace {

enum class Column { Left, Centre, Right };
enum class Row { Top, Middle, Bottom };

// None lands in the default together with Num1, Num4 and Num7.
Column columnOf(VAlign a) {
    switch (a) {
    case VAlign::Num2:
    case VAlign::Num5:
    case VAlign::Num8:
        return Column::Centre;
    case VAlign::Num3:
    case VAlign::Num6:
    case VAlign::Num9:
        return Column::Right;
    default:
        return Column::Left;
    }
}

// None lands in the default together with Num7, Num8 and Num9, which with columnOf makes it
// top-left.
Row rowOf(VAlign a) {
    switch (a) {
    case VAlign::Num4:
    case VAlign::Num5:
    case VAlign::Num6:
        return Row::Middle;
    case VAlign::Num1:
    case VAlign::Num2:
    case VAlign::Num3:
        return Row::Bottom;
    default:
        return Row::Top;
    }
}

} // namespace

// With r from 10 to 110 and an item 16 wide, centring gives x = 10 + 84 / 2 = 52, and the right
// column with a margin of 4 gives 110 - 16 - 4 = 90. The result is not clamped: an item larger
// than r sticks out of it.
QPoint alignItem(int w, int h, const Rect& r, int mv, int mh, VAlign align) {
    int x = r.left + mh;
    switch (columnOf(align)) {
    case Column::Centre:
        x = r.left + (r.width() - w) / 2;
        break;
    case Column::Right:
        x = r.right - w - mh;
        break;
    case Column::Left:
        break;
    }
    int y = r.top + mv;
    switch (rowOf(align)) {
    case Row::Middle:
        y = r.top + (r.height() - h) / 2;
        break;
    case Row::Bottom:
        y = r.bottom - h - mv;
        break;
    case Row::Top:
        break;
    }
    return {x, y};
}

namespace {

// The right and bottom bounds are exclusive, hence the - 1 for the last column and row. The bottom
// line comes after the left one so that c2 wins their shared corner. Unlike outline3D, this leaves
// r unchanged.
void outline(const Canvas& canvas, const Rect& r, Color c1, Color c2) {
    canvas.vLine(r.left, r.top, r.bottom, c1);
    canvas.hLine(r.left, r.right - 1, r.top, c1);
    canvas.vLine(r.right - 1, r.top, r.bottom, c2);
    canvas.hLine(r.left, r.right, r.bottom - 1, c2);
}

} // namespace

void outline3D(const Canvas& canvas, Rect& r, Color c1, Color c2) {
    outline(canvas, r, c1, c2);
    r.deflate(1, 1);
}

void drawFrameStyle(const Canvas& canvas, Rect& r, const FrameStyle& style) {
    const Color face = canvas.brushColor();
    const Color light = lightenColor(face, 40, canvas.palette());
    const Color dark = darkenColor(face, 20, canvas.palette());

    // Each pass paints one ring in the face colour, then shrinks only the directions that still
    // have indent left. With indentH 1 and indentV 3 there are three passes: the first shrinks all
    // four sides, the other two only top and bottom.
    for (int h = style.indentH(), v = style.indentV(); h > 0 || v > 0;) {
        outline(canvas, r, face, face);
        if (h > 0) {
            r.left += 1;
            r.right -= 1;
            --h;
        }
        if (v > 0) {
            r.top += 1;
            r.bottom -= 1;
            --v;
        }
    }
    if (style.border())
        outline3D(canvas, r, colors::Black, colors::Black);
    switch (style.mode()) {
    case FrameMode::Raise:
        outline3D(canvas, r, light, dark);
        break;
    case FrameMode::Lower:
        outline3D(canvas, r, dark, light);
        break;
    // A bump nests two opposite bevels and so takes two pixels from each side, where Raise and
    // Lower take one.
    case FrameMode::LowerBump:
        outline3D(canvas, r, dark, light);
        outline3D(canvas, r, light, dark);
        break;
    case FrameMode::RaiseBump:
        outline3D(canvas, r, light, dark);
        outline3D(canvas, r, dark, light);
        break;
    case FrameMode::None:
        break;
    }
    // Transparency concerns only the inside; the indent, border and bevel above are painted either
    // way.
    if (!style.transparent())
        canvas.fillRect(r, face);
}

namespace {

// The shadow counts as part of the text's width. In a width of 100 with text 40 wide and a shadow
// of 2, centring gives 58 / 2 = 29. With indentH 5, right alignment gives 100 - 40 - 2 - 5 - 1 =
// 52, one pixel further in than the indent alone asks for.
int textOffsetX(const Font3DStyle& style, int width, int textWidth) {
    const int d = style.shadowDelta();
    switch (columnOf(style.alignment())) {
    case Column::Centre:
        return (width - textWidth - d) / 2;
    case Column::Right:
        return width - textWidth - d - style.indentH() - 1;
    case Column::Left:
        break;
    }
    return style.indentH();
}

// Works like textOffsetX, but the bottom row has no extra pixel: height 30, text 12, shadow 2 and
// indentV 3 give 13.
int textOffsetY(const Font3DStyle& style, int height, int textHeight) {
    const int d = style.shadowDelta();
    switch (rowOf(style.alignment())) {
    case Row::Middle:
        return (height - textHeight - d) / 2;
    case Row::Bottom:
        return height - textHeight - d - style.indentV();
    case Row::Top:
        break;
    }
    return style.indentV();
}

} // namespace

void drawText3D(Canvas& canvas, const Font3DStyle& style, const QString& text, const Rect& r) {
    const QSize extent = canvas.textExtent(text);
    const int x = r.left + textOffsetX(style, r.width(), extent.width());
    const int y = r.top + textOffsetY(style, r.height(), extent.height());
    const int d = style.shadowDelta();

    // The brush and font colours are changed only for the calls below; both are back to their old
    // values on return.
    const Color savedBrush = canvas.brushColor();
    const Color textColor = canvas.font().color;
    bool opaque = !style.transparent();
    if (opaque)
        canvas.setBrushColor(style.backColor());
    // The shadow goes first so that the caption lies over it. The background is painted by
    // whichever textRect call comes first, hence by the caption's own when there is no shadow.
    if (d > 0) {
        canvas.setFontColor(style.shadowColor());
        canvas.textRect(r, x + d, y + d, text, opaque);
        canvas.setFontColor(textColor);
        opaque = false; // the main text must not erase its shadow
    }
    canvas.textRect(r, x, y, text, opaque);
    canvas.setBrushColor(savedBrush);
}

} // namespace wdx::controls
