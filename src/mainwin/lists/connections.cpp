#include "mainwin/lists/connections.h"

#include "common/ascii_text.h"
#include "controls/decorated_button.h"
#include "db/errors.h"
#include "firebird/identities.h"
#include "jobs/session_worker.h"
#include "look/classic_look.h"
#include "mainwin/wait_cursor.h"
#include "mounts/mount_table.h"
#include "paths/alias_list.h"
#include "paths/recent_paths.h"
#include "paths/server_name.h"
#include "store/store_session.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace wdx::mainwin {

using common::rgb;
namespace colors = common::colors;

QString Connections::defaultIsc4Path() {
    const auto key = paths::openSettingsKey();
    QString path = key->readString(QLatin1String(paths::Isc4DefaultValue));
    key->close();
#ifdef Q_OS_WIN
    if (path.isEmpty())
        path = QStringLiteral(R"(\\server\c:\program files\interbase corp\interbase\isc4.gdb)");
#endif
    return path;
}
const FileFilter Connections::databaseFilter{QStringLiteral("interbase database"),
                                             QStringLiteral("*.gdb *.fdb")};
const FileFilter Connections::securityFilter{QStringLiteral("security database"),
                                             QStringLiteral("isc4.gdb")};

namespace {

constexpr auto userNameParam = "USER_NAME";
constexpr auto roleNameParam = "SQL_ROLE_NAME";
const QColor connectedFieldColor(220, 255, 220);

void configure(db::Connection& connection) {
    connection.params().setValue(userNameParam, firebird::SysdbaName);
}

QString fromStd(const std::string& text) {
    return QString::fromStdString(text);
}

// Whether the server no longer answers on the connection.
bool isLost(const db::Connection& connection) {
    try {
        (void)connection.serverVersion();
        return false;
    } catch (const db::ServerError& e) {
        return e.isLostConnection();
    }
}

void showStatus(controls::VButton& plate, const QString& text, common::Color color) {
    plate.setCaptionFont(controls::Font{plate.captionFont().face, color});
    plate.setCaption(text);
}

} // namespace

int Connections::connectTimeoutSeconds() {
    const auto key = paths::openSettingsKey();
    bool isNumber = false;
    const int seconds = key->readString(QLatin1String(paths::ConnectTimeoutValue)).toInt(&isNumber);
    key->close();
    return isNumber && seconds > 0 ? seconds : paths::DefaultConnectTimeoutSeconds;
}

Connections::Connections(jobs::SessionWorker& worker, const Widgets& widgets,
                         const Prompts& prompts, QObject* parent)
    : QObject(parent)
    , m_worker(worker)
    , m_w(widgets)
    , m_prompts(prompts)
    , m_mountTablePath(mounts::MountTable::defaultPath())
    , m_database(worker.session().connection())
    , m_transaction(worker.session().transaction()) {
    configure(m_database);
    configure(m_securityDatabase);
    m_database.setAfterConnect([this](db::Connection& c) { afterDatabaseOpen(c); });
    m_securityDatabase.setAfterConnect([this](db::Connection& c) { afterSecurityOpen(c); });

    using controls::VButton;
    connect(m_w.connectButton, &VButton::clicked, this, &Connections::connectDatabase);
    connect(m_w.disconnectButton, &VButton::clicked, this, &Connections::disconnectDatabase);
    connect(m_w.aliasList, &QComboBox::activated, this, &Connections::chooseAlias);
    connect(m_w.aliasButton, &VButton::clicked, m_w.aliasList, &QComboBox::showPopup);
    // Edits by the person typing only; texts the window puts in do not count.
    connect(m_w.database.edit, &QLineEdit::textEdited, this, &Connections::pathTyped);
    connect(m_w.database.recent, &QComboBox::activated, this, &Connections::chooseRecentPath);
    connect(m_w.database.showRecent, &VButton::clicked, m_w.database.recent, &QComboBox::showPopup);
    connect(m_w.database.browse, &VButton::clicked, this, &Connections::browseDatabase);
    connect(m_w.security.recent, &QComboBox::activated, this,
            &Connections::chooseRecentSecurityPath);
    connect(m_w.security.showRecent, &VButton::clicked, m_w.security.recent, &QComboBox::showPopup);
    connect(m_w.security.browse, &VButton::clicked, this, &Connections::browseSecurityDatabase);
}

