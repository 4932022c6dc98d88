/*
 * Shows the running job as a bar, a line of words and a stop button, driven by the worker's
 * signals from started to finished. The button has two stages, held in m_givesUp: it first asks
 * the worker to cancel, then offers to give up the connection. A silent server brings on the
 * second stage directly. While that stage lasts, progress and refused gestures leave the words
 * alone, so that the offer stays readable.
 */
#include "mainwin/work_strip.h"

#include "controls/decorated_button.h"
#include "jobs/session_worker.h"
#include "mainwin/status_line.h"
#include "mainwin/window_parts.h"

#include <QLocale>
#include <QProgressBar>

#include <algorithm>

namespace wdx::mainwin {

namespace {

constexpr int BarWidth = 70;
constexpr int StopWidth = 44;

// The English locale is fixed so that digits are grouped alike on every system: 1234567 gives
// "1,234,567".
QString number(qint64 n) {
    return QLocale(QLocale::English).toString(n);
}

} // namespace

WorkStrip::WorkStrip(jobs::SessionWorker& worker, QWidget* parent)
    : QWidget(parent)
    , m_worker(worker) {
    setObjectName(QStringLiteral("workStrip"));
    setAutoFillBackground(true);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("workProgress"));
    m_bar->setTextVisible(false);
    m_bar->setRange(0, 0);
    m_words = new StatusLine(this);
    m_words->setObjectName(QStringLiteral("workWords"));
    m_stop = commandButton(this, "workStopButton", {}, QStringLiteral("cancel"),
                           QStringLiteral("stop the work on the server (Esc)"));
    connect(m_stop, &controls::VButton::clicked, this, &WorkStrip::stop);
    connect(&worker, &jobs::SessionWorker::started, this, &WorkStrip::jobStarted);
    connect(&worker, &jobs::SessionWorker::progressed, this, &WorkStrip::jobProgressed);
    connect(&worker, &jobs::SessionWorker::serverSilent, this, &WorkStrip::serverSilent);
    connect(&worker, &jobs::SessionWorker::serverAnswered, this, &WorkStrip::serverAnswered);
    connect(&worker, &jobs::SessionWorker::finished, this, &WorkStrip::jobFinished);
    hide();
}

QString WorkStrip::text() const {
    return m_words->text();
}

void WorkStrip::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int h = height();
    // The shares keep a narrow strip usable. At width 90 the button gets 30 and the bar 22,
    // leaving 90 - 30 - 22 - 6 = 32 for the words, with a gap of 3 on either side.
    const int stopWidth = std::min(StopWidth, width() / 3);
    const int barWidth = std::min(BarWidth, width() / 4);
    m_bar->setGeometry(0, 0, barWidth, h);
    m_stop->setGeometry(width() - stopWidth, 0, stopWidth, h);
    m_words->setGeometry(barWidth + 3, 0, std::max(0, width() - stopWidth - barWidth - 6), h);
}

void WorkStrip::showWords(const QString& words, bool refused) {
    m_words->showNote({words, refused ? NoteKind::Refused : NoteKind::Plain});
}

void WorkStrip::jobStarted(const QString& title) {
    // A quiet job leaves the window to its user: nothing to wait for or stop.
    if (m_worker.quiet())
        return;
    // The strip is reused, so what the previous job left is undone: stop() may have renamed the
    // button or disabled it.
    m_givesUp = false;
    m_stop->setCaption(QStringLiteral("cancel"));
    m_stop->setHint(QStringLiteral("stop the work on the server (Esc)"));
    m_stop->setEnabled(true);
    m_bar->setRange(0, 0);
    showWords(title + QStringLiteral("…"));
    show();
    raise();
}

void WorkStrip::jobProgressed(qint64 position, qint64 maximum) {
    // Once a cancel was asked for, the words tell of that and a late progress signal must not
    // replace them.
    if (m_givesUp || m_worker.cancelAsked())
        return;
    // A range of 0 to 0 shows a busy bar: the right look for an unknown end.
    const int scale = maximum >= position && maximum > 0 ? 1000 : 0;
    // The counts are 64-bit but QProgressBar takes int, hence the scale of 1000: 250 of 2000 sets
    // 125. A position of 150 against a maximum of 100 falls back to the busy bar.
    m_bar->setRange(0, scale);
    if (scale > 0)
        m_bar->setValue(static_cast<int>(std::min(position, maximum) * scale / maximum));
    QString words = m_worker.title();
    // With a unit the words read like "title: 1,200 of 5,000 rows"; without one the count is left
    // out.
    if (!m_worker.unit().isEmpty()) {
        words += QStringLiteral(": ") + number(position);
        // A count from an earlier load may have grown since.
        if (maximum > 0 && maximum >= position)
            words += QStringLiteral(" of ") + number(maximum);
        words += u' ' + m_worker.unit();
    } else {
        words += QStringLiteral("…");
    }
    showWords(words);
}

void WorkStrip::offerGivingUp() {
    m_givesUp = true;
    m_stop->setCaption(QStringLiteral("give up"));
    m_stop->setHint(QStringLiteral("disconnect, keeping the changes not saved (Esc)"));
    m_stop->setEnabled(true);
}

void WorkStrip::serverSilent(int seconds) {
    offerGivingUp();
    showWords(QStringLiteral("the server has not answered for %1 s: wait, or give up").arg(seconds),
              true);
}

void WorkStrip::serverAnswered() {
    // After a cancel the offer to give up stands, even though the server has spoken again.
    if (m_worker.cancelAsked())
        return;
    m_givesUp = false;
    m_stop->setCaption(QStringLiteral("cancel"));
    m_stop->setHint(QStringLiteral("stop the work on the server (Esc)"));
    // Replaces the words about the silence. m_givesUp has to be false by now, or jobProgressed()
    // would return at once.
    jobProgressed(m_worker.progress().position(), m_worker.progress().maximum());
}

void WorkStrip::jobFinished() {
    m_givesUp = false;
    hide();
}

void WorkStrip::stop() {
    // A click or key can arrive just after the job has ended.
    if (!m_worker.busy())
        return;
    // Tested before cancelling, because a successful cancel sets m_givesUp: the second call then
    // lands here.
    if (m_givesUp) {
        m_worker.giveUp();
        m_stop->setEnabled(false);
        showWords(QStringLiteral("giving up: disconnecting…"), true);
        return;
    }
    // When cancel() returns false the button stays at its first stage and the job runs to its end.
    if (m_worker.cancel()) {
        // A server that does not answer the cancel either can be given up on.
        offerGivingUp();
        showWords(QStringLiteral("cancelling %1… (again: give up)").arg(m_worker.title()), true);
    } else
        showWords(QStringLiteral("%1: too late to cancel, nearly done").arg(m_worker.title()));
}

void WorkStrip::refuseGesture() {
    // The refusal would cover the words that explain giving up. Otherwise it stays only until the
    // next progress rewrites the line.
    if (m_givesUp)
        return;
    showWords(QStringLiteral("busy %1: wait, or cancel (Esc)").arg(m_worker.title()), true);
}

} // namespace wdx::mainwin
