#pragma once

#include "accounts/account_store.h"

namespace wdx::accounts {

// The accounts of the Firebird 3 server, which every one of its databases
// offers (SEC$USERS; the group is the user attribute GROUP). CREATE and ALTER
// USER take no parameters, hence quoted names and literals; the server
// applies them at commit, hence a transaction of their own.
class ServerAccountStore : public AccountStore {
public:
    // The name of the user attribute that holds the group.
    static constexpr std::string_view GroupAttribute = "GROUP";

    // databaseDialect: the SQL dialect of the database the connection has
    // open. Delimited names need dialect 3, so only such a database can write.
    ServerAccountStore(db::Connection& connection, int databaseDialect)
        : m_connection(connection)
        , m_databaseDialect(databaseDialect) {}

    AccountStoreKind kind() const override { return AccountStoreKind::ServerAccounts; }

    std::vector<std::string> userNames(db::Transaction& transaction) const override;
    std::vector<std::string> groupValues(db::Transaction& transaction) const override;
    std::vector<std::string> usersOfGroup(std::string_view group,
                                          db::Transaction& transaction) const override;
    std::vector<std::string> userList(db::Transaction& transaction) const override;
    std::vector<std::string> groupList(db::Transaction& transaction) const override;

    std::optional<Account> findAccount(std::string_view userName,
                                       db::Transaction& transaction) const override;
    // The password goes with the next write, for the server to hash.
    void putPassword(Account& account, std::string_view password) const override;
    // CREATE USER; the group, when not empty, as its tag.
    void insertAccount(Account& account, db::Transaction& transaction) override;
    // ALTER USER; an empty group drops the tag. The server cannot rename an
    // account: a changed name is refused before anything is sent.
    void modifyAccount(std::string_view oldUserName, Account& account,
                       db::Transaction& transaction) override;
    // DROP USER, in a transaction of its own.
    void deleteAccount(std::string_view userName, db::Transaction& transaction) override;

    std::vector<AccountSummary> accounts(db::Transaction& transaction) const override;
    // As SEC$USERS first shows each, which is the order of the server's
    // UserManager setting; a login that may see only its own accounts sees
    // only their managers.
    std::vector<std::string> plugins(db::Transaction& transaction) const override;
    // SYSDBA, and a login with the admin flag that named RDB$ADMIN at login,
    // manage every account; any other login changes only its own.
    AccountRights rights(db::Transaction& transaction) const override;
    std::optional<Account> findAccountIn(std::string_view userName, std::string_view plugin,
                                         db::Transaction& transaction) const override;
    void deleteAccountIn(std::string_view userName, std::string_view plugin,
                         db::Transaction& transaction) override;

    // What a user manager keeps beyond names and password (the legacy one
    // keeps no state, no tags), and whether the description reaches its
    // accounts (COMMENT ON USER names no manager: it reaches the server's
    // first). `first`: the server's first manager.
    static bool keepsStateAndTags(std::string_view plugin);
    static bool keepsDescription(std::string_view plugin, std::string_view first);

private:
    // Refuses, before anything is sent, what the server could not do or keep.
    void checkWritable(const Account& account, const std::optional<Account>& before,
                       std::string_view first) const;
    void checkDialect() const;
    // The manager of the account: as read, else the server's first.
    static std::string managerOf(const Account& account, std::string_view first);
    std::vector<std::string> pluginsIn(db::Transaction& active) const;
    // Runs the statements in one transaction of their own and commits it:
    // the server applies them together at the commit, or none.
    void execute(const std::vector<common::Secret>& statements);

    db::Connection& m_connection;
    int m_databaseDialect;
};

} // namespace wdx::accounts
