// The main window's states and handlers, driven by mouse and key events on
// its real widgets, against the fixture database on the tests' server and
// through the embedded engine.
#include "common/ascii_text.h"
#include "window_fixture.h"

#include "paths/recent_paths.h"
#include "settings/settings_file.h"
#include "store/catalogue.h"

#include "login/login_dialog.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <fstream>

namespace wdx::mainwin::test {
namespace {

using common::rgb;

QColor fieldColor(const QWidget& w) {
    return w.palette().color(QPalette::Active, QPalette::Base);
}

void writeFile(const QString& path, const std::string& text) {
    std::ofstream(path.toStdString()) << text;
}

TEST_F(WindowTest, FirstStartShowsTheDisconnectedByUserLayout) {
    MainWindow& window = openWindow();
    // The first design's 591 x 420, wider by the columns of the kinds beyond X.
    EXPECT_EQ(window.size(), QSize(591 + 19 + 17 + 19 + 17 + 19, 420));
    EXPECT_EQ(window.minimumSize(), window.size());
    EXPECT_GT(window.maximumWidth(), window.width()) << "it can grow";
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("IB Wardex v2"));

    // No security database: the accounts are those of the connected server.
    EXPECT_EQ(isc4Edit().text(), QString());
    EXPECT_FALSE(isc4Edit().isReadOnly());
    EXPECT_EQ(fieldColor(isc4Edit()), QColor(225, 225, 225));
    auto& aliases = widget<QComboBox>("aliasList");
    EXPECT_EQ(aliases.itemText(0), QStringLiteral("<manual path>"));
    EXPECT_EQ(aliases.currentIndex(), 0);
    EXPECT_TRUE(pathEdit().text().isEmpty());
    EXPECT_TRUE(pathEdit().hasFocus());
    EXPECT_EQ(fieldColor(pathEdit()), QColor(Qt::white));
    EXPECT_EQ(widget<QComboBox>("databaseRecentList").count(), 0);
    EXPECT_EQ(widget<QComboBox>("securityRecentList").count(), 0);

    EXPECT_EQ(status(), QStringLiteral("inactive"));
    EXPECT_EQ(button("connectionStatus").captionFont().color, rgb(255, 0, 0));
    EXPECT_TRUE(button("connectButton").isEnabled());
    EXPECT_FALSE(button("disconnectButton").isEnabled());
    EXPECT_FALSE(button("saveButton").isEnabled());
    EXPECT_FALSE(button("cancelButton").isEnabled());
    EXPECT_FALSE(widget<QWidget>("modeGroup").isEnabled());
    EXPECT_FALSE(widget<QWidget>("userStrip").isEnabled());
    EXPECT_FALSE(widget<QRadioButton>("byUserRadio").isChecked());
    EXPECT_FALSE(widget<QRadioButton>("byObjectRadio").isChecked());
    EXPECT_TRUE(widget<QWidget>("workStrip").isHidden());

    // By user, lists empty, one empty data row under the fixed one.
    EXPECT_FALSE(window.byObject());
    EXPECT_TRUE(objectList().isHidden());
    EXPECT_FALSE(userList().isHidden());
    EXPECT_FALSE(widget<QWidget>("groupStrip").isHidden());
    EXPECT_EQ(widget<controls::VLabel>("sideTitle").caption(), QStringLiteral("Users"));
    EXPECT_EQ(widget<QLabel>("modeLabel").text(), QStringLiteral("by user"));
    EXPECT_EQ(userList().count(), 0);
    EXPECT_EQ(grid().rowCount(), 2);
    EXPECT_EQ(grid().columnCount(), 12);
    EXPECT_EQ(grid().columnWidth(0), 230);
    EXPECT_TRUE(button("selectionPlate").caption().isEmpty());