void Connections::setLoginPrompt(const db::LoginPrompt& prompt) {
    // The login is asked while a connect shows the hourglass: the dialog
    // gets the normal pointer.
    const db::LoginPrompt withPointer = [prompt](db::LoginRequest& request) {
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        const struct Restore {
            ~Restore() { QApplication::restoreOverrideCursor(); }
        } restore;
        return prompt(request);
    };
    // The database's login is kept while it is open, for the security
    // database of the same server.
    m_database.setLoginPrompt([this, withPointer](db::LoginRequest& request) {
        if (!withPointer(request))
            return false;
        m_typedLogin = {request.userName, request.password};
        return true;
    });
    m_securityDatabase.setLoginPrompt([this, withPointer](db::LoginRequest& request) {
        if (!std::exchange(m_reuseLogin, false))
            return withPointer(request);
        request.userName = m_databaseLogin.userName;
        request.password = m_databaseLogin.password;
        return true;
    });
}

void Connections::start() {
    fillAliases();
    m_w.aliasList->setCurrentIndex(0);
    chooseAlias();
    disconnectDatabase();
    refillPathList();
    refillIscList();
    const auto key = paths::openSettingsKey();
    m_w.security.edit->setText(key->readString(QLatin1String(paths::Isc4Value)));
    key->close();
    if (m_w.security.edit->text().isEmpty())
        m_w.security.edit->setText(defaultIsc4Path());
}

void Connections::finish() {
    const auto key = paths::openSettingsKey();
    key->writeString(QLatin1String(paths::Isc4Value), m_w.security.edit->text());
    key->close();
}

