// The window while its server work runs on the session's worker, against
// real servers: a private one of the test's own that the test makes hang
// (SIGSTOP) during a save, a reload and a connect, and the tests' server
// during a long save that is cancelled. The window paints and answers
// throughout, the gestures that would conflict wait, and what is given up
// or cancelled keeps the pending edits and changes nothing on the server.
#include "editing_fixture.h"

#include "controls/decorated_button.h"
#include "jobs/session_worker.h"
#include "mainwin/access/access_views.h"
#include "mainwin/edit_recovery.h"
#include "mainwin/recovery_text.h"
#include "mainwin/status_line.h"
#include "mainwin/work_strip.h"
#include "paint_counter.h"
#include "paths/recent_paths.h"
#include "support/hanging_server.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMenu>

#include <functional>
#include <ostream>
#include <string>

namespace wdx::mainwin::test {
namespace {

using store::PrivilegeKind;

QString readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class HungServerTest : public EditingWindowTest {
protected:
    WorkStrip& strip() { return m_window->workStrip(); }
    jobs::SessionWorker& worker() { return m_window->worker(); }
    void clickStop() { QTest::mouseClick(&strip().stopButton(), Qt::LeftButton, {}, QPoint(6, 5)); }
    // Runs check once the worker has been busy for the time given, while
    // the gesture that started the job waits for it.
    void whileBusy(int milliseconds, std::function<void()> check) {
        QTimer::singleShot(milliseconds, m_window.get(), [this, check] {
            EXPECT_TRUE(worker().busy()) << "the job had already ended";
            check();
        });
    }
    // The window paints during the job: a resize repaints the grid, and a
    // grab shows the strip with the job's words.
    void expectPainting(const char* picture) {
        wdx::test::PaintCounter paints(*grid().viewport());
        m_window->resize(m_window->width() + 40, m_window->height() + 20);
        QTest::qWait(100);
        EXPECT_GT(paints.paints, 0) << "the grid did not repaint";
        const QImage shot = m_window->grab().toImage();
        EXPECT_FALSE(strip().isHidden());
        EXPECT_FALSE(strip().text().isEmpty());
        // The strip is drawn: not one colour all over.
        const QRect area(strip().mapTo(m_window.get(), QPoint(0, 0)), strip().size());
        const QImage drawn = shot.copy(area);
        bool varied = false;
        for (int x = 0; x < drawn.width() && !varied; ++x)
            for (int y = 0; y < drawn.height() && !varied; ++y)
                varied = drawn.pixel(x, y) != drawn.pixel(0, 0);
        EXPECT_TRUE(varied) << "the strip is blank";
        QDir().mkpath(QStringLiteral(WARDEX_GALLERY_DIR));
        shot.save(QDir(QStringLiteral(WARDEX_GALLERY_DIR)).filePath(QLatin1String(picture)));
    }
    // A gesture held back, with the word of it in the strip.
    void expectGestureRefused() {
        const int before = pending();
        key(Qt::Key_F7);
        EXPECT_EQ(pending(), before) << "cancel of the edits ran during the job";
        EXPECT_TRUE(strip().text().startsWith(QStringLiteral("busy ")))
            << qPrintable(strip().text());
    }
    // Connects to the hanging server's database and waits for the connect's
    // read ahead to end, so that the server hangs under the test's own job.
    void connectReady(wdx::test::HangingServer& server) {
        openWindow();
        isc4Edit().clear();
        connectTo(server.database());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !worker().busy(); }, 10000));
        ASSERT_TRUE(m_window->database().isConnected()) << qPrintable(errors.join('\n'));
    }
    void editOneCell() {
        chooseUser("DAVE");
        doubleClickCell({1, rowOf("T_ORDERS")});
        ASSERT_EQ(pending(), 1);
    }
};

