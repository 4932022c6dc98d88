/*
 * Runs one job at a time on a thread of its own and brings its end back to the thread that owns
 * this object. start posts the work to an object living on the worker thread; whatever the work
 * throws is caught there and carried back in a JobOutcome by a queued call to finish. The posted
 * work uses m_session, m_progress and m_calls but never m_busy, m_job or the watchdog's fields,
 * which is why those have no lock. run is start plus a nested event loop, so other events, even
 * other calls to this object, can arrive while it waits.
 */
#include "jobs/session_worker.h"

#include "db/connection.h"
#include "db/errors.h"
#include "store/store_session.h"

#include <QEventLoop>
#include <QMetaObject>

#include <utility>

namespace wdx::jobs {

namespace {

// How often the window's thread looks at the job's progress and life.
constexpr int WatchMilliseconds = 100;

// An exception_ptr cannot be inspected, so the failure is thrown again to get at its type. It must
// not be null: the caller tests outcome.failure first.
bool isCancel(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return isCancellation(e);
    } catch (...) {
        return false;
    }
}

} // namespace

bool isCancellation(const std::exception& failure) {
    if (dynamic_cast<const JobCancelled*>(&failure))
        return true;
    const auto* server = dynamic_cast<const db::ServerError*>(&failure);
    return server && server->isCancelled();
}

void JobOutcome::rethrow() const {
    if (failure)
        std::rethrow_exception(failure);
}

JobBusy::JobBusy(const QString& running)
    : std::runtime_error("Busy " + running.toStdString() +
                         ": wait until it is done, or cancel it.") {}

SessionWorker::SessionWorker(store::StoreSession& session, QObject* parent)
    : QObject(parent)
    , m_session(session) {
    m_thread.setObjectName(QStringLiteral("session worker"));
    // Made without a parent, since Qt does not move an object that has one to another thread.
    m_inThread = new QObject;
    m_inThread->moveToThread(&m_thread);
    // Deferred deletes are still handled as the thread finishes, so the object is deleted on the
    // thread it lives on.
    connect(&m_thread, &QThread::finished, m_inThread, &QObject::deleteLater);
    m_thread.start();
    m_watchTimer.setInterval(WatchMilliseconds);
    connect(&m_watchTimer, &QTimer::timeout, this, &SessionWorker::watch);
}

SessionWorker::~SessionWorker() {
    if (quiet()) {
        // It only reads: stopped gently, the connection kept; the thread
        // ends once the job has.
        m_progress.requestCancel();
    } else if (m_busy) {
        m_progress.requestCancel();
        jobConnection().cancelOperation(db::Connection::Cancel::Abort);
    }
    // quit only ends the event loop; wait blocks until the running work has returned, because that
    // work still uses this object's members. The finish call it posts is dropped with this object,
    // so neither finished nor done is heard for that job.
    m_thread.quit();
    m_thread.wait();
}

