#pragma once

#include "mainwin/lists/panel_sources.h"

#include <QObject>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace wdx::accounts {
class AccountStore;
struct AccountRights;
struct AccountSummary;
} // namespace wdx::accounts

namespace wdx::jobs {
class SessionWorker;
}

namespace wdx::mainwin {

class Connections;
struct Prompts;

// The accounts of the security database, or of the connected server when no
// security database is given: new and edited ones through the user editor,
// and what the users panel reads of them. Every command first makes sure
// that the accounts can be reached, offering to open the security database.
//
// Their calls to the server (the rights, the lists, the deletion) run on
// the session's worker, the window painting meanwhile, with the worker's
// cancel and its word on a silent server. The security database gets no
// worker of its own: with no security path (the default) the accounts are
// reached through the database's own connection, which only the session's
// worker may use while it works; with one, it lies on the database's
// server (Connections::serverCheck), so a hung server holds both alike,
// and one queue keeps an account's write from running beside a save, with
// one strip and one gate telling the window what waits. Such a job names
// the security database's connection, which its cancel and give-up stop.
// The user editor's own calls, made while its dialog is open, are the
// dialog's.
class AccountCommands : public QObject, public AccountSource {
    Q_OBJECT
public:
    // Who the database connection acts as (the server's name of the user).
    using ConnectedUser = std::function<std::string()>;

    // The connections, the worker, the prompts and the dialogs' parent must
    // outlive the commands.
    AccountCommands(Connections& connections, jobs::SessionWorker& worker,
                    ConnectedUser connectedUser, const Prompts& prompts, QWidget* dialogParent,
                    QObject* parent = nullptr);

    // The user editor for a new account.
    void createAccount();
    // The user editor for the account of that name, or for a new one when
    // the name is empty; the panel keeps its entries whatever it does.
    void editAccount(const QString& userName);
    // Deletes the account of that name (the InterBase layout's in whatever
    // case it keeps it) once the question that names it and its plugin is
    // answered yes (No is the default); of a name kept by two plugins, the
    // one chosen first. Never SYSDBA's nor the connected user's. Privileges
    // granted to the name stay. An empty name says to choose a user first.
    void deleteAccount(const QString& userName);

    // What the login may do with the accounts, read from the server; every
    // command asks it before it offers the editor or sends anything, and
    // refuses in words what the server would refuse.
    accounts::AccountRights rights();
    // The accounts as the users panel marks them, when they can be reached
    // without a question (through the database, or the security database
    // already open); none otherwise.
    std::vector<accounts::AccountSummary> reachableAccounts();

    bool available() override;
    QStringList unlistedUsers(const std::vector<std::string>& listed) override;
    QStringList groupEntries() override;
    std::vector<std::size_t> groupEntriesIn(const std::string& group,
                                            const std::vector<std::string>& listed) override;

signals:
    // The account of that name was made.
    void accountCreated(const QString& userName);
    // The last account of that name was deleted.
    void accountDeleted(const QString& userName);
    // An account was made, changed or deleted.
    void accountsChanged();

private:
    // The accounts as they can be reached now; on the worker's thread.
    std::unique_ptr<accounts::AccountStore> openStore();
    // The accounts opened on the worker, with what the login may do there.
    struct OpenedStore;
    OpenedStore openWithRights();
    // Runs the calls on the session's worker, on the accounts' connection,
    // and gives back what they give; throws what they throw.
    template <class Calls> auto onWorker(const QString& title, Calls calls);
    // Runs the action; a failure goes to the window's failure report, a
    // refusal of the server's explained in words first.
    void reportFailures(const std::function<void()>& action);
    // False, with the refusal shown, when the login may not do `action`.
    bool allowed(const accounts::AccountRights& rights, bool needsAll, const std::string& userName,
                 std::string_view action);

    Connections& m_connections;
    jobs::SessionWorker& m_worker;
    ConnectedUser m_connectedUser;
    const Prompts& m_prompts;
    QWidget* m_dialogParent;
};

} // namespace wdx::mainwin
