#pragma once

#include "db/param_list.h"

#include <ibase.h>

#include <functional>
#include <string>
#include <vector>

namespace wdx::db {

class Transaction;
class Statement;

// What a login prompt is shown and what it gives back. The password lives
// only as long as the open that asked for it.
struct LoginRequest {
    std::string databaseName;
    std::string userName;
    std::string password;
};

// Asked on every open; returns false when the user cancels.
using LoginPrompt = std::function<bool(LoginRequest&)>;

// One attachment to a database over the client library, in the connection's
// SQL dialect (1 unless set otherwise) and the UTF8 character set.
class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const std::string& databaseName() const { return m_databaseName; }
    void setDatabaseName(std::string name) { m_databaseName = std::move(name); }

    ParamList& params() { return m_params; }
    const ParamList& params() const { return m_params; }

    int sqlDialect() const { return m_sqlDialect; }
    void setSqlDialect(int dialect) { m_sqlDialect = dialect; }

    void setLoginPrompt(LoginPrompt prompt) { m_loginPrompt = std::move(prompt); }
    void setAfterConnect(std::function<void(Connection&)> hook) {
        m_afterConnect = std::move(hook);
    }

    // Asks the login prompt for user name and password, attaches, writes the
    // entered user name back as "USER_NAME" and runs the after-connect hook.
    void open();
    // Rolls back the connection's active transactions, frees its statements
    // and detaches. Never throws: a lost attachment is simply forgotten.
    void close() noexcept;
    bool isConnected() const { return m_handle != 0; }

    // The engine's version text as the server reports it, for example
    // "LI-V3.0.11.33637 Firebird 3.0"; empty when the server gives none.
    std::string serverVersion() const;

    isc_db_handle* handle() { return &m_handle; }

private:
    friend class Transaction;
    friend class Statement;
    void attachTransaction(Transaction* t);
    void detachTransaction(Transaction* t);
    void attachStatement(Statement* s);
    void detachStatement(Statement* s);
    void requireConnected() const;

    std::string m_databaseName;
    ParamList m_params;
    int m_sqlDialect = 1;
    LoginPrompt m_loginPrompt;
    std::function<void(Connection&)> m_afterConnect;
    isc_db_handle m_handle = 0;
    std::vector<Transaction*> m_transactions;
    std::vector<Statement*> m_statements;
};

} // namespace wdx::db
