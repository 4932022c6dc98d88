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
    ParameterBuffer() { m_bytes.push_back(isc_dpb_version1); }
    ~ParameterBuffer() { wipe(); }
    ParameterBuffer(const ParameterBuffer&) = delete;
    ParameterBuffer& operator=(const ParameterBuffer&) = delete;

    void addText(char tag, const std::string& value) {
        if (value.size() > 255)
            throw ServerError("Connection parameter is too long");
        m_bytes.push_back(tag);
        m_bytes.push_back(static_cast<char>(value.size()));
        m_bytes.insert(m_bytes.end(), value.begin(), value.end());
    }
    void addByte(char tag, char value) {
        m_bytes.push_back(tag);
        m_bytes.push_back(1);
        m_bytes.push_back(value);
    }
    const char* data() const { return m_bytes.data(); }
    short size() const { return static_cast<short>(m_bytes.size()); }

private:
    void wipe() {
        volatile char* p = m_bytes.data();
        for (std::size_t i = 0; i < m_bytes.size(); ++i)
            p[i] = 0;
    }

    std::vector<char> m_bytes;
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
    if (!m_loginPrompt)
        throw ServerError("No login prompt for database " + m_databaseName);

    LoginRequest request{m_databaseName, m_params.value("USER_NAME"), {}};
    PasswordGuard guard{request};
    if (!m_loginPrompt(request))
        throw ServerError("Login cancelled for database " + m_databaseName);

    ParameterBuffer dpb;
    // Blanks typed around the name are not part of it.
    dpb.addText(isc_dpb_user_name, trimmed(request.userName));
    dpb.addText(isc_dpb_password, request.password);
    dpb.addText(isc_dpb_lc_ctype, "UTF8");
    dpb.addByte(isc_dpb_sql_dialect, static_cast<char>(m_sqlDialect));

    ISC_STATUS_ARRAY status;
    isc_db_handle handle = 0;
    isc_attach_database(status, 0, m_databaseName.c_str(), &handle, dpb.size(), dpb.data());
    if (status[0] == isc_arg_gds && status[1] != 0)
        throw ServerError::fromStatus(status);
    m_handle = handle;

    m_params.setValue("USER_NAME", request.userName);
    if (m_afterConnect)
        m_afterConnect(*this);
}

void Connection::close() noexcept {
    for (Statement* s : m_statements)
        s->abandon();
    for (Transaction* t : m_transactions)
        t->abandon();
    if (m_handle != 0) {
        ISC_STATUS_ARRAY status;
        isc_detach_database(status, &m_handle);
        m_handle = 0;
    }
}

std::string Connection::serverVersion() const {
    requireConnected();
    const char items[] = {isc_info_firebird_version, isc_info_end};
    char buffer[512] = {};
    ISC_STATUS_ARRAY status;
    isc_db_handle handle = m_handle;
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
    m_transactions.push_back(t);
}

void Connection::detachTransaction(Transaction* t) {
    m_transactions.erase(std::remove(m_transactions.begin(), m_transactions.end(), t),
                         m_transactions.end());
}

void Connection::attachStatement(Statement* s) {
    m_statements.push_back(s);
}

void Connection::detachStatement(Statement* s) {
    m_statements.erase(std::remove(m_statements.begin(), m_statements.end(), s),
                       m_statements.end());
}

} // namespace wdx::db
