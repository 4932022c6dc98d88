#include "mainwin/account_commands.h"

#include "accounts/account_store.h"
#include "accounts/user_lists.h"
#include "common/ascii_text.h"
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

AccountCommands::AccountCommands(db::Connection& security, db::Transaction& transaction,
                                 AskConnection ask, const Prompts& prompts, QWidget* dialogParent,
                                 QObject* parent)
    : QObject(parent)
    , m_security(security)
    , m_transaction(transaction)
    , m_ask(std::move(ask))
    , m_prompts(prompts)
    , m_dialogParent(dialogParent) {}

void AccountCommands::createAccount() {
    if (!m_ask())
        return;
    std::string name;
    reportFailures(m_prompts, [this, &name] {
        name = user_editor::editUser(QString(), m_security, m_transaction, m_dialogParent)
                   .toStdString();
    });
    const QString created = QString::fromStdString(std::string(common::trimText(name)));
    if (!created.isEmpty())
        emit accountCreated(created);
}

void AccountCommands::editAccount(const QString& userName) {
    if (!m_ask())
        return;
    reportFailures(m_prompts, [this, &userName] {
        (void)user_editor::editUser(userName, m_security, m_transaction, m_dialogParent);
    });
}

bool AccountCommands::available() {
    return m_ask();
}

QStringList AccountCommands::unlistedUsers(const std::vector<std::string>& listed) {
    const auto accounts = accounts::openAccountStore(m_security);
    return toQStringList(accounts::listUnlistedUsers(accounts->userNames(m_transaction), listed,
                                                     accounts::nameMatchOf(accounts->kind())));
}

QStringList AccountCommands::groupEntries() {
    const auto accounts = accounts::openAccountStore(m_security);
    return toQStringList(accounts::groupEntries(accounts->groupValues(m_transaction)));
}

std::vector<std::size_t> AccountCommands::groupEntriesIn(const std::string& group,
                                                         const std::vector<std::string>& listed) {
    const auto accounts = accounts::openAccountStore(m_security);
    return accounts::entriesToTick(accounts->usersOfGroup(group, m_transaction), listed,
                                   accounts::nameMatchOf(accounts->kind()));
}

} // namespace wdx::mainwin
