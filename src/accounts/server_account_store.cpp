#include "accounts/server_account_store.h"

#include "accounts/audit_session.h"
#include "accounts/first_column.h"
#include "common/ascii_text.h"
#include "db/errors.h"
#include "db/sql_text.h"
#include "db/statement.h"
#include "db/statement_factory.h"
#include "db/transaction.h"

namespace wdx::accounts {

namespace {

using db::quoteIdentifier;
using db::quoteLiteral;

// The dialect in which the account statements run: the one of delimited names.
constexpr int StatementDialect = 3;

// The name parts, which both statements set; an empty one becomes NULL.
std::string nameClauses(const Account& account) {
    return " FIRSTNAME " + quoteLiteral(account.firstName) + " MIDDLENAME " +
           quoteLiteral(account.middleName) + " LASTNAME " + quoteLiteral(account.lastName);
}

std::string groupTag(const Account& account) {
    const std::string attribute = quoteIdentifier(ServerAccountStore::GroupAttribute);
    if (account.groupName.empty())
        return " TAGS (DROP " + attribute + ")";
    return " TAGS (" + attribute + " = " + quoteLiteral(account.groupName) + ")";
}

void appendPasswordClause(common::Secret& sql, const Account& account) {
    sql.append(" PASSWORD ");
    db::appendLiteral(sql, account.pendingPassword.view());
}

} // namespace

std::vector<std::string> ServerAccountStore::userNames(db::Transaction& transaction) const {
    return readFirstColumn(m_connection, transaction,
                           {"select distinct SEC$USER_NAME from SEC$USERS"},
                           Padding::DropTrailingBlanks);
}

std::vector<std::string> ServerAccountStore::groupValues(db::Transaction& transaction) const {
    return readFirstColumn(
        m_connection, transaction,
        {"select distinct SEC$VALUE from SEC$USER_ATTRIBUTES", "where SEC$KEY = 'GROUP'"});
}

std::vector<std::string> ServerAccountStore::usersOfGroup(std::string_view group,
                                                          db::Transaction& transaction) const {
    return readFirstColumn(m_connection, transaction,
                           {"select distinct SEC$USER_NAME from SEC$USER_ATTRIBUTES",
                            "where SEC$KEY = 'GROUP' and SEC$VALUE = :GRP"},
                           Padding::DropTrailingBlanks,
                           [group](db::Statement& s) { s.setParamText("GRP", group); });
}

std::vector<std::string> ServerAccountStore::userList(db::Transaction& transaction) const {
    return readFirstColumn(
        m_connection, transaction,
        {"select distinct SEC$USER_NAME from SEC$USERS", "order by SEC$USER_NAME"},
        Padding::DropTrailingBlanks);
}

std::vector<std::string> ServerAccountStore::groupList(db::Transaction& transaction) const {
    return readFirstColumn(m_connection, transaction,
                           {"select distinct SEC$VALUE from SEC$USER_ATTRIBUTES",
                            "where SEC$KEY = 'GROUP' and SEC$VALUE <> ''",
                            "and not SEC$VALUE is NULL", "order by SEC$VALUE"});
}

std::optional<Account> ServerAccountStore::findAccount(std::string_view userName,
                                                       db::Transaction& transaction) const {
    // An account that several user managers keep shows once, from the first.
    const auto q = db::newStatementOn(
        {"select U.SEC$USER_NAME, A.SEC$VALUE, U.SEC$FIRST_NAME, U.SEC$MIDDLE_NAME,",
         "U.SEC$LAST_NAME, U.SEC$DESCRIPTION", "from SEC$USERS U left join SEC$USER_ATTRIBUTES A",
         "on A.SEC$USER_NAME = U.SEC$USER_NAME and A.SEC$PLUGIN = U.SEC$PLUGIN",
         "and A.SEC$KEY = 'GROUP'", "where U.SEC$USER_NAME = :USR"},
        m_connection, transaction);
    q->setParamText("USR", userName);
    q->execute();
    if (q->eof())
        return std::nullopt;
    Account account;
    account.userName = common::trimTrailingBlanks(q->fieldAsView(0));
    account.groupName = q->fieldAsText(1);
    account.firstName = q->fieldAsText(2);
    account.middleName = q->fieldAsText(3);
    account.lastName = q->fieldAsText(4);
    account.comment = q->fieldAsText(5);
    q->close();
    return account;
}

void ServerAccountStore::putPassword(Account& account, std::string_view password) const {
    checkPassword(password);
    account.pendingPassword = common::Secret(password);
}

void ServerAccountStore::insertAccount(Account& account, db::Transaction&) {
    checkWritable(account);
    common::Secret sql("CREATE USER " + quoteIdentifier(account.userName));
    appendPasswordClause(sql, account);
    sql.append(nameClauses(account));
    if (!account.groupName.empty())
        sql.append(groupTag(account));
    account.pendingPassword.clear();
    execute(sql);
}

void ServerAccountStore::modifyAccount(std::string_view oldUserName, Account& account,
                                       db::Transaction&) {
    if (account.userName != oldUserName)
        throw AccountRefused("The server cannot rename an account: \"" + std::string(oldUserName) +
                             "\" keeps its name. Create a new account named \"" + account.userName +
                             "\" instead.");
    checkWritable(account);
    common::Secret sql("ALTER USER " + quoteIdentifier(account.userName));
    if (!account.pendingPassword.empty())
        appendPasswordClause(sql, account);
    sql.append(nameClauses(account)).append(groupTag(account));
    account.pendingPassword.clear();
    execute(sql);
}

void ServerAccountStore::deleteAccount(std::string_view userName, db::Transaction& transaction) {
    checkDialect();
    checkDeletable(userName, {}, NameMatch::Exact);
    if (!findAccount(userName, transaction))
        throw AccountRefused("There is no account \"" + std::string(userName) +
                             "\" on the server: nothing was deleted.");
    execute(common::Secret("DROP USER " + quoteIdentifier(userName)));
}

void ServerAccountStore::checkDialect() const {
    if (m_databaseDialect != StatementDialect)
        throw AccountRefused(
            "The server's accounts can be changed only through a database of SQL dialect 3; "
            "the security database given is of dialect " +
            std::to_string(m_databaseDialect) + ".");
}

void ServerAccountStore::checkWritable(const Account& account) const {
    checkDialect();
    checkUserName(account.userName);
    // The server keeps the attributes as lines of NAME=value: it refuses a
    // double quote ("illegal line") and cuts the value at a line break.
    if (account.groupName.find_first_of("\"\r\n") != std::string::npos)
        throw AccountRefused("A group name cannot hold a double quote (\") or a line break: the "
                             "server cannot keep it.");
}

void ServerAccountStore::execute(const common::Secret& sql) {
    db::Transaction own(m_connection);
    db::TransactionScope scope(own);
    // A warning means the account may not be what was asked: nothing is
    // committed then, and the dialog shows the server's text.
    db::ServerWarnings warnings;
    try {
        warnings = db::Statement::executeImmediate(own, sql.view(), StatementDialect);
    } catch (const db::ServerError& e) {
        logAccountStatement(m_connection, sql, audit::Outcome::Refused, e.what());
        throw;
    }
    if (!warnings.empty()) {
        logAccountStatement(m_connection, sql, audit::Outcome::RolledBack, warnings.message);
        throw AccountRefused(warnings.message);
    }
    try {
        scope.commit();
    } catch (const std::exception& e) {
        // The server checks the account statements at the commit.
        logAccountStatement(m_connection, sql, audit::Outcome::Refused, e.what());
        throw;
    }
    logAccountStatement(m_connection, sql, audit::Outcome::Done);
}

} // namespace wdx::accounts