    // Keys of disabled buttons do nothing: F4 closes nothing, and no login is asked.
    key(Qt::Key_F4);
    EXPECT_EQ(logins, 0);
}

TEST_F(WindowTest, TheFirstStartsSecurityPathIsASetting) {
    {
        const auto key = paths::openSettingsKey();
        key->writeString(QStringLiteral("ISC4_DEFAULT"), QStringLiteral("server:/data/isc4.gdb"));
        key->close();
    }
    openWindow();
    EXPECT_EQ(isc4Edit().text(), QStringLiteral("server:/data/isc4.gdb"));
    closeWindow();
    // Once the window has stored a path, that one is shown.
    {
        const auto key = paths::openSettingsKey();
        key->writeString(QStringLiteral("ISC4"), QStringLiteral("other:/isc4.gdb"));
        key->close();
    }
    openWindow();
    EXPECT_EQ(isc4Edit().text(), QStringLiteral("other:/isc4.gdb"));
}

TEST_F(WindowTest, ConnectShowsTheDatabaseByUserAndChecksTheServer) {
    MainWindow& window = openWindow();
    connectTo(fixture());
    ASSERT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));
    ASSERT_TRUE(window.database().isConnected());
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(loginDatabase, fixture());
    EXPECT_EQ(loginUser, "SYSDBA");

    EXPECT_EQ(status(), QStringLiteral("connected"));
    EXPECT_EQ(button("connectionStatus").captionFont().color, rgb(0, 128, 0));
    EXPECT_FALSE(button("connectButton").isEnabled());
    EXPECT_TRUE(button("disconnectButton").isEnabled());
    EXPECT_TRUE(pathEdit().isReadOnly());
    EXPECT_EQ(fieldColor(pathEdit()), QColor(220, 255, 220));
    EXPECT_TRUE(widget<QWidget>("modeGroup").isEnabled());
    EXPECT_TRUE(widget<QWidget>("userStrip").isEnabled());
    EXPECT_TRUE(widget<QRadioButton>("byUserRadio").isChecked());
    EXPECT_TRUE(grid().hasFocus());

    // The lists hold the store's objects, its system objects hidden by
    // default, and its users, the first ones chosen.
    const store::StoreSession& store = *m_store;
    EXPECT_EQ(store.login.user, "SYSDBA");
    const auto& entries = store.objectCatalogue.entries();
    EXPECT_EQ(objectList().count(),
              std::count_if(entries.begin(), entries.end(),
                            [](const auto& e) { return !store::isSystemObject(e); }));
    EXPECT_EQ(userList().count(), static_cast<int>(store.privList.grantees().size()));
    EXPECT_EQ(userList().item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(window.currentUser(), userList().item(0)->text());
    EXPECT_EQ(window.currentObject(), objectList().item(0)->text());
    EXPECT_EQ(button("selectionPlate").caption(), window.currentUser());
    EXPECT_EQ(grid().rowCount(), objectList().count() + 1);
    // The users are sorted, letter case aside and numbers by their value.
    for (int i = 1; i < userList().count(); ++i)
        EXPECT_LT(common::compareNames(userList().item(i - 1)->text().toStdString(),
                                       userList().item(i)->text().toStdString()),
                  0)
            << qPrintable(userList().item(i - 1)->text());

    // The path went to the front of the recent paths and into their list.
    ASSERT_FALSE(m_paths->dbPaths.isEmpty());
    EXPECT_EQ(m_paths->dbPaths.front(), QString::fromStdString(fixture()));
    EXPECT_EQ(widget<QComboBox>("databaseRecentList").itemText(0),
              QString::fromStdString(fixture()));

    // Without a security path there is no server to check.
    EXPECT_EQ(messages, QStringList{});
    EXPECT_EQ(isc4Edit().text(), QString());

    // A key of a disabled button: F3 while connected asks no second login.
    key(Qt::Key_F3);
    EXPECT_EQ(logins, 1);
}

