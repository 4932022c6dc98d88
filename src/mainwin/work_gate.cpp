#include "mainwin/work_gate.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>
#include <QWindow>

namespace wdx::mainwin {

namespace {

bool isGesture(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// A press or a click: answered once, not for its release too.
bool isAsk(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
           type == QEvent::KeyPress;
}

// The widget a window system's window shows; null for none of ours.
const QWidget* widgetOf(const QObject& window) {
    for (const QWidget* top : QApplication::topLevelWidgets()) {
        if (top->windowHandle() == &window)
            return top;
    }
    return nullptr;
}

} // namespace

WorkGate::WorkGate(QWidget& stopButton, Hooks hooks, QObject* parent)
    : QObject(parent)
    , m_stopButton(&stopButton)
    , m_hooks(std::move(hooks)) {}

WorkGate::~WorkGate() {
    open();
}

void WorkGate::close() {
    if (m_closed)
        return;
    m_closed = true;
    qApp->installEventFilter(this);
}

void WorkGate::open() {
    if (!m_closed)
        return;
    m_closed = false;
    qApp->removeEventFilter(this);
}

bool WorkGate::holdsBack(const QWidget& target) const {
    const QWidget* window = target.window();
    // The program's dialogs and menus are asked by what runs, not beside it.
    if (qobject_cast<const QDialog*>(window) || qobject_cast<const QMenu*>(window))
        return false;
    return !(m_stopButton && (&target == m_stopButton || m_stopButton->isAncestorOf(&target)));
}

bool WorkGate::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (!isGesture(type))
        return false;
    // Keys reach a window's key preview before any of its widgets.
    const QWidget* target = watched->isWidgetType()   ? static_cast<const QWidget*>(watched)
                            : watched->isWindowType() ? widgetOf(*watched)
                                                      : nullptr;
    if (!target || !holdsBack(*target))
        return false;
    if (type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        if (m_hooks.stop)
            m_hooks.stop();
        return true;
    }
    if (isAsk(type) && m_hooks.refused)
        m_hooks.refused();
    // A shortcut held back must not run its action either.
    if (type == QEvent::ShortcutOverride)
        event->accept();
    return true;
}

} // namespace wdx::mainwin
