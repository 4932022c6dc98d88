// The login dialog as the data layer's prompt, driven with Qt Test events,
// opening a real connection.
#include "db/connection.h"
#include "db/errors.h"
#include "login/login_dialog.h"
#include "support/freed_blocks.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include <unistd.h>

using namespace wdx;

namespace {

// A snapshot taken before the test types anything, so it holds the dialog's starting state. It is
// filled by position, so the order of the members must match the list in whenTheDialogShows().
struct Shown {
    // The whole name (the hint) and what the dialog shows of it.
    QString database;
    QString databaseShown;
    QString user;
    QString password;
    bool passwordHidden = false;
    bool passwordFocused = false;
};

// Runs `act` on the login dialog once it is up, after noting what it shows.
void whenTheDialogShows(Shown& shown, std::function<void(QDialog&)> act) {
    // Call this before the open: the zero timer fires once an event loop runs, which is the
    // dialog's own while the open waits for it. The snapshot is held by reference and must outlive
    // that moment.
    QTimer::singleShot(0, [&shown, act = std::move(act)] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        const auto* database = dialog->findChild<QLabel*>("databaseName");
        const auto* user = dialog->findChild<QLineEdit*>("userEdit");
        const auto* password = dialog->findChild<QLineEdit*>("passwordEdit");
        ASSERT_TRUE(database && user && password);
        // Noted before the action runs, as typing would change the texts and the focus.
        shown = {database->toolTip(),
                 database->text(),
                 user->text(),
                 password->text(),
                 password->echoMode() == QLineEdit::Password,
                 dialog->focusWidget() == password};
        act(*dialog);
    });
}

// Types the text key by key over the edit's whole content (letters beyond
// ASCII too, which QTest::keyClicks does not take).
void type(QDialog& dialog, const char* edit, const QString& text) {
    auto* line = dialog.findChild<QLineEdit*>(edit);
    // With the old content selected, the first key replaces it, which also makes room in a field
    // that is already at its maximum length. An empty text sends no key and leaves the content as
    // it was.
    line->selectAll();
    // One event for each UTF-16 unit. The euro sign used below is a single unit; a character
    // outside the basic plane would arrive as two halves.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, line, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void press(QDialog& dialog, QDialogButtonBox::StandardButton which) {
    QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(which), Qt::LeftButton);
}

class LoginDialogTest : public testing::Test {
protected:
    void SetUp() override {
        // The prompt is set but not run here: a test first queues its action, then calls open(),
        // which brings the dialog up.
        connection.setDatabaseName(test::serverDatabase("privs.fdb"));
        connection.params().setValue("USER_NAME", "SYSDBA");
        connection.setLoginPrompt(login::loginDialogPrompt(nullptr));
    }

    db::Connection connection;
    Shown shown;
};

} // namespace

TEST_F(LoginDialogTest, OkOpensWithTheEnteredNameAndPassword) {
    whenTheDialogShows(shown, [](QDialog& dialog) {
        type(dialog, "userEdit", " sysdba ");
        type(dialog, "passwordEdit", QString::fromStdString(test::sysdbaPassword()));
        press(dialog, QDialogButtonBox::Ok);
    });
    connection.open();
    EXPECT_TRUE(connection.isConnected());
    EXPECT_EQ(shown.database, QString::fromStdString(test::serverDatabase("privs.fdb")));
    EXPECT_EQ(shown.user, "SYSDBA");
    // No password is prefilled, and with the name already there the focus starts in the password
    // field.
    EXPECT_EQ(shown.password, QString());
    EXPECT_TRUE(shown.passwordHidden);
    EXPECT_TRUE(shown.passwordFocused);
    // The parameter keeps the entry as typed, blanks and lower case included, and the login above
    // succeeds with it. The role in the next test is trimmed instead.
    EXPECT_EQ(connection.params().value("USER_NAME"), " sysdba ");
}

