/*
 * Creates, edits and deletes user accounts, and reads the accounts, groups and rights. A command
 * makes sure of the security connection, fetches the store and the login's rights in one worker
 * job, checks the rights, and only then opens a dialog or asks a question. The commands run inside
 * reportFailures, which turns exceptions into messages; the plain queries have no such guard, so
 * their callers must expect exceptions. Lists are kept up to date through the signals, which a
 * command emits only after its work has succeeded.
 */
#include "mainwin/lists/account_commands.h"

#include "accounts/account_store.h"
#include "accounts/user_lists.h"
#include "common/ascii_text.h"
#include "db/errors.h"
#include "db/transaction.h"
#include "jobs/session_worker.h"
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

// SQLSTATE 28000 is the server's "no permission" on the tables behind the
// accounts (PLG$SRP_VIEW, PLG$VIEW_USERS) and on the admin role.
bool refusedByServer(const std::exception& failure) {
    // The cast gives null for an exception of another kind, which then counts as no refusal.
    const auto* server = dynamic_cast<const db::ServerError*>(&failure);
    return server && server->sqlState() == "28000";
}

} // namespace

AccountCommands::AccountCommands(Connections& connections, jobs::SessionWorker& worker,
                                 ConnectedUser connectedUser, const Prompts& prompts,
                                 QWidget* dialogParent, QObject* parent)
    : QObject(parent)
    , m_connections(connections)
    , m_worker(worker)
    , m_connectedUser(std::move(connectedUser))
    , m_prompts(prompts)
    , m_dialogParent(dialogParent) {}

// An exception ends the action at the point where it was thrown and does not reach the caller. The
// commands therefore keep their outcome in a local variable that starts as "nothing done" and look
// at it after this returns.
void AccountCommands::reportFailures(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        // The replacement error takes over the server's codes, so that only the text differs for
        // whoever reads them.
        if (const auto* server = dynamic_cast<const db::ServerError*>(&e);
            server && refusedByServer(e)) {
            // The server's text after the words that say what the login lacks.
            m_connections.reportFailure(db::ServerError(
                "The server refused to change the account: this login may change only its own "
                "password, names, tags and description. SYSDBA, or an account with the admin flag "
                "that names the role RDB$ADMIN at login, may do more.\n\nThe server's text: " +
                    std::string(server->what()),
                server->sqlCode(), server->sqlState(), server->gdsCode()));
            // Without this the same failure would be reported a second time below.
            return;
        }
        m_connections.reportFailure(e);
    }
}

// With needsAll only manageAll counts and the user name is not looked at, so such callers pass an
// empty one. Otherwise mayChange decides for that very name, which lets a login through to its own
// account. A refusal has already been shown when this returns false.
bool AccountCommands::allowed(const accounts::AccountRights& rights, bool needsAll,
                              const std::string& userName, std::string_view action) {
    if (needsAll ? rights.manageAll : rights.mayChange(userName))
        return true;
    m_prompts.showMessage(QString::fromStdString(rights.refusal(action)));
    return false;
}

// The command holds this for as long as its dialog or question is open, since the store is used
// again after the rights are checked.
struct AccountCommands::OpenedStore {
    std::unique_ptr<accounts::AccountStore> store;
    accounts::AccountRights rights;
};

// The return type is deduced from the body, so this definition must stay above its first use in
// the file.
template <class Calls> auto AccountCommands::onWorker(const QString& title, Calls calls) {
    // A job started in the background (while a question was open) ends first.
    m_worker.waitUntilIdle();
    // The job holds the calls by reference; that works because run hands back their result and so
    // has finished with them before this frame ends.
    return m_worker.run(
        title, QString(), [&calls](store::StoreSession&, jobs::JobProgress&) { return calls(); },
        &m_connections.accountsConnection());
}

accounts::AccountRights AccountCommands::rights() {
    return onWorker(QStringLiteral("reading the account rights"),
                    [this] { return openStore()->rights(m_connections.accountsTransaction()); });
}