TEST_F(WindowTest, ModesListsAndDisconnect) {
    MainWindow& window = openWindow();
    connectTo(fixture());
    ASSERT_TRUE(window.database().isConnected());

    // A user chosen in the list becomes the grid's user and the caption.
    const auto bob = userList().findItems(QStringLiteral("BOB"), Qt::MatchExactly);
    ASSERT_EQ(bob.size(), 1);
    QTest::mouseClick(userList().viewport(), Qt::LeftButton, {},
                      userList().visualItemRect(bob.front()).center());
    EXPECT_EQ(window.currentUser(), QStringLiteral("BOB"));
    EXPECT_EQ(button("selectionPlate").caption(), QStringLiteral("BOB"));

    // Alt+O: by object.
    key(Qt::Key_O, Qt::AltModifier);
    EXPECT_TRUE(widget<QRadioButton>("byObjectRadio").isChecked());
    EXPECT_TRUE(window.byObject());
    EXPECT_FALSE(objectList().isHidden());
    EXPECT_TRUE(userList().isHidden());
    EXPECT_TRUE(widget<QWidget>("userStrip").isHidden());
    EXPECT_TRUE(widget<QWidget>("groupStrip").isHidden());
    EXPECT_EQ(widget<controls::VLabel>("sideTitle").caption(), QStringLiteral("Objects"));
    EXPECT_EQ(widget<QLabel>("modeLabel").text(), QStringLiteral("by object"));
    EXPECT_EQ(grid().rowCount(), userList().count() + 1);
    EXPECT_EQ(button("selectionPlate").caption(), window.currentObject());
    EXPECT_EQ(grid().currentCell(), (GridCoord{1, 1}));

    const auto orders = objectList().findItems(QStringLiteral("T_ORDERS"), Qt::MatchExactly);
    ASSERT_EQ(orders.size(), 1);
    objectList().scrollToItem(orders.front());
    QTest::mouseClick(objectList().viewport(), Qt::LeftButton, {},
                      objectList().visualItemRect(orders.front()).center());
    EXPECT_EQ(window.currentObject(), QStringLiteral("T_ORDERS"));
    EXPECT_EQ(button("selectionPlate").caption(), QStringLiteral("T_ORDERS"));
    // The user list does not change the caption by object.
    userList().setCurrentRow(0);
    EXPECT_EQ(button("selectionPlate").caption(), QStringLiteral("T_ORDERS"));

    // Alt+U: by user again, the user kept.
    key(Qt::Key_U, Qt::AltModifier);
    EXPECT_FALSE(window.byObject());
    EXPECT_EQ(button("selectionPlate").caption(), window.currentUser());

    // F4: disconnected; the store keeps what it holds.
    const std::size_t users = m_store->privList.grantees().size();
    key(Qt::Key_F4);
    EXPECT_FALSE(window.database().isConnected());
    EXPECT_EQ(status(), QStringLiteral("inactive"));
    EXPECT_EQ(objectList().count(), 0);
    EXPECT_EQ(userList().count(), 0);
    EXPECT_TRUE(window.currentUser().isEmpty());
    EXPECT_TRUE(window.currentObject().isEmpty());
    EXPECT_TRUE(button("selectionPlate").caption().isEmpty());
    EXPECT_EQ(grid().rowCount(), 2);
    EXPECT_FALSE(pathEdit().isReadOnly());
    EXPECT_EQ(fieldColor(pathEdit()), QColor(Qt::white));
    EXPECT_EQ(widget<QComboBox>("groupList").currentIndex(), -1);
    EXPECT_FALSE(widget<QWidget>("modeGroup").isEnabled());
    EXPECT_TRUE(widget<QRadioButton>("byUserRadio").isChecked()); // the mode stays
    EXPECT_EQ(m_store->privList.grantees().size(), users);
}

TEST_F(WindowTest, TheConnectedUserIsTheServersCurrentUser) {
    openWindow();
    m_window->setLoginPrompt(wdx::test::loginAs("  alice ", wdx::test::sysdbaPassword()));
    connectTo(fixture());
    ASSERT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));
    EXPECT_EQ(m_store->login.user, "ALICE");
    EXPECT_EQ(m_store->login.role, "");
    EXPECT_EQ(button("connectionStatus").hint(), QStringLiteral("connected as ALICE"));
    // The name typed is what the next login starts with.
    EXPECT_EQ(m_window->database().params().value("USER_NAME"), "  alice ");

    // The rules and the grantor are the server's ALICE: her own privileges
    // stay as they are, a grant of hers names her.
    const store::ObjectRef orders{"T_ORDERS"};
    chooseUser(QStringLiteral("ALICE"));
    const int row =
        objectList().row(objectList().findItems(QStringLiteral("T_ORDERS"), Qt::MatchExactly)[0]) +
        1;
    grid().setCurrentCell({2, row});
    key(Qt::Key_F5);
    EXPECT_EQ(m_store->privList.changeCount(), 0);
    chooseUser(QStringLiteral("DAVE"));
    grid().setCurrentCell({1, row});
    key(Qt::Key_F5);
    EXPECT_EQ(m_store->privList.current({"DAVE"}, orders, store::PrivilegeKind::Select),
              (store::PrivSlot{true, false, "ALICE"}));
    key(Qt::Key_F4);
    EXPECT_TRUE(button("connectionStatus").hint().isEmpty());
}

