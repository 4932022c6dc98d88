// The window's two connections: choosing, opening and closing them, what is
// loaded once the database is open, and the check that the security
// database lies on the same server.
#include "mainwin/main_window.h"

#include "common/ascii_text.h"
#include "controls/decorated_button.h"
#include "controls/decorated_panel.h"
#include "db/errors.h"
#include "look/classic_look.h"
#include "mainwin/flat_group_box.h"
#include "mainwin/list_rows.h"
#include "mainwin/wait_cursor.h"
#include "mounts/mount_table.h"
#include "paths/alias_list.h"
#include "paths/recent_paths.h"
#include "paths/server_name.h"
#include "store/load.h"
#include "store/object_type.h"
#include "store/store_module.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>

namespace wdx::mainwin {

namespace {

constexpr auto userNameParam = "USER_NAME";

// The data layer's full text of a failure: the server's message and its SQLCODE.
QString errorText(const std::exception& e) {
    QString text = QString::fromUtf8(e.what());
    // Only a server's error with a code other than 0 gets the second line: a code of -551 adds
    // "SQLCODE: -551". Other failures show their message alone.
    if (const auto* server = dynamic_cast<const db::ServerError*>(&e);
        server && server->sqlCode() != 0)
        text += QStringLiteral("\nSQLCODE: %1").arg(server->sqlCode());
    return text;
}

QString fromStd(const std::string& text) {
    return QString::fromStdString(text);
}

// The objects in catalogue order, added in one insertion: thousands of them
// one by one would cost the view a layout pass each.
void fillObjects(QListWidget& list, const store::ItemList& items) {
    QStringList names;
    names.reserve(static_cast<qsizetype>(items.size()));
    for (const store::ListItem& entry : items)
        names << fromStd(entry.text);
    list.clear();
    list.addItems(names);
    // The values are attached by position, which holds only while the list keeps the order of
    // insertion: row 3 must still show the text of items[3].
    for (int row = 0; row < list.count(); ++row)
        list.item(row)->setData(Qt::UserRole, items[static_cast<std::size_t>(row)].value);
}

// The users in sorted place, each with its check box.
void fillUsers(QListWidget& list, const store::ItemList& items) {
    list.clear();
    for (const store::ListItem& entry : items)
        insertUserEntry(list, fromStd(entry.text));
}

} // namespace

// Turns an exception derived from std::exception into a message, so the action ends early but the
// caller goes on. Anything else thrown passes through.
void MainWindow::guarded(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        m_prompts.showError(errorText(e));
    }
}

// ---- the database ----

void MainWindow::connectDatabase() {
    // A load replaces the whole store.
    if (!pendingEditsMayGo())
        return;
    // Read before the old connection is closed, so that the handler below knows whether the window
    // was showing a database when the attempt began.
    const bool wasConnected = m_connectedLook;
    try {
        const WaitCursor wait;
        // The old database is closed before the new name is set, so a failed open does not leave
        // the former connection in use.
        m_database.close();
        m_database.setDatabaseName(m_pathEdit->text().toStdString());
        m_database.open();
        if (m_database.isConnected()) {
            fillAfterConnect();
            // Applies when neither view has been chosen yet. setChecked() emits no clicked signal,
            // so the click handler is called directly.
            if (!m_byUserRadio->isChecked() && !m_byObjectRadio->isChecked()) {
                m_byUserRadio->setChecked(true);
                rbUserClick();
            }
        }
    } catch (const std::exception& e) {
        // The window must not go on showing a database it no longer has open.
        if (wasConnected)
            disconnectDatabase();
        m_prompts.showError(errorText(e));
    }
}

// The user name is stored trimmed and in upper case, so " sysdba " becomes "SYSDBA". The copy into
// a std::string is made while the temporary from upperAscii() still lives.
void MainWindow::ibdbAfterConnect(db::Connection& connection) {
    store::storeModule().connectedUser =
        std::string(common::trimText(common::upperAscii(connection.params().value(userNameParam))));
    // The path is recorded first, so that the refilled list already contains it.
    paths::addDbPath(fromStd(connection.databaseName()));
    refillPathList();
}

// Loads the store before filling the lists, which are read from it. An exception from any step
// leaves the rest undone and reaches the handler in connectDatabase().
void MainWindow::fillAfterConnect() {
    store::loadObjectCatalogue();
    store::loadPrivileges();
    store::completeMatrix();

    {
        // Filling the list and setting its row would signal changes while it is half built. The
        // signals are blocked for this scope, and the handler is called once after it.
        const QSignalBlocker quiet(m_objectList);
        fillObjectEntries();
        m_objectList->setCurrentRow(0);
    }
    xbClick();

    store::ItemList users;
    store::fillUserList(users);
    {
        // The same pattern as for the objects: fill silently, select the first row, then run the
        // handler once with the list complete.
        const QSignalBlocker quiet(m_userList);
        fillUsers(*m_userList, users);
        m_userList->setCurrentRow(0);
    }
    lbClick();

    focusGrid();
    showConnectedLook();
    setViewMode(m_byObject);
    m_modeGroup->setEnabled(true);
    m_userPanel->setEnabled(true);
    // Comes last because it can show a message and close the security database; by then the window
    // already shows the new database.
    serverCheck();
}

// Leaves the current row to the caller, since clearing the list loses it.
void MainWindow::fillObjectEntries() {
    store::ItemList objects;
    store::fillObjectList(objects, m_hideSystemObjects ? store::SystemObjects::Hidden
                                                       : store::SystemObjects::Shown);
    fillObjects(*m_objectList, objects);
}

