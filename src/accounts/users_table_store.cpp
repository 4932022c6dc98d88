/*
 * Reads and writes accounts as rows of the table USERS through parameterised SQL. The list methods
 * hand their query to readFirstColumn, while findAccount and the writes build a statement of their
 * own. An Account travels from findAccount through the caller's changes, and putPassword for a new
 * password, to insertAccount or modifyAccount. Every statement runs in the transaction passed in,
 * which is neither committed nor rolled back here, so that stays with the caller.
 */
#include "accounts/users_table_store.h"

#include "accounts/first_column.h"
#include "accounts/password_hash.h"
#include "db/statement.h"
#include "db/statement_factory.h"

namespace wdx::accounts {

namespace {

// The fields that both writes set, by their parameter names.
void bindWrittenFields(db::Statement& statement, const Account& account) {
    // Parameters are bound by name, so their order here need not follow the SQL. FULL_NAME and
    // COMMENT are read by findAccount but named by neither write, so changes to them in an Account
    // are not stored.
    statement.setParamText("user_name", account.userName);
    statement.setParamText("group_name", account.groupName);
    statement.setParamText("last_name", account.lastName);
    statement.setParamText("middle_name", account.middleName);
    statement.setParamText("first_name", account.firstName);
    statement.setParamText("passwd", account.passwordHash);
}

} // namespace

std::vector<std::string> UsersTableStore::userNames(db::Transaction& transaction) const {
    return readFirstColumn(m_connection, transaction, {"select USER_NAME from users"});
}

std::vector<std::string> UsersTableStore::groupValues(db::Transaction& transaction) const {
    // Unlike groupList, this has no filter and no order: NULL and empty groups come back too, and
    // groupEntries drops the blank ones and sorts.
    return readFirstColumn(m_connection, transaction, {"select distinct(GROUP_NAME) from users"});
}

std::vector<std::string> UsersTableStore::usersOfGroup(std::string_view group,
                                                       db::Transaction& transaction) const {
    // Rows whose GROUP_NAME is NULL are not found whatever `group` is, since = does not hold for
    // NULL in SQL.
    return readFirstColumn(
        m_connection, transaction, {"select USER_NAME from users", "where GROUP_NAME = :GRP"},
        Padding::Keep, [group](db::Statement& s) { s.setParamText("GRP", group); });
}

std::vector<std::string> UsersTableStore::userList(db::Transaction& transaction) const {
    return readFirstColumn(m_connection, transaction,
                           {"select distinct(USER_NAME) from users", "order by USER_NAME"});
}

std::vector<std::string> UsersTableStore::groupList(db::Transaction& transaction) const {
    // "" is the empty string literal of SQL dialect 1, the connections' dialect.
    return readFirstColumn(m_connection, transaction,
                           {"select distinct(GROUP_NAME) from users", "where GROUP_NAME <> \"\"",
                            "and not GROUP_NAME is NULL", "order by GROUP_NAME"});
}

std::optional<Account> UsersTableStore::findAccount(std::string_view userName,
                                                    db::Transaction& transaction) const {
    const auto q = db::newStatementOn(
        {"select USER_NAME, GROUP_NAME, PASSWD, FIRST_NAME, MIDDLE_NAME, LAST_NAME, FULL_NAME, "
         "COMMENT from USERS",
         "where USER_NAME = :USR"},
        m_connection, transaction);
    q->setParamText("USR", userName);
    q->execute();
    // No row is an ordinary result, told apart from an account with empty fields by the empty
    // optional.
    if (q->eof())
        return std::nullopt;
    Account account;
    // Fields are taken by position in the select list above (PASSWD is 2, COMMENT is 7), so a
    // column added in the middle shifts every index after it.
    account.userName = q->fieldAsText(0);
    account.groupName = q->fieldAsText(1);
    account.passwordHash = q->fieldAsText(2);
    account.firstName = q->fieldAsText(3);
    account.middleName = q->fieldAsText(4);
    account.lastName = q->fieldAsText(5);
    account.fullName = q->fieldAsText(6);
    account.comment = q->fieldAsText(7);
    q->close();
    return account;
}

void UsersTableStore::putPassword(Account& account, std::string_view password) const {
    // Comes before the assignment, so a throw here leaves the account's old hash in place. Nothing
    // reaches the database until the account is inserted or modified.
    checkPassword(password);
    account.passwordHash = hashPassword(password);
}

void UsersTableStore::insertAccount(Account& account, db::Transaction& transaction) {
    checkUserName(account.userName);
    const auto insert = db::newStatementOn(
        {"insert into users ", "(user_name,group_name,last_name,middle_name,first_name,passwd)",
         "values", "(:user_name,:group_name,:last_name,:middle_name,:first_name,:passwd)"},
        m_connection, transaction);
    // Writes passwordHash as it stands, so putPassword has to run before this for the new account
    // to get its password.
    bindWrittenFields(*insert, account);
    insert->execute();
}

void UsersTableStore::modifyAccount(std::string_view oldUserName, Account& account,
                                    db::Transaction& transaction) {
    checkUserName(account.userName);
    const auto modify = db::newStatementOn({"update users", "set user_name=:user_name,",
                                            "group_name=:group_name,", "last_name=:last_name,",
                                            "middle_name=:middle_name,", "first_name=:first_name,",
                                            "passwd=:passwd", "where user_name=:OLD_user_name"},
                                           m_connection, transaction);
    // All six fields are written, changed or not. A password left alone survives only because the
    // account still carries the hash that findAccount read.
    bindWrittenFields(*modify, account);
    // Two parameters hold the two names: renaming BOB to ROB sets user_name to ROB where user_name
    // is BOB. Searching by the new name would miss the row.
    modify->setParamText("OLD_user_name", oldUserName);
    modify->execute();
    // Deleted or renamed by someone else since it was read: saying nothing
    // would report an edit that reached no account.
    if (modify->changedRows() == 0)
        throw AccountRefused("The account \"" + std::string(oldUserName) +
                             "\" is no longer in the security database: nothing was saved.");
}

void UsersTableStore::deleteAccount(std::string_view userName, db::Transaction& transaction) {
    // Checked before the statement is built, so a throw here leaves the row untouched. The case
    // rule is the one nameMatchOf gives for this kind of store.
    checkDeletable(userName, {}, NameMatch::IgnoringAsciiCase);
    const auto remove = db::newStatementOn({"delete from users", "where user_name=:USR"},
                                           m_connection, transaction);
    remove->setParamText("USR", userName);
    remove->execute();
    if (remove->changedRows() == 0)
        throw AccountRefused("The account \"" + std::string(userName) +
                             "\" is no longer in the security database: nothing was deleted.");
}

} // namespace wdx::accounts