// The real login dialog and the real error display.
TEST_F(WindowTest, TheLoginDialogStartsWithSysdbaAndErrorsShowInAMessageBox) {
    MainWindow& window = openWindow();
    window.setLoginPrompt(login::loginDialogPrompt(&window));
    window.setPrompts(dialogPrompts(&window));
    isc4Edit().clear(); // no server check, and so no message box for it
    QString userShown;
    answerModal<login::LoginDialog>([&userShown](login::LoginDialog& dialog) {
        userShown = dialog.userName();
        auto* user = dialog.findChild<QLineEdit*>(QStringLiteral("userEdit"));
        user->clear();
        QTest::keyClicks(user, QStringLiteral("bob"));
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("passwordEdit")),
                         QString::fromStdString(wdx::test::sysdbaPassword()));
        dialog.accept();
    });
    connectTo(fixture());
    EXPECT_EQ(userShown, QStringLiteral("SYSDBA"));
    ASSERT_TRUE(window.database().isConnected());
    EXPECT_EQ(m_store->login.user, "BOB");
    key(Qt::Key_F4);

    // Cancelled this time: the default display shows the failure.
    answerModal<login::LoginDialog>([](login::LoginDialog& dialog) {
        EXPECT_EQ(dialog.userName(), QStringLiteral("bob"));
        dialog.reject();
    });
    QString shown;
    answerModal<QMessageBox>([&shown](QMessageBox& box) {
        shown = box.text();
        box.accept();
    });
    key(Qt::Key_F3);
    EXPECT_TRUE(shown.contains(QStringLiteral("cancelled"))) << qPrintable(shown);
    EXPECT_FALSE(window.database().isConnected());
}

TEST_F(WindowTest, FailedOpensAreShownWithTheServersText) {
    MainWindow& window = openWindow();
    // A database that is not there, while disconnected: shown, nothing changes.
    connectTo(wdx::test::serverDatabase("missing.fdb"));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().contains(QStringLiteral("missing.fdb"))) << qPrintable(errors[0]);
    EXPECT_TRUE(errors.front().contains(QStringLiteral("SQLCODE: -902"))) << qPrintable(errors[0]);
    EXPECT_EQ(status(), QStringLiteral("inactive"));
    EXPECT_TRUE(m_paths->dbPaths.isEmpty());

    // A wrong password.
    window.setLoginPrompt(wdx::test::loginAs("SYSDBA", "not the password"));
    connectTo(fixture());
    ASSERT_EQ(errors.size(), 2);
    EXPECT_TRUE(errors[1].contains(QStringLiteral("password"))) << qPrintable(errors[1]);
    EXPECT_FALSE(window.database().isConnected());

    // A cancelled login fails the open like any other failure.
    window.setLoginPrompt([](db::LoginRequest&) { return false; });
    key(Qt::Key_F3);
    ASSERT_EQ(errors.size(), 3);
    EXPECT_TRUE(errors[2].contains(QStringLiteral("cancelled"))) << qPrintable(errors[2]);
    EXPECT_EQ(status(), QStringLiteral("inactive"));
}

// An alias chosen while connected whose open fails leaves the window
// disconnected, not in the look of a database it no longer has open.
TEST_F(WindowTest, AFailedAliasWhileConnectedEndsDisconnected) {
    writeFile(m_config.filePath(QStringLiteral("wardex-aliases.conf")),
              "[GOOD]\nTYPE = INTRBASE\nSERVER NAME = " + fixture() +
                  "\n[BROKEN]\nTYPE = INTRBASE\nSERVER NAME = " +
                  wdx::test::serverDatabase("missing.fdb") +
                  "\n[OTHER]\nTYPE = STANDARD\nSERVER NAME = x\n");
    MainWindow& window = openWindow();
    auto& aliases = widget<QComboBox>("aliasList");
    EXPECT_EQ(aliases.findText(QStringLiteral("OTHER")), -1);
    ASSERT_LT(aliases.findText(QStringLiteral("BROKEN")), aliases.findText(QStringLiteral("GOOD")));

    chooseFromList("aliasButton", "aliasList", QStringLiteral("GOOD"));
    ASSERT_TRUE(window.database().isConnected()) << qPrintable(errors.join('\n'));
    EXPECT_EQ(pathEdit().text(), QString::fromStdString(fixture()));
    EXPECT_EQ(aliases.currentText(), QStringLiteral("GOOD"));

    chooseFromList("aliasButton", "aliasList", QStringLiteral("BROKEN"));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_FALSE(window.database().isConnected());
    EXPECT_EQ(status(), QStringLiteral("inactive"));
    EXPECT_EQ(objectList().count(), 0);
    EXPECT_EQ(userList().count(), 0);
    EXPECT_TRUE(button("connectButton").isEnabled());

    // "<manual path>" empties the path and gives it the focus.
    chooseFromList("aliasButton", "aliasList", QStringLiteral("<manual path>"));
    EXPECT_TRUE(pathEdit().text().isEmpty());
    EXPECT_EQ(window.focusWidget(), &pathEdit());
}

