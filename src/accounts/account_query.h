#pragma once

#include "accounts/account.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace wdx::db {
class Transaction;
}

namespace wdx::accounts {

class AccountStore;

// The one account that the user editor holds: read by its exact name, edited
// or newly begun, and posted through the account store in the caller's
// transaction (which must be active while the query is used). It raises the
// events a form reacts to: after a new record is begun, after editing of a
// read one is begun, and before a post.
class AccountQuery {
public:
    enum class State {
        Closed,
        Browse, // open, nothing pending
        Edit,   // editing the account read
        Insert, // a new account
    };
    using Hook = std::function<void()>;

    AccountQuery(AccountStore& store, db::Transaction& transaction);

    void setAfterInsert(Hook hook) { m_afterInsert = std::move(hook); }
    void setAfterEdit(Hook hook) { m_afterEdit = std::move(hook); }
    void setBeforePost(Hook hook) { m_beforePost = std::move(hook); }

    // Reads the account of exactly that name (case included). Without a name
    // no account can match, so nothing is read.
    // With a user manager: the account of that name kept there (empty: the
    // first that keeps one).
    void open(const std::optional<std::string>& userName, std::string_view plugin = {});
    // Drops what is pending and forgets the account read.
    void close();
    // Starts editing the account read; when none was read, begins a new one instead.
    void edit();
    // Begins a new, empty account, whatever was read.
    void append();
    // Drops what is pending: the fields are again those of the account read.
    void cancel();
    // Runs the before-post event, then stores a new account or writes the
    // edited one (renaming it through the name it was read under). A refusal
    // is thrown and leaves the record pending, so it can be corrected and
    // posted again.
    void post();

    State state() const { return m_state; }
    bool isOpen() const { return m_state != State::Closed; }
    // Whether the open found an account.
    bool found() const { return m_read.has_value(); }
    // The fields: of the account read, or as being edited.
    Account& fields() { return m_fields; }
    const Account& fields() const { return m_fields; }
    // USER_NAME as it was read (the old value that a rename goes through).
    std::string oldUserName() const { return m_read ? m_read->userName : std::string(); }

    AccountStore& store() const { return m_store; }

private:
    void requireOpen() const;
    void fire(const Hook& hook) const;

    AccountStore& m_store;
    db::Transaction& m_transaction;
    State m_state = State::Closed;
    std::optional<Account> m_read;
    Account m_fields;
    Hook m_afterInsert;
    Hook m_afterEdit;
    Hook m_beforePost;
};

} // namespace wdx::accounts
