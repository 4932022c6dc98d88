/*
 * Finds out which kind of account store fits a security database and builds it, and holds the
 * checks on names, passwords and deletions. openAccountStore reads the columns of USERS and looks
 * for SEC$USERS; chooseAccountStoreKind, which touches no database itself, picks the kind from
 * these two answers or refuses. The AccountStore methods defined here are the defaults for a kind
 * without user managers: they ignore the manager given and leave the rights open.
 */
#include "accounts/account_store.h"

#include "accounts/server_account_store.h"
#include "accounts/users_table_store.h"
#include "common/ascii_text.h"
#include "db/connection.h"
#include "db/sql_text.h"
#include "db/statement.h"
#include "db/statement_factory.h"
#include "db/transaction.h"
#include "firebird/identities.h"

#include <algorithm>

namespace wdx::accounts {

namespace {

// The count comes back as one row even when there is no such relation, so no eof test is needed.
// The bare name matches the blank-padded column, since SQL ignores trailing blanks when it
// compares CHAR values.
bool hasRelation(db::Connection& connection, db::Transaction& transaction, std::string_view name) {
    const auto s = db::newStatementOn(
        {"select count(*) from RDB$RELATIONS", "where RDB$RELATION_NAME = :NAME"}, connection,
        transaction);
    s->setParamText("NAME", name);
    s->execute();
    return s->fieldAsInt(0) > 0;
}

std::vector<std::string> columnsOf(db::Connection& connection, db::Transaction& transaction,
                                   std::string_view relation) {
    const auto s = db::newStatementOn(
        {"select RDB$FIELD_NAME from RDB$RELATION_FIELDS", "where RDB$RELATION_NAME = :NAME"},
        connection, transaction);
    s->setParamText("NAME", relation);
    std::vector<std::string> columns;
    // RDB$FIELD_NAME is a fixed-width column: untrimmed, its padded names would not equal those of
    // InterBaseUsersColumns.
    for (s->execute(); !s->eof(); s->next())
        columns.emplace_back(common::trimTrailingBlanks(s->fieldAsView(0)));
    return columns;
}

// Additional columns in the table do not matter; only the lacking ones are listed. The views point
// into the constant array, so they outlive the call.
std::vector<std::string_view> missingColumns(const std::vector<std::string>& columns) {
    std::vector<std::string_view> missing;
    for (const std::string_view wanted : InterBaseUsersColumns) {
        if (std::find(columns.begin(), columns.end(), wanted) == columns.end())
            missing.push_back(wanted);
    }
    return missing;
}

std::string listed(const std::vector<std::string_view>& names) {
    std::string text;
    for (const std::string_view name : names)
        text += (text.empty() ? "" : ", ") + std::string(name);
    return text;
}

} // namespace

AccountStoreKind chooseAccountStoreKind(const std::vector<std::string>& usersColumns,
                                        bool offersServerAccounts) {
    const std::vector<std::string_view> missing = missingColumns(usersColumns);
    if (!usersColumns.empty() && missing.empty())
        return AccountStoreKind::UsersTable;
    if (offersServerAccounts)
        return AccountStoreKind::ServerAccounts;
    // An empty list means that there is no table USERS, and then all twelve columns count as
    // lacking; the test tells the two refusals apart. A table with just USER_NAME and PASSWD, for
    // example, lacks ten: the server's accounts are taken if offered, else the message names those
    // ten.
    if (!usersColumns.empty())
        throw AccountRefused("The table USERS of the security database is not laid out like the "
                             "InterBase security database (it lacks " +
                             listed(missing) +
                             "), and its server offers no accounts of its own (SEC$USERS): choose "
                             "the server's security database.");
    throw AccountRefused("The security database holds no table USERS, and its server offers no "
                         "accounts of its own (SEC$USERS): choose the server's security database.");
}

void checkUserName(std::string_view userName) {
    if (userName.empty())
        throw AccountRefused("An account needs a user name.");
    // size() counts bytes: a name in Cyrillic letters, two bytes each in UTF-8, reaches the limit
    // with half as many letters as one in A to Z.
    if (userName.size() > db::MaxUserNameBytes)
        throw AccountRefused("\"" + std::string(userName) +
                             "\" is too long: a user name can have at most " +
                             std::to_string(db::MaxUserNameBytes) +
                             " bytes in UTF-8 (as many letters A to Z, fewer of others).");
}

void checkDeletable(std::string_view userName, std::string_view connectedUser, NameMatch match) {
    if (common::equalIgnoringAsciiCase(userName, firebird::SysdbaName))
        throw AccountRefused("SYSDBA is the server's administrator: its account is never deleted.");
    // An empty connectedUser switches this test off. Connected as "heidi", one may delete "HEIDI"
    // under NameMatch::Exact, but not under IgnoringAsciiCase.
    if (!connectedUser.empty() && namesMatch(userName, connectedUser, match))
        throw AccountRefused("\"" + std::string(userName) +
                             "\" is the account you are connected as: log in as another "
                             "administrator to delete it.");
}

void checkPassword(std::string_view password) {
    if (password.size() > db::MaxPasswordBytes)
        throw AccountRefused(db::passwordTooLongMessage());
}

// Tests the flag first, since the role alone does not help: without the flag the text tells how to
// get it, and adds the role only if that was not named either. With the flag, the role is what is
// left to ask for. manageAll is not looked at, so a text comes back even for a login that may do
// everything.
std::string AccountRights::refusal(std::string_view action) const {
    const std::string name = db::quoteIdentifier(login);
    if (!adminFlag)
        return "Only an account with the admin flag may " + std::string(action) +
               "; SYSDBA can give it with ALTER USER " + name + " GRANT ADMIN ROLE" +
               (adminRole ? "."
                          : ", and " + login + " must then name the role RDB$ADMIN at login.");
    return "An account with the admin flag may " + std::string(action) +
           " only when it names the role RDB$ADMIN at login, and holds it in the database "
           "(GRANT RDB$ADMIN TO USER " +
           name + "): log in again with that role.";
}

std::vector<AccountSummary> AccountStore::accounts(db::Transaction& transaction) const {
    std::vector<AccountSummary> all;
    // Only names are known here, so each entry gets an empty manager, is active and has no admin
    // flag.
    for (const std::string& name : userNames(transaction))
        all.push_back({std::string(common::trimText(name)), {}, true, false});
    return all;
}

std::vector<std::string> AccountStore::plugins(db::Transaction&) const {
    return {};
}

AccountRights AccountStore::rights(db::Transaction&) const {
    // The table's own grants decide, as the server applies them to any table.
    return {};
}

std::optional<Account> AccountStore::findAccountIn(std::string_view userName, std::string_view,
                                                   db::Transaction& transaction) const {
    return findAccount(userName, transaction);
}

void AccountStore::deleteAccountIn(std::string_view userName, std::string_view,
                                   db::Transaction& transaction) {
    deleteAccount(userName, transaction);
}

std::unique_ptr<AccountStore> openAccountStore(db::Connection& connection) {
    db::Transaction transaction(connection);
    db::TransactionScope scope(transaction);
    // A refusal thrown by the choice leaves the scope before its commit; both queries only read,
    // so nothing is lost by that.
    const AccountStoreKind kind =
        chooseAccountStoreKind(columnsOf(connection, transaction, "USERS"),
                               hasRelation(connection, transaction, "SEC$USERS"));
    scope.commit();
    if (kind == AccountStoreKind::UsersTable)
        return std::make_unique<UsersTableStore>(connection);
    return openServerAccountStore(connection);
}

std::unique_ptr<AccountStore> openServerAccountStore(db::Connection& connection) {
    // The store needs the database's dialect because it refuses to change accounts through any but
    // dialect 3; its reading methods make no such test.
    return std::make_unique<ServerAccountStore>(connection, connection.databaseSqlDialect());
}

} // namespace wdx::accounts
