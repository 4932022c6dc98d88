// Jobs on a store session's worker thread, on the real server: the value
// comes back while the calling thread goes on answering, one job at a time,
// and a cancel stops a statement on the server, or the job at its next step,
// leaving the connection good for the next job.
#include "db/connection.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "jobs/session_worker.h"
#include "store/store_session.h"
#include "support/test_env.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace wdx;
using jobs::JobProgress;
using jobs::SessionWorker;

namespace {

// A count over a cross join of system tables: a fraction of a second at
// three tables, far more than any test waits for at four.
std::string crossJoinCount(int tables) {
    // Two tables are the least the query ever has, so countJob(1) is the quick job. The tests
    // below use >=, so four tables include the third one too.
    std::string sql = "select count(*) from RDB$TYPES T0, RDB$TYPES T1";
    if (tables >= 3)
        sql += ", RDB$RELATIONS T2";
    if (tables >= 4)
        sql += ", RDB$TYPES T3";
    return sql;
}

// Runs on the worker thread as the body of the counting jobs. If the statement throws, the commit
// is not reached and the scope ends the transaction on the way out; the tests below check that it
// is no longer active.
long long countOn(store::StoreSession& session, const std::string& sql) {
    db::Transaction& transaction = session.idleTransaction();
    db::TransactionScope scope(transaction);
    db::Statement statement(session.database(), transaction);
    statement.addSql(sql);
    statement.execute();
    // Read into a local before the statement is closed, so the value no longer depends on it.
    const long long count = statement.fieldAsInt(0);
    statement.close();
    scope.commit();
    return count;
}

// GoogleTest builds a new fixture for each test, so every test has its own session, connection and
// worker, and a job left in a bad state cannot reach the next test.
class Worker : public testing::Test {
protected:
    Worker() { test::openAsSysdba(session.connection(), test::serverDatabase("privs.fdb")); }

    // The pointer is written on the worker thread, so its target must outlive the job and may be
    // read only after the job has ended. With null the count is dropped.
    SessionWorker::Job countJob(int tables, long long* count = nullptr) {
        return {QStringLiteral("counting"), QString(),
                [tables, count](store::StoreSession& s, JobProgress&) {
                    const long long n = countOn(s, crossJoinCount(tables));
                    if (count)
                        *count = n;
                }};
    }
    // Waits for the running job's end; its outcome.
    jobs::JobOutcome waitForEnd(int milliseconds = 60000) {
        // The spy is connected before busy() is asked, so an end that comes between the two is
        // still recorded. If the job had already ended and reported, the result is a default
        // outcome.
        QSignalSpy ended(&worker, &SessionWorker::finished);
        if (worker.busy()) {
            EXPECT_TRUE(ended.wait(milliseconds)) << "the job did not end";
        }
        return ended.isEmpty() ? jobs::JobOutcome{}
                               : ended.front().front().value<jobs::JobOutcome>();
    }

