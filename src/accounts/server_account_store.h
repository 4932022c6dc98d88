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

private:
    // Refuses, before anything is sent, what the server could not do or keep.
    void checkWritable(const Account& account) const;
    void checkDialect() const;
    // Runs the statement in a transaction of its own and commits it.
    void execute(const common::Secret& sql);

    db::Connection& m_connection;
    int m_databaseDialect;
};

} // namespace wdx::accounts
