/*
 * Lets a window's handler see key presses before the focused widget does. One preview object per
 * window filters the application's events, and a handler consumes a key by setting it to zero.
 */
#include "controls/KeyPreview.h"

#include "controls/ShortCuts.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace wdx {

TKeyPreview& TKeyPreview::Of(QWidget& window) {
    if (auto* existing = window.findChild<TKeyPreview*>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new TKeyPreview(window); // owned by the window
}

TKeyPreview::TKeyPreview(QWidget& window)
    : QObject(&window)
    , m_window(window) {
    QCoreApplication::instance()->installEventFilter(this);
}

bool TKeyPreview::KeyDown(std::uint16_t& key, Qt::KeyboardModifiers shift) {
    if (!m_keyPreview || !m_onKeyDown || key == 0)
        return false;
    const TKeyEvent handler = m_onKeyDown; // the handler may be replaced while it runs
    handler(&m_window, key, shift);
    return key == 0;
}

bool TKeyPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWindowType())
        return false;
    // The filter sees events for every window; this keeps only those of its own. Before the native
    // window exists the handle is null and nothing matches.
    if (watched != m_window.windowHandle())
        return false;
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    auto key = static_cast<std::uint16_t>(VirtualKeyOf(*keyEvent));
    // True stops the event here, so the focused widget never receives the key.
    return KeyDown(key, keyEvent->modifiers());
}

} // namespace wdx
