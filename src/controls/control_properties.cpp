/*
 * Keeps alignment and colour as dynamic properties on the widget itself, where an invalid QVariant
 * means never set. The property holds the Color as given, while the palette receives its resolved
 * form; controlColor falls back on the palette only when neither the widget nor an ancestor has
 * the property.
 */
#include "controls/control_properties.h"

#include <QCoreApplication>
#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace wdx::controls {

using namespace common;

namespace {

constexpr const char* alignProperty = "wdxAlign";
constexpr const char* colorProperty = "wdxColor";

} // namespace

void setControlAlign(QWidget& w, Align align) {
    if (controlAlign(w) == align)
        return;
    w.setProperty(alignProperty, static_cast<int>(align));
    // Posted, so the parent handles it from the event loop after this call; the queue owns the
    // event.
    if (QWidget* parent = w.parentWidget())
        QCoreApplication::postEvent(parent, new QEvent(QEvent::LayoutRequest));
}

Align controlAlign(const QWidget& w) {
    const QVariant v = w.property(alignProperty);
    return v.isValid() ? static_cast<Align>(v.toInt()) : Align::None;
}

void setControlColor(QWidget& w, Color c) {
    w.setProperty(colorProperty, static_cast<qulonglong>(c));
    QPalette palette = w.palette();
    palette.setColor(QPalette::Window, toQColor(c, w.palette()));
    w.setPalette(palette);
}

Color controlColor(const QWidget& w) {
    for (const QWidget* p = &w; p; p = p->parentWidget()) {
        const QVariant v = p->property(colorProperty);
        if (v.isValid())
            return static_cast<Color>(v.toULongLong());
    }
    return fromQColor(w.palette().color(QPalette::Window));
}

bool hasOwnColor(const QWidget& w) {
    return w.property(colorProperty).isValid();
}

void clearControlColor(QWidget& w) {
    if (!hasOwnColor(w))
        return;
    // An invalid value removes the property, so hasOwnColor turns false; the default palette lets
    // the widget inherit colours again.
    w.setProperty(colorProperty, QVariant());
    w.setPalette(QPalette());
}

void followParentColor(QWidget& w, bool follow) {
    if (follow)
        clearControlColor(w);
    else
        setControlColor(w, controlColor(w));
}

bool ownEnabled(const QWidget& w) {
    return w.isEnabledTo(w.parentWidget());
}

} // namespace wdx::controls
