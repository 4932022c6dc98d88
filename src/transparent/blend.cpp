/*
 * Mixes pixels with a flat colour by percentage and changes a window's shape around a drag. The
 * overloads without a palette pass on the application's; blendRect copies the painter's pixels
 * into a temporary picture, has blendBitmap mix it and draws it back. setDragRegion picks the
 * children to keep by the tag that setTag stored, and restoreRegion lifts the mask it set.
 */
#include "transparent/blend.h"

#include "controls/drawing.h"

#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QRegion>
#include <QVariant>
#include <QWidget>

#include <array>
#include <cstdint>

namespace wdx::transparent {

namespace {

constexpr int maxTransparency = 99;
constexpr const char* tagProperty = "wdxTag";

} // namespace

int effectiveTransparency(int transparency) {
    // The mask comes before the cap: 65536 turns into 0, while -1 turns into 65535 and then 99.
    const auto low = static_cast<std::uint16_t>(static_cast<unsigned>(transparency) & 0xFFFFu);
    return low > maxTransparency ? maxTransparency : low;
}

void blendBitmap(QImage& bitmap, common::Color color, int transparency) {
    blendBitmap(bitmap, color, transparency, QGuiApplication::palette());
}

void blendBitmap(QImage& bitmap, common::Color color, int transparency, const QPalette& palette) {
    if (bitmap.format() != QImage::Format_BGR888)
        bitmap.convertTo(QImage::Format_BGR888);
    // The colour's share is the same for the whole picture, so it is worked out once. With t = 30,
    // a colour channel of 200 gives 70 * 200 / 100 = 140, and an old value of 100 becomes 30 + 140
    // = 170. The two shares add up to at most 255, so the cast to uchar loses nothing.
    const int t = effectiveTransparency(transparency);
    const controls::Rgb c = controls::splitColor(color, palette);
    // In the byte order of a pixel: blue, green, red.
    const std::array<int, 3> base{(100 - t) * c.blue / 100, (100 - t) * c.green / 100,
                                  (100 - t) * c.red / 100};
    // Counts pixel bytes only, since QImage pads its scan lines to four bytes: a width of 5 gives
    // 15 bytes in a line of 16.
    const int rowBytes = bitmap.width() * 3;
    for (int y = 0; y < bitmap.height(); ++y) {
        uchar* row = bitmap.scanLine(y);
        for (int i = 0; i < rowBytes; ++i)
            row[i] = static_cast<uchar>(row[i] * t / 100 + base[static_cast<std::size_t>(i % 3)]);
    }
}

void blendRect(QPainter& canvas, int w, int h, common::Color color, int transparency) {
    blendRect(canvas, w, h, color, transparency, QGuiApplication::palette());
}

void blendRect(QPainter& canvas, int w, int h, common::Color color, int transparency,
               const QPalette& palette) {
    if (w <= 0 || h <= 0)
        return;
    QImage picture(w, h, QImage::Format_BGR888);
    picture.fill(Qt::black);
    const QPaintDevice* device = canvas.device();
    // The cast below is valid only for an image, so the device type is checked first.
    if (device && device->devType() == QInternal::Image) {
        const auto& surface = static_cast<const QImage&>(*device);
        const QRect source = canvas.deviceTransform().mapRect(QRect(0, 0, w, h));
        // Drawing clips the source to the surface and keeps the rest black.
        QPainter copier(&picture);
        copier.drawImage(QPoint(0, 0), surface, source);
    }
    blendBitmap(picture, color, transparency, palette);
    canvas.drawImage(0, 0, picture);
}

void drawOutline(QPainter& canvas, const QRect& r, const QColor& c) {
    if (r.isEmpty())
        return;
    canvas.fillRect(QRect(r.left(), r.top(), r.width(), 1), c);
    canvas.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), c);
    canvas.fillRect(QRect(r.left(), r.top(), 1, r.height()), c);
    canvas.fillRect(QRect(r.right(), r.top(), 1, r.height()), c);
}

void setTag(QWidget& control, int tag) {
    control.setProperty(tagProperty, tag);
}

int tag(const QWidget& control) {
    // A widget without a tag yields an invalid QVariant, which reads as 0 and so never equals
    // keepWhileMoving.
    return control.property(tagProperty).toInt();
}

void setDragRegion(QWidget& form) {
    // A window without a frame of its own: its shape is in client coordinates.
    const QRect whole = form.rect();
    QRegion shape = QRegion(whole).subtracted(QRegion(whole.adjusted(1, 1, -1, -1)));
    // children() also lists plain objects and child windows; a window's geometry is in screen
    // coordinates and would not fit the mask.
    for (QObject* o : form.children()) {
        const auto* child = qobject_cast<const QWidget*>(o);
        if (child && !child->isWindow() && !child->isHidden() && tag(*child) == keepWhileMoving)
            shape += child->geometry();
    }
    form.setMask(shape);
    form.repaint();
}

void restoreRegion(QWidget& form) {
    form.clearMask();
    form.repaint();
}

} // namespace wdx::transparent