// Unlike the commands, this does not ask for a connection: without one the list is simply empty,
// which the caller cannot tell from a store without accounts.
std::vector<accounts::AccountSummary> AccountCommands::reachableAccounts() {
    if (!m_connections.accountsThroughDatabase() && !m_connections.securityDatabase().isConnected())
        return {};
    // Needed for both ways: the check above is skipped when the accounts are reached through the
    // database.
    if (!m_connections.accountsConnection().isConnected())
        return {};
    return onWorker(QStringLiteral("reading the accounts"),
                    [this] { return openStore()->accounts(m_connections.accountsTransaction()); });
}

// The store and the rights come from one job, so a command waits for the worker once and not
// twice.
AccountCommands::OpenedStore AccountCommands::openWithRights() {
    return onWorker(QStringLiteral("reading the account rights"), [this] {
        OpenedStore opened;
        opened.store = openStore();
        opened.rights = opened.store->rights(m_connections.accountsTransaction());
        return opened;
    });
}

// The calls here are all made from inside a job of onWorker; a new caller should do likewise, as
// the store works on the accounts connection.
std::unique_ptr<accounts::AccountStore> AccountCommands::openStore() {
    db::Connection& connection = m_connections.accountsConnection();
    // Through the database the accounts are its server's, whatever tables it has.
    return m_connections.accountsThroughDatabase() ? accounts::openServerAccountStore(connection)
                                                   : accounts::openAccountStore(connection);
}

void AccountCommands::createAccount() {
    if (!available())
        return;
    // Filled inside the action and read after it, so the signals go out once the store is closed,
    // and an exception from a slot is not reported as a failure of the account.
    std::string name;
    reportFailures([this, &name] {
        const OpenedStore opened = openWithRights();
        const std::unique_ptr<accounts::AccountStore>& store = opened.store;
        if (!allowed(opened.rights, true, {}, "create accounts"))
            return;
        // The empty user name asks the editor for a new account; what comes back is the name that
        // was created.
        name = user_editor::editUser(QString(), *store, m_connections.accountsConnection(),
                                     m_connections.accountsTransaction(), m_dialogParent)
                   .toStdString();
    });
    // Empty after a refusal, a failure or an editor left without saving, and then nothing is
    // emitted.
    const QString created = QString::fromStdString(std::string(common::trimText(name)));
    if (!created.isEmpty()) {
        // The new name is announced before the general change, so slots of accountsChanged run
        // when those of accountCreated, if directly connected, are done.
        emit accountCreated(created);
        emit accountsChanged();
    }
}

void AccountCommands::editAccount(const QString& userName) {
    if (!available())
        return;
    bool saved = false;
    reportFailures([this, &userName, &saved] {
        const OpenedStore opened = openWithRights();
        const std::unique_ptr<accounts::AccountStore>& store = opened.store;
        // An empty name means a new account, which needs the right to manage all; a given name
        // needs only the right to change that one.
        if (!allowed(opened.rights, userName.isEmpty(), userName.toStdString(),
                     userName.isEmpty() ? "create accounts" : "change other accounts"))
            return;
        // The editor gives back an empty name when nothing was saved.
        saved = !user_editor::editUser(userName, *store, m_connections.accountsConnection(),
                                       m_connections.accountsTransaction(), m_dialogParent)
                     .isEmpty();
    });
    if (saved)
        emit accountsChanged();
}

