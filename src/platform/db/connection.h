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

    const std::string& databaseName() const { return databaseName_; }
    void setDatabaseName(std::string name) { databaseName_ = std::move(name); }

    ParamList& params() { return params_; }
    const ParamList& params() const { return params_; }

    int sqlDialect() const { return sqlDialect_; }
    void setSqlDialect(int dialect) { sqlDialect_ = dialect; }

    void setLoginPrompt(LoginPrompt prompt) { loginPrompt_ = std::move(prompt); }
    void setAfterConnect(std::function<void(Connection&)> hook) { afterConnect_ = std::move(hook); }

    // Asks the login prompt for user name and password, attaches, writes the
    // entered user name back as "USER_NAME" and runs the after-connect hook.
    void open();
    // Rolls back the connection's active transactions, frees its statements
    // and detaches. Never throws: a lost attachment is simply forgotten.
    void close() noexcept;
    bool isConnected() const { return handle_ != 0; }

    // The engine's version text as the server reports it, for example
    // "LI-V3.0.11.33637 Firebird 3.0"; empty when the server gives none.
    std::string serverVersion() const;

    isc_db_handle* handle() { return &handle_; }

private:
    friend class Transaction;
    friend class Statement;
    void attachTransaction(Transaction* t);
    void detachTransaction(Transaction* t);
    void attachStatement(Statement* s);
    void detachStatement(Statement* s);
    void requireConnected() const;

    std::string databaseName_;
    ParamList params_;
    int sqlDialect_ = 1;
    LoginPrompt loginPrompt_;
    std::function<void(Connection&)> afterConnect_;
    isc_db_handle handle_ = 0;
    std::vector<Transaction*> transactions_;
    std::vector<Statement*> statements_;
};

} // namespace wdx::db
