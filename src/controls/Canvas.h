#pragma once

#include "controls/graphlib_colors.h"

#include <QFont>
#include <QImage>
#include <QPalette>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;

namespace wdx {

// A rectangle as the drawing code uses it: left, top, right, bottom, with right
// and bottom exclusive.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    constexpr bool operator==(const TRect&) const = default;

    // Moves every side inward by dx (left and right) and dy (top and bottom).
    constexpr void Deflate(int dx, int dy) {
        Left += dx;
        Right -= dx;
        Top += dy;
        Bottom -= dy;
    }
    // The overlap with other; empty (possibly inverted) when they do not meet.
    TRect Intersected(const TRect& other) const;

    QRect ToQRect() const { return QRect(Left, Top, Width(), Height()); }
    static TRect FromQRect(const QRect& r) {
        return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    }
    static constexpr TRect FromSize(int x, int y, int w, int h) { return {x, y, x + w, y + h}; }
};

// The face used where a control does not name one: a sans-serif face at the
// pixel height the windows are laid out for, drawn without anti-aliasing so
// that text pixels carry exactly the colour they are drawn in.
QFont DefaultFontFace();

// A font as the controls keep it: a face and the colour its text is drawn in.
struct TFont {
    QFont Face = DefaultFontFace();
    TColor Color = clWindowText;

    bool operator==(const TFont& other) const { return Face == other.Face && Color == other.Color; }
};

// The drawing surface handed to the primitives: a painter (anti-aliasing off),
// the palette that resolves system colours, and the current brush and font.
class TCanvas {
public:
    // System colours resolve from the application's palette.
    explicit TCanvas(QPainter& painter);
    TCanvas(QPainter& painter, const QPalette& palette);

    QPainter& Painter() const { return m_painter; }
    const QPalette& Palette() const { return m_palette; }
    QColor ToQColor(TColor c) const;

    TColor BrushColor() const { return m_brushColor; }
    void SetBrushColor(TColor c) { m_brushColor = c; }
    // A clear brush fills nothing.
    bool BrushClear() const { return m_brushClear; }
    void SetBrushClear(bool clear) { m_brushClear = clear; }

    const TFont& Font() const { return m_font; }
    void SetFont(const TFont& font) { m_font = font; }
    void SetFontColor(TColor c) { m_font.Color = c; }

    // Fills r with the brush (nothing when the brush is clear).
    void FillRect(const TRect& r) const;
    void FillRect(const TRect& r, TColor c) const;
    void SetPixel(int x, int y, TColor c) const;
    // One-pixel lines from (x0, y) to (x1 - 1, y) and from (x, y0) to (x, y1 - 1).
    void HLine(int x0, int x1, int y, TColor c) const;
    void VLine(int x, int y0, int y1, TColor c) const;

    // Width and height of text in the current font.
    QSize TextExtent(const QString& text) const;
    // Text in the font colour with its cell's top-left at (x, y), clipped to clip;
    // opaque fills the whole of clip with the brush colour first.
    void TextRect(const TRect& clip, int x, int y, const QString& text, bool opaque) const;

    // The image unscaled with its top-left at (x, y).
    void Draw(int x, int y, const QImage& image) const;
    // The part src of the image unscaled at (x, y).
    void DrawPart(int x, int y, const QImage& image, const TRect& src) const;
    // The image scaled to r by dropping and repeating pixels, without smoothing.
    void StretchDraw(const TRect& r, const QImage& image) const;

private:
    QPainter& m_painter;
    QPalette m_palette;
    TColor m_brushColor = clWhite;
    bool m_brushClear = false;
    TFont m_font;
};

// A monochrome image in black (0-bits) and white (1-bits); other images unchanged.
QImage BlackWhite(const QImage& image);

// The image scaled to w x h by nearest-pixel sampling: destination column x
// takes source column x * width / w (rows likewise).
QImage StretchImage(const QImage& image, int w, int h);

} // namespace wdx