TEST_F(HungServerTest, AHangDuringSaveIsToldAfterFiveSecondsAndGivingUpKeepsTheEdits) {
    wdx::test::HangingServer server("save");
    ASSERT_NO_FATAL_FAILURE(connectReady(server));
    editOneCell();
    const auto rowsBefore = wdx::test::readPrivilegeRows(server.database());

    server.hang();
    QString silentWords;
    whileBusy(500, [&] {
        expectPainting("main_window_saving_hung.png");
        expectGestureRefused();
    });
    whileBusy(jobs::SessionWorker::SilenceSeconds * 1000 + 800, [&] {
        silentWords = strip().text();
        EXPECT_EQ(strip().stopButton().caption(), QStringLiteral("give up"));
        expectPainting("main_window_server_silent.png");
        clickStop();
    });
    QElapsedTimer took;
    took.start();
    key(Qt::Key_F2);
    EXPECT_LT(took.elapsed(), 15000);
    server.goOn();

    EXPECT_EQ(silentWords, QStringLiteral("the server has not answered for 5 s: wait, or give up"));
    EXPECT_FALSE(worker().busy());
    EXPECT_TRUE(strip().isHidden());
    // As a lost connection: disconnected, said so, the edit still pending.
    EXPECT_FALSE(m_window->database().isConnected());
    EXPECT_EQ(status(), QStringLiteral("inactive"));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(pending(), 1);
    EXPECT_TRUE(slot("DAVE", "T_ORDERS", PrivilegeKind::Select).granted);
    EXPECT_EQ(wdx::test::readPrivilegeRows(server.database()), rowsBefore);
}

TEST_F(HungServerTest, AHangDuringReloadIsCancelledThenGivenUpWithEsc) {
    wdx::test::HangingServer server("reload");
    ASSERT_NO_FATAL_FAILURE(connectReady(server));
    editOneCell();

    server.hang();
    whileBusy(400, [&] {
        expectPainting("main_window_loading_hung.png");
        key(Qt::Key_Escape);
        EXPECT_TRUE(worker().cancelAsked());
        EXPECT_EQ(strip().stopButton().caption(), QStringLiteral("give up"));
    });
    whileBusy(900, [&] { key(Qt::Key_Escape); });
    key(Qt::Key_R, Qt::ControlModifier);
    server.goOn();

    EXPECT_FALSE(worker().busy());
    EXPECT_FALSE(m_window->database().isConnected());
    EXPECT_EQ(pending(), 1) << "the edit is kept";
    EXPECT_TRUE(slot("DAVE", "T_ORDERS", PrivilegeKind::Select).granted);
}

TEST_F(HungServerTest, TheRecoveryFilesPlanOnAHungServerLeavesTheWindowPainting) {
    wdx::test::HangingServer server("recovery");
    ASSERT_NO_FATAL_FAILURE(connectReady(server));
    server.hang();
    editOneCell();
    // The edit is in the file at once; its SQL is planned a moment later,
    // on the worker, where it hangs.
    const QString path = m_window->editRecovery().filePath();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(path); }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return worker().busy(); }, 3000));
    EXPECT_EQ(worker().title(), QStringLiteral("planning the recovery file"));
    expectPainting("main_window_recovery_hung.png");
    expectGestureRefused();
    key(Qt::Key_Escape);
    key(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !worker().busy(); }, 10000));
    server.goOn();

    EXPECT_FALSE(m_window->database().isConnected());
    EXPECT_EQ(pending(), 1);
    std::optional<RecoveryContent> content = parseRecoveryText(readFile(path));
    ASSERT_TRUE(content.has_value());
    EXPECT_EQ(content->edits, store::pendingEditsOf(m_store->privList));
}

TEST_F(HungServerTest, AConnectToAHungServerTimesOutWhileTheWindowPaints) {
    wdx::test::HangingServer server("connect");
    {
        const auto key = paths::openSettingsKey();
        key->writeString(QLatin1String(paths::ConnectTimeoutValue), QStringLiteral("2"));
        key->close();
    }
    openWindow();
    isc4Edit().clear();
    server.hang();
    whileBusy(500, [&] { expectPainting("main_window_connecting_hung.png"); });
    QElapsedTimer took;
    took.start();
    connectTo(server.database());
    // The connect's read ahead ends before the server hangs.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !worker().busy(); }, 10000));
    const qint64 elapsed = took.elapsed();
    server.goOn();

    EXPECT_GE(elapsed, 1500);
    EXPECT_LT(elapsed, 10000) << "the connect timeout of 2 s was not kept";
    EXPECT_FALSE(m_window->database().isConnected());
    EXPECT_EQ(status(), QStringLiteral("inactive"));
    EXPECT_EQ(errors.size(), 1);
}

