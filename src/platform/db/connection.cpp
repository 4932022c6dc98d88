#include "db/connection.h"

#include "db/errors.h"
#include "db/statement.h"
#include "db/transaction.h"

#include <algorithm>
#include <cstring>

namespace wdx::db {

namespace {

// The database parameter buffer of one open. It holds the password, so it
// is wiped when the open is over.
class ParameterBuffer {
public:
    ParameterBuffer() { bytes_.push_back(isc_dpb_version1); }
    ~ParameterBuffer() { wipe(); }
    ParameterBuffer(const ParameterBuffer&) = delete;
    ParameterBuffer& operator=(const ParameterBuffer&) = delete;

    void addText(char tag, const std::string& value) {
        if (value.size() > 255)
            throw ServerError("Connection parameter is too long");
        bytes_.push_back(tag);
        bytes_.push_back(static_cast<char>(value.size()));
        bytes_.insert(bytes_.end(), value.begin(), value.end());
    }
    void addByte(char tag, char value) {
        bytes_.push_back(tag);
        bytes_.push_back(1);
        bytes_.push_back(value);
    }
    const char* data() const { return bytes_.data(); }
    short size() const { return static_cast<short>(bytes_.size()); }

private:
    void wipe() {
        volatile char* p = bytes_.data();
        for (std::size_t i = 0; i < bytes_.size(); ++i)
            p[i] = 0;
    }

    std::vector<char> bytes_;
};

void wipe(std::string& secret) {
    volatile char* p = secret.data();
    for (std::size_t i = 0; i < secret.size(); ++i)
        p[i] = 0;
    secret.clear();
}

// Wipes the request's password whichever way the open ends.
struct PasswordGuard {
    LoginRequest& request;
    ~PasswordGuard() { wipe(request.password); }
};

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

} // namespace

Connection::~Connection() {
    close();
}

void Connection::requireConnected() const {
    if (!isConnected())
        throw ServerError("Database not connected");
}

void Connection::open() {
    if (isConnected())
        throw ServerError("Database already connected");
    if (!loginPrompt_)
        throw ServerError("No login prompt for database " + databaseName_);

    LoginRequest request{databaseName_, params_.value("USER_NAME"), {}};
    PasswordGuard guard{request};
    if (!loginPrompt_(request))
        throw ServerError("Login cancelled for database " + databaseName_);

    ParameterBuffer dpb;
    // Blanks typed around the name are not part of it.
    dpb.addText(isc_dpb_user_name, trimmed(request.userName));
    dpb.addText(isc_dpb_password, request.password);
    dpb.addText(isc_dpb_lc_ctype, "UTF8");
    dpb.addByte(isc_dpb_sql_dialect, static_cast<char>(sqlDialect_));

    ISC_STATUS_ARRAY status;
    isc_db_handle handle = 0;
    isc_attach_database(status, 0, databaseName_.c_str(), &handle, dpb.size(), dpb.data());
    if (status[0] == isc_arg_gds && status[1] != 0)
        throw ServerError::fromStatus(status);
    handle_ = handle;

    params_.setValue("USER_NAME", request.userName);
    if (afterConnect_)
        afterConnect_(*this);
}

void Connection::close() noexcept {
    for (Statement* s : statements_)
        s->abandon();
    for (Transaction* t : transactions_)
        t->abandon();
    if (handle_ != 0) {
        ISC_STATUS_ARRAY status;
        isc_detach_database(status, &handle_);
        handle_ = 0;
    }
}

std::string Connection::serverVersion() const {
    requireConnected();
    const char items[] = {isc_info_firebird_version, isc_info_end};
    char buffer[512] = {};
    ISC_STATUS_ARRAY status;
    isc_db_handle handle = handle_;
    isc_database_info(status, &handle, sizeof items, items, sizeof buffer, buffer);
    checkStatus(status);
    // Answer: item, 2-byte length, count, then counted strings; the last is the full text.
    if (static_cast<unsigned char>(buffer[0]) != isc_info_firebird_version)
        return {};
    const int count = static_cast<unsigned char>(buffer[3]);
    const char* p = buffer + 4;
    std::string text;
    for (int i = 0; i < count && p < buffer + sizeof buffer; ++i) {
        const int length = static_cast<unsigned char>(*p++);
        text.assign(p, static_cast<std::size_t>(length));
        p += length;
    }
    return text;
}

void Connection::attachTransaction(Transaction* t) {
    transactions_.push_back(t);
}

void Connection::detachTransaction(Transaction* t) {
    transactions_.erase(std::remove(transactions_.begin(), transactions_.end(), t),
                        transactions_.end());
}

void Connection::attachStatement(Statement* s) {
    statements_.push_back(s);
}

void Connection::detachStatement(Statement* s) {
    statements_.erase(std::remove(statements_.begin(), statements_.end(), s), statements_.end());
}

} // namespace wdx::db
