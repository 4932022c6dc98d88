#pragma once

#include "db/forward.h"
#include "mainwin/panel_sources.h"

#include <QObject>

#include <functional>

class QWidget;

namespace wdx::mainwin {

struct Prompts;

// The accounts of the security database: new and edited ones through the
// user editor, and what the users panel reads of them. Every command first
// makes sure that the security database is open, offering to open it.
class AccountCommands : public QObject, public AccountSource {
    Q_OBJECT
public:
    // Whether the security database is open, after offering to open it.
    using AskConnection = std::function<bool()>;

    // The connection, the prompts and the dialogs' parent must outlive the commands.
    AccountCommands(db::Connection& security, db::Transaction& transaction, AskConnection ask,
                    const Prompts& prompts, QWidget* dialogParent, QObject* parent = nullptr);

    // The user editor for a new account.
    void createAccount();
    // The user editor for the account of that name, or for a new one when
    // the name is empty; the panel keeps its entries whatever it does.
    void editAccount(const QString& userName);

    bool available() override;
    QStringList unlistedUsers(const std::vector<std::string>& listed) override;
    QStringList groupEntries() override;
    std::vector<std::size_t> groupEntriesIn(const std::string& group,
                                            const std::vector<std::string>& listed) override;

signals:
    // The account of that name was made.
    void accountCreated(const QString& userName);

private:
    db::Connection& m_security;
    db::Transaction& m_transaction;
    AskConnection m_ask;
    const Prompts& m_prompts;
    QWidget* m_dialogParent;
};

} // namespace wdx::mainwin