void MainWindow::serverCheck() {
    // With no security database path there is no server to compare.
    if (m_isc4Edit->text().isEmpty())
        return;
    const QString databaseServer = paths::extractServerName(m_pathEdit->text());
    if (databaseServer == paths::extractServerName(m_isc4Edit->text()))
        return;
    m_prompts.showMessage(QStringLiteral("Connected server name different from ISC4.GDB server "
                                         "name.\nYou need to specify correct ISC4.GDB server "
                                         "name."));
    // The connection to the other server is given up. The first recent path on the database's
    // server is put in the edit but not opened; if none matches, the edit keeps its text.
    m_securityDatabase.close();
    for (const QString& path : paths::recentPaths().iscPaths) {
        if (paths::extractServerName(path) == databaseServer) {
            m_isc4Edit->setText(path);
            break;
        }
    }
}

void MainWindow::refillPathList() {
    m_pathList->clear();
    m_pathList->addItems(paths::recentPaths().dbPaths);
}

// ---- the security database ----

void MainWindow::connectSecurityDatabase() {
    m_securityDatabase.close();
    m_securityDatabase.setDatabaseName(m_isc4Edit->text().toStdString());
    try {
        m_securityDatabase.open();
    } catch (const db::LoginCancelled&) {
        return; // the person chose not to log in: nothing to report
    } catch (const std::exception& e) {
        // Without the message the account commands would silently do nothing.
        m_prompts.showError(errorText(e));
        return;
    }
    // Reached only when the open succeeded; a cancelled or failed login returns earlier and leaves
    // the edit's colour and its read-only state as they were.
    look::setFieldColor(*m_isc4Edit, QColor(220, 255, 220));
    m_isc4Edit->setReadOnly(true);
    focusGrid();
}

void MainWindow::scdbAfterConnect(db::Connection& connection) {
    paths::addIscPath(fromStd(connection.databaseName()));
    refillIscList();
}

// Asks only when the connection is not open. The state is read again at the end because
// connectSecurityDatabase() returns normally after a cancelled login or a reported failure, so
// agreeing to connect is not enough for true.
bool MainWindow::askSecurityConnection() {
    if (!m_securityDatabase.isConnected() &&
        m_prompts.confirm(QStringLiteral("To operate with users and users groups you need to be "
                                         "\nconnected to Interbase security database "
                                         "(ISC4.GDB).\nConnect now?")))
        connectSecurityDatabase();
    return m_securityDatabase.isConnected();
}

void MainWindow::refillIscList() {
    m_iscList->clear();
    m_iscList->addItems(paths::recentPaths().iscPaths);
}

// ---- browsing ----

QString MainWindow::browseForFile(const FileFilter& filter) {
    const QString chosen = m_prompts.openFile(filter);
    if (chosen.isEmpty())
        return {};
    // The mount that holds the file is found by its real path, links resolved.
    const QString real = QFileInfo(chosen).canonicalFilePath();
    // canonicalFilePath() is empty for a file that does not exist; the path as chosen is then
    // looked up instead.
    const QString lookedUp = real.isEmpty() ? chosen : real;
    const QString serverForm =
        mounts::serverFormOf(lookedUp, mounts::MountTable::read(m_mountTablePath));
    // When no mount changes the path, the person's own choice is returned, not the resolved one:
    // if /data/a.gdb links to /srv/b.gdb and the lookup returns /srv/b.gdb unchanged, the result
    // is /data/a.gdb.
    return serverForm == lookedUp ? chosen : serverForm;
}

// ---- handlers ----

void MainWindow::vbConnectClick() {
    connectDatabase();
}

void MainWindow::vbDisconnectClick() {
    disconnectDatabase();
}

void MainWindow::cbAliasClick() {
    const QString alias = m_aliasList->currentText();
    if (alias != QLatin1String(paths::ManualPathEntry)) {
        // Asked before the path is replaced, so that a refusal leaves the edit as it was. The
        // check in connectDatabase() would come too late for that.
        if (!pendingEditsMayGo())
            return;
        m_pathEdit->setText(paths::getAliasServerName(alias));
        connectDatabase();
    } else {
        m_pathEdit->clear();
        // Once the list's popup has closed, which gives the focus back to the list.
        QTimer::singleShot(0, m_pathEdit, [edit = m_pathEdit] { edit->setFocus(); });
    }
}

void MainWindow::vbAliasClick() {
    m_aliasList->showPopup();
}

void MainWindow::ePathChange() {
    // Focus tells typing from a path set by code. Without this test, choosing an alias, which sets
    // the path, would at once reset the alias list to its first entry.
    if (m_pathEdit->hasFocus())
        m_aliasList->setCurrentIndex(0);
}

void MainWindow::cbPthClick() {
    if (!pendingEditsMayGo())
        return;
    m_pathEdit->setText(m_pathList->currentText());
    // The path now comes from the recent list, not from an alias. ePathChange() does not reset the
    // alias list while the edit lacks the focus, so it is done here.
    m_aliasList->setCurrentIndex(0);
    disconnectDatabase();
    connectDatabase();
}

void MainWindow::vbPthListClick() {
    m_pathList->showPopup();
}

void MainWindow::vButton3Click() {
    const QString path = browseForFile(databaseFilter);
    // Cancelling gives an empty path and keeps the edit's text. A chosen file is only entered
    // here; connecting is a separate step.
    if (!path.isEmpty())
        m_pathEdit->setText(path);
}

// Only enters the path; connectSecurityDatabase() reads it from the edit when it next opens the
// database.
void MainWindow::cbIscClick() {
    m_isc4Edit->setText(m_iscList->currentText());
}

void MainWindow::vbIscListClick() {
    m_iscList->showPopup();
}

void MainWindow::vButton2Click() {
    const QString path = browseForFile(securityFilter);
    if (!path.isEmpty())
        m_isc4Edit->setText(path);
}

} // namespace wdx::mainwin