bool SessionWorker::start(Job job, Done done) {
    if (m_busy)
        return false;
    m_busy = true;
    m_gaveUp = false;
    m_job = std::move(job);
    // The list's sorted grantees are made on the first asking: made here,
    // so that the job and the window's thread only read them.
    (void)m_session.privList.grantees();
    // Comes after m_job is set, because jobConnection reads it.
    db::Connection& connection = jobConnection();
    m_progress.reset([&connection] { connection.cancelOperation(db::Connection::Cancel::Raise); },
                     [&connection] { connection.cancelOperation(db::Connection::Cancel::Clear); });
    m_lastCalls = m_calls.returned();
    // No count of steps starts at -1, so a position of 0 already differs and the first watch emits
    // progressed.
    m_lastPosition = -1;
    m_lastMaximum = -1;
    m_silent = false;
    m_sinceLife.start();
    m_watchTimer.start();
    emit started(m_job.title);

    // The work is copied into the call, so the worker need not read m_job, which waitUntilIdle may
    // change meanwhile.
    QMetaObject::invokeMethod(
        m_inThread,
        [this, work = m_job.work, &connection, done = std::move(done)] {
            JobOutcome outcome;
            {
                const db::CallWatch counted(m_calls);
                try {
                    work(m_session, m_progress);
                } catch (...) {
                    // Nothing may be thrown out of a call made by the thread's event loop, so each
                    // failure is kept here as a value.
                    outcome.failure = std::current_exception();
                }
            }
            if (outcome.failure) {
                outcome.cancelled = isCancel(outcome.failure);
                // A stop that met no call must not stop the next job's first one.
                if (m_progress.cancelRequested())
                    connection.cancelOperation(db::Connection::Cancel::Clear);
            }
            QMetaObject::invokeMethod(
                this, [this, outcome, done] { finish(outcome, done); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    return true;
}

void SessionWorker::waitUntilIdle() {
    if (quiet()) {
        // Waited for, it is the window's work like any other: told on the
        // strip, and stopped with Esc should the server not answer.
        m_job.quiet = false;
        emit started(m_job.title);
    }
    // Busy is tested again after every turn: a slot of finished, or the done function, may have
    // started the next job before exec returns.
    while (m_busy) {
        QEventLoop turn;
        connect(this, &SessionWorker::finished, &turn, &QEventLoop::quit);
        turn.exec();
    }
}

void SessionWorker::waitForQuiet() {
    if (quiet())
        waitUntilIdle();
}

void SessionWorker::run(Job job) {
    waitForQuiet();
    // A quiet job has been waited out by now, so busy here means one that was not quiet. That
    // includes a quiet job already being waited for, whose mark waitUntilIdle has cleared.
    if (m_busy)
        throw JobBusy(m_job.title);
    QEventLoop loop;
    JobOutcome outcome;
    start(std::move(job), [&loop, &outcome](const JobOutcome& ended) {
        outcome = ended;
        loop.quit();
    });
    // Quit may come before exec only from a nested loop of a dialog; busy tells.
    if (m_busy)
        loop.exec();
    outcome.rethrow();
}

bool SessionWorker::cancel() {
    if (!m_busy)
        return false;
    return m_progress.requestCancel();
}

bool SessionWorker::giveUp() {
    if (!m_busy)
        return false;
    // Set before the cut, so that finish finds it when the job fails. The answer of requestCancel
    // is not looked at: the connection is cut even when the job no longer takes a cancel. The
    // worker stays busy until finish has run.
    m_gaveUp = true;
    m_progress.requestCancel();
    jobConnection().cancelOperation(db::Connection::Cancel::Abort);
    return true;
}

db::Connection& SessionWorker::jobConnection() const {
    return m_job.connection ? *m_job.connection : m_session.connection();
}

void SessionWorker::finish(const JobOutcome& outcome, const Done& done) {
    m_watchTimer.stop();
    // One last look, so that steps made since the last tick are still told before finished.
    watch();
    JobOutcome ended = outcome;
    ended.gaveUp = m_gaveUp;
    // Busy and the job are cleared before anyone is told, so that a slot or done can start the
    // next job at once; clearing m_job afterwards would wipe that new job.
    m_busy = false;
    m_job = {};
    emit finished(ended);
    if (done)
        done(ended);
}

void SessionWorker::watch() {
    const std::int64_t position = m_progress.position();
    const std::int64_t maximum = m_progress.maximum();
    const std::uint64_t calls = m_calls.returned();
    const bool moved = position != m_lastPosition || maximum != m_lastMaximum;
    if (moved) {
        m_lastPosition = position;
        m_lastMaximum = maximum;
        emit progressed(position, maximum);
    }
    // A returned call counts as life even when the progress stands still. With SilenceSeconds at 5
    // the clock must reach 5000 ms without either, and as it is read every 100 ms the silence is
    // told up to about a tick later, once until life returns.
    if (moved || calls != m_lastCalls) {
        m_lastCalls = calls;
        m_sinceLife.start();
        if (std::exchange(m_silent, false))
            emit serverAnswered();
        return;
    }
    if (!m_silent && m_busy && m_sinceLife.elapsed() >= SilenceSeconds * 1000) {
        m_silent = true;
        emit serverSilent(SilenceSeconds);
    }
}

} // namespace wdx::jobs
