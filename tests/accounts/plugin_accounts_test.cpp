// The server's accounts as Firebird 3 keeps them, through the user editor and
// the account store on the tests' server, which manages both Srp and
// Legacy_UserManager: state, admin flag, plugin, description and tags round
// trip through SEC$USERS and SEC$USER_ATTRIBUTES; a name may have an account
// in each plugin; what a login may do is what the server lets it.
#include "accounts/account_store.h"
#include "accounts/account_tags.h"
#include "db/connection.h"
#include "db/sql_text.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "security_fixture.h"
#include "support/typing.h"
#include "user_editor/user_editor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace wdx;
using namespace wdx::accounts::test;
using accounts::AccountTag;
using user_editor::UserEditor;

namespace {

constexpr const char* Srp = "Srp";
constexpr const char* Legacy = "Legacy_UserManager";

// Notes every message box and answers it with OK (or its default button).
class Boxes {
public:
    Boxes() {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            texts << box->text();
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            QTest::mouseClick(ok ? ok : static_cast<QAbstractButton*>(box->defaultButton()),
                              Qt::LeftButton);
        });
        m_timer.start(5);
    }
    QStringList texts;

private:
    QTimer m_timer;
};

// The editor on the server's accounts, logged in as given (SYSDBA by default).
class Editor {
public:
    explicit Editor(const db::LoginPrompt& login = wdx::test::sysdbaLogin(),
                    const std::string& database = serverAccountsDatabase()) {
        connection.setDatabaseName(database);
        connection.setLoginPrompt(login);
        connection.open();
        store = accounts::openAccountStore(connection);
        transaction.start();
        dialog = std::make_unique<UserEditor>(*store, connection, transaction);
    }
    ~Editor() {
        dialog.reset();
        if (transaction.isActive())
            transaction.commit();
    }
    void open(const QString& name, const QString& plugin = QString()) {
        dialog->openAccount(name, plugin);
        dialog->show();
        QApplication::processEvents();
    }
    void save() {
        QTest::keyClick(dialog->windowHandle(), Qt::Key_F2);
        if (!dialog->isVisible())
            transaction.commit();
    }
    template <typename T> T& field(const char* name) {
        T* found = dialog->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            throw std::logic_error(std::string("no field ") + name);
        return *found;
    }
    void choosePlugin(const QString& plugin) {
        auto& combo = field<QComboBox>("pluginCombo");
        const int index = combo.findText(plugin);
        ASSERT_GE(index, 0) << plugin.toStdString();
        combo.setCurrentIndex(index);
        emit combo.activated(index);
    }
    void typeTags(const QString& lines) {
        auto& tags = field<QPlainTextEdit>("tagsEdit");
        tags.setFocus();
        tags.selectAll();
        QTest::keyClick(&tags, Qt::Key_Delete);
        const QStringList each = lines.split(u'\n');
        for (qsizetype i = 0; i < each.size(); ++i) {
            if (i > 0)
                QTest::keyClick(&tags, Qt::Key_Return);
            QTest::keyClicks(&tags, each[i]);
        }
    }

    db::Connection connection;
    std::unique_ptr<accounts::AccountStore> store;
    db::Transaction transaction{connection};
    std::unique_ptr<UserEditor> dialog;
    Boxes boxes;
};

db::LoginPrompt loginWithRole(std::string user, std::string password, std::string role) {
    return [=](db::LoginRequest& request) {
        request.userName = user;
        request.password = common::Secret(password);
        request.roleName = role;
        return true;
    };
}

} // namespace

// ---- tags as lines ----