TEST_F(WindowTest, TypingThePathChoosesTheManualPathOnly) {
    writeFile(m_config.filePath(QStringLiteral("wardex-aliases.conf")),
              "[GOOD]\nTYPE = INTRBASE\nSERVER NAME = " + fixture() + "\n");
    openWindow();
    auto& aliases = widget<QComboBox>("aliasList");
    chooseFromList("aliasButton", "aliasList", QStringLiteral("GOOD"));
    key(Qt::Key_F4);
    ASSERT_EQ(aliases.currentText(), QStringLiteral("GOOD"));

    // A path put in by a browse keeps the alias.
    fileToChoose = QStringLiteral("/tmp/x.fdb");
    click("databaseBrowseButton");
    EXPECT_EQ(pathEdit().text(), QStringLiteral("/tmp/x.fdb"));
    EXPECT_EQ(aliases.currentText(), QStringLiteral("GOOD"));

    // Typing switches to "<manual path>".
    pathEdit().setFocus();
    QTest::keyClick(&pathEdit(), Qt::Key_A);
    EXPECT_EQ(aliases.currentIndex(), 0);
}

TEST_F(WindowTest, ARecentPathDisconnectsFirst) {
    {
        const auto key = paths::openSettingsKey();
        key->writeString(QStringLiteral("DB_PATHS_0"),
                         QString::fromStdString(wdx::test::serverDatabase("missing.fdb")));
        key->writeString(QStringLiteral("DB_PATHS_3"), QString::fromStdString(fixture()));
        key->close();
    }
    MainWindow& window = openWindow();
    auto& paths = widget<QComboBox>("databaseRecentList");
    ASSERT_EQ(paths.count(), 2);

    chooseFromList("databaseRecentButton", "databaseRecentList", QString::fromStdString(fixture()));
    ASSERT_TRUE(window.database().isConnected()) << qPrintable(errors.join('\n'));
    EXPECT_EQ(pathEdit().text(), QString::fromStdString(fixture()));
    // Already in the list: neither added nor moved.
    EXPECT_EQ(paths.count(), 2);
    EXPECT_EQ(m_paths->dbPaths[1], QString::fromStdString(fixture()));

    chooseFromList("databaseRecentButton", "databaseRecentList",
                   QString::fromStdString(wdx::test::serverDatabase("missing.fdb")));
    EXPECT_EQ(errors.size(), 1);
    EXPECT_FALSE(window.database().isConnected());
    EXPECT_EQ(status(), QStringLiteral("inactive"));
    EXPECT_FALSE(pathEdit().isReadOnly());
}

TEST_F(WindowTest, TheServerCheckPicksTheFirstRecentSecurityPathOfTheServer) {
    const std::string server = fixture().substr(0, fixture().find(':'));
    {
        const auto key = paths::openSettingsKey();
        key->writeString(QStringLiteral("ISC_PATHS_0"), QStringLiteral(R"(\\other\c:\isc4.gdb)"));
        key->writeString(QStringLiteral("ISC_PATHS_1"),
                         QString::fromStdString(server + ":/first/isc4.gdb"));
        key->writeString(QStringLiteral("ISC_PATHS_2"),
                         QString::fromStdString(server + ":/second/isc4.gdb"));
        key->writeString(QStringLiteral("ISC4"), QStringLiteral(R"(\\server\c:\isc4.gdb)"));
        key->close();
    }
    openWindow();
    EXPECT_EQ(isc4Edit().text(), QStringLiteral(R"(\\server\c:\isc4.gdb)"));
    EXPECT_EQ(widget<QComboBox>("securityRecentList").count(), 3);
    connectTo(fixture());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.front(), QStringLiteral("Connected server name different from ISC4.GDB "
                                               "server name.\nYou need to specify correct "
                                               "ISC4.GDB server name.\n\nOr clear the isc4 "
                                               "field (Alt+I) to manage the accounts of the "
                                               "connected server."));
    EXPECT_EQ(isc4Edit().text(), QString::fromStdString(server + ":/first/isc4.gdb"));

    // With the security path on the same server no message comes.
    key(Qt::Key_F4);
    key(Qt::Key_F3);
    EXPECT_EQ(messages.size(), 1);

    // With no security path, no check.
    key(Qt::Key_F4);
    isc4Edit().clear();
    key(Qt::Key_F3);
    EXPECT_EQ(messages.size(), 1);
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));
}

