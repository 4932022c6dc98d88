#include "accounts/account_store.h"

#include "accounts/server_account_store.h"
#include "accounts/users_table_store.h"
#include "db/connection.h"
#include "db/statement.h"
#include "db/statement_factory.h"
#include "db/transaction.h"

namespace wdx::accounts {

namespace {

bool hasRelation(db::Connection& connection, db::Transaction& transaction, std::string_view name) {
    const auto s = db::newStatementOn(
        {"select count(*) from RDB$RELATIONS", "where RDB$RELATION_NAME = :NAME"}, connection,
        transaction);
    s->setParamText("NAME", name);
    s->execute();
    return s->fieldAsInt(0) > 0;
}

} // namespace

void checkUserName(std::string_view userName) {
    if (userName.empty())
        throw AccountRefused("An account needs a user name.");
    if (userName.size() > db::MaxUserNameBytes)
        throw AccountRefused("\"" + std::string(userName) +
                             "\" is too long: a user name can have at most " +
                             std::to_string(db::MaxUserNameBytes) +
                             " bytes in UTF-8 (as many letters A to Z, fewer of others).");
}

void checkPassword(std::string_view password) {
    if (password.size() > db::MaxPasswordBytes)
        throw AccountRefused(db::passwordTooLongMessage());
}

std::unique_ptr<AccountStore> openAccountStore(db::Connection& connection) {
    db::Transaction transaction(connection);
    db::TransactionScope scope(transaction);
    std::unique_ptr<AccountStore> accounts;
    if (hasRelation(connection, transaction, "USERS"))
        accounts = std::make_unique<UsersTableStore>(connection);
    else if (hasRelation(connection, transaction, "SEC$USERS"))
        accounts =
            std::make_unique<ServerAccountStore>(connection, connection.databaseSqlDialect());
    else
        throw AccountRefused("The security database holds no table USERS, and its server offers "
                             "no accounts (SEC$USERS).");
    scope.commit();
    return accounts;
}

} // namespace wdx::accounts
