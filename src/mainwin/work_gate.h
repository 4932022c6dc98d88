#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace wdx::mainwin {

// While the session's worker runs a job, the gestures that would conflict
// with it wait: the gate, an event filter on the application, holds back
// every click, key and context menu aimed at the window (or at any other
// window of the program but its dialogs), each one answered by refused(),
// so the status line says why. What only shows passes: painting, resizing,
// the wheel's scrolling, hints. Esc stops the job (stop()), and the strip's
// stop button takes its clicks.
class WorkGate : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void()> stop;
        std::function<void()> refused;
    };

    // The stop button's clicks pass; the button must outlive the gate.
    WorkGate(QWidget& stopButton, Hooks hooks, QObject* parent = nullptr);
    ~WorkGate() override;

    void open();
    void close();
    bool isClosed() const { return m_closed; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool holdsBack(const QWidget& target) const;

    QPointer<QWidget> m_stopButton;
    Hooks m_hooks;
    bool m_closed = false;
};

} // namespace wdx::mainwin
