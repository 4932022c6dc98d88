#include "db/connection.h"

#include "db/errors.h"
#include "db/info_answer.h"
#include "db/statement.h"
#include "db/transaction.h"

#include <algorithm>
#include <array>

namespace wdx::db {

namespace {

constexpr auto UserNameParam = "USER_NAME";
constexpr auto RoleNameParam = "SQL_ROLE_NAME";

// The longest user name, in bytes, that Firebird 3 keeps. Some servers of that
// version crash on a longer one instead of refusing it, so the refusal that
// later ones give is given here, without sending the name.
constexpr std::size_t MaxUserNameBytes = 31;

ServerError loginTooLong(std::size_t length) {
    const ISC_STATUS status[] = {isc_arg_gds,    isc_long_login,
                                 isc_arg_number, static_cast<ISC_STATUS>(length),
                                 isc_arg_number, static_cast<ISC_STATUS>(MaxUserNameBytes),
                                 isc_arg_end};
    return ServerError::fromStatus(status);
}

// Overwrites the bytes in a way the compiler may not drop as a dead store.
void wipeBytes(char* bytes, std::size_t size) {
    volatile char* p = bytes;
    for (std::size_t i = 0; i < size; ++i)
        p[i] = 0;
}

void wipe(std::string& secret) {
    wipeBytes(secret.data(), secret.size());
    secret.clear();
}

// The database parameter buffer of one open. It holds the password, so its
// storage is fixed (no reallocation leaves a copy behind) and wiped when the
// open is over.
class ParameterBuffer {
public:
    // Longest text one item can carry: its length is a single byte.
    static constexpr std::size_t MaxText = 255;

    ParameterBuffer() { append(isc_dpb_version1); }
    ~ParameterBuffer() { wipeBytes(m_bytes.data(), m_bytes.size()); }
    ParameterBuffer(const ParameterBuffer&) = delete;
    ParameterBuffer& operator=(const ParameterBuffer&) = delete;

    void addText(char tag, const std::string& value) {
        if (value.size() > MaxText)
            throw UsageError("Connection parameter is too long");
        requireRoom(2 + value.size());
        append(tag);
        append(static_cast<char>(value.size()));
        for (char c : value)
            append(c);
    }
    void addByte(char tag, char value) {
        requireRoom(3);
        append(tag);
        append(1);
        append(value);
    }
    const char* data() const { return m_bytes.data(); }
    short size() const { return static_cast<short>(m_size); }

private:
    void requireRoom(std::size_t n) const {
        if (m_bytes.size() - m_size < n)
            throw UsageError("Too many connection parameters");
    }
    void append(char c) { m_bytes[m_size++] = c; }

    // Room for user name, password, role, character set and dialect.
    std::array<char, 1 + 4 * (2 + MaxText) + 3> m_bytes{};
    std::size_t m_size = 0;
};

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
    for (Statement* s : m_statements)
        s->detach();
    for (Transaction* t : m_transactions)
        t->detach();
}

void Connection::requireConnected() const {
    if (!isConnected())
        throw UsageError("Database not connected");
}

void Connection::open() {
    if (isConnected())
        throw UsageError("Database already connected");
    if (!m_loginPrompt)
        throw UsageError("No login prompt for database " + m_databaseName);

    LoginRequest request{m_databaseName, m_params.value(UserNameParam), {}};
    PasswordGuard guard{request};
    if (!m_loginPrompt(request))
        throw LoginCancelled("Login cancelled for database " + m_databaseName);

    // Blanks typed around the name are not part of it.
    const std::string userName = trimmed(request.userName);
    if (userName.size() > MaxUserNameBytes)
        throw loginTooLong(userName.size());

    ParameterBuffer dpb;
    dpb.addText(isc_dpb_user_name, userName);
    dpb.addText(isc_dpb_password, request.password);
    const std::string role = trimmed(m_params.value(RoleNameParam));
    if (!role.empty())
        dpb.addText(isc_dpb_sql_role_name, role);
    dpb.addText(isc_dpb_lc_ctype, "UTF8");
    dpb.addByte(isc_dpb_sql_dialect, static_cast<char>(SqlDialect));

    ISC_STATUS_ARRAY status;
    isc_db_handle handle = 0;
    isc_attach_database(status, 0, m_databaseName.c_str(), &handle, dpb.size(), dpb.data());
    if (failed(status))
        throw ServerError::fromStatus(status);
    m_handle = handle;

    m_params.setValue(UserNameParam, request.userName);
    if (m_afterConnect) {
        try {
            m_afterConnect(*this);
        } catch (...) {
            // A half-opened connection would look usable to the caller.
            close();
            throw;
        }
    }
}

void Connection::close() noexcept {
    endChildren();
    if (m_handle != 0) {
        ISC_STATUS_ARRAY status;
        isc_detach_database(status, &m_handle);
        m_handle = 0;
    }
}

// The server frees an attachment's statements with it, but refuses to detach
// while transactions are active.
void Connection::endChildren() noexcept {
    for (Statement* s : m_statements)
        s->abandon();
    for (Transaction* t : m_transactions)
        t->abandon();
}

std::string Connection::serverVersion() const {
    requireConnected();
    const char items[] = {isc_info_firebird_version, isc_info_end};
    char buffer[512] = {};
    ISC_STATUS_ARRAY status;
    isc_db_handle handle = m_handle;
    isc_database_info(status, &handle, sizeof items, items, sizeof buffer, buffer);
    checkStatus(status);
    const auto item = findInfoItem(std::string_view(buffer, sizeof buffer),
                                   static_cast<unsigned char>(isc_info_firebird_version));
    // The item counts several texts; the last is the full one.
    return item ? lastCountedString(*item) : std::string();
}

int Connection::databaseSqlDialect() const {
    requireConnected();
    const char items[] = {isc_info_db_sql_dialect, isc_info_end};
    char buffer[64] = {};
    ISC_STATUS_ARRAY status;
    isc_db_handle handle = m_handle;
    isc_database_info(status, &handle, sizeof items, items, sizeof buffer, buffer);
    checkStatus(status);
    const auto item = findInfoItem(std::string_view(buffer, sizeof buffer),
                                   static_cast<unsigned char>(isc_info_db_sql_dialect));
    // Databases of InterBase before 6 do not answer: they know dialect 1 only.
    return item ? static_cast<int>(infoInteger(*item)) : 1;
}

void Connection::addTransaction(Transaction* transaction) {
    m_transactions.push_back(transaction);
}

void Connection::removeTransaction(Transaction* transaction) noexcept {
    std::erase(m_transactions, transaction);
    for (Statement* s : m_statements) {
        if (s->m_transaction == transaction)
            s->loseTransaction();
    }
}

void Connection::addStatement(Statement* statement) {
    m_statements.push_back(statement);
}

void Connection::removeStatement(Statement* statement) noexcept {
    std::erase(m_statements, statement);
}

} // namespace wdx::db