// Deletes one account per call, even when the name has accounts in several plugins. Each return
// inside the action leaves lastGone false, so nothing is announced after a refusal or a "no".
void AccountCommands::deleteAccount(const QString& userName) {
    // Checked before the connection is asked for, so that a missing choice does not lead to a
    // login first.
    if (userName.isEmpty()) {
        m_prompts.showMessage(QStringLiteral("Choose in the user list the user whose account is "
                                             "to be deleted."));
        return;
    }
    if (!available())
        return;
    bool lastGone = false;
    reportFailures([this, &userName, &lastGone] {
        const OpenedStore opened = openWithRights();
        const std::unique_ptr<accounts::AccountStore>& store = opened.store;
        // How names compare depends on the kind of store, so the same match serves the check and
        // the search below.
        const accounts::NameMatch match = accounts::nameMatchOf(store->kind());
        db::Transaction& transaction = m_connections.accountsTransaction();
        if (!allowed(opened.rights, true, {}, "delete accounts"))
            return;
        // Whatever this throws ends the command here, before any question is asked.
        accounts::checkDeletable(userName.toStdString(), m_connectedUser(), match);
        std::vector<accounts::AccountSummary> found;
        // All accounts are read and filtered here, because one name may match in several plugins
        // and the comparison follows the store's rule.
        for (const accounts::AccountSummary& account :
             onWorker(QStringLiteral("reading the accounts"),
                      [&store, &transaction] { return store->accounts(transaction); })) {
            if (accounts::namesMatch(account.userName, userName.toStdString(), match))
                found.push_back(account);
        }
        if (found.empty()) {
            m_prompts.showMessage(
                QStringLiteral("There is no account \"%1\" in the security database: nothing "
                               "to delete.")
                    .arg(userName));
            return;
        }
        // A single match is taken without a question.
        std::size_t chosen = 0;
        if (found.size() > 1) {
            QStringList plugins;
            for (const accounts::AccountSummary& account : found)
                plugins << QString::fromStdString(account.plugin);
            // The plugins are listed in the order of the matches, so the answer serves as an index
            // into them; a negative one means that none was chosen.
            const int answer = m_prompts.choose(
                QStringLiteral("\"%1\" has an account in each of these plugins. Which one is "
                               "to be deleted?")
                    .arg(userName),
                plugins);
            if (answer < 0)
                return;
            chosen = static_cast<std::size_t>(answer);
        }
        // From here on the name is the stored one, which may be spelled differently from the
        // list's entry. The reference points into the matches, which must stay unchanged until the
        // job is done.
        const accounts::AccountSummary& account = found[chosen];
        const QString shown = QString::fromStdString(account.userName);
        // An account without a plugin adds nothing to the question.
        const QString of =
            account.plugin.empty()
                ? QString()
                : QStringLiteral(" of the plugin %1").arg(QString::fromStdString(account.plugin));
        if (!m_prompts.confirmDestructive(
                QStringLiteral("Delete the account \"%1\"%2? It can no longer log in. What the "
                               "database grants to %1 stays until it is revoked.")
                    .arg(shown, of)))
            return;
        // The commit comes last, so a deletion that throws never reaches it.
        onWorker(QStringLiteral("deleting the account"), [&store, &account, &transaction] {
            db::TransactionScope scope(transaction);
            store->deleteAccountIn(account.userName, account.plugin, transaction);
            scope.commit();
        });
        // With two matches and one deleted the name still has an account, so this stays false and
        // only accountsChanged goes out. It is set after the job, hence only for a committed
        // deletion.
        lastGone = found.size() == 1;
        emit accountsChanged();
    });
    // Carries the name as the caller gave it, not the stored spelling.
    if (lastGone)
        emit accountDeleted(userName);
}

bool AccountCommands::available() {
    return m_connections.askSecurityConnection();
}

// The names and the way they compare come from the same store. The listed names are held by
// reference, which is enough because onWorker waits for the job.
QStringList AccountCommands::unlistedUsers(const std::vector<std::string>& listed) {
    return onWorker(QStringLiteral("reading the user names"), [this, &listed] {
        const auto accounts = openStore();
        return toQStringList(
            accounts::listUnlistedUsers(accounts->userNames(m_connections.accountsTransaction()),
                                        listed, accounts::nameMatchOf(accounts->kind())));
    });
}

// The store's group values are turned into list entries inside the job, so only finished texts
// come back.
QStringList AccountCommands::groupEntries() {
    return onWorker(QStringLiteral("reading the groups"), [this] {
        const auto accounts = openStore();
        return toQStringList(
            accounts::groupEntries(accounts->groupValues(m_connections.accountsTransaction())));
    });
}

// The result is positions and not names: they hold for the list as it was passed in, so it must
// not be reordered or changed before they are used.
std::vector<std::size_t> AccountCommands::groupEntriesIn(const std::string& group,
                                                         const std::vector<std::string>& listed) {
    return onWorker(QStringLiteral("reading the group's users"), [this, &group, &listed] {
        const auto accounts = openStore();
        return accounts::entriesToTick(
            accounts->usersOfGroup(group, m_connections.accountsTransaction()), listed,
            accounts::nameMatchOf(accounts->kind()));
    });
}

} // namespace wdx::mainwin