TEST_F(WindowTest, SecurityConnectionFailuresAreShownButACancelledLogin) {
    MainWindow& window = openWindow();
    isc4Edit().setText(QString::fromStdString(wdx::test::serverDatabase("missing-isc4.gdb")));

    // Asked, answered No: nothing opens.
    EXPECT_FALSE(window.connections().askSecurityConnection());
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions.front(),
              QStringLiteral("To operate with users and users groups you need to be \nconnected "
                             "to Interbase security database (ISC4.GDB).\nConnect now?"));
    EXPECT_EQ(logins, 0);

    // Yes, and the open fails: the server's message is shown.
    confirmAnswer = true;
    EXPECT_FALSE(window.connections().askSecurityConnection());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().contains(QStringLiteral("missing-isc4.gdb")));
    EXPECT_FALSE(isc4Edit().isReadOnly());

    // A cancelled login stays silent.
    window.setLoginPrompt([](db::LoginRequest&) { return false; });
    EXPECT_FALSE(window.connections().askSecurityConnection());
    EXPECT_EQ(errors.size(), 1);

    // Any database will do as the security database here: it opens.
    window.setLoginPrompt(wdx::test::sysdbaLogin());
    isc4Edit().setText(QString::fromStdString(fixture()));
    EXPECT_TRUE(window.connections().askSecurityConnection());
    EXPECT_EQ(questions.size(), 4);
    EXPECT_TRUE(isc4Edit().isReadOnly());
    EXPECT_EQ(fieldColor(isc4Edit()), QColor(220, 255, 220));
    EXPECT_EQ(m_paths->iscPaths.front(), QString::fromStdString(fixture()));
    EXPECT_EQ(widget<QComboBox>("securityRecentList").itemText(0),
              QString::fromStdString(fixture()));
    // Open already: not asked again.
    EXPECT_TRUE(window.connections().askSecurityConnection());
    EXPECT_EQ(questions.size(), 4);

    // A recent security path chosen from its list goes into the field; nothing reconnects.
    chooseFromList("securityRecentButton", "securityRecentList", QString::fromStdString(fixture()));
    EXPECT_EQ(isc4Edit().text(), QString::fromStdString(fixture()));
    EXPECT_TRUE(window.securityDatabase().isConnected());

    // The server check closes it; the field stays read-only.
    isc4Edit().setText(QStringLiteral(R"(\\elsewhere\c:\isc4.gdb)"));
    connectTo(fixture());
    EXPECT_FALSE(window.securityDatabase().isConnected());
    EXPECT_TRUE(isc4Edit().isReadOnly());
}

TEST_F(WindowTest, BrowsingGivesNetworkFilesInTheServersForm) {
    const QString mounts = m_config.filePath(QStringLiteral("mountinfo"));
    QTemporaryDir share;
    ASSERT_TRUE(share.isValid());
    QFile(share.filePath(QStringLiteral("db.gdb"))).open(QIODevice::WriteOnly);
    writeFile(mounts, "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n30 22 0:40 / " +
                          share.path().toStdString() + " rw - cifs //winhost/d$ rw\n");
    MainWindow& window = openWindow();
    window.setMountTablePath(mounts);

    fileToChoose = share.filePath(QStringLiteral("db.gdb"));
    click("databaseBrowseButton");
    EXPECT_EQ(pathEdit().text(), QStringLiteral(R"(\\winhost\d:\db.gdb)"));
    EXPECT_EQ(filters.back(), QStringLiteral("*.gdb *.fdb"));
    EXPECT_FALSE(window.database().isConnected());

    fileToChoose = QStringLiteral("/home/nobody/isc4.gdb");
    click("securityBrowseButton");
    EXPECT_EQ(isc4Edit().text(), QStringLiteral("/home/nobody/isc4.gdb"));
    EXPECT_EQ(filters.back(), QStringLiteral("isc4.gdb"));

    // Cancelled: the fields keep their text.
    fileToChoose.clear();
    click("securityBrowseButton");
    click("databaseBrowseButton");
    EXPECT_EQ(isc4Edit().text(), QStringLiteral("/home/nobody/isc4.gdb"));
    EXPECT_EQ(pathEdit().text(), QStringLiteral(R"(\\winhost\d:\db.gdb)"));
}

