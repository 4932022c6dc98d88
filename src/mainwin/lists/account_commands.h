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

namespace wdx::mainwin {

class Connections;
struct Prompts;

// The accounts of the security database, or of the connected server when no
// security database is given: new and edited ones through the user editor,
// and what the users panel reads of them. Every command first makes sure
// that the accounts can be reached, offering to open the security database.
class AccountCommands : public QObject, public AccountSource {
    Q_OBJECT
public:
    // Who the database connection acts as (the server's name of the user).
    using ConnectedUser = std::function<std::string()>;

    // The connections, the prompts and the dialogs' parent must outlive the commands.
    AccountCommands(Connections& connections, ConnectedUser connectedUser, const Prompts& prompts,
                    QWidget* dialogParent, QObject* parent = nullptr);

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
    // The accounts as they can be reached now.
    std::unique_ptr<accounts::AccountStore> openStore();
    // Runs the action; a failure goes to the window's failure report, a
    // refusal of the server's explained in words first.
    void reportFailures(const std::function<void()>& action);
    // False, with the refusal shown, when the login may not do `action`.
    bool allowed(const accounts::AccountRights& rights, bool needsAll, const std::string& userName,
                 std::string_view action);

    Connections& m_connections;
    ConnectedUser m_connectedUser;
    const Prompts& m_prompts;
    QWidget* m_dialogParent;
};

} // namespace wdx::mainwin
