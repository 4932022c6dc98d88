#pragma once

#include "db/call_watch.h"
#include "jobs/job_progress.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QThread>
#include <QTimer>

#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace wdx::db {
class Connection;
}
namespace wdx::store {
class StoreSession;
}

namespace wdx::jobs {

// How a job ended, as its worker tells the window's thread.
struct JobOutcome {
    // What the job threw; empty when it ended normally.
    std::exception_ptr failure;
    // It stopped on a cancel (JobCancelled, or the server's isc_cancelled):
    // nothing of it was kept, the connection is still good.
    bool cancelled = false;
    // giveUp cut the connection under it: the failure is a lost connection.
    bool gaveUp = false;

    bool succeeded() const { return !failure; }
    // Throws the failure, if there is one.
    void rethrow() const;
};

// A second job asked for while one runs: one at a time per session.
class JobBusy : public std::runtime_error {
public:
    explicit JobBusy(const QString& running);
};

// Whether the failure is a job's stop on its cancel: JobCancelled, or the
// server's isc_cancelled.
bool isCancellation(const std::exception& failure);

// The worker thread of one store session: runs jobs on the session there,
// one at a time, while the window's thread goes on painting and answering.
//
// A job is a function of the session and its JobProgress. It may use the
// whole session, its connection and transaction included; while it runs,
// the window's thread must leave the connection alone and must not change
// the session's privileges or catalogue (reading them is safe, so the grid
// can paint). What a job brings back it hands to its done function, or the
// caller of run takes it from the job's own captures: both are called on
// the window's thread once the job has ended. Anything the job must change
// in the session that the window reads (a load's new content) is best
// changed there, after the job, so that nothing paints half of it.
//
// The job's progress reaches the window's thread as the progressed signal,
// at most ten times a second. cancel() stops a job: its next progress step
// throws JobCancelled, and the server's call under way is stopped
// (fb_cancel_operation with fb_cancel_raise), so that the job's transaction
// rolls back whole. A job past its point of no return (a committed save
// reading back) is not stopped.
//
// A watchdog sees every call of the client library return on the worker
// (db::CallWatch): when none has returned, nor the progress moved, for
// SilenceSeconds, serverSilent tells the window, which may wait or giveUp():
// that cuts the connection on the client's side (fb_cancel_abort), so the
// job fails as on a lost connection. serverAnswered follows if the server
// answers after all.
//
// Made and used on the window's thread; the session must outlive it.
class SessionWorker : public QObject {
    Q_OBJECT
public:
    using Work = std::function<void(store::StoreSession&, JobProgress&)>;
    using Done = std::function<void(const JobOutcome&)>;

    struct Job {
        // What the job does, for the status line: "loading", "saving".
        QString title;
        // What its steps count, after their numbers: "rows read".
        QString unit;
        Work work;
        // The connection its calls go to, which cancel and giveUp stop:
        // the session's when none is named. Another connection of the
        // window's (the security database's) is named here, so that its
        // calls too leave the window's thread, one job at a time with the
        // session's; it must outlive the job.
        db::Connection* connection = nullptr;
        // A quiet job only reads the server (never the session's privileges
        // or catalogue), so the window goes on taking clicks and keys while
        // it runs; it still has the connection, and a job asked for by run
        // meanwhile waits for it. Its failures are its done function's alone.
        bool quiet = false;
    };

    // How long the server may stay silent before the window is told.
    static constexpr int SilenceSeconds = 5;

    explicit SessionWorker(store::StoreSession& session, QObject* parent = nullptr);
    // Stops a running job (cutting the connection if need be) and the thread.
    ~SessionWorker() override;

    store::StoreSession& session() const { return m_session; }
    bool busy() const { return m_busy; }
    // Whether the running job is a quiet one (see Job).
    bool quiet() const { return m_busy && m_job.quiet; }
    // The running job's title and unit; empty when none runs.
    const QString& title() const { return m_job.title; }
    const QString& unit() const { return m_job.unit; }
    const JobProgress& progress() const { return m_progress; }
    // Whether the running job has been given up on, or asked to cancel.
    bool givenUp() const { return m_gaveUp; }
    bool cancelAsked() const { return m_progress.cancelRequested(); }

    // Starts the job on the worker and returns at once; false, with
    // nothing started, while another job runs. Once it has ended, finished
    // is emitted and then done is called, on this object's thread.
    bool start(Job job, Done done = {});
    // Runs the job as start does and waits for it, the thread's events
    // processed meanwhile (the window paints, and answers what does not
    // conflict); throws what the job threw, JobBusy while another runs
    // (after a quiet one, which it waits for).
    void run(Job job);
    // Waits, the thread's events processed meanwhile, until no job runs:
    // before a run that a job started in the background may find busy. A
    // quiet job waited for is told anew as started, no longer quiet.
    void waitUntilIdle();
    // Waits for a quiet job, if one runs: before the window's thread uses
    // the session's connection itself (closing it), or needs what it reads.
    void waitForQuiet();
    // The same for work that gives back a value, on the connection named
    // (the session's when none).
    template <class Fn>
    auto run(const QString& title, const QString& unit, Fn work,
             db::Connection* connection = nullptr)
        -> std::invoke_result_t<Fn&, store::StoreSession&, JobProgress&>;

    // Asks the running job to stop (see above); false when none runs or it
    // can no longer be stopped.
    bool cancel();
    // Cuts the connection of the running job (see above); false when none runs.
    bool giveUp();

signals:
    void started(const QString& title);
    void progressed(qint64 position, qint64 maximum);
    // Nothing has come back from the server for that many seconds.
    void serverSilent(int seconds);
    // It has, after serverSilent.
    void serverAnswered();
    void finished(const wdx::jobs::JobOutcome& outcome);

private:
    void finish(const JobOutcome& outcome, const Done& done);
    void watch();
    // The running job's connection.
    db::Connection& jobConnection() const;

    store::StoreSession& m_session;
    QThread m_thread;
    // Lives on the worker thread: the target of the jobs' calls.
    QObject* m_inThread = nullptr;
    bool m_busy = false;
    bool m_gaveUp = false;
    Job m_job;
    JobProgress m_progress;
    db::CallCount m_calls;
    // The watchdog and the progress, on the window's thread.
    QTimer m_watchTimer;
    QElapsedTimer m_sinceLife;
    std::uint64_t m_lastCalls = 0;
    std::int64_t m_lastPosition = -1;
    std::int64_t m_lastMaximum = -1;
    bool m_silent = false;
};

template <class Fn>
auto SessionWorker::run(const QString& title, const QString& unit, Fn work,
                        db::Connection* connection)
    -> std::invoke_result_t<Fn&, store::StoreSession&, JobProgress&> {
    using Result = std::invoke_result_t<Fn&, store::StoreSession&, JobProgress&>;
    if constexpr (std::is_void_v<Result>) {
        run(Job{title, unit, std::move(work), connection});
    } else {
        std::optional<Result> result;
        run(Job{title, unit,
                [&result, &work](store::StoreSession& s, JobProgress& p) {
                    result.emplace(work(s, p));
                },
                connection});
        return std::move(*result);
    }
}

} // namespace wdx::jobs

Q_DECLARE_METATYPE(wdx::jobs::JobOutcome)
