/*
 * Turns half-open rectangles and Color values into painting on a QPainter that the Canvas only
 * borrows, so the painter must outlive it. Pixels and lines become thin rectangles for the
 * coloured fillRect, where empty areas and colors::None drop out. Text changes the painter's clip,
 * font and pen only between save and restore. Images pass through blackWhite first and, when
 * scaled, then through stretchImage, so one-bit images ignore their own colour table.
 */
#include "controls/canvas.h"

#include "controls/faces.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>

namespace wdx::controls {

using namespace common;

Rect Rect::intersected(const Rect& other) const {
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
}

QFont defaultFontFace() {
    return programFace(QStringLiteral("MS Sans Serif"), 11);
}

Canvas::Canvas(QPainter& painter)
    : Canvas(painter, QGuiApplication::palette()) {}

Canvas::Canvas(QPainter& painter, const QPalette& palette)
    : m_painter(painter)
    , m_palette(palette) {
    // These hints stay set on the caller's painter after the Canvas is gone.
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::TextAntialiasing, false);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

QColor Canvas::toQColor(Color c) const {
    return controls::toQColor(c, m_palette);
}

void Canvas::fillRect(const Rect& r) const {
    if (!m_brushClear)
        fillRect(r, m_brushColor);
}

void Canvas::fillRect(const Rect& r, Color c) const {
    if (r.isEmpty() || c == colors::None)
        return;
    m_painter.fillRect(r.toQRect(), toQColor(c));
}

void Canvas::setPixel(int x, int y, Color c) const {
    fillRect(Rect::fromSize(x, y, 1, 1), c);
}

// x1 is exclusive: from 2 to 5 paints columns 2, 3 and 4, and x1 <= x0 paints nothing.
void Canvas::hLine(int x0, int x1, int y, Color c) const {
    fillRect({x0, y, x1, y + 1}, c);
}

void Canvas::vLine(int x, int y0, int y1, Color c) const {
    fillRect({x, y0, x + 1, y1}, c);
}

QSize Canvas::textExtent(const QString& text) const {
    const QFontMetrics fm(m_font.face);
    return QSize(fm.horizontalAdvance(text), fm.height());
}

void Canvas::textRect(const Rect& clip, int x, int y, const QString& text, bool opaque) const {
    if (clip.isEmpty())
        return;
    // Filled before the test for empty text, so an empty string still erases its cell, even with a
    // clear brush.
    if (opaque)
        fillRect(clip, m_brushColor);
    if (text.isEmpty() || m_font.color == colors::None)
        return;
    m_painter.save();
    // Intersecting keeps a clip the caller has set. Below, adding the ascent turns the cell's top
    // y into the text's baseline.
    m_painter.setClipRect(clip.toQRect(), Qt::IntersectClip);
    m_painter.setFont(m_font.face);
    m_painter.setPen(toQColor(m_font.color));
    drawTextLine(m_painter, x, y + QFontMetrics(m_font.face).ascent(), text);
    m_painter.restore();
}

void Canvas::draw(int x, int y, const QImage& image) const {
    if (!image.isNull())
        m_painter.drawImage(x, y, blackWhite(image));
}

void Canvas::drawPart(int x, int y, const QImage& image, const Rect& src) const {
    if (!image.isNull() && !src.isEmpty())
        m_painter.drawImage(QPoint(x, y), blackWhite(image), src.toQRect());
}

void Canvas::stretchDraw(const Rect& r, const QImage& image) const {
    if (image.isNull() || r.isEmpty())
        return;
    m_painter.drawImage(r.left, r.top, stretchImage(blackWhite(image), r.width(), r.height()));
}

QImage blackWhite(const QImage& image) {
    if (image.format() != QImage::Format_Mono && image.format() != QImage::Format_MonoLSB)
        return image;
    // Setting the table detaches this copy, so the caller's image keeps its own colours.
    QImage copy = image;
    copy.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    return copy.convertToFormat(QImage::Format_RGB32);
}

QImage stretchImage(const QImage& image, int w, int h) {
    if (image.isNull() || w <= 0 || h <= 0)
        return {};
    const QImage src = image.convertToFormat(QImage::Format_ARGB32);
    QImage out(w, h, QImage::Format_ARGB32);
    // 64-bit, so that x * iw cannot overflow an int. As x < w, the quotient stays below iw:
    // scaling 3 columns to 5 reads 0, 0, 1, 1, 2.
    const qint64 iw = src.width();
    const qint64 ih = src.height();
    for (int y = 0; y < h; ++y) {
        const auto* in =
            reinterpret_cast<const QRgb*>(src.constScanLine(static_cast<int>(y * ih / h)));
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = in[x * iw / w];
    }
    return out;
}

} // namespace wdx::controls
