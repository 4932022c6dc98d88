#pragma once

#include <QObject>

class QSocketNotifier;

namespace wdx::shutdown {

// SIGTERM, SIGINT and SIGHUP as a signal of the event loop: a handler of our
// own writes the signal's number into a pipe that the loop watches (the
// handler does nothing that is unsafe in a signal handler). The client
// library chains to the handlers installed before its own
// (db::keepConnectionsAtSignals keeps it from shutting the connections).
//
// From the first signal on, the program has its grace to end: after it, the
// handler of SIGALRM ends the process; a second signal of the three ends it
// at once. Either way with the exit status 128 + the first signal's number,
// and nothing flushed: what must outlive the program is written before (as
// the recovery file of pending edits is, as they change).
class EndingSignals : public QObject {
    Q_OBJECT
public:
    // One instance at a time in a program: the handlers are the process's.
    explicit EndingSignals(int graceSeconds = 5, QObject* parent = nullptr);
    ~EndingSignals() override;
    EndingSignals(const EndingSignals&) = delete;
    EndingSignals& operator=(const EndingSignals&) = delete;

    // The exit status of a program that a signal of the three ends.
    static int exitStatus(int signalNumber) { return 128 + signalNumber; }

signals:
    // In the event loop, once per signal received.
    void received(int signalNumber);

private:
    void readPipe();

    QSocketNotifier* m_notifier = nullptr;
};

} // namespace wdx::shutdown