TEST_F(WindowTest, ClosingWritesTheSecurityPathAndTheRecentPaths) {
    openWindow();
    isc4Edit().setText(QStringLiteral("typed:/never/connected.gdb"));
    connectTo(fixture());
    closeWindow();
    const auto key = paths::openSettingsKey();
    EXPECT_EQ(key->readString(QStringLiteral("ISC4")),
              QStringLiteral("typed:/never/connected.gdb"));
    EXPECT_EQ(key->readString(QStringLiteral("DB_PATHS_0")), QString::fromStdString(fixture()));
    key->close();

    // The next start shows them.
    openWindow();
    EXPECT_EQ(isc4Edit().text(), QStringLiteral("typed:/never/connected.gdb"));
    EXPECT_EQ(widget<QComboBox>("databaseRecentList").itemText(0),
              QString::fromStdString(fixture()));
}

// The engine's objects, character sets, collations and domains: the user's
// tables, views, procedures, sequences, roles and metadata classes stay.
bool isSystemEntry(const QListWidgetItem& item) {
    const auto type = static_cast<store::ObjectType>(item.data(Qt::UserRole).toInt());
    return type == store::ObjectType::CharacterSet || type == store::ObjectType::Collation ||
           type == store::ObjectType::Domain || item.text().startsWith(QStringLiteral("RDB$")) ||
           item.text().startsWith(QStringLiteral("MON$")) ||
           item.text().startsWith(QStringLiteral("SEC$"));
}

int systemEntries(const QListWidget& list) {
    int count = 0;
    for (int row = 0; row < list.count(); ++row)
        count += isSystemEntry(*list.item(row)) ? 1 : 0;
    return count;
}

TEST_F(WindowTest, HidingSystemObjectsKeepsTheCurrentObjectAndIsRemembered) {
    const QString hide = QStringLiteral("Hide system objects");
    openWindow();
    connectTo(fixture());
    ASSERT_TRUE(m_window->database().isConnected());
    EXPECT_EQ(systemEntries(objectList()), 0) << "hidden by default";
    const int shownByDefault = objectList().count();

    // Shown, then hidden again by the popup of the object list.
    key(Qt::Key_O, Qt::AltModifier);
    clickPopupEntry(*objectList().viewport(), "objectListMenu", hide);
    const int all = objectList().count();
    ASSERT_GT(systemEntries(objectList()), 10);
    {
        const auto key = paths::openSettingsKey();
        EXPECT_EQ(key->readString(QStringLiteral("HIDE_SYSTEM_OBJECTS")), QStringLiteral("0"));
        key->close();
    }
    const auto orders = objectList().findItems(QStringLiteral("T_ORDERS"), Qt::MatchExactly);
    ASSERT_EQ(orders.size(), 1);
    objectList().setCurrentItem(orders.front());
    clickPopupEntry(*objectList().viewport(), "objectListMenu", hide);
    EXPECT_EQ(systemEntries(objectList()), 0);
    EXPECT_EQ(objectList().count(), shownByDefault);
    EXPECT_GT(objectList().count(), 8);
    EXPECT_EQ(m_window->currentObject(), QStringLiteral("T_ORDERS"));
    EXPECT_EQ(objectList().currentItem()->text(), QStringLiteral("T_ORDERS"));
    for (const char* menu : {"gridMenu", "objectListMenu"}) {
        const QList<QAction*> actions = widget<QMenu>(menu).actions();
        EXPECT_TRUE(std::any_of(actions.begin(), actions.end(), [&](const QAction* a) {
            return a->text() == hide && a->isChecked();
        })) << menu;
    }

    // By user the objects shown are the grid's rows.
    key(Qt::Key_U, Qt::AltModifier);
    EXPECT_EQ(grid().rowCount(), objectList().count() + 1);
    const int shown = objectList().count();

    // The next start hides them from the first load on.
    closeWindow();
    {
        const auto key = paths::openSettingsKey();
        EXPECT_EQ(key->readString(QStringLiteral("HIDE_SYSTEM_OBJECTS")), QStringLiteral("1"));
        key->close();
    }
    openWindow();
    connectTo(fixture());
    EXPECT_EQ(objectList().count(), shown);
    EXPECT_EQ(grid().rowCount(), shown + 1);

    // The grid's popup shows them again; the current object is still the first.
    const QString first = m_window->currentObject();
    clickPopupEntry(*grid().viewport(), "gridMenu", hide);
    EXPECT_EQ(objectList().count(), all);
    EXPECT_EQ(grid().rowCount(), all + 1);
    EXPECT_EQ(m_window->currentObject(), first);
    const auto key = paths::openSettingsKey();
    EXPECT_EQ(key->readString(QStringLiteral("HIDE_SYSTEM_OBJECTS")), QStringLiteral("0"));
    key->close();
}

