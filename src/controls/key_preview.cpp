#include "controls/key_preview.h"

#include "controls/shortcuts.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace wdx::controls {

KeyPreview& KeyPreview::of(QWidget& window) {
    if (auto* existing = window.findChild<KeyPreview*>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new KeyPreview(window); // owned by the window
}

KeyPreview::KeyPreview(QWidget& window)
    : QObject(&window)
    , m_window(window) {
    QCoreApplication::instance()->installEventFilter(this);
}

bool KeyPreview::keyDown(std::uint16_t& key, Qt::KeyboardModifiers shift) {
    if (!m_keyPreview || !m_onKeyDown || key == 0)
        return false;
    const KeyDownHandler handler = m_onKeyDown; // the handler may be replaced while it runs
    handler(&m_window, key, shift);
    return key == 0;
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWindowType())
        return false;
    if (watched != m_window.windowHandle())
        return false;
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    auto key = static_cast<std::uint16_t>(virtualKeyOf(*keyEvent));
    return keyDown(key, keyEvent->modifiers());
}

} // namespace wdx::controls