TEST(AccountTagLines, AreKeyEqualsValueLinesAndRefuseWhatCannotBeATag) {
    EXPECT_EQ(accounts::parseTagLines(" DEPT = sales \n\n\tFLOOR=3\nNOTE = a = b\n"),
              (std::vector<AccountTag>{{"DEPT", "sales"}, {"FLOOR", "3"}, {"NOTE", "a = b"}}));
    EXPECT_EQ(accounts::parseTagLines(""), std::vector<AccountTag>{});
    EXPECT_EQ(accounts::tagLines({{"DEPT", "sales"}, {"FLOOR", "3"}}), "DEPT = sales\nFLOOR = 3");
    const struct {
        const char* text;
        const char* says;
    } refused[] = {
        {"DEPT sales", "line 1: write a tag as KEY = value"},
        {"A = 1\n = 2", "line 2: the tag has no key"},
        {"A = 1\nB = 2\nA = 3", "line 3: the key A is given twice"},
    };
    for (const auto& c : refused) {
        try {
            (void)accounts::parseTagLines(c.text);
            ADD_FAILURE() << c.text;
        } catch (const accounts::AccountRefused& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

// ---- every field through the editor ----

TEST(PluginAccounts, EveryFieldRoundTripsThroughTheEditorAndTheServer) {
    ServerAccountsCleanup cleanup;
    const std::string name = cleanup.add(uniqueUserName("WDX_EVERY_FIELD"));
    const QString qname = QString::fromStdString(name);
    {
        Editor e;
        e.open(QString());
        EXPECT_EQ(e.dialog->plugins(), (std::vector<std::string>{Srp, Legacy}))
            << "the server's managers, its first first";
        EXPECT_EQ(e.field<QComboBox>("pluginCombo").currentText(), Srp) << "the server's first";
        EXPECT_TRUE(e.field<QCheckBox>("activeCheck").isChecked());
        wdx::test::typeInto(*e.dialog, "userCombo", qname);
        wdx::test::typeInto(*e.dialog, "passwordEdit", QStringLiteral("pw-every"));
        wdx::test::typeInto(*e.dialog, "confirmEdit", QStringLiteral("pw-every"));
        wdx::test::typeInto(*e.dialog, "groupCombo", QStringLiteral("ops"));
        wdx::test::typeInto(*e.dialog, "firstNameEdit", QStringLiteral("Eve"));
        wdx::test::typeInto(*e.dialog, "descriptionEdit", QStringLiteral("night shift, it's hers"));
        e.typeTags(QStringLiteral("DEPT = sales\nfloor = 3rd"));
        QTest::mouseClick(&e.field<QCheckBox>("activeCheck"), Qt::LeftButton);
        QTest::mouseClick(&e.field<QCheckBox>("adminCheck"), Qt::LeftButton);
        // The gallery's picture of the editor with every field.
        QDir().mkpath(QStringLiteral(WARDEX_GALLERY_DIR));
        EXPECT_TRUE(e.dialog->grab().save(
            QDir(QStringLiteral(WARDEX_GALLERY_DIR)).filePath("user_editor_server.png")));
        e.save();
        EXPECT_FALSE(e.dialog->isVisible()) << qPrintable(e.boxes.texts.join('\n'));
    }
    std::optional<PluginAccount> kept = serverAccountIn(name, Srp);
    ASSERT_TRUE(kept);
    EXPECT_FALSE(kept->active);
    EXPECT_TRUE(kept->admin);
    EXPECT_EQ(kept->firstName, "Eve");
    EXPECT_EQ(kept->description, "night shift, it's hers");
    EXPECT_EQ(kept->tags, (std::vector<std::string>{"DEPT=sales", "GROUP=ops", "floor=3rd"}));
    EXPECT_FALSE(canLogIn(name, "pw-every")) << "inactive";

    // Read back into the editor; then each field changed, a tag dropped, one added.
    {
        Editor e;
        e.open(qname);
        EXPECT_FALSE(e.dialog->isNewUser());
        EXPECT_FALSE(e.field<QCheckBox>("activeCheck").isChecked());
        EXPECT_TRUE(e.field<QCheckBox>("adminCheck").isChecked());
        EXPECT_EQ(e.field<QLineEdit>("descriptionEdit").text(), "night shift, it's hers");
        EXPECT_EQ(e.field<QPlainTextEdit>("tagsEdit").toPlainText(), "DEPT = sales\nfloor = 3rd");
        EXPECT_EQ(e.field<QComboBox>("groupCombo").currentText(), "ops");
        QTest::mouseClick(&e.field<QCheckBox>("activeCheck"), Qt::LeftButton);
        QTest::mouseClick(&e.field<QCheckBox>("adminCheck"), Qt::LeftButton);
        wdx::test::typeInto(*e.dialog, "descriptionEdit", QString());
        e.typeTags(QStringLiteral("DEPT = support\nDESK = 12"));
        e.save();
        EXPECT_FALSE(e.dialog->isVisible()) << qPrintable(e.boxes.texts.join('\n'));
    }
    kept = serverAccountIn(name, Srp);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->active);
    EXPECT_FALSE(kept->admin);
    EXPECT_EQ(kept->description, "");
    EXPECT_EQ(kept->tags, (std::vector<std::string>{"DEPT=support", "DESK=12", "GROUP=ops"}));
    EXPECT_TRUE(canLogIn(name, "pw-every")) << "active again";
}

TEST(PluginAccounts, BadTagsAndWhatALegacyAccountCannotKeepAreRefusedBeforeAnythingIsSent) {
    ServerAccountsCleanup cleanup;
    const std::string name = cleanup.add(uniqueUserName("WDX_BAD_TAGS"));
    Editor e;
    e.open(QString());
    wdx::test::typeInto(*e.dialog, "userCombo", QString::fromStdString(name));
    wdx::test::typeInto(*e.dialog, "passwordEdit", QStringLiteral("pw"));
    wdx::test::typeInto(*e.dialog, "confirmEdit", QStringLiteral("pw"));
    e.typeTags(QStringLiteral("DEPT sales"));
    e.save();
    ASSERT_EQ(e.boxes.texts.size(), 1);
    EXPECT_TRUE(e.boxes.texts[0].contains("KEY = value")) << qPrintable(e.boxes.texts[0]);
    EXPECT_TRUE(e.dialog->isVisible());

    // Legacy_UserManager keeps no state, tags nor (not being the first) description.
    e.typeTags(QString());
    e.choosePlugin(Legacy);
    EXPECT_FALSE(e.field<QCheckBox>("activeCheck").isEnabled());
    EXPECT_TRUE(e.field<QCheckBox>("activeCheck").isChecked());
    EXPECT_FALSE(e.field<QPlainTextEdit>("tagsEdit").isEnabled());
    EXPECT_FALSE(e.field<QLineEdit>("descriptionEdit").isEnabled());
    EXPECT_TRUE(
        e.field<QLineEdit>("descriptionEdit").toolTip().contains("only for accounts of Srp"));
    EXPECT_TRUE(e.field<QCheckBox>("adminCheck").isEnabled());
    EXPECT_TRUE(pluginsOf(name).empty()) << "nothing was sent";
    QTest::mouseClick(&e.field<QCheckBox>("adminCheck"), Qt::LeftButton);
    e.save();
    EXPECT_FALSE(e.dialog->isVisible()) << qPrintable(e.boxes.texts.join('\n'));
    EXPECT_EQ(pluginsOf(name), std::vector<std::string>{Legacy});
    const std::optional<PluginAccount> kept = serverAccountIn(name, Legacy);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->admin);
    EXPECT_TRUE(canLogIn(name, "pw"));
}

// ---- one name, two plugins ----

TEST(PluginAccounts, OneNameInTwoPluginsIsTwoAccountsEditedAndDeletedApart) {
    ServerAccountsCleanup cleanup;
    const std::string name = cleanup.add(uniqueUserName("WDX_TWICE"));
    runAsSysdba("CREATE USER " + db::quoteIdentifier(name) +
                " PASSWORD 'pw-srp' FIRSTNAME 'Modern' USING PLUGIN Srp");
    runAsSysdba("CREATE USER " + db::quoteIdentifier(name) +
                " PASSWORD 'pw-leg' FIRSTNAME 'Old' USING PLUGIN Legacy_UserManager");
    {
        Editor e;
        e.open(QString::fromStdString(name));
        EXPECT_EQ(e.field<QComboBox>("pluginCombo").currentText(), Srp);
        EXPECT_EQ(e.field<QLineEdit>("firstNameEdit").text(), "Modern");
        e.choosePlugin(Legacy);
        EXPECT_FALSE(e.dialog->isNewUser());
        EXPECT_EQ(e.field<QLineEdit>("firstNameEdit").text(), "Old");
        wdx::test::typeInto(*e.dialog, "firstNameEdit", QStringLiteral("Older"));
        e.save();
        EXPECT_FALSE(e.dialog->isVisible()) << qPrintable(e.boxes.texts.join('\n'));
    }
    EXPECT_EQ(serverAccountIn(name, Legacy)->firstName, "Older");
    EXPECT_EQ(serverAccountIn(name, Srp)->firstName, "Modern");

    db::Connection c;
    wdx::test::openAsSysdba(c, serverAccountsDatabase());
    const auto store = accounts::openServerAccountStore(c);
    db::Transaction t(c);
    std::vector<accounts::AccountSummary> listed;
    for (const accounts::AccountSummary& a : store->accounts(t)) {
        if (a.userName == name)
            listed.push_back(a);
    }
    EXPECT_EQ(listed, (std::vector<accounts::AccountSummary>{{name, Srp, true, false},
                                                             {name, Legacy, true, false}}));
    {
        db::TransactionScope scope(t);
        store->deleteAccountIn(name, Legacy, t);
        scope.commit();
    }
    EXPECT_EQ(pluginsOf(name), std::vector<std::string>{Srp});
    EXPECT_TRUE(canLogIn(name, "pw-srp"));
    EXPECT_FALSE(canLogIn(name, "pw-leg"));
}

// ---- what a login may do ----

TEST(PluginAccounts, TheRightsAreWhatTheServerLetsTheLoginDo) {
    ServerAccountsCleanup cleanup;
    const std::string flagged = cleanup.add(uniqueUserName("WDX_FLAGGED"));
    const std::string plain = cleanup.add(uniqueUserName("WDX_PLAIN"));
    runAsSysdba("CREATE USER " + db::quoteIdentifier(flagged) + " PASSWORD 'pw' GRANT ADMIN ROLE");
    runAsSysdba("CREATE USER " + db::quoteIdentifier(plain) + " PASSWORD 'pw'");
    AdminRoleDatabase database("PluginAccounts_rights", {flagged, plain});

    const struct {
        std::string user;
        std::string role;
        bool manageAll;
        const char* refusal; // part of the refusal of "create accounts"
    } cases[] = {
        {"SYSDBA", "", true, ""},
        {flagged, "RDB$ADMIN", true, ""},
        {flagged, "", false, "only when it names the role RDB$ADMIN"},
        {plain, "RDB$ADMIN", false,
         "Only an account with the admin flag may create accounts; "
         "SYSDBA can give it with ALTER USER"},
        {plain, "", false, "must then name the role RDB$ADMIN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user + " role " + c.role);
        db::Connection connection;
        connection.setDatabaseName(database.path());
        connection.setLoginPrompt(
            loginWithRole(c.user, c.user == "SYSDBA" ? wdx::test::sysdbaPassword() : "pw", c.role));
        connection.open();
        const auto store = accounts::openServerAccountStore(connection);
        db::Transaction t(connection);
        const accounts::AccountRights rights = store->rights(t);
        EXPECT_EQ(rights.login, c.user);
        EXPECT_EQ(rights.manageAll, c.manageAll);
        EXPECT_NE(rights.refusal("create accounts").find(c.refusal), std::string::npos)
            << rights.refusal("create accounts");
        EXPECT_TRUE(rights.mayChange(c.user));
        EXPECT_EQ(rights.mayChange("SOMEONE_ELSE"), c.manageAll);

        // What the rights say is what the server does.
        const std::string probe = uniqueUserName("WDX_PROBE");
        cleanup.add(probe);
        accounts::Account account;
        account.userName = probe;
        store->putPassword(account, "pw");
        db::TransactionScope scope(t);
        bool created = true;
        try {
            store->insertAccount(account, t);
        } catch (const std::exception&) {
            created = false;
        }
        scope.commit();
        EXPECT_EQ(created, c.manageAll);
        if (created) {
            db::TransactionScope again(t);
            store->deleteAccountIn(probe, {}, t);
            again.commit();
            EXPECT_TRUE(pluginsOf(probe).empty());
        }
    }
}

TEST(PluginAccounts, ALoginWithoutTheFlagChangesItsOwnNamesTagsAndDescriptionOnly) {
    ServerAccountsCleanup cleanup;
    const std::string plain = cleanup.add(uniqueUserName("WDX_OWN"));
    runAsSysdba("CREATE USER " + db::quoteIdentifier(plain) + " PASSWORD 'pw'");
    Editor e(wdx::test::loginAs(plain, "pw"));
    e.open(QString::fromStdString(plain));
    EXPECT_FALSE(e.dialog->rights().manageAll);
    EXPECT_FALSE(e.field<QCheckBox>("activeCheck").isEnabled());
    EXPECT_FALSE(e.field<QCheckBox>("adminCheck").isEnabled());
    EXPECT_TRUE(e.field<QCheckBox>("adminCheck").toolTip().contains("admin flag"));
    wdx::test::typeInto(*e.dialog, "firstNameEdit", QStringLiteral("Me"));
    wdx::test::typeInto(*e.dialog, "descriptionEdit", QStringLiteral("mine"));
    e.typeTags(QStringLiteral("PHONE = 42"));
    wdx::test::typeInto(*e.dialog, "passwordEdit", QStringLiteral("pw2"));
    wdx::test::typeInto(*e.dialog, "confirmEdit", QStringLiteral("pw2"));
    e.save();
    EXPECT_FALSE(e.dialog->isVisible()) << qPrintable(e.boxes.texts.join('\n'));
    const std::optional<PluginAccount> kept = serverAccountIn(plain, Srp);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->firstName, "Me");
    EXPECT_EQ(kept->description, "mine");
    EXPECT_EQ(kept->tags, std::vector<std::string>{"PHONE=42"});
    EXPECT_TRUE(canLogIn(plain, "pw2"));
}
