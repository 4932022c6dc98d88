#include "controls/key_preview.h"

#include "controls/shortcuts.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>
#include <QWindow>

namespace wdx::controls {

namespace {

bool isTextField(const QWidget& widget) {
    if (const auto* combo = qobject_cast<const QComboBox*>(&widget))
        return combo->isEditable();
    return qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QTextEdit*>(&widget) ||
           qobject_cast<const QPlainTextEdit*>(&widget) ||
           qobject_cast<const QAbstractSpinBox*>(&widget);
}

// A character typed without Ctrl or Alt: a button's shortcut of that key
// takes it before any control.
bool isTyping(const QKeyEvent& key) {
    const Qt::KeyboardModifiers commands = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    return !key.text().isEmpty() && key.text().front().isPrint() && !(key.modifiers() & commands);
}

// Whether the focused text field takes the key for its own editing (Ctrl+A,
// Ctrl+C, Delete ...): it says so when asked, as Qt asks before shortcuts.
bool textFieldTakes(const QKeyEvent& key) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !isTextField(*focus) || isTyping(key))
        return false;
    QKeyEvent ask(QEvent::ShortcutOverride, key.key(), key.modifiers(), key.text(),
                  key.isAutoRepeat(), static_cast<ushort>(key.count()));
    ask.ignore();
    QCoreApplication::sendEvent(focus, &ask);
    return ask.isAccepted();
}

} // namespace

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
    if (m_keyPreview && textFieldTakes(*keyEvent))
        return false;
    auto key = static_cast<std::uint16_t>(virtualKeyOf(*keyEvent));
    return keyDown(key, keyEvent->modifiers());
}

} // namespace wdx::controls