void Connections::fillAliases() {
    QStringList aliases;
    paths::fillAliasList(aliases);
    // Sorted as the list sorts, with "<manual path>" kept first.
    const QString manual = QLatin1String(paths::ManualPathEntry);
    aliases.removeAll(manual);
    std::sort(aliases.begin(), aliases.end(), [](const QString& a, const QString& b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    aliases.prepend(manual);
    m_w.aliasList->clear();
    m_w.aliasList->addItems(aliases);
}

// ---- the database ----

bool Connections::editsMayGo(const QString& path) const {
    // A load of the same database keeps them.
    return path == m_storeDatabase || !m_hooks.editsMayGo || m_hooks.editsMayGo();
}

void Connections::connectDatabase() {
    const QString path = m_w.database.edit->text();
    if (editsMayGo(path))
        openDatabase(path);
}

void Connections::openDatabase(const QString& path) {
    const bool keepEdits = !m_storeDatabase.isEmpty() && path == m_storeDatabase;
    try {
        const WaitCursor wait;
        closeDatabase();
        m_w.database.edit->setText(path);
        m_database.setDatabaseName(path.toStdString());
        // The login starts with the role last named for this database.
        m_database.params().setValue(roleNameParam, paths::dbPathRole(path).toStdString());
        {
            // What was typed is kept only by an open that succeeds.
            const struct Forget {
                Login& typed;
                ~Forget() { typed = {}; }
            } forget{m_typedLogin};
            // The login is asked here, the server on the worker: a server
            // that does not answer leaves the window painting.
            m_database.setConnectTimeout(connectTimeoutSeconds());
            const db::LoginRequest request = m_database.askLogin();
            m_worker.waitUntilIdle();
            m_worker.run(QStringLiteral("connecting"), QString(),
                         [&request](store::StoreSession& session, jobs::JobProgress& progress) {
                             session.connection().attach(request);
                             // Cancelled while the server took it up: closed below.
                             progress.checkCancelled();
                         });
            m_database.finishOpen(request);
        }
        if (m_database.isConnected() && m_hooks.fillAfterConnect) {
            m_hooks.fillAfterConnect(keepEdits);
            m_storeDatabase = path;
        }
    } catch (const std::exception& e) {
        // Nothing stays open, and the window shows no database it does not
        // have open, nor lists half filled; the store stays as it was.
        const bool lost = closeLostConnections(e);
        disconnectDatabase();
        if (jobs::isCancellation(e))
            emit noted({QStringLiteral("connect cancelled: nothing loaded"), NoteKind::Refused});
        else
            m_prompts.showError(
                failureText(e, lost ? FailureKind::DatabaseLost : FailureKind::Failed));
    }
}

bool Connections::reopenStoreDatabase() {
    if (!m_database.isConnected() && !m_storeDatabase.isEmpty())
        openDatabase(m_storeDatabase);
    return m_database.isConnected();
}

FailureKind Connections::noteFailure(const std::exception& failure) {
    const auto* server = dynamic_cast<const db::ServerError*>(&failure);
    if (!server)
        return FailureKind::Failed;
    const bool securityWasOpen = m_securityDatabase.isConnected();
    if (closeLostConnections(failure)) {
        disconnectDatabase();
        return FailureKind::DatabaseLost;
    }
    if (securityWasOpen && !m_securityDatabase.isConnected())
        return FailureKind::SecurityDatabaseLost;
    return FailureKind::Refused;
}

void Connections::reportFailure(const std::exception& failure) {
    m_prompts.showError(failureText(failure, noteFailure(failure)));
}

bool Connections::closeLostConnections(const std::exception& failure) {
    const auto* server = dynamic_cast<const db::ServerError*>(&failure);
    if (!server || !server->isLostConnection())
        return false;
    // The failure does not say which connection it came from: each is asked.
    if (m_securityDatabase.isConnected() && isLost(m_securityDatabase))
        m_securityDatabase.close();
    if (!m_database.isConnected() || !isLost(m_database))
        return false;
    closeDatabase();
    return true;
}

void Connections::closeDatabase() {
    // A quiet read still has the connection.
    m_worker.waitForQuiet();
    m_database.close();
    m_databaseLogin = {};
}

void Connections::disconnectDatabase() {
    closeDatabase();
    showStatus(*m_w.statusPlate, QStringLiteral("inactive"), colors::Red);
    m_w.statusPlate->setShowHint(false);
    m_w.statusPlate->setHint(QString());
    m_w.disconnectButton->setEnabled(false);
    m_w.connectButton->setEnabled(true);
    look::setFieldColor(*m_w.database.edit, Qt::white);
    m_w.database.edit->setReadOnly(false);
    emit disconnected();
}

void Connections::openAtStart(const QString& path) {
    m_w.database.edit->setText(path);
    connectDatabase();
}

void Connections::showConnectedLook(const QString& actingAs) {
    showStatus(*m_w.statusPlate, QStringLiteral("connected"), rgb(0, 128, 0));
    m_w.statusPlate->setHint(actingAs);
    m_w.statusPlate->setShowHint(true);
    m_w.connectButton->setEnabled(false);
    m_w.disconnectButton->setEnabled(true);
    look::setFieldColor(*m_w.database.edit, connectedFieldColor);
    m_w.database.edit->setReadOnly(true);
}

void Connections::afterDatabaseOpen(db::Connection& connection) {
    m_databaseLogin = std::move(m_typedLogin);
    const QString path = fromStd(connection.databaseName());
    paths::addDbPath(path);
    paths::setDbPathRole(path, fromStd(connection.params().value(roleNameParam)));
    refillPathList();
}

void Connections::serverCheck() {
    if (m_w.security.edit->text().isEmpty())
        return;
    const QString databaseServer = paths::extractServerName(m_w.database.edit->text());
    if (databaseServer == paths::extractServerName(m_w.security.edit->text()))
        return;
    m_prompts.showMessage(QStringLiteral("Connected server name different from ISC4.GDB server "
                                         "name.\nYou need to specify correct ISC4.GDB server "
                                         "name.\n\nOr clear the isc4 field (Alt+I) to manage "
                                         "the accounts of the connected server."));
    m_securityDatabase.close();
    for (const QString& path : paths::recentPaths().iscPaths) {
        if (paths::extractServerName(path) == databaseServer) {
            m_w.security.edit->setText(path);
            break;
        }
    }
}

void Connections::refillPathList() {
    m_w.database.recent->clear();
    m_w.database.recent->addItems(paths::recentPaths().dbPaths);
}

// ---- the security database ----

void Connections::connectSecurityDatabase() {
    m_securityDatabase.close();
    m_securityDatabase.setDatabaseName(m_w.security.edit->text().toStdString());
    // On the database's server the database's login is tried first; the
    // login is asked only when the server refuses it.
    const bool sameServer = m_database.isConnected() && !m_databaseLogin.userName.empty() &&
                            paths::extractServerName(fromStd(m_database.databaseName())) ==
                                paths::extractServerName(m_w.security.edit->text());
    const struct Reset {
        bool& reuse;
        ~Reset() { reuse = false; }
    } reset{m_reuseLogin};
    try {
        m_reuseLogin = sameServer;
        m_securityDatabase.setConnectTimeout(connectTimeoutSeconds());
        try {
            m_securityDatabase.open();
        } catch (const db::ServerError& e) {
            if (!sameServer || e.gdsCode() != isc_login)
                throw;
            m_reuseLogin = false;
            m_securityDatabase.open();
        }
    } catch (const db::LoginCancelled&) {
        return; // the person chose not to log in: nothing to report
    } catch (const std::exception& e) {
        // Without the message the account commands would silently do nothing.
        m_prompts.showError(errorText(e) +
                            QStringLiteral("\n\nCheck the security database's path in the isc4 "
                                           "field (Alt+I), or clear the field to manage the "
                                           "accounts of the connected server."));
        return;
    }
    look::setFieldColor(*m_w.security.edit, connectedFieldColor);
    m_w.security.edit->setReadOnly(true);
    emit securityDatabaseOpened();
}

void Connections::afterSecurityOpen(db::Connection& connection) {
    paths::addIscPath(fromStd(connection.databaseName()));
    refillIscList();
}

bool Connections::accountsThroughDatabase() const {
    return !m_securityDatabase.isConnected() && m_w.security.edit->text().isEmpty();
}

db::Connection& Connections::accountsConnection() {
    return accountsThroughDatabase() ? m_database : m_securityDatabase;
}

db::Transaction& Connections::accountsTransaction() {
    return accountsThroughDatabase() ? m_accountsTransaction : m_securityTransaction;
}

bool Connections::askSecurityConnection() {
    if (accountsThroughDatabase()) {
        if (!m_database.isConnected())
            m_prompts.showMessage(QStringLiteral(
                "With no security database given, the accounts are those of the connected "
                "database's server: connect to a database first (F3), or give the security "
                "database's path in the isc4 field (Alt+I)."));
        return m_database.isConnected();
    }
    if (!m_securityDatabase.isConnected() &&
        m_prompts.confirm(QStringLiteral("To operate with users and users groups you need to be "
                                         "\nconnected to Interbase security database "
                                         "(ISC4.GDB).\nConnect now?")))
        connectSecurityDatabase();
    return m_securityDatabase.isConnected();
}

void Connections::refillIscList() {
    m_w.security.recent->clear();
    m_w.security.recent->addItems(paths::recentPaths().iscPaths);
}

// ---- browsing ----

QString Connections::browseForFile(const FileFilter& filter) {
    const QString chosen = m_prompts.openFile(filter);
    if (chosen.isEmpty())
        return {};
    // The mount that holds the file is found by its real path, links resolved.
    const QString real = QFileInfo(chosen).canonicalFilePath();
    const QString lookedUp = real.isEmpty() ? chosen : real;
    const QString serverForm =
        mounts::serverFormOf(lookedUp, mounts::MountTable::read(m_mountTablePath));
    return serverForm == lookedUp ? chosen : serverForm;
}

// ---- handlers ----

void Connections::chooseAlias() {
    const QString alias = m_w.aliasList->currentText();
    if (alias != QLatin1String(paths::ManualPathEntry)) {
        const QString path = paths::getAliasServerName(alias);
        if (!editsMayGo(path))
            return;
        m_w.database.edit->setText(path);
        connectDatabase();
    } else {
        m_w.database.edit->clear();
        // Once the list's popup has closed, which gives the focus back to the list.
        QTimer::singleShot(0, m_w.database.edit, [edit = m_w.database.edit] { edit->setFocus(); });
    }
}

void Connections::pathTyped() {
    if (m_w.database.edit->hasFocus())
        m_w.aliasList->setCurrentIndex(0);
}

void Connections::chooseRecentPath() {
    const QString path = m_w.database.recent->currentText();
    if (!editsMayGo(path))
        return;
    m_w.database.edit->setText(path);
    m_w.aliasList->setCurrentIndex(0);
    disconnectDatabase();
    connectDatabase();
}

void Connections::browseDatabase() {
    const QString path = browseForFile(databaseFilter);
    if (!path.isEmpty())
        m_w.database.edit->setText(path);
}

void Connections::chooseRecentSecurityPath() {
    m_w.security.edit->setText(m_w.security.recent->currentText());
}

void Connections::browseSecurityDatabase() {
    const QString path = browseForFile(securityFilter);
    if (!path.isEmpty())
        m_w.security.edit->setText(path);
}

} // namespace wdx::mainwin
