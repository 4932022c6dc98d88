// Every command of the window that reaches the server, run after the server
// cut the window's attachment: each ends the same way, disconnected, the
// pending edit kept, with the same words saying what to do.
#include "editing_fixture.h"

#include "../store/attachment_probe.h"

#include "jobs/session_worker.h"
#include "mainwin/access/access_views.h"
#include "mainwin/lists/failure_report.h"

#include <QDir>
#include <QFile>

#include <ostream>
#include <stdexcept>

namespace wdx::mainwin::test {
namespace {

const QString Ellipsis = QStringLiteral("\u2026");

// The words of a lost database connection, as every command ends with them.
QString lostWords() {
    const QString text = failureText(std::runtime_error("x"), FailureKind::DatabaseLost);
    return text.mid(text.indexOf(QStringLiteral("\n\n")));
}

class FailureRoadTest;

struct Command {
    const char* name;
    void (FailureRoadTest::*run)();
};

void PrintTo(const Command& command, std::ostream* os) {
    *os << command.name;
}

class FailureRoadTest : public EditingWindowTest, public ::testing::WithParamInterface<Command> {
public:
    void save() { key(Qt::Key_F2); }
    void showPendingSql() {
        clickPopupEntry(*grid().viewport(), "gridMenu",
                        QStringLiteral("Show pending changes as SQL") + Ellipsis);
    }
    void saveGrantsAsSql() {
        fileToSave = m_files.filePath(QStringLiteral("grants.sql"));
        choiceAnswer = 0; // the whole database's grants
        clickPopupEntry(*grid().viewport(), "gridMenu",
                        QStringLiteral("Save grants as SQL") + Ellipsis);
        EXPECT_FALSE(QFile::exists(fileToSave)) << "nothing written";
    }
    // As after a read ahead that failed: the view reads the objects itself.
    void forgetReadAhead() { m_window->accessViews().source().forgetObjects(); }
    void openUserView() {
        forgetReadAhead();
        const auto dave = userList().findItems(QStringLiteral("DAVE"), Qt::MatchExactly);
        ASSERT_EQ(dave.size(), 1);
        clickPopupEntry(*userList().viewport(), "userListMenu",
                        QStringLiteral("Effective privileges of DAVE") + Ellipsis,
                        userList().visualItemRect(dave.front()).center());
    }
    void openObjectView() {
        forgetReadAhead();
        clickPopupEntry(*grid().viewport(), "gridMenu",
                        QStringLiteral("Who may use T_ORDERS") + Ellipsis);
    }
    void addUser() {
        click("addUserButton");
        widget<QComboBox>("addableUserList").hidePopup();
    }
    void openAccountEditor() { click("editUserButton"); }

protected:
    QTemporaryDir m_files;
};

TEST_P(FailureRoadTest, ACommandThatMeetsALostConnectionDisconnectsAndSaysWhatToDo) {
    openOnCopy();
    chooseUser("DAVE");
    doubleClickCell({2, rowOf("T_ORDERS")}); // INSERT, pending
    ASSERT_EQ(pending(), 1);
    ASSERT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));
    // The connection is the test's own once the read ahead has ended.
    m_window->worker().waitForQuiet();
    wdx::test::killAttachment(copy.path(), wdx::test::attachmentId(m_window->database()));

    (this->*GetParam().run)();
    QApplication::processEvents();

    ASSERT_EQ(errors.size(), 1) << qPrintable(errors.join("\n---\n"));
    EXPECT_TRUE(errors[0].endsWith(lostWords())) << qPrintable(errors[0]);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("(F3)")));
    EXPECT_FALSE(m_window->database().isConnected());
    EXPECT_EQ(status(), QStringLiteral("inactive"));
    EXPECT_TRUE(button("connectButton").isEnabled());
    EXPECT_FALSE(button("disconnectButton").isEnabled());
    EXPECT_EQ(pending(), 1) << "the edit waits for a connect to the same database";
    EXPECT_TRUE(saveAndCancelEnabled());
    EXPECT_TRUE(m_window->accessViews().openViews().empty());
}

INSTANTIATE_TEST_SUITE_P(
    EveryServerCommand, FailureRoadTest,
    ::testing::Values(Command{"Save", &FailureRoadTest::save},
                      Command{"PendingSql", &FailureRoadTest::showPendingSql},
                      Command{"SaveGrantsAsSql", &FailureRoadTest::saveGrantsAsSql},
                      Command{"UserView", &FailureRoadTest::openUserView},
                      Command{"ObjectView", &FailureRoadTest::openObjectView},
                      Command{"AddUser", &FailureRoadTest::addUser},
                      Command{"AccountEditor", &FailureRoadTest::openAccountEditor}),
    [](const ::testing::TestParamInfo<Command>& param) { return std::string(param.param.name); });

// The three kinds apart: what the server refused says so and leaves the
// window as it was; a plain failure is shown as it stands.
TEST(FailureText, TellsALossARefusalAndAPlainErrorApart) {
    const db::ServerError refusal("no permission for SELECT access to TABLE T", -551);
    const std::runtime_error plain("The file cannot be written.");
    EXPECT_EQ(failureText(refusal, FailureKind::Refused),
              QStringLiteral("no permission for SELECT access to TABLE T\nSQLCODE: -551\n\n"
                             "The server refused the command; the connection stays open."));
    EXPECT_EQ(failureText(plain, FailureKind::Failed),
              QStringLiteral("The file cannot be written."));
    EXPECT_TRUE(failureText(plain, FailureKind::DatabaseLost).startsWith(plain.what()));
    EXPECT_TRUE(failureText(plain, FailureKind::DatabaseLost).contains(QStringLiteral("(F3)")));
    EXPECT_TRUE(failureText(plain, FailureKind::SecurityDatabaseLost)
                    .contains(QStringLiteral("security database was lost")));
}

} // namespace
} // namespace wdx::mainwin::test
