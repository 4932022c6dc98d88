#pragma once

#include <QWidget>

class QProgressBar;

namespace wdx::controls {
class VButton;
}

namespace wdx::jobs {
class SessionWorker;
struct JobOutcome;
} // namespace wdx::jobs

namespace wdx::mainwin {

class StatusLine;

// The progress strip while a job of the session's worker runs: a bar, the
// job's words ("saving: 1,200 of 6,000 changes written") and a button that
// cancels it (Esc does the same). When the server has not answered for a
// while, or a cancel is under way, the button gives up instead, which cuts
// the connection. Hidden while no job runs, when the status line shows
// beneath.
class WorkStrip : public QWidget {
    Q_OBJECT
public:
    // The worker must outlive the strip.
    WorkStrip(jobs::SessionWorker& worker, QWidget* parent);

    QString text() const;
    // What the button does now: cancel, or give up on a silent server.
    void stop();
    // Says why a gesture waits: the job runs.
    void refuseGesture();
    controls::VButton& stopButton() const { return *m_stop; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void jobStarted(const QString& title);
    void jobProgressed(qint64 position, qint64 maximum);
    void offerGivingUp();
    void serverSilent(int seconds);
    void serverAnswered();
    void jobFinished();
    void showWords(const QString& words, bool refused = false);

    jobs::SessionWorker& m_worker;
    QProgressBar* m_bar = nullptr;
    StatusLine* m_words = nullptr;
    controls::VButton* m_stop = nullptr;
    // The button gives up.
    bool m_givesUp = false;
};

} // namespace wdx::mainwin