TEST_F(LoginDialogTest, TheRoleStartsAsAskedAndTheTypedOneIsNamedAtLogin) {
    connection.params().setValue("SQL_ROLE_NAME", "R_AUDIT");
    QString roleShown;
    whenTheDialogShows(shown, [&roleShown](QDialog& dialog) {
        // Read before type() replaces it, since the snapshot has no member for the role.
        roleShown = dialog.findChild<QLineEdit*>("roleEdit")->text();
        type(dialog, "passwordEdit", QString::fromStdString(test::sysdbaPassword()));
        type(dialog, "roleEdit", " R_CLERK ");
        press(dialog, QDialogButtonBox::Ok);
    });
    connection.open();
    EXPECT_TRUE(connection.isConnected());
    EXPECT_EQ(roleShown, "R_AUDIT");
    // The blanks typed around the role are gone from the parameter.
    EXPECT_EQ(connection.params().value("SQL_ROLE_NAME"), "R_CLERK");
}

// Fixed paths, so that what fits does not hang on where the tests run.
TEST(LoginDialog, AUsualPathIsShownWholeALongOneCutFromTheLeftKeepingTheFileName) {
    // 48 characters against 95 for the long path: the first has to fit the label whole, the second
    // must not.
    const QString usual = QStringLiteral("dbhost/3051:/var/lib/firebird/3.0/data/sales.fdb");
    const QString longPath = QStringLiteral("localhost:/var/lib/firebird/3.0/data/departments/"
                                            "accounting/archive/2019/ledger_and_payroll.fdb");
    for (const QString& path : {usual, longPath}) {
        SCOPED_TRACE(path.toStdString());
        login::LoginDialog dialog;
        dialog.setDatabaseName(path);
        dialog.show();
        // What is cut depends on the label's width, so the window has to be laid out and on screen
        // before anything is measured.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        const auto* name = dialog.findChild<QLabel*>("databaseName");
        ASSERT_NE(name, nullptr);
        // Measured with the label's own font against the space inside its margins, so a text that
        // is clipped without an ellipsis fails too.
        EXPECT_LE(name->fontMetrics().horizontalAdvance(name->text()),
                  name->contentsRect().width());
        EXPECT_EQ(name->toolTip(), path);
        if (path == usual) {
            EXPECT_EQ(name->text(), path);
            continue;
        }
        // U+2026 is the ellipsis; at the start it shows that the left end was cut.
        EXPECT_TRUE(name->text().startsWith(QChar(0x2026))) << name->text().toStdString();
        EXPECT_TRUE(name->text().endsWith(QStringLiteral("/ledger_and_payroll.fdb")))
            << name->text().toStdString();
    }
}

TEST_F(LoginDialogTest, TheTypedPasswordReachesTheRequestAsASecretAndNoUnwipedCopy) {
    // The process id makes the text searched for in freed memory particular to this run.
    const std::string password = "Wdx-Login-Secret-" + std::to_string(getpid());
    const db::LoginPrompt prompt = login::loginDialogPrompt(nullptr);
    whenTheDialogShows(shown, [&password](QDialog& dialog) {
        type(dialog, "passwordEdit", QString::fromStdString(password));
        press(dialog, QDialogButtonBox::Ok);
    });
    // Watching starts before the dialog exists and is read after the inner block, so the request
    // with its password is destroyed while the watch is on.
    test::FreedBlocks blocks(password);
    {
        db::LoginRequest request{"db", "SYSDBA", {}, {}};
        // The prompt is called directly, without a connection, so the memory looked at comes from
        // the dialog and the request rather than from a login.
        ASSERT_TRUE(prompt(request));
        EXPECT_EQ(request.password.view(), password);
    }
    // Shows that the watch saw blocks being freed; without it, a count of zero below could mean
    // that nothing was looked at.
    EXPECT_GT(blocks.freed(), 0);
    EXPECT_EQ(blocks.holdingNeedle(), 0);
}

TEST_F(LoginDialogTest, CancelMakesTheOpenFailAsCancelled) {
    whenTheDialogShows(shown, [](QDialog& dialog) {
        type(dialog, "passwordEdit", QStringLiteral("typed"));
        press(dialog, QDialogButtonBox::Cancel);
    });
    EXPECT_THROW(connection.open(), db::LoginCancelled);
    EXPECT_FALSE(connection.isConnected());
    // A cancelled dialog leaves the parameters as they were before the open.
    EXPECT_EQ(connection.params().value("USER_NAME"), "SYSDBA");
}

