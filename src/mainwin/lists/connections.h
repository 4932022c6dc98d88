#pragma once

#include "db/connection.h"
#include "db/transaction.h"
#include "mainwin/dialogs/prompts.h"
#include "mainwin/lists/failure_report.h"
#include "mainwin/status_note.h"

#include <QObject>
#include <QString>

#include <functional>

class QComboBox;
class QLineEdit;

namespace wdx::controls {
class VButton;
}

namespace wdx::store {
class StoreSession;
}

namespace wdx::jobs {
class SessionWorker;
}

namespace wdx::mainwin {

// The window's two connections, each with its transaction: the database
// being administered (the connection of the window's store session) and
// the security database. They are chosen by alias,
// typed path, recent path or file dialog, opened with a login, and the
// security database is checked to lie on the database's server.
class Connections : public QObject {
    Q_OBJECT
public:
    // The security-database path of a first start: the setting ISC4_DEFAULT,
    // else none on Linux, so that the accounts are the connected server's.
    static QString defaultIsc4Path();
    static const FileFilter databaseFilter;
    static const FileFilter securityFilter;

    // A path field with its browse button and its hidden list of recent paths.
    struct PathWidgets {
        QComboBox* recent = nullptr;             // cb_isc, cb_pth
        QLineEdit* edit = nullptr;               // e_isc4, e_path
        controls::VButton* browse = nullptr;     // VButton2, VButton3
        controls::VButton* showRecent = nullptr; // vb_isc_list, vb_pth_list
    };
    struct Widgets {
        controls::VButton* statusPlate = nullptr;      // vl_dbst
        controls::VButton* connectButton = nullptr;    // vb_connect
        controls::VButton* disconnectButton = nullptr; // vb_disconnect
        PathWidgets security;
        QComboBox* aliasList = nullptr;           // cb_alias
        controls::VButton* aliasButton = nullptr; // vb_alias
        PathWidgets database;
    };

    // What a connect asks of the rest of the window.
    struct Hooks {
        // Before a load of another database would replace the store: whether
        // the pending edits may go.
        std::function<bool()> editsMayGo;
        // Once the database is open: loads the store and shows it, carrying
        // the pending edits onto the new load when the database is the one
        // they were made on (keepEdits). What it throws fails the connect.
        std::function<void(bool keepEdits)> fillAfterConnect;
    };

    // The database's connection is that of the worker's session, opened on
    // the worker (the login asked first on the window's thread); the worker
    // and the prompts must outlive the connections.
    Connections(jobs::SessionWorker& worker, const Widgets& widgets, const Prompts& prompts,
                QObject* parent = nullptr);

    // The connect timeout of both connections, from the settings
    // (CONNECT_TIMEOUT, else DefaultConnectTimeoutSeconds).
    static int connectTimeoutSeconds();

    // IBDB with IBTR; SCDB (its transaction serves the accounts).
    db::Connection& database() { return m_database; }
    db::Transaction& transaction() { return m_transaction; }
    db::Connection& securityDatabase() { return m_securityDatabase; }

    // Whether the accounts are those of the database's server, reached
    // through the database's connection: no security database is open and
    // the security path is empty.
    bool accountsThroughDatabase() const;
    // The connection and transaction of the accounts: the database's when
    // the accounts are reached through it, else the security database's.
    db::Connection& accountsConnection();
    db::Transaction& accountsTransaction();

    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }
    // The login prompt of both connections.
    void setLoginPrompt(const db::LoginPrompt& prompt);
    // The mount table that browsing reads (by default the process's own).
    void setMountTablePath(const QString& path) { m_mountTablePath = path; }

    // The alias list with "<manual path>" chosen, disconnected, the recent
    // paths and the stored security path, as a start shows them.
    void start();
    // Stores the security path.
    void finish();

    // Opens the database with the path of the path field. The pending edits
    // are asked about only when it is another database than the one they
    // were made on. A failure, of the open or of the load, is shown, and the
    // window ends disconnected with nothing open.
    void connectDatabase();
    void disconnectDatabase();
    // Whether the database the store was loaded from is open, after opening
    // it again (with its login) when it was closed or lost.
    bool reopenStoreDatabase();
    // The one place where the failure of a window command on the server
    // goes: when it tells of a lost connection, the connection it was is
    // closed, and the database's puts the window in the disconnected state
    // at once, the store and its edits kept; then the failure is shown as
    // what it was (lost, refused, failed), with what to do.
    void reportFailure(const std::exception& failure);
    // Puts the path into the path field and connects.
    void openAtStart(const QString& path);
    // The status, buttons and path field of an open database; the status
    // tells, as its hint, who the connection acts as.
    void showConnectedLook(const QString& actingAs);
    // When the security path names another server than the database path:
    // says so, closes the security database and takes the first recent
    // security path on the database's server.
    void serverCheck();

    // Opens the security database with the security path; a cancelled login
    // is silent, any other failure shown.
    void connectSecurityDatabase();
    // Whether the accounts can be reached: through the open database when
    // the security path is empty (no question, no second login), else
    // through the security database, first offering to open it.
    bool askSecurityConnection();
    // A chosen file in the form its server opens it; empty when cancelled.
    QString browseForFile(const FileFilter& filter);

signals:
    void disconnected();
    // What a connect did that the status line says: a cancelled load.
    void noted(const wdx::mainwin::StatusNote& note);
    void securityDatabaseOpened();

private:
    // Whether the pending edits may go before a load of the database at path.
    bool editsMayGo(const QString& path) const;
    void openDatabase(const QString& path);
    // What the failure was; the connections that a lost-connection failure
    // left dead are closed (the database's: the window disconnected).
    FailureKind noteFailure(const std::exception& failure);
    // Closes the connections that a lost-connection failure left dead;
    // returns whether the database's was one of them.
    bool closeLostConnections(const std::exception& failure);
    // Closes the database and forgets its login.
    void closeDatabase();
    void afterDatabaseOpen(db::Connection& connection);
    void afterSecurityOpen(db::Connection& connection);
    void fillAliases();
    void refillPathList();
    void refillIscList();
    void chooseAlias();
    void pathTyped();
    void chooseRecentPath();
    void browseDatabase();
    void chooseRecentSecurityPath();
    void browseSecurityDatabase();

    jobs::SessionWorker& m_worker;
    Widgets m_w;
    const Prompts& m_prompts;
    Hooks m_hooks;
    QString m_mountTablePath;
    // The database the store's content and pending edits come from.
    QString m_storeDatabase;
    // A login as typed; the password is wiped when it goes.
    struct Login {
        std::string userName;
        common::Secret password;
    };
    // Typed for the database's open under way; its login once it is open,
    // until it closes.
    Login m_typedLogin;
    Login m_databaseLogin;
    // The security database's next login is the database's, not asked.
    bool m_reuseLogin = false;
    // The session's.
    db::Connection& m_database;
    db::Transaction& m_transaction;
    db::Transaction m_accountsTransaction{m_database};
    db::Connection m_securityDatabase;
    db::Transaction m_securityTransaction{m_securityDatabase};
};

} // namespace wdx::mainwin
