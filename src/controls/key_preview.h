#pragma once

#include <QObject>
#include <Qt>

#include <cstdint>
#include <functional>

class QWidget;

namespace wdx::controls {

// A key-down handler: the sender, the virtual-key code (set to 0 to consume
// the key) and the modifiers held.
using KeyDownHandler =
    std::function<void(QObject* sender, std::uint16_t& key, Qt::KeyboardModifiers shift)>;

// The key preview of a top-level window: while it is on, every key press of
// the window goes to its one key-down handler before the focused control
// sees it, and a handler that consumes the key keeps it from every control;
// only a focused text field's own editing keys (Ctrl+A, Ctrl+C, Delete ...),
// not the characters it types, are left to the field.
// Controls chain themselves in by taking the current handler and installing
// their own, which passes on what it does not take.
class KeyPreview : public QObject {
    Q_OBJECT
public:
    // The preview of a top-level window, made on first use and owned by the window.
    static KeyPreview& of(QWidget& window);

    bool keyPreview() const { return m_keyPreview; }
    void setKeyPreview(bool on) { m_keyPreview = on; }
    const KeyDownHandler& onKeyDown() const { return m_onKeyDown; }
    void setOnKeyDown(KeyDownHandler handler) { m_onKeyDown = std::move(handler); }

    // Offers a key press to the handler; true when it was consumed.
    bool keyDown(std::uint16_t& key, Qt::KeyboardModifiers shift);

protected:
    // Key presses are taken where the window system hands them to the
    // window, before they are passed on to the focused control.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit KeyPreview(QWidget& window);

    QWidget& m_window;
    bool m_keyPreview = false;
    KeyDownHandler m_onKeyDown;
};

} // namespace wdx::controls