TEST_F(HungServerTest, CancelDuringALongSaveRollsBackWhole) {
    // Tables enough for a save that lasts.
    std::string script;
    for (int i = 0; i < 80; ++i)
        script += "CREATE TABLE T_MANY_" + std::to_string(i) + " (ID INTEGER);\n";
    ASSERT_EQ(wdx::test::runIsql(copy.path(), script).exitCode, 0);
    openOnCopy();
    chooseUser("ALICE");
    for (int i = 0; i < userList().count(); ++i)
        userList().item(i)->setCheckState(Qt::Checked);
    key(Qt::Key_A, Qt::ControlModifier);
    auto& menu = widget<QMenu>("gridMenu");
    ASSERT_FALSE(menu.actions().isEmpty());
    menu.actions()[0]->trigger(); // "Grant selected"
    const int asked = pending();
    ASSERT_GT(asked, 100);
    const auto rowsBefore = wdx::test::readPrivilegeRows(copy.path());
    // Granted again by SYSDBA, some grants of other grantors go: asked, and yes.
    confirmListAnswer = true;

    qint64 cancelledAt = 0;
    QObject::connect(
        &worker(), &jobs::SessionWorker::progressed, m_window.get(),
        [&](qint64 position, qint64 maximum) {
            if (cancelledAt == 0 && worker().title() == "saving" && position >= 10) {
                cancelledAt = position;
                EXPECT_EQ(maximum, asked);
                EXPECT_TRUE(strip().text().startsWith(QStringLiteral("saving: ")))
                    << qPrintable(strip().text());
                QDir().mkpath(QStringLiteral(WARDEX_GALLERY_DIR));
                m_window->grab().save(
                    QDir(QStringLiteral(WARDEX_GALLERY_DIR)).filePath("main_window_saving.png"));
                clickStop();
            }
        });
    key(Qt::Key_F2);

    ASSERT_GT(cancelledAt, 0) << "the save ended before it was cancelled";
    EXPECT_LT(cancelledAt, asked);
    EXPECT_EQ(wdx::test::readPrivilegeRows(copy.path()), rowsBefore) << "a row changed";
    EXPECT_EQ(pending(), asked) << "every edit still pending";
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));
    EXPECT_TRUE(m_window->database().isConnected());
    EXPECT_EQ(widget<StatusLine>("statusLine").text(),
              QStringLiteral("save cancelled: nothing saved, %1 changes still pending").arg(asked));
    // The connection is good for the next save.
    key(Qt::Key_F2);
    EXPECT_EQ(pending(), 0);
}

// The other work of the window on the server, each on a hung server: the
// script of the grants, the effective view's reading and the accounts'.
class HungWorkFixture;

struct HungWork {
    const char* name;
    void (HungWorkFixture::*run)();
    // The job it starts, and how the strip begins to tell it.
    const char* title;
    const char* words;
};

void PrintTo(const HungWork& work, std::ostream* os) {
    *os << work.name;
}

const QString EarlierScript = QStringLiteral("-- a script saved before\n");

class HungWorkFixture : public HungServerTest {
public:
    void saveGrantsAsSql() {
        choiceAnswer = 0; // the whole database's grants
        clickPopupEntry(*grid().viewport(), "gridMenu", QStringLiteral("Save grants as SQL\u2026"));
    }
    void openUserView() {
        // As after a read ahead that failed: the view reads the objects itself.
        m_window->accessViews().source().forgetObjects();
        const auto dave = userList().findItems(QStringLiteral("DAVE"), Qt::MatchExactly);
        ASSERT_EQ(dave.size(), 1);
        clickPopupEntry(*userList().viewport(), "userListMenu",
                        QStringLiteral("Effective privileges of DAVE\u2026"),
                        userList().visualItemRect(dave.front()).center());
    }
    void addUser() {
        click("addUserButton");
        widget<QComboBox>("addableUserList").hidePopup();
    }

protected:
    // Connected to the hung server's database with one edit pending, whose
    // recovery file is planned (on the worker) before the server hangs, and
    // a script file of earlier that the export would replace.
    void connectWithAnEdit(wdx::test::HangingServer& server) {
        ASSERT_NO_FATAL_FAILURE(connectReady(server));
        editOneCell();
        const QString recovery = m_window->editRecovery().filePath();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return readFile(recovery).contains(QStringLiteral("GRANT SELECT")); }, 10000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !worker().busy(); }, 10000));
        fileToSave = m_files.filePath(QStringLiteral("grants.sql"));
        QFile earlier(fileToSave);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write(EarlierScript.toUtf8());
    }
    void expectScriptAsBefore() {
        EXPECT_EQ(readFile(fileToSave), EarlierScript);
        EXPECT_EQ(QDir(m_files.path()).entryList(QDir::Files), QStringList{"grants.sql"})
            << "a temporary file was left";
    }

    QTemporaryDir m_files;
};

