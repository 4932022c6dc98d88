#pragma once

// The message by which a title bar tells its window that a drag has started
// or ended: sent (handled before the sender goes on) at the start, posted
// (queued) at the end.

#include <QEvent>

class QWidget;

namespace wdx::transparent {

enum class MovePhase { Started, Ended };

class MovingEvent : public QEvent {
public:
    explicit MovingEvent(MovePhase phase)
        : QEvent(eventType())
        , m_phase(phase) {}

    MovePhase phase() const { return m_phase; }

    // The event type, registered once.
    static QEvent::Type eventType();

    // Delivers the start to `window` at once.
    static void sendStarted(QWidget& window);
    // Queues the end for `window`.
    static void postEnded(QWidget& window);

private:
    MovePhase m_phase;
};

} // namespace wdx::transparent
