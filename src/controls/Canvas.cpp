/*
 * Draws rectangles, lines, text and images through a QPainter with smoothing switched off, so that
 * pixels come out in exact colours. Pixels, lines and brush fills all end in the FillRect that
 * takes a colour, which is where empty rectangles and clNone are dropped and system colours
 * resolved. Images pass through BlackWhite before they are drawn, and stretched ones through
 * StretchImage as well. Only the painter is changed by drawing; the canvas's own brush and font
 * stay as set.
 */
#include "controls/Canvas.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>

namespace wdx {

// Takes the inner edge on each side. For spans 0..10 and 20..30 this gives left 20 and right 10,
// which IsEmpty reports as empty.
TRect TRect::Intersected(const TRect& other) const {
    return {std::max(Left, other.Left), std::max(Top, other.Top), std::min(Right, other.Right),
            std::min(Bottom, other.Bottom)};
}

QFont DefaultFontFace() {
    QFont face(QStringLiteral("Liberation Sans"));
    face.setPixelSize(11);
    face.setStyleStrategy(QFont::NoAntialias);
    return face;
}

TCanvas::TCanvas(QPainter& painter)
    : TCanvas(painter, QGuiApplication::palette()) {}

TCanvas::TCanvas(QPainter& painter, const QPalette& palette)
    : m_painter(painter)
    , m_palette(palette) {
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::TextAntialiasing, false);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

QColor TCanvas::ToQColor(TColor c) const {
    return wdx::ToQColor(c, m_palette);
}

void TCanvas::FillRect(const TRect& r) const {
    if (!m_brushClear)
        FillRect(r, m_brushColor);
}

void TCanvas::FillRect(const TRect& r, TColor c) const {
    if (r.IsEmpty() || c == clNone)
        return;
    m_painter.fillRect(r.ToQRect(), ToQColor(c));
}

void TCanvas::SetPixel(int x, int y, TColor c) const {
    FillRect(TRect::FromSize(x, y, 1, 1), c);
}

void TCanvas::HLine(int x0, int x1, int y, TColor c) const {
    FillRect({x0, y, x1, y + 1}, c);
}

void TCanvas::VLine(int x, int y0, int y1, TColor c) const {
    FillRect({x, y0, x + 1, y1}, c);
}

QSize TCanvas::TextExtent(const QString& text) const {
    const QFontMetrics fm(m_font.Face);
    return QSize(fm.horizontalAdvance(text), fm.height());
}

void TCanvas::TextRect(const TRect& clip, int x, int y, const QString& text, bool opaque) const {
    if (clip.IsEmpty())
        return;
    if (opaque)
        FillRect(clip, m_brushColor);
    if (text.isEmpty() || m_font.Color == clNone)
        return;
    // Clip, font and pen are set on the shared painter, so they are restored afterwards; otherwise
    // the clip would cut off later drawing.
    m_painter.save();
    m_painter.setClipRect(clip.ToQRect(), Qt::IntersectClip);
    m_painter.setFont(m_font.Face);
    m_painter.setPen(ToQColor(m_font.Color));
    // drawText expects the baseline, while y is the top of the cell; adding the ascent converts
    // one to the other.
    m_painter.drawText(x, y + QFontMetrics(m_font.Face).ascent(), text);
    m_painter.restore();
}

void TCanvas::Draw(int x, int y, const QImage& image) const {
    if (!image.isNull())
        m_painter.drawImage(x, y, BlackWhite(image));
}

void TCanvas::DrawPart(int x, int y, const QImage& image, const TRect& src) const {
    if (!image.isNull() && !src.IsEmpty())
        m_painter.drawImage(QPoint(x, y), BlackWhite(image), src.ToQRect());
}

void TCanvas::StretchDraw(const TRect& r, const QImage& image) const {
    if (image.isNull() || r.IsEmpty())
        return;
    m_painter.drawImage(r.Left, r.Top, StretchImage(BlackWhite(image), r.Width(), r.Height()));
}

QImage BlackWhite(const QImage& image) {
    if (image.format() != QImage::Format_Mono && image.format() != QImage::Format_MonoLSB)
        return image;
    QImage copy = image;
    // The image's own two colours are replaced, whatever they were. Changing the table detaches
    // the copy, so the caller's image keeps its colours.
    copy.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    return copy.convertToFormat(QImage::Format_RGB32);
}

QImage StretchImage(const QImage& image, int w, int h) {
    if (image.isNull() || w <= 0 || h <= 0)
        return {};
    // With 32 bits per pixel each scan line can be read as an array of QRgb.
    const QImage src = image.convertToFormat(QImage::Format_ARGB32);
    QImage out(w, h, QImage::Format_ARGB32);
    // 64-bit sizes keep the products y * ih and x * iw from overflowing int.
    const qint64 iw = src.width();
    const qint64 ih = src.height();
    for (int y = 0; y < h; ++y) {
        const auto* in =
            reinterpret_cast<const QRgb*>(src.constScanLine(static_cast<int>(y * ih / h)));
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        // Stretching 3 columns to 5 takes source columns 0, 0, 1, 1, 2; the index stays below the
        // source width because x is below w.
        for (int x = 0; x < w; ++x)
            line[x] = in[x * iw / w];
    }
    return out;
}

} // namespace wdx
