#include "transparent/moving_event.h"

#include <QCoreApplication>
#include <QWidget>

namespace wdx::transparent {

namespace {

// The number the message had as a window message; any free user type does.
constexpr int preferredType = QEvent::User + 3055;

} // namespace

QEvent::Type MovingEvent::eventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType(preferredType));
    return type;
}

void MovingEvent::sendStarted(QWidget& window) {
    MovingEvent e(MovePhase::Started);
    QCoreApplication::sendEvent(&window, &e);
}

void MovingEvent::postEnded(QWidget& window) {
    // The event queue takes the event and deletes it once delivered.
    QCoreApplication::postEvent(&window, new MovingEvent(MovePhase::Ended));
}

} // namespace wdx::transparent
