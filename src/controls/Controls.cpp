/*
 * Stores alignment and colour as dynamic properties on plain QWidgets, so no special base class is
 * needed. An absent property carries meaning: no alignment, or a colour looked up through the
 * ancestors.
 */
#include "controls/Controls.h"

#include <QCoreApplication>
#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace wdx {

namespace {

constexpr const char* alignProperty = "wdxAlign";
constexpr const char* colorProperty = "wdxColor";

} // namespace

void SetControlAlign(QWidget& w, TAlign align) {
    // An unchanged value, including alNone on a widget never aligned, causes no new layout.
    if (ControlAlign(w) == align)
        return;
    w.setProperty(alignProperty, static_cast<int>(align));
    // Posted rather than sent, so the parent lays out later, from the event loop.
    if (QWidget* parent = w.parentWidget())
        QCoreApplication::postEvent(parent, new QEvent(QEvent::LayoutRequest));
}

TAlign ControlAlign(const QWidget& w) {
    const QVariant v = w.property(alignProperty);
    return v.isValid() ? static_cast<TAlign>(v.toInt()) : TAlign::alNone;
}

void SetControlColor(QWidget& w, TColor c) {
    w.setProperty(colorProperty, static_cast<qulonglong>(c));
    QPalette palette = w.palette();
    // The palette gets the resolved colour, while the property keeps the system colour reference
    // itself.
    palette.setColor(QPalette::Window, ToQColor(c, w.palette()));
    w.setPalette(palette);
}

TColor ControlColor(const QWidget& w) {
    for (const QWidget* p = &w; p; p = p->parentWidget()) {
        const QVariant v = p->property(colorProperty);
        if (v.isValid())
            return static_cast<TColor>(v.toULongLong());
    }
    return FromQColor(w.palette().color(QPalette::Window));
}

bool HasOwnColor(const QWidget& w) {
    return w.property(colorProperty).isValid();
}

void ClearControlColor(QWidget& w) {
    if (!HasOwnColor(w))
        return;
    // Setting an invalid QVariant removes a dynamic property, which makes HasOwnColor false.
    w.setProperty(colorProperty, QVariant());
    w.setPalette(QPalette());
}

} // namespace wdx
