#pragma once

#include "common/secret.h"
#include "db/param_list.h"

#include <ibase.h>

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace wdx::db {

class Transaction;
class Statement;

// The longest user name, in bytes of UTF-8, that Firebird 3 keeps.
inline constexpr std::size_t MaxUserNameBytes = 31;
// The longest password, in bytes of UTF-8, that an open can send: one
// connection parameter holds 255 bytes. Firebird 3's Srp keeps any length,
// so this is the limit every place that takes a password keeps to.
inline constexpr std::size_t MaxPasswordBytes = 255;
// The message for a longer password.
std::string passwordTooLongMessage();

// Makes the codeset of LC_CTYPE UTF-8 (C.UTF-8) where it is not (a C or
// POSIX locale): the client library converts file names through it even when
// told that they are UTF-8 already, and fails on any letter beyond ASCII.
// Every open does it first; the program's texts are UTF-8 throughout.
void useUtf8Codeset();

// What a login prompt is shown and what it gives back (texts in UTF-8). The
// password lives only as long as the open that asked for it.
struct LoginRequest {
    std::string databaseName;
    std::string userName;
    common::Secret password;
    // The role to name at login; empty for none.
    std::string roleName;
};

// Asked on every open; returns false when the user cancels.
using LoginPrompt = std::function<bool(LoginRequest&)>;

// One attachment to a database over the client library, in SQL dialect 1 and
// the UTF8 character set.
//
// Transactions and statements made on a connection stay linked to it: closing
// the connection ends them on the server (they can be used again after the
// next open), and destroying it cuts the links, after which their operations
// throw UsageError and their destruction asks nothing of the server. So any of
// them may be destroyed in any order.
class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const std::string& databaseName() const { return m_databaseName; }
    void setDatabaseName(std::string name) { m_databaseName = std::move(name); }

    ParamList& params() { return m_params; }

    void setLoginPrompt(LoginPrompt prompt) { m_loginPrompt = std::move(prompt); }
    void setAfterConnect(std::function<void(Connection&)> hook) {
        m_afterConnect = std::move(hook);
    }

    // How long an open waits for the server to take up the connection, in
    // seconds (isc_dpb_connect_timeout); 0, the default, waits as long as
    // the client library does.
    void setConnectTimeout(int seconds) { m_connectTimeout = seconds; }
    int connectTimeout() const { return m_connectTimeout; }

    // Asks the login prompt for user name, password and role, attaches,
    // writes the entered user name and role back as "USER_NAME" and
    // "SQL_ROLE_NAME" and runs the after-connect hook. The role is named at
    // login (isc_dpb_sql_role_name): the server grants it only to its
    // members and otherwise gives no role.
    // A hook that throws leaves the connection closed. A cancelled prompt
    // throws LoginCancelled; a user name longer than the server keeps is
    // refused as the server refuses it (isc_long_login), a password longer
    // than MaxPasswordBytes with InputRefused, neither of them sent.
    void open();
    // The same in three steps, for an open whose attach runs on another
    // thread than its prompt and hook: askLogin asks the prompt and checks
    // what it gave (throwing as open does), attach attaches with it, and
    // finishOpen writes the names back and runs the after-connect hook.
    LoginRequest askLogin();
    void attach(const LoginRequest& request);
    void finishOpen(const LoginRequest& request);
    // Rolls back the connection's active transactions, frees its statements
    // and detaches. Never throws: a lost attachment is simply forgotten.
    void close() noexcept;
    // Safe to ask from another thread than the one opening or closing it.
    bool isConnected() const { return m_sharedHandle.load() != 0; }

    // What cancelOperation asks of the server (fb_cancel_operation).
    enum class Cancel {
        // Stops the call under way on the connection (fb_cancel_raise): it
        // fails with isc_cancelled (ServerError::isCancelled); the
        // connection stays good.
        Raise,
        // Cuts the connection on the client's side (fb_cancel_abort), for a
        // server that does not answer: the call under way fails as a lost
        // connection, and the server rolls the transactions back.
        Abort,
        // Forgets a Raise that found no call to stop (fb_cancel_disable, then
        // fb_cancel_enable), so that it stops no later one.
        Clear,
    };
    // May be called from any thread, also while another one is inside a call
    // on the connection: that is what it is for. False when the connection
    // is not open or the client library refused.
    bool cancelOperation(Cancel kind) const noexcept;

    // The engine's version text as the server reports it, for example
    // "LI-V3.0.11.33637 Firebird 3.0"; empty when the server gives none.
    std::string serverVersion() const;

    // The SQL dialect the database was created in (1 or 3), as the server
    // reports it (isc_info_db_sql_dialect). Metadata statements such as GRANT
    // must be run in it: dialect 1 refuses those of dialect 3.
    int databaseSqlDialect() const;

    // The SQL dialect of every attachment and of the statements prepared on it.
    static constexpr int SqlDialect = 1;

private:
    friend class Transaction;
    friend class Statement;
    void addTransaction(Transaction* transaction);
    // Also tells the statements made on the transaction that it is gone.
    void removeTransaction(Transaction* transaction) noexcept;
    void addStatement(Statement* statement);
    void removeStatement(Statement* statement) noexcept;
    void requireConnected() const;
    // The bytes of the server's answer to one database-info item; none when it gives none.
    std::optional<std::string> databaseInfo(char item) const;
    void endChildren() noexcept;

    std::string m_databaseName;
    ParamList m_params;
    LoginPrompt m_loginPrompt;
    std::function<void(Connection&)> m_afterConnect;
    isc_db_handle m_handle = 0;
    // The handle again, for isConnected and cancelOperation from another thread.
    std::atomic<isc_db_handle> m_sharedHandle{0};
    int m_connectTimeout = 0;
    std::vector<Transaction*> m_transactions;
    std::vector<Statement*> m_statements;
};

} // namespace wdx::db
