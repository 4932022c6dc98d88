/*
 * Runs the commands that create and edit accounts, and answers the users panel's questions about
 * them. Each call opens an account store of its own on the accounts connection and reads in the
 * accounts transaction. The two commands ask for the connection first and run the editor inside
 * reportFailures; the reading methods leave both to their caller.
 */
#include "mainwin/account_commands.h"

#include "accounts/account_store.h"
#include "accounts/user_lists.h"
#include "common/ascii_text.h"
#include "mainwin/connections.h"
#include "mainwin/prompts.h"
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

std::unique_ptr<accounts::AccountStore> AccountCommands::openStore() {
    db::Connection& connection = m_connections.accountsConnection();
    // Through the database the accounts are its server's, whatever tables it has.
    return m_connections.accountsThroughDatabase() ? accounts::openServerAccountStore(connection)
                                                   : accounts::openAccountStore(connection);
}

void AccountCommands::createAccount() {
    if (!available())
        return;
    // Declared outside the lambda so that it stays empty when opening the store or the editor
    // throws, and then no account is announced.
    std::string name;
    reportFailures(m_prompts, [this, &name] {
        const auto store = openStore();
        name = user_editor::editUser(QString(), *store, m_connections.accountsConnection(),
                                     m_connections.accountsTransaction(), m_dialogParent)
                   .toStdString();
    });
    // A name of blanks only is trimmed to nothing and counts as no account made.
    const QString created = QString::fromStdString(std::string(common::trimText(name)));
    if (!created.isEmpty())
        emit accountCreated(created);
}

void AccountCommands::editAccount(const QString& userName) {
    if (!available())
        return;
    // The name the editor returns is dropped, so accountCreated is not emitted here, even when an
    // empty user name led to a new account.
    reportFailures(m_prompts, [this, &userName] {
        const auto store = openStore();
        (void)user_editor::editUser(userName, *store, m_connections.accountsConnection(),
                                    m_connections.accountsTransaction(), m_dialogParent);
    });
}

bool AccountCommands::available() {
    return m_connections.askSecurityConnection();
}

// How two names match depends on the kind of store, so the rule is taken from the same store that
// gave the names.
QStringList AccountCommands::unlistedUsers(const std::vector<std::string>& listed) {
    const auto accounts = openStore();
    return toQStringList(
        accounts::listUnlistedUsers(accounts->userNames(m_connections.accountsTransaction()),
                                    listed, accounts::nameMatchOf(accounts->kind())));
}

QStringList AccountCommands::groupEntries() {
    const auto accounts = openStore();
    // The qualified name is needed: a plain groupEntries would find this method. The local
    // variable accounts does not hide the namespace, since lookup before :: ignores variables.
    return toQStringList(
        accounts::groupEntries(accounts->groupValues(m_connections.accountsTransaction())));
}

// Matches by the same rule as unlistedUsers(), so both agree on whether an account is the one
// listed.
std::vector<std::size_t> AccountCommands::groupEntriesIn(const std::string& group,
                                                         const std::vector<std::string>& listed) {
    const auto accounts = openStore();
    return accounts::entriesToTick(
        accounts->usersOfGroup(group, m_connections.accountsTransaction()), listed,
        accounts::nameMatchOf(accounts->kind()));
}

} // namespace wdx::mainwin