TEST_F(LoginDialogTest, EntriesStopAtTheLengthsTheServerTakes) {
    // A local file that does not exist: were a long name let through, the
    // open would fail there, never on a server.
    connection.setDatabaseName(test::fixtureDir() + "/no-such-login.fdb");
    QString typedUser;
    whenTheDialogShows(shown, [&](QDialog& dialog) {
        // Three UTF-8 bytes each: 300 bytes in all.
        const QString longText = QString::fromUtf8("\xE2\x82\xAC").repeated(100);
        // The field keeps 31 of the 100 characters, which is 93 bytes in UTF-8 and so still too
        // long for the server.
        type(dialog, "userEdit", longText);
        type(dialog, "passwordEdit", QStringLiteral("pw"));
        // Read while the dialog is up, as the edit may be gone once open() returns.
        typedUser = dialog.findChild<QLineEdit*>("userEdit")->text();
        press(dialog, QDialogButtonBox::Ok);
    });
    try {
        connection.open();
        ADD_FAILURE() << "open succeeded";
    } catch (const db::ServerError& e) {
        // 31 characters fit the field, but not the server's 31 bytes.
        EXPECT_EQ(e.gdsCode(), isc_long_login) << e.what();
    }
    EXPECT_EQ(typedUser.size(), 31);
}

TEST_F(LoginDialogTest, APasswordOverTheLimitIsRefusedWithAMessageUntilItFits) {
    // The defaults are the opposite of what is expected over the limit, so those checks fail if
    // the action never ran.
    struct Seen {
        qsizetype length = 0;
        bool messageShown = false;
        QString message;
        bool okEnabled = true;
        bool stillOpen = false;
    };
    Seen overLimit;
    Seen atLimit;
    Seen asciiCut;
    whenTheDialogShows(shown, [&](QDialog& dialog) {
        auto* password = dialog.findChild<QLineEdit*>("passwordEdit");
        auto* label = dialog.findChild<QLabel*>("limitLabel");
        QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        // Returns the state by value, so each snapshot stays as it was while the typing goes on.
        const auto seen = [&] {
            return Seen{password->text().size(), label->isVisible(), label->text(), ok->isEnabled(),
                        dialog.isVisible()};
        };
        // 100 characters of three UTF-8 bytes: 300 bytes, over the 255 an open can send.
        type(dialog, "passwordEdit", QString::fromUtf8("\xE2\x82\xAC").repeated(100));
        // Return would normally accept the dialog through its Ok button; here the button is
        // disabled and the dialog has to stay.
        QTest::keyClick(password, Qt::Key_Return);
        overLimit = seen();
        // The field counts characters, not bytes: 300 letters are cut to 255, which in ASCII are
        // also 255 bytes, so the message goes away again.
        type(dialog, "passwordEdit", QString(300, QLatin1Char('p')));
        asciiCut = seen();
        // 85 times three bytes is exactly 255, the longest that still fits; one more euro sign
        // would make 258.
        type(dialog, "passwordEdit", QString::fromUtf8("\xE2\x82\xAC").repeated(85));
        atLimit = seen();
        // Cancel ends the dialog without a login, so the open below fails as cancelled and no
        // password is sent.
        press(dialog, QDialogButtonBox::Cancel);
    });
    EXPECT_THROW(connection.open(), db::LoginCancelled);
    EXPECT_EQ(overLimit.length, 100);
    EXPECT_TRUE(overLimit.messageShown);
    EXPECT_EQ(overLimit.message.toStdString(), db::passwordTooLongMessage());
    EXPECT_FALSE(overLimit.okEnabled);
    EXPECT_TRUE(overLimit.stillOpen) << "Return does not send it";
    EXPECT_EQ(asciiCut.length, 255) << "the field stops at 255 characters";
    EXPECT_FALSE(asciiCut.messageShown);
    EXPECT_EQ(atLimit.length, 85) << "255 bytes";
    EXPECT_FALSE(atLimit.messageShown);
    EXPECT_TRUE(atLimit.okEnabled);
}
