#pragma once

#include "accounts/account_store.h"

namespace wdx::accounts {

// The accounts of a database laid out like the InterBase security database:
// rows of its table USERS, the password stored as the server's hash of it
// (hashPassword of the password's UTF-8 text).
class UsersTableStore : public AccountStore {
public:
    explicit UsersTableStore(db::Connection& connection)
        : m_connection(connection) {}

    AccountStoreKind kind() const override { return AccountStoreKind::UsersTable; }

    std::vector<std::string> userNames(db::Transaction& transaction) const override;
    std::vector<std::string> groupValues(db::Transaction& transaction) const override;
    std::vector<std::string> usersOfGroup(std::string_view group,
                                          db::Transaction& transaction) const override;
    std::vector<std::string> userList(db::Transaction& transaction) const override;
    std::vector<std::string> groupList(db::Transaction& transaction) const override;

    std::optional<Account> findAccount(std::string_view userName,
                                       db::Transaction& transaction) const override;
    // PASSWD becomes the hash of the password.
    void putPassword(Account& account, std::string_view password) const override;
    void insertAccount(Account& account, db::Transaction& transaction) override;
    // Renames through the old name: the row is found by the name it was read under.
    void modifyAccount(std::string_view oldUserName, Account& account,
                       db::Transaction& transaction) override;
    void deleteAccount(std::string_view userName, db::Transaction& transaction) override;

private:
    db::Connection& m_connection;
};

} // namespace wdx::accounts
