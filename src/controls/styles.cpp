#include "controls/styles.h"

#include "controls/drawing.h"

#include <QGuiApplication>

#include <algorithm>

namespace wdx::controls {

using namespace common;

namespace {

QPalette paletteOf(const QWidget* control) {
    return control ? control->palette() : QGuiApplication::palette();
}

void repaintControl(QWidget* control) {
    if (control)
        control->repaint();
}

} // namespace

// ---- Font3DStyle ----

void Font3DStyle::setShadowDelta(int value) {
    m_shadowDelta = value;
    changed();
}

void Font3DStyle::setShadowColor(Color value) {
    m_shadowColor = value;
    changed();
}

void Font3DStyle::setAlignment(VAlign value) {
    m_alignment = value;
    changed();
}

void Font3DStyle::setIndentH(int value) {
    m_indentH = value;
    changed();
}

void Font3DStyle::setIndentV(int value) {
    m_indentV = value;
    changed();
}

void Font3DStyle::setBackColor(Color value) {
    m_backColor = value;
    setMode(m_mode);
    changed();
}

void Font3DStyle::setDisableColor(Color value) {
    m_disableColor = value;
    changed();
}

void Font3DStyle::setTransparent(bool value) {
    m_transparent = value;
    changed();
}

void Font3DStyle::setMode(Font3DMode value) {
    if (m_autoColor) {
        const QPalette palette = paletteOf(m_control);
        switch (value) {
        case Font3DMode::Flat:
            setShadowDelta(0);
            setDisableColor(darkenColor(m_backColor, 30, palette));
            break;
        case Font3DMode::Raised:
            setShadowColor(darkenColor(m_backColor, 30, palette));
            setDisableColor(lightenColor(m_backColor, 30, palette));
            if (m_shadowDelta == 0)
                setShadowDelta(1);
            break;
        case Font3DMode::Lowered:
            setShadowColor(lightenColor(m_backColor, 40, palette));
            setDisableColor(darkenColor(m_backColor, 30, palette));
            if (m_shadowDelta == 0)
                setShadowDelta(1);
            break;
        }
    }
    m_mode = value;
}

void Font3DStyle::setAutoColor(bool value) {
    m_autoColor = value;
    setMode(m_mode);
    changed();
}

void Font3DStyle::changed() const {
    repaintControl(m_control);
}

void Font3DStyle::assign(const Persistent& source) {
    const auto* other = dynamic_cast<const Font3DStyle*>(&source);
    if (!other)
        return;
    m_indentV = other->m_indentV;
    m_indentH = other->m_indentH;
    m_alignment = other->m_alignment;
    m_shadowColor = other->m_shadowColor;
    m_shadowDelta = other->m_shadowDelta;
}

// ---- FrameStyle ----

void FrameStyle::setIndentH(int value) {
    m_indentH = value;
    changed();
}

void FrameStyle::setIndentV(int value) {
    m_indentV = value;
    changed();
}

void FrameStyle::setBorder(bool value) {
    m_border = value;
    changed();
}

void FrameStyle::setMode(FrameMode value) {
    m_mode = value;
    changed();
}

void FrameStyle::setTransparent(bool value) {
    m_transparent = value;
    changed();
}

void FrameStyle::changed() const {
    repaintControl(m_control);
}

void FrameStyle::assign(const Persistent& source) {
    const auto* other = dynamic_cast<const FrameStyle*>(&source);
    if (!other)
        return;
    m_indentH = other->m_indentH;
    m_indentV = other->m_indentV;
    m_border = other->m_border;
    m_mode = other->m_mode;
    m_transparent = other->m_transparent;
    changed();
}

// ---- VWallpaper ----

void VWallpaper::setBitmap(const QImage& image) {
    m_bitmap = image.copy();
    m_bitmapMode = WallImageMode::External;
    emit changed();
}

void VWallpaper::setStyle(WallpaperStyle value) {
    if (m_style == value)
        return;
    m_style = value;
    emit changed();
}

void VWallpaper::setBitmapMode(WallImageMode value) {
    if (value != WallImageMode::External) {
        m_bitmap = QImage();
        m_style = WallpaperStyle::Stretch;
    }
    m_bitmapMode = value;
    emit changed();
}

const QImage& VWallpaper::getImage() const {
    return m_bitmapMode == WallImageMode::External ? m_bitmap : builtinImage(m_bitmapMode);
}

void VWallpaper::assign(const Persistent& source) {
    const auto* other = dynamic_cast<const VWallpaper*>(&source);
    if (!other)
        assignError(source);
    m_bitmap = other->m_bitmap.copy();
    m_style = other->m_style;
    emit changed();
}

void VWallpaper::draw(Canvas& canvas, const Rect& r, Color fillColor) const {
    if (r.isEmpty())
        return;
    const QImage& image = getImage();
    if (image.isNull()) {
        canvas.fillRect(r, fillColor);
        return;
    }
    switch (m_style) {
    case WallpaperStyle::None:
        drawUnscaled(canvas, r, fillColor, image);
        break;
    case WallpaperStyle::Center:
        drawCentered(canvas, r, fillColor, image);
        break;
    case WallpaperStyle::Stretch:
        canvas.stretchDraw(r, image);
        break;
    case WallpaperStyle::Tile:
        drawTiled(canvas, r, image);
        break;
    }
}

void VWallpaper::drawUnscaled(Canvas& canvas, const Rect& r, Color fillColor,
                              const QImage& image) const {
    const int iw = image.width();
    const int ih = image.height();
    canvas.drawPart(r.left, r.top, image,
                    {0, 0, std::min(iw, r.width()), std::min(ih, r.height())});
    canvas.fillRect(Rect{r.left + iw, r.top, r.right, r.top + ih}.intersected(r), fillColor);
    canvas.fillRect(Rect{r.left, r.top + ih, r.right, r.bottom}.intersected(r), fillColor);
}

namespace {

// Where an image side of length size lands in a span [from, from + span):
// the destination start, the copied length and the source start.
struct CentredSpan {
    int dest;
    int length;
    int source;
};

CentredSpan Centre(int from, int span, int size) {
    if (span < size)
        return {from, span, (size - span) / 2};
    return {from + (span - size) / 2, size, 0};
}

} // namespace

void VWallpaper::drawCentered(Canvas& canvas, const Rect& r, Color fillColor,
                              const QImage& image) const {
    const CentredSpan h = Centre(r.left, r.width(), image.width());
    const CentredSpan v = Centre(r.top, r.height(), image.height());
    canvas.drawPart(h.dest, v.dest, image,
                    {h.source, v.source, h.source + h.length, v.source + v.length});
    const int right = h.dest + h.length;
    const int bottom = v.dest + v.length;
    canvas.fillRect({r.left, r.top, r.right, v.dest}, fillColor);
    canvas.fillRect({r.left, v.dest, h.dest, bottom}, fillColor);
    canvas.fillRect({right, v.dest, r.right, bottom}, fillColor);
    canvas.fillRect({r.left, bottom, r.right, r.bottom}, fillColor);
}

void VWallpaper::drawTiled(Canvas& canvas, const Rect& r, const QImage& image) const {
    const int iw = image.width();
    const int ih = image.height();
    for (int y = r.top; y < r.bottom; y += ih)
        for (int x = r.left; x < r.right; x += iw)
            canvas.drawPart(x, y, image,
                            {0, 0, std::min(iw, r.right - x), std::min(ih, r.bottom - y)});
}

// ---- ButtonImages ----

void ButtonImages::setIndexActive(int value) {
    m_indexActive = value;
    emit changed();
}

void ButtonImages::setIndexDisable(int value) {
    m_indexDisable = value;
    emit changed();
}

void ButtonImages::setIndexInActive(int value) {
    m_indexInActive = value;
    emit changed();
}

void ButtonImages::setIndexPressed(int value) {
    m_indexPressed = value;
    emit changed();
}

void ButtonImages::setImageList(ImageList* value) {
    m_imageList = value;
    emit changed();
}

void ButtonImages::setAlign(VAlign value) {
    m_align = value;
    emit changed();
}

int ButtonImages::indexFor(bool detected, bool disabled, bool pressed) const {
    int index = m_indexInActive;
    if (disabled)
        index = m_indexDisable;
    else if (pressed)
        index = m_indexPressed;
    else if (detected)
        index = m_indexActive;
    return index == -1 ? m_indexActive : index;
}

} // namespace wdx::controls
