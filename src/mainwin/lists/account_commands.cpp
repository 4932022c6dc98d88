#include "mainwin/lists/account_commands.h"

#include "accounts/account_store.h"
#include "accounts/user_lists.h"
#include "common/ascii_text.h"
#include "db/transaction.h"
#include "mainwin/dialogs/prompts.h"
#include "mainwin/lists/connections.h"
#include "user_editor/user_editor.h"

#include <utility>

namespace wdx::mainwin {

namespace {

QStringList toQStringList(const std::vector<std::string>& texts) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string& text : texts)
        list << QString::fromStdString(text);
    return list;
}

} // namespace

AccountCommands::AccountCommands(Connections& connections, ConnectedUser connectedUser,
                                 const Prompts& prompts, QWidget* dialogParent, QObject* parent)
    : QObject(parent)
    , m_connections(connections)
    , m_connectedUser(std::move(connectedUser))
    , m_prompts(prompts)
    , m_dialogParent(dialogParent) {}

void AccountCommands::reportFailures(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        m_connections.reportFailure(e);
    }
}

std::unique_ptr<accounts::AccountStore> AccountCommands::openStore() {
    db::Connection& connection = m_connections.accountsConnection();
    // Through the database the accounts are its server's, whatever tables it has.
    return m_connections.accountsThroughDatabase() ? accounts::openServerAccountStore(connection)
                                                   : accounts::openAccountStore(connection);
}

void AccountCommands::createAccount() {
    if (!available())
        return;
    std::string name;
    reportFailures([this, &name] {
        const auto store = openStore();
        name = user_editor::editUser(QString(), *store, m_connections.accountsConnection(),
                                     m_connections.accountsTransaction(), m_dialogParent)
                   .toStdString();
    });
    const QString created = QString::fromStdString(std::string(common::trimText(name)));
    if (!created.isEmpty())
        emit accountCreated(created);
}

void AccountCommands::editAccount(const QString& userName) {
    if (!available())
        return;
    reportFailures([this, &userName] {
        const auto store = openStore();
        (void)user_editor::editUser(userName, *store, m_connections.accountsConnection(),
                                    m_connections.accountsTransaction(), m_dialogParent);
    });
}

void AccountCommands::deleteAccount(const QString& userName) {
    if (userName.isEmpty()) {
        m_prompts.showMessage(QStringLiteral("Choose in the user list the user whose account is "
                                             "to be deleted."));
        return;
    }
    if (!available())
        return;
    reportFailures([this, &userName] {
        const auto store = openStore();
        const accounts::NameMatch match = accounts::nameMatchOf(store->kind());
        db::Transaction& transaction = m_connections.accountsTransaction();
        accounts::checkDeletable(userName.toStdString(), m_connectedUser(), match);
        std::string account;
        for (const std::string& name : store->userNames(transaction)) {
            const std::string_view trimmed = common::trimText(name);
            if (accounts::namesMatch(trimmed, userName.toStdString(), match)) {
                account = trimmed;
                break;
            }
        }
        if (account.empty()) {
            m_prompts.showMessage(
                QStringLiteral("There is no account \"%1\" in the security database: nothing "
                               "to delete.")
                    .arg(userName));
            return;
        }
        const QString shown = QString::fromStdString(account);
        if (!m_prompts.confirm(QStringLiteral("Delete the account \"%1\"? It can no longer log "
                                              "in. What the database grants to %1 stays until it "
                                              "is revoked.")
                                   .arg(shown)))
            return;
        db::TransactionScope scope(transaction);
        store->deleteAccount(account, transaction);
        scope.commit();
    });
}

bool AccountCommands::available() {
    return m_connections.askSecurityConnection();
}

QStringList AccountCommands::unlistedUsers(const std::vector<std::string>& listed) {
    const auto accounts = openStore();
    return toQStringList(
        accounts::listUnlistedUsers(accounts->userNames(m_connections.accountsTransaction()),
                                    listed, accounts::nameMatchOf(accounts->kind())));
}

QStringList AccountCommands::groupEntries() {
    const auto accounts = openStore();
    return toQStringList(
        accounts::groupEntries(accounts->groupValues(m_connections.accountsTransaction())));
}

std::vector<std::size_t> AccountCommands::groupEntriesIn(const std::string& group,
                                                         const std::vector<std::string>& listed) {
    const auto accounts = openStore();
    return accounts::entriesToTick(
        accounts->usersOfGroup(group, m_connections.accountsTransaction()), listed,
        accounts::nameMatchOf(accounts->kind()));
}

} // namespace wdx::mainwin