class HungWorkTest : public HungWorkFixture, public ::testing::WithParamInterface<HungWork> {};

TEST_P(HungWorkTest, RunsOnTheWorkerWhileTheWindowPaintsAndGivingUpKeepsTheEdits) {
    wdx::test::HangingServer server(GetParam().name);
    connectWithAnEdit(server);

    server.hang();
    whileBusy(400, [&] {
        EXPECT_EQ(worker().title(), QLatin1String(GetParam().title));
        EXPECT_TRUE(strip().text().startsWith(QString::fromUtf8(GetParam().words)))
            << qPrintable(strip().text());
        expectPainting(("main_window_hung_" + std::string(GetParam().name) + ".png").c_str());
        expectGestureRefused();
        key(Qt::Key_Escape);
        EXPECT_TRUE(worker().cancelAsked());
    });
    // The cancel cannot reach a stopped server: the second Esc gives up.
    whileBusy(900, [&] { key(Qt::Key_Escape); });
    QElapsedTimer took;
    took.start();
    (this->*GetParam().run)();
    EXPECT_LT(took.elapsed(), 10000);
    server.goOn();

    EXPECT_FALSE(worker().busy());
    // The failure road of a lost connection: disconnected, told once, the
    // edit still pending, nothing opened or written.
    EXPECT_FALSE(m_window->database().isConnected());
    EXPECT_EQ(status(), QStringLiteral("inactive"));
    ASSERT_EQ(errors.size(), 1) << qPrintable(errors.join("\n---\n"));
    EXPECT_TRUE(errors[0].contains(QStringLiteral("(F3)"))) << qPrintable(errors[0]);
    EXPECT_EQ(pending(), 1);
    EXPECT_TRUE(m_window->accessViews().openViews().empty());
    expectScriptAsBefore();
}

INSTANTIATE_TEST_SUITE_P(
    EachKind, HungWorkTest,
    ::testing::Values(
        // Of the rows the connect's load read.
        HungWork{"export", &HungWorkFixture::saveGrantsAsSql, "reading the grants",
                 "reading the grants: 0 of "},
        HungWork{"effective", &HungWorkFixture::openUserView, "reading what the objects use",
                 "reading what the objects use\u2026"},
        HungWork{"accounts", &HungWorkFixture::addUser, "reading the user names",
                 "reading the user names\u2026"}),
    [](const ::testing::TestParamInfo<HungWork>& param) { return std::string(param.param.name); });

// A cancel that reaches the server once it goes on: the script is not
// written, the file of earlier stays, the connection stays good.
TEST_F(HungWorkFixture, ACancelledExportWritesNothingAndKeepsTheConnection) {
    wdx::test::HangingServer server("export-cancel");
    connectWithAnEdit(server);

    server.hang();
    whileBusy(400, [&] {
        key(Qt::Key_Escape);
        EXPECT_TRUE(worker().cancelAsked());
    });
    whileBusy(700, [&] { server.goOn(); });
    saveGrantsAsSql();

    EXPECT_FALSE(worker().busy());
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n---\n"));
    EXPECT_TRUE(m_window->database().isConnected());
    EXPECT_EQ(m_window->findChild<StatusLine*>(QStringLiteral("statusLine"))->text(),
              QStringLiteral("saving grants as SQL cancelled: nothing was written, grants.sql "
                             "is as it was"));
    expectScriptAsBefore();
    EXPECT_EQ(pending(), 1);
    // The connection answers: the next export writes the script.
    saveGrantsAsSql();
    EXPECT_TRUE(readFile(fileToSave).startsWith(QStringLiteral("GRANT ")))
        << qPrintable(readFile(fileToSave));
}

} // namespace
} // namespace wdx::mainwin::test
