/*
 * Reads and changes the accounts of a Firebird server through its SEC$ views and its CREATE,
 * ALTER, DROP and COMMENT ON USER statements. A write first passes the checks, then builds its
 * statements as Secrets, and execute runs them in one transaction of its own and logs the outcome.
 * The group is kept on the server as a tag: findAccountIn splits it off into groupName, and
 * tagsWithGroup puts it back for a write. The first manager found in SEC$USERS stands in wherever
 * an account names none.
 */
#include "accounts/server_account_store.h"

#include "accounts/audit_session.h"
#include "accounts/first_column.h"
#include "common/ascii_text.h"
#include "db/connection.h"
#include "db/errors.h"
#include "db/sql_text.h"
#include "db/statement.h"
#include "db/statement_factory.h"
#include "db/transaction.h"
#include "firebird/identities.h"

#include <algorithm>
#include <functional>

namespace wdx::accounts {

namespace {

using db::quoteIdentifier;
using db::quoteLiteral;

// The dialect in which the account statements run: the one of delimited names.
constexpr int StatementDialect = 3;

// The one manager that keepsStateAndTags singles out; the name is compared with its case.
constexpr std::string_view LegacyManager = "Legacy_UserManager";

// The name parts, which both statements set; an empty one becomes NULL.
std::string nameClauses(const Account& account) {
    return " FIRSTNAME " + quoteLiteral(account.firstName) + " MIDDLENAME " +
           quoteLiteral(account.middleName) + " LASTNAME " + quoteLiteral(account.lastName);
}

// The pointer leads into `tags` and is valid only as long as that vector is unchanged; null means
// that the key is not there. Keys are compared with their case.
const AccountTag* tagOf(const std::vector<AccountTag>& tags, std::string_view key) {
    for (const AccountTag& tag : tags) {
        if (tag.key == key)
            return &tag;
    }
    return nullptr;
}

// The tags as they are to be, the group's among them (an empty group has none).
std::vector<AccountTag> tagsWithGroup(const Account& account) {
    // Works on a copy, so the group's tag does not turn up in the account's own list.
    // checkWritable refuses that key among the tags, so it cannot occur twice here.
    std::vector<AccountTag> tags = account.tags;
    if (!account.groupName.empty())
        tags.push_back({std::string(ServerAccountStore::GroupAttribute), account.groupName});
    return tags;
}

// The TAGS clause that turns `before` into `after`; empty when nothing changes.
std::string tagsClause(const std::vector<AccountTag>& before,
                       const std::vector<AccountTag>& after) {
    // Tags that stay the same are left out, as the server keeps what the clause does not name.
    // From COLOR = red and SIZE = 1 to COLOR = blue, the result is TAGS ("COLOR" = 'blue', DROP
    // "SIZE").
    std::string items;
    const auto add = [&items](const std::string& item) {
        items += (items.empty() ? "" : ", ") + item;
    };
    for (const AccountTag& tag : after) {
        const AccountTag* old = tagOf(before, tag.key);
        if (!old || old->value != tag.value)
            add(quoteIdentifier(tag.key) + " = " + quoteLiteral(tag.value));
    }
    for (const AccountTag& tag : before) {
        if (!tagOf(after, tag.key))
            add("DROP " + quoteIdentifier(tag.key));
    }
    return items.empty() ? std::string() : " TAGS (" + items + ")";
}

void appendPasswordClause(common::Secret& sql, const Account& account) {
    // appendLiteral writes the password straight into the Secret; building the clause with
    // quoteLiteral would put it into a plain string first.
    sql.append(" PASSWORD ");
    db::appendLiteral(sql, account.pendingPassword.view());
}

std::string stateClause(bool active) {
    return active ? " ACTIVE" : " INACTIVE";
}

std::string adminClause(bool admin) {
    return admin ? " GRANT ADMIN ROLE" : " REVOKE ADMIN ROLE";
}

std::string commentStatement(const Account& account) {
    // The statement names no manager, which is why checkWritable lets a description change only
    // where keepsDescription holds. An emptied comment is removed with NULL.
    return "COMMENT ON USER " + quoteIdentifier(account.userName) + " IS " +
           (account.comment.empty() ? std::string("NULL") : quoteLiteral(account.comment));
}

// Runs the query of `lines` in `transaction`, which must not be active, row by row.
void readRows(db::Connection& connection, db::Transaction& transaction,
              std::initializer_list<std::string_view> lines,
              const std::function<void(const db::Statement&)>& row) {
    db::TransactionScope scope(transaction);
    const auto q = db::newStatementOn(lines, connection, transaction);
    for (q->execute(); !q->eof(); q->next())
        row(*q);
    q->close();
    scope.commit();
}

void refuseLineBreaksAndQuotes(std::string_view value, const std::string& what) {
    // The server keeps the attributes as lines of NAME=value: it refuses a
    // double quote ("illegal line") and cuts the value at a line break.
    if (value.find_first_of("\"\r\n") != std::string_view::npos)
        throw AccountRefused(what + " cannot hold a double quote (\") or a line break: the "
                                    "server cannot keep it.");
}

} // namespace

// True for an empty name too, which checkWritable passes when the account names no manager and
// SEC$USERS lists none.
bool ServerAccountStore::keepsStateAndTags(std::string_view plugin) {
    return plugin != LegacyManager;
}

// An empty `plugin` means the first manager, the one that COMMENT ON USER reaches.
bool ServerAccountStore::keepsDescription(std::string_view plugin, std::string_view first) {
    return plugin.empty() || plugin == first;
}

std::string ServerAccountStore::managerOf(const Account& account, std::string_view first) {
    return account.plugin.empty() ? std::string(first) : account.plugin;
}

std::vector<std::string> ServerAccountStore::userNames(db::Transaction& transaction) const {
    // A name kept by two managers has two rows in SEC$USERS, hence the distinct.
    return readFirstColumn(m_connection, transaction,
                           {"select distinct SEC$USER_NAME from SEC$USERS"},
                           Padding::DropTrailingBlanks);
}

std::vector<std::string> ServerAccountStore::groupValues(db::Transaction& transaction) const {
    // The key is written out in the group queries and must stay the same as GroupAttribute, under
    // which the writes store the group. The values keep their blanks, so that usersOfGroup can be
    // given them as read.
    return readFirstColumn(
        m_connection, transaction,
        {"select distinct SEC$VALUE from SEC$USER_ATTRIBUTES", "where SEC$KEY = 'GROUP'"});
}

std::vector<std::string> ServerAccountStore::usersOfGroup(std::string_view group,
                                                          db::Transaction& transaction) const {
    // The lambda holds only a view of `group`; that is enough, since readFirstColumn calls it
    // before it returns.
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

std::vector<AccountSummary> ServerAccountStore::accounts(db::Transaction& transaction) const {
    std::vector<AccountSummary> all;
    // The two flags treat NULL differently: a state that is NULL reads as active, because only a
    // real false gives 0, while an admin flag that is NULL reads as not set.
    readRows(m_connection, transaction,
             {"select SEC$USER_NAME, SEC$PLUGIN, iif(SEC$ACTIVE is false, 0, 1),",
              "iif(SEC$ADMIN, 1, 0) from SEC$USERS"},
             [&all](const db::Statement& q) {
                 all.push_back({std::string(common::trimTrailingBlanks(q.fieldAsView(0))),
                                std::string(common::trimTrailingBlanks(q.fieldAsView(1))),
                                q.fieldAsInt(2) != 0, q.fieldAsInt(3) != 0});
             });
    return all;
}

// Needs an active transaction and leaves it open, so that modifyAccount can read the managers and
// the account in the same one.
std::vector<std::string> ServerAccountStore::pluginsIn(db::Transaction& active) const {
    // Without an order: the view lists manager by manager, as configured.
    const auto q = db::newStatementOn({"select SEC$PLUGIN from SEC$USERS"}, m_connection, active);
    std::vector<std::string> plugins;
    for (q->execute(); !q->eof(); q->next()) {
        std::string plugin(common::trimTrailingBlanks(q->fieldAsView(0)));
        // Keeps the order of first appearance: rows from A, A, B, A give A, B. The callers rely on
        // this when they take front() as the first manager. One without any account listed does
        // not appear.
        if (std::find(plugins.begin(), plugins.end(), plugin) == plugins.end())
            plugins.push_back(std::move(plugin));
    }
    q->close();
    return plugins;
}

std::vector<std::string> ServerAccountStore::plugins(db::Transaction& transaction) const {
    db::TransactionScope scope(transaction);
    std::vector<std::string> plugins = pluginsIn(transaction);
    scope.commit();
    return plugins;
}

AccountRights ServerAccountStore::rights(db::Transaction& transaction) const {
    AccountRights rights;
    std::string role;
    bool flag = false;
    // RDB$DATABASE has exactly one row, so the function is called once. The count runs over all
    // managers: the flag in one of them is enough.
    readRows(m_connection, transaction,
             {"select CURRENT_USER, CURRENT_ROLE, (select count(*) from SEC$USERS",
              "where SEC$USER_NAME = CURRENT_USER and SEC$ADMIN) from RDB$DATABASE"},
             [&](const db::Statement& q) {
                 rights.login = common::trimTrailingBlanks(q.fieldAsView(0));
                 role = common::trimTrailingBlanks(q.fieldAsView(1));
                 flag = q.fieldAsInt(2) > 0;
             });
    rights.adminFlag = flag;
    rights.adminRole = role == firebird::AdminRoleName;
    // SYSDBA needs neither flag nor role, any other login needs both. With the flag but
    // CURRENT_ROLE NONE, manageAll is false and refusal() asks for the role.
    rights.manageAll =
        rights.login == firebird::SysdbaName || (rights.adminFlag && rights.adminRole);
    return rights;
}

std::optional<Account> ServerAccountStore::findAccount(std::string_view userName,
                                                       db::Transaction& transaction) const {
    return findAccountIn(userName, {}, transaction);
}

std::optional<Account> ServerAccountStore::findAccountIn(std::string_view userName,
                                                         std::string_view plugin,
                                                         db::Transaction& transaction) const {
    // Without a manager: the first that keeps an account of that name.
    const auto q = db::newStatementOn(
        {"select SEC$USER_NAME, SEC$FIRST_NAME, SEC$MIDDLE_NAME, SEC$LAST_NAME,",
         "SEC$DESCRIPTION, SEC$PLUGIN, iif(SEC$ACTIVE is false, 0, 1), iif(SEC$ADMIN, 1, 0)",
         "from SEC$USERS where SEC$USER_NAME = :USR",
         plugin.empty() ? std::string_view() : std::string_view("and SEC$PLUGIN = :PLG")},
        m_connection, transaction);
    q->setParamText("USR", userName);
    // The parameter PLG is part of the SQL only when a manager was given, so it is set under the
    // same condition.
    if (!plugin.empty())
        q->setParamText("PLG", plugin);
    q->execute();
    // Only the first row is used; without a manager, further accounts of the same name are passed
    // over.
    if (q->eof())
        return std::nullopt;
    Account account;
    account.userName = common::trimTrailingBlanks(q->fieldAsView(0));
    account.firstName = q->fieldAsText(1);
    account.middleName = q->fieldAsText(2);
    account.lastName = q->fieldAsText(3);
    account.comment = q->fieldAsText(4);
    account.plugin = common::trimTrailingBlanks(q->fieldAsView(5));
    account.active = q->fieldAsInt(6) != 0;
    account.admin = q->fieldAsInt(7) != 0;
    q->close();

    const auto a = db::newStatementOn({"select SEC$KEY, SEC$VALUE from SEC$USER_ATTRIBUTES",
                                       "where SEC$USER_NAME = :USR and SEC$PLUGIN = :PLG"},
                                      m_connection, transaction);
    // The name and manager come from the row, not from the arguments: when `plugin` is empty, only
    // the row tells whose tags to read.
    a->setParamText("USR", account.userName);
    a->setParamText("PLG", account.plugin);
    for (a->execute(); !a->eof(); a->next()) {
        std::string key(common::trimTrailingBlanks(a->fieldAsView(0)));
        // The group's tag goes to groupName and stays out of the list. Otherwise checkWritable,
        // which refuses that key among the tags, would reject an account written back just as it
        // was read.
        if (key == GroupAttribute)
            account.groupName = a->fieldAsText(1);
        else
            account.tags.push_back({std::move(key), a->fieldAsText(1)});
    }
    a->close();
    return account;
}

// Sends nothing: the password waits in the account until insertAccount or modifyAccount has put it
// into a statement. It is checked first, so a refused one leaves an earlier pending password in
// place.
void ServerAccountStore::putPassword(Account& account, std::string_view password) const {
    checkPassword(password);
    account.pendingPassword = common::Secret(password);
}

// The caller's transaction is not used: the managers are read in one of their own, and execute
// opens another for the write.
void ServerAccountStore::insertAccount(Account& account, db::Transaction&) {
    db::Transaction reading(m_connection);
    db::TransactionScope scope(reading);
    const std::vector<std::string> managers = pluginsIn(reading);
    scope.commit();
    // Empty when SEC$USERS lists no account. The statement then still works, because USING PLUGIN
    // is written only for a manager that the account names itself.
    const std::string first = managers.empty() ? std::string() : managers.front();
    checkWritable(account, std::nullopt, first);
    const std::string manager = managerOf(account, first);
    common::Secret sql("CREATE USER " + quoteIdentifier(account.userName));
    appendPasswordClause(sql, account);
    sql.append(nameClauses(account));
    // A new account is active and without the admin flag unless the statement says otherwise, so
    // only departures from that are written.
    if (!account.active)
        sql.append(stateClause(false));
    if (account.admin)
        sql.append(adminClause(true));
    if (!account.plugin.empty())
        sql.append(" USING PLUGIN " + quoteIdentifier(account.plugin));
    // The tags come last, after all other options, as the syntax of the statement asks. Against an
    // empty list every tag counts as new.
    sql.append(tagsClause({}, tagsWithGroup(account)));
    // From here on only the Secret holds the password. When the server then refuses the statement,
    // putPassword must be called again before another try; a refusal by checkWritable comes
    // earlier and leaves the password pending.
    account.pendingPassword.clear();
    std::vector<common::Secret> statements;
    statements.push_back(std::move(sql));
    if (!account.comment.empty())
        statements.emplace_back(commentStatement(account));
    execute(statements);
    // Set only once execute has succeeded: after a refusal the account still names the manager it
    // came with.
    account.plugin = manager;
}

void ServerAccountStore::modifyAccount(std::string_view oldUserName, Account& account,
                                       db::Transaction&) {
    // The comparison includes the case, so a change from "heidi" to "HEIDI" is refused as a
    // renaming too.
    if (account.userName != oldUserName)
        throw AccountRefused("The server cannot rename an account: \"" + std::string(oldUserName) +
                             "\" keeps its name. Create a new account named \"" + account.userName +
                             "\" instead.");
    // Read in a transaction of its own: the server applies account changes
    // at commit, so the caller's may be idle, or older than what it changes.
    db::Transaction reading(m_connection);
    db::TransactionScope scope(reading);
    const std::vector<std::string> managers = pluginsIn(reading);
    const std::string first = managers.empty() ? std::string() : managers.front();
    // The state on the server now, not the one the editor once read, is what the changes are
    // measured against. With no manager given, this is the first account of that name.
    const std::optional<Account> before = findAccountIn(account.userName, account.plugin, reading);
    scope.commit();
    if (!before)
        throw AccountRefused("There is no account \"" + account.userName + "\"" +
                             (account.plugin.empty() ? std::string() : " in " + account.plugin) +
                             " on the server: nothing was changed.");
    checkWritable(account, before, first);
    common::Secret sql("ALTER USER " + quoteIdentifier(account.userName));
    // Without a pending password the clause is left out and the account keeps its old one.
    if (!account.pendingPassword.empty())
        appendPasswordClause(sql, account);
    sql.append(nameClauses(account));
    // Only what changed: the state and the flag are for the administrators to set.
    if (account.active != before->active)
        sql.append(stateClause(account.active));
    if (account.admin != before->admin)
        sql.append(adminClause(account.admin));
    // Takes the manager of the account just read, since account.plugin may be empty: the statement
    // must reach the same account that the changes were worked out from.
    sql.append(" USING PLUGIN " + quoteIdentifier(before->plugin));
    // The group is added on both sides, so an emptied group becomes a DROP of its tag and an
    // unchanged one is not mentioned.
    sql.append(tagsClause(tagsWithGroup(*before), tagsWithGroup(account)));
    // As at an insert, a refusal by the server leaves no password pending. A second try without a
    // new putPassword would change the other fields only.
    account.pendingPassword.clear();
    std::vector<common::Secret> statements;
    statements.push_back(std::move(sql));
    if (account.comment != before->comment)
        statements.emplace_back(commentStatement(account));
    execute(statements);
    account.plugin = before->plugin;
}

void ServerAccountStore::deleteAccount(std::string_view userName, db::Transaction& transaction) {
    deleteAccountIn(userName, {}, transaction);
}

void ServerAccountStore::deleteAccountIn(std::string_view userName, std::string_view plugin,
                                         db::Transaction& transaction) {
    checkDialect();
    // The empty connected user turns off the test for one's own account, so only SYSDBA's is
    // refused here. A caller that wants the other test must call checkDeletable itself with the
    // login.
    checkDeletable(userName, {}, NameMatch::Exact);
    std::optional<Account> account;
    // An active transaction belongs to the caller and is only read in, neither committed nor
    // rolled back. An idle one is started and committed here, because findAccountIn needs it
    // active.
    if (transaction.isActive()) {
        account = findAccountIn(userName, plugin, transaction);
    } else {
        db::TransactionScope scope(transaction);
        account = findAccountIn(userName, plugin, transaction);
        scope.commit();
    }
    if (!account)
        throw AccountRefused("There is no account \"" + std::string(userName) + "\"" +
                             (plugin.empty() ? std::string() : " in " + std::string(plugin)) +
                             " on the server: nothing was deleted.");
    std::vector<common::Secret> statements;
    // Names the manager that the lookup found, so an account of the same name in another manager
    // stays.
    statements.emplace_back("DROP USER " + quoteIdentifier(userName) + " USING PLUGIN " +
                            quoteIdentifier(account->plugin));
    execute(statements);
}

void ServerAccountStore::checkDialect() const {
    // The statements put names in double quotes, which dialect 3 reads as delimited names and
    // dialect 1 as strings. Only the writing methods come through here; reading is open to any
    // dialect.
    if (m_databaseDialect != StatementDialect)
        throw AccountRefused(
            "The server's accounts can be changed only through a database of SQL dialect 3; "
            "the security database given is of dialect " +
            std::to_string(m_databaseDialect) + ".");
}

// `before` is the account as the server has it, none for a new one. The callers run this before
// they build any SQL, so a refusal changes neither the server nor the pending password.
void ServerAccountStore::checkWritable(const Account& account, const std::optional<Account>& before,
                                       std::string_view first) const {
    checkDialect();
    checkUserName(account.userName);
    refuseLineBreaksAndQuotes(account.groupName, "A group name");
    std::vector<std::string_view> keys;
    for (const AccountTag& tag : account.tags) {
        if (tag.key.empty())
            throw AccountRefused("A tag needs a key: write it as KEY = value.");
        if (tag.key.size() > db::MaxUserNameBytes)
            throw AccountRefused("The tag key \"" + tag.key +
                                 "\" is too long: a key can have at "
                                 "most " +
                                 std::to_string(db::MaxUserNameBytes) + " bytes.");
        // tagsWithGroup adds this key from groupName, so a second one from the list would name the
        // same tag twice in one clause.
        if (tag.key == GroupAttribute)
            throw AccountRefused("The tag GROUP is the account's group: set it as the group.");
        if (std::find(keys.begin(), keys.end(), tag.key) != keys.end())
            throw AccountRefused("The tag \"" + tag.key + "\" is given twice.");
        keys.push_back(tag.key);
        refuseLineBreaksAndQuotes(tag.key, "A tag key");
        refuseLineBreaksAndQuotes(tag.value, "A tag value");
    }
    // Resolved first, so that an account without a manager is held to the rules of the one it
    // would be kept in.
    const std::string manager = managerOf(account, first);
    if (!keepsStateAndTags(manager)) {
        // The server takes these silently and keeps nothing of them.
        if (!account.active || (before && !before->active))
            throw AccountRefused(manager + " keeps no active or inactive state: its accounts are "
                                           "always active.");
        if (!account.tags.empty() || !account.groupName.empty())
            throw AccountRefused(manager + " keeps no tags (nor a group): only the names, the "
                                           "password and the admin flag.");
    }
    // The same conditions under which the callers add a COMMENT ON USER statement. An account of
    // another manager can thus still be altered as long as its description stays the same.
    const bool commentChanges =
        before ? account.comment != before->comment : !account.comment.empty();
    if (commentChanges && !keepsDescription(manager, first))
        throw AccountRefused("The server keeps descriptions only for accounts of " +
                             std::string(first) + ": COMMENT ON USER reaches no other manager.");
}

// Runs the statements all or none: the account and its description share one transaction, and any
// throw before the commit gives up both.
void ServerAccountStore::execute(const std::vector<common::Secret>& statements) {
    db::Transaction own(m_connection);
    db::TransactionScope scope(own);
    for (const common::Secret& sql : statements) {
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
            // Logged as rolled back, not refused: the server took the statement, but leaving the
            // scope without a commit undoes it together with those before it.
            logAccountStatement(m_connection, sql, audit::Outcome::RolledBack, warnings.message);
            throw AccountRefused(warnings.message);
        }
    }
    try {
        scope.commit();
    } catch (const std::exception& e) {
        // The server checks the account statements at the commit, all together.
        for (const common::Secret& sql : statements)
            logAccountStatement(m_connection, sql, audit::Outcome::Refused, e.what());
        throw;
    }
    // Logged as done only after the commit, because a statement that ran without an error can
    // still be refused there.
    for (const common::Secret& sql : statements)
        logAccountStatement(m_connection, sql, audit::Outcome::Done);
}

} // namespace wdx::accounts