// The shortest horizontal run of pixels of the colour in the image; 0 if none.
int shortestRun(const QImage& image, const QColor& colour) {
    int shortest = 0;
    for (int y = 0; y < image.height(); ++y) {
        int run = 0;
        for (int x = 0; x <= image.width(); ++x) {
            if (x < image.width() && image.pixelColor(x, y) == colour) {
                ++run;
            } else if (run > 0) {
                shortest = shortest == 0 ? run : std::min(shortest, run);
                run = 0;
            }
        }
    }
    return shortest;
}

TEST_F(WindowTest, BoldDropDownListsShowTheirEntriesBoldToo) {
    openWindow();
    // The bitmap face's stems are one pixel wide; drawn bold, two.
    for (const auto& [list, bold] :
         {std::pair{"aliasList", true}, std::pair{"databaseRecentList", false}}) {
        auto& combo = widget<QComboBox>(list);
        combo.clear();
        combo.addItems({QStringLiteral("HILL"), QStringLiteral("MILL")});
        combo.setCurrentIndex(0);
        combo.showPopup();
        QAbstractItemView* view = combo.view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        const QImage rows = view->viewport()->grab().toImage();
        const QRect unselected = view->visualRect(combo.model()->index(1, 0));
        const QRect selected = view->visualRect(combo.model()->index(0, 0));
        const QPalette palette = view->palette();
        const int plain = shortestRun(rows.copy(unselected), palette.color(QPalette::Text));
        const int highlighted =
            shortestRun(rows.copy(selected), palette.color(QPalette::HighlightedText));
        combo.hidePopup();
        ASSERT_GT(plain, 0) << list;
        ASSERT_GT(highlighted, 0) << list;
        EXPECT_EQ(plain >= 2, bold) << list << ": shortest stroke " << plain;
        EXPECT_EQ(highlighted >= 2, bold) << list << ": shortest stroke " << highlighted;
    }
}

TEST_F(WindowTest, InATextFieldItsEditingKeysWinElsewhereTheWindows) {
    MainWindow& window = openWindow();
    connectTo(fixture());
    ASSERT_TRUE(window.database().isConnected());
    ASSERT_TRUE(grid().hasFocus());
    const GridRect all{1, 1, grid().columnCount() - 1, grid().rowCount() - 1};
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(grid().selection(), all);

    // The path field selects and copies its own text; the grid keeps its selection.
    pathEdit().setFocus();
    pathEdit().deselect();
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(grid().selection(), all) << "Ctrl+C in a text field is the field's";
    QApplication::clipboard()->clear();
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(pathEdit().selectedText(), pathEdit().text());
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), pathEdit().text());
    EXPECT_EQ(grid().selection(), all);
    EXPECT_TRUE(pathEdit().hasFocus());
    // Keys a field has no use for stay the window's: F6 revokes in the grid.
    const int pendingBefore = m_store->privList.changeCount();
    key(Qt::Key_F6);
    EXPECT_GT(m_store->privList.changeCount(), pendingBefore);

    // Back in the grid, Ctrl+C is the window's again.
    grid().setFocus();
    key(Qt::Key_C, Qt::ControlModifier);
    const GridCoord current = grid().currentCell();
    EXPECT_EQ(grid().selection(), GridRect::spanning(current, current));
}

// A local file opened through the embedded engine: no server part, so the
// check reports the security path's server and takes the first recent
// security path without one.
TEST_F(WindowTest, ALocalFileOpensThroughTheEmbeddedEngine) {
    wdx::test::WritableDatabase local("mainwin_embedded");
    {
        const auto key = paths::openSettingsKey();
        key->writeString(QStringLiteral("ISC_PATHS_0"), QStringLiteral(R"(\\server\c:\isc4.gdb)"));
        key->writeString(QStringLiteral("ISC_PATHS_1"), QStringLiteral(R"(c:\local\isc4.gdb)"));
        key->writeString(QStringLiteral("ISC4"), QStringLiteral(R"(\\server\c:\isc4.gdb)"));
        key->close();
    }
    MainWindow& window = openWindow();
    connectTo(local.file());
    ASSERT_TRUE(window.database().isConnected()) << qPrintable(errors.join('\n'));
    EXPECT_EQ(status(), QStringLiteral("connected"));
    EXPECT_GT(objectList().count(), 0);
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(isc4Edit().text(), QStringLiteral(R"(c:\local\isc4.gdb)"));
    key(Qt::Key_F4);
}

} // namespace
} // namespace wdx::mainwin::test
