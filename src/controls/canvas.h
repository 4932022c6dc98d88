#pragma once

#include "controls/palette_colors.h"

#include <QFont>
#include <QImage>
#include <QPalette>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;

namespace wdx::controls {

// A rectangle as the drawing code uses it: left, top, right, bottom, with right
// and bottom exclusive.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr int width() const { return right - left; }
    constexpr int height() const { return bottom - top; }
    constexpr bool isEmpty() const { return right <= left || bottom <= top; }
    constexpr bool operator==(const Rect&) const = default;

    // Moves every side inward by dx (left and right) and dy (top and bottom).
    constexpr void deflate(int dx, int dy) {
        left += dx;
        right -= dx;
        top += dy;
        bottom -= dy;
    }
    // The overlap with other; empty (possibly inverted) when they do not meet.
    Rect intersected(const Rect& other) const;

    QRect toQRect() const { return QRect(left, top, width(), height()); }
    static Rect fromQRect(const QRect& r) {
        return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    }
    static constexpr Rect fromSize(int x, int y, int w, int h) { return {x, y, x + w, y + h}; }
};

// The face used where a control does not name one: "MS Sans Serif"
// (faces.h) at the pixel height the windows are laid out for, drawn without
// anti-aliasing so that text pixels carry exactly the colour they are drawn in.
QFont defaultFontFace();

// A font as the controls keep it: a face and the colour its text is drawn in.
struct Font {
    QFont face = defaultFontFace();
    common::Color color = common::colors::WindowText;

    bool operator==(const Font& other) const { return face == other.face && color == other.color; }
};

// The drawing surface handed to the primitives: a painter (anti-aliasing off),
// the palette that resolves system colours, and the current brush and font.
class Canvas {
public:
    // System colours resolve from the application's palette.
    explicit Canvas(QPainter& painter);
    Canvas(QPainter& painter, const QPalette& palette);

    QPainter& painter() const { return m_painter; }
    const QPalette& palette() const { return m_palette; }
    QColor toQColor(common::Color c) const;

    common::Color brushColor() const { return m_brushColor; }
    void setBrushColor(common::Color c) { m_brushColor = c; }
    // A clear brush fills nothing.
    bool brushClear() const { return m_brushClear; }
    void setBrushClear(bool clear) { m_brushClear = clear; }

    const Font& font() const { return m_font; }
    void setFont(const Font& font) { m_font = font; }
    void setFontColor(common::Color c) { m_font.color = c; }

    // Fills r with the brush (nothing when the brush is clear).
    void fillRect(const Rect& r) const;
    void fillRect(const Rect& r, common::Color c) const;
    void setPixel(int x, int y, common::Color c) const;
    // One-pixel lines from (x0, y) to (x1 - 1, y) and from (x, y0) to (x, y1 - 1).
    void hLine(int x0, int x1, int y, common::Color c) const;
    void vLine(int x, int y0, int y1, common::Color c) const;

    // Width and height of text in the current font.
    QSize textExtent(const QString& text) const;
    // Text in the font colour with its cell's top-left at (x, y), clipped to clip;
    // opaque fills the whole of clip with the brush colour first.
    void textRect(const Rect& clip, int x, int y, const QString& text, bool opaque) const;

    // The image unscaled with its top-left at (x, y).
    void draw(int x, int y, const QImage& image) const;
    // The part src of the image unscaled at (x, y).
    void drawPart(int x, int y, const QImage& image, const Rect& src) const;
    // The image scaled to r by dropping and repeating pixels, without smoothing.
    void stretchDraw(const Rect& r, const QImage& image) const;

private:
    QPainter& m_painter;
    QPalette m_palette;
    common::Color m_brushColor = common::colors::White;
    bool m_brushClear = false;
    Font m_font;
};

// A monochrome image in black (0-bits) and white (1-bits); other images unchanged.
QImage blackWhite(const QImage& image);

// The image scaled to w x h by nearest-pixel sampling: destination column x
// takes source column x * width / w (rows likewise).
QImage stretchImage(const QImage& image, int w, int h);

} // namespace wdx::controls
