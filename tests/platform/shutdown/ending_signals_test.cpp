// The signals that end the program: delivered into the event loop, also
// once the client library has attached a database and installed its own
// handlers, which then no longer shut the connections; and the grace after
// which the process ends whatever it does.
#include "db/client_shutdown.h"
#include "db/connection.h"
#include "shutdown/ending_signals.h"
#include "support/test_env.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <vector>

#include <unistd.h>

using wdx::shutdown::EndingSignals;

namespace {

int argc = 1;
char name[] = "ending_signals_test";
char* argv[] = {name, nullptr};

// The signals received within a while of raising this one.
std::vector<int> raiseAndCollect(EndingSignals& endings, int number) {
    std::vector<int> received;
    QObject::connect(&endings, &EndingSignals::received,
                     [&received](int n) { received.push_back(n); });
    raise(number);
    QElapsedTimer clock;
    clock.start();
    while (received.empty() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    return received;
}

class EndingSignalsTest : public ::testing::TestWithParam<int> {};

TEST_P(EndingSignalsTest, ReachTheEventLoop) {
    QCoreApplication app(argc, argv);
    EndingSignals endings(60);
    EXPECT_EQ(raiseAndCollect(endings, GetParam()), std::vector<int>{GetParam()});
}

INSTANTIATE_TEST_SUITE_P(Each, EndingSignalsTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP));

TEST(EndingSignals, ReachTheEventLoopOnceADatabaseIsOpenWhichStaysOpen) {
    QCoreApplication app(argc, argv);
    EndingSignals endings(60);
    wdx::db::keepConnectionsAtSignals();
    wdx::db::Connection connection;
    wdx::test::openAsSysdba(connection, wdx::test::serverDatabase("privs.fdb"));
    for (const int number : {SIGTERM, SIGINT}) {
        struct sigaction installed {};
        sigaction(number, nullptr, &installed);
        ASSERT_NE(installed.sa_handler, SIG_DFL) << "the library installs a handler at attach";
    }
    EXPECT_EQ(raiseAndCollect(endings, SIGTERM), std::vector<int>{SIGTERM});
    // The library did not shut the connection at the signal.
    EXPECT_NO_THROW((void)connection.serverVersion());
}

TEST(EndingSignalsDeathTest, EndTheProcessAfterTheGraceOrAtASecondSignal) {
    EXPECT_EXIT(
        {
            QCoreApplication app(argc, argv);
            EndingSignals endings(1);
            raise(SIGTERM);
            // Nothing ends the program in time: the grace does.
            sleep(30);
        },
        ::testing::ExitedWithCode(128 + SIGTERM), "");
    EXPECT_EXIT(
        {
            QCoreApplication app(argc, argv);
            EndingSignals endings(60);
            raise(SIGHUP);
            raise(SIGINT);
            sleep(30);
        },
        ::testing::ExitedWithCode(128 + SIGHUP), "");
}

} // namespace