    // Declared before the worker, which keeps a reference to it: members are destroyed in reverse
    // order, so the worker goes first, while the session still exists.
    store::StoreSession session;
    SessionWorker worker{session};
};

TEST_F(Worker, RunGivesBackTheJobsValueWhileTheCallingThreadAnswers) {
    // The timer can tick only while the calling thread handles events. Three ticks at 20 ms
    // therefore show that run() keeps the event loop going during the query.
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(20);
    const QThread* caller = QThread::currentThread();
    const QThread* ranOn = nullptr;
    const long long count = worker.run(QStringLiteral("counting"), QString(),
                                       [&ranOn](store::StoreSession& s, JobProgress&) {
                                           ranOn = QThread::currentThread();
                                           return countOn(s, crossJoinCount(3));
                                       });
    EXPECT_GT(count, 100000);
    EXPECT_NE(ranOn, caller);
    EXPECT_GE(ticks, 3) << "the calling thread's events waited for the job";
    EXPECT_FALSE(worker.busy());
}

// The exception is thrown on the worker thread and must arrive on the calling one with its type
// intact, so that callers can catch db::ServerError as if they had run the statement themselves.
TEST_F(Worker, RunThrowsWhatTheJobThrew) {
    EXPECT_THROW(worker.run(QStringLiteral("failing"), QString(),
                            [](store::StoreSession& s, JobProgress&) {
                                return countOn(s, "select count(*) from NO_SUCH_TABLE");
                            }),
                 db::ServerError);
    EXPECT_FALSE(session.transaction().isActive()) << "its transaction rolled back";
}

// While a job runs, start() refuses another by returning false and run() by throwing JobBusy.
// Three tables keep the first job going long enough for both refusals to be seen.
TEST_F(Worker, OneJobRunsAtATimeAndAnotherWaitsItsTurn) {
    long long first = 0;
    ASSERT_TRUE(worker.start(countJob(3, &first)));
    EXPECT_TRUE(worker.busy());
    EXPECT_FALSE(worker.start(countJob(1))) << "a second job started beside the first";
    EXPECT_THROW(worker.run(countJob(1)), jobs::JobBusy);
    // Blocks until the first job is over; only then may its count be read here.
    worker.waitUntilIdle();
    EXPECT_FALSE(worker.busy());
    EXPECT_GT(first, 100000) << "the first job had not ended";
    long long second = 0;
    worker.run(countJob(1, &second));
    EXPECT_GT(second, 0);
}

TEST_F(Worker, CancelStopsTheStatementOnTheServerAndLeavesTheConnectionGood) {
    ASSERT_TRUE(worker.start(countJob(4)));
    // Gives the statement time to reach the server, so that the cancel meets a running query and
    // not a job that has yet to start it.
    QTest::qWait(300);
    QElapsedTimer sinceCancel;
    sinceCancel.start();
    // True means only that the cancel was accepted; the job ends later, and its outcome comes with
    // the finished signal.
    EXPECT_TRUE(worker.cancel());
    const jobs::JobOutcome outcome = waitForEnd();
    // Four tables would run far longer than this, so an end within three seconds is due to the
    // cancel.
    EXPECT_LT(sinceCancel.elapsed(), 3000);
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_FALSE(outcome.gaveUp);
    ASSERT_TRUE(outcome.failure);
    EXPECT_FALSE(session.transaction().isActive());
    // Nothing of the stop is left to stop the next job.
    long long count = 0;
    // A cancel left pending on the connection would strike this statement, and run() would throw.
    worker.run(countJob(1, &count));
    EXPECT_GT(count, 0);
}

TEST_F(Worker, ACancelStopsAJobAtItsNextStepUntilItsPointOfNoReturn) {
    // Makes a job that never touches the store, so there is no statement to stop and a cancel can
    // take effect only through the progress object. A hundred steps of at least 10 ms last a
    // second or more, well past the 100 ms after which the tests cancel.
    const auto stepping = [](bool passes) {
        return SessionWorker::Job{QStringLiteral("stepping"), QStringLiteral("steps"),
                                  [passes](store::StoreSession&, JobProgress& progress) {
                                      progress.setMaximum(100);
                                      if (passes)
                                          progress.passPointOfNoReturn();
                                      for (int i = 1; i <= 100; ++i) {
                                          std::this_thread::sleep_for(
                                              std::chrono::milliseconds(10));
                                          progress.advance(i);
                                      }
                                  }};
    };
    ASSERT_TRUE(worker.start(stepping(false)));
    QTest::qWait(100);
    EXPECT_TRUE(worker.cancel());
    const jobs::JobOutcome stopped = waitForEnd();
    EXPECT_TRUE(stopped.cancelled);
    // A cancelled outcome rethrows as JobCancelled, which lets a caller tell it from a failure.
    EXPECT_THROW(stopped.rethrow(), jobs::JobCancelled);

    // Created after the first job has ended, to record the progress of the second.
    QSignalSpy progressed(&worker, &SessionWorker::progressed);
    ASSERT_TRUE(worker.start(stepping(true)));
    QTest::qWait(100);
    EXPECT_FALSE(worker.cancel()) << "past its point of no return";
    EXPECT_TRUE(waitForEnd().succeeded());
    ASSERT_FALSE(progressed.isEmpty());
    // The last report must carry the final step and the maximum, both 100.
    EXPECT_EQ(progressed.back().at(0).toLongLong(), 100);
    EXPECT_EQ(progressed.back().at(1).toLongLong(), 100);
}

} // namespace
