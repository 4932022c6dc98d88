#include "db/connection.h"

#include "common/ascii_text.h"
#include "db/errors.h"
#include "db/info_answer.h"
#include "db/statement.h"
#include "db/transaction.h"

#include <algorithm>
#include <array>
#include <clocale>
#include <cstdint>
#include <cstring>

#include <langinfo.h>

namespace wdx::db {

namespace {

constexpr auto UserNameParam = "USER_NAME";
constexpr auto RoleNameParam = "SQL_ROLE_NAME";

// Some servers of Firebird 3 crash on a user name longer than they keep
// instead of refusing it, so the refusal of later ones is given here.
bool isUtf8(const char* codeset) {
    return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

ServerError loginTooLong(std::size_t length) {
    const ISC_STATUS status[] = {isc_arg_gds,    isc_long_login,
                                 isc_arg_number, static_cast<ISC_STATUS>(length),
                                 isc_arg_number, static_cast<ISC_STATUS>(MaxUserNameBytes),
                                 isc_arg_end};
    return ServerError::fromStatus(status);
}

// The database parameter buffer of one open. It holds the password, so its
// storage is fixed (no reallocation leaves a copy behind) and wiped when the
// open is over.
class ParameterBuffer {
public:
    // Longest text one item can carry: its length is a single byte.
    static constexpr std::size_t MaxText = 255;
    static_assert(MaxPasswordBytes <= MaxText);

    ParameterBuffer() { append(isc_dpb_version1); }
    ~ParameterBuffer() { common::wipe(m_bytes.data(), m_bytes.size()); }
    ParameterBuffer(const ParameterBuffer&) = delete;
    ParameterBuffer& operator=(const ParameterBuffer&) = delete;

    void addText(char tag, std::string_view value) {
        if (value.size() > MaxText)
            throw UsageError("Connection parameter is too long");
        requireRoom(2 + value.size());
        append(tag);
        append(static_cast<char>(value.size()));
        for (char c : value)
            append(c);
    }
    void addFlag(char tag) {
        requireRoom(2);
        append(tag);
        append(0);
    }
    void addByte(char tag, char value) {
        requireRoom(3);
        append(tag);
        append(1);
        append(value);
    }
    // Four bytes, least significant first, as the client library reads them.
    void addInt(char tag, std::int32_t value) {
        requireRoom(6);
        append(tag);
        append(4);
        const auto bits = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8)
            append(static_cast<char>((bits >> shift) & 0xff));
    }
    const char* data() const { return m_bytes.data(); }
    short size() const { return static_cast<short>(m_size); }

private:
    void requireRoom(std::size_t n) const {
        if (m_bytes.size() - m_size < n)
            throw UsageError("Too many connection parameters");
    }
    void append(char c) { m_bytes[m_size++] = c; }

    // Room for user name, password, role, character set, the UTF-8 flag,
    // dialect and connect timeout.
    std::array<char, 1 + 4 * (2 + MaxText) + 2 + 3 + 6> m_bytes{};
    std::size_t m_size = 0;
};

} // namespace

void useUtf8Codeset() {
    if (isUtf8(nl_langinfo(CODESET)))
        return;
    for (const char* locale : {"C.UTF-8", "C.utf8"}) {
        if (setlocale(LC_CTYPE, locale))
            return;
    }
}

std::string passwordTooLongMessage() {
    return "A password can have at most " + std::to_string(MaxPasswordBytes) +
           " bytes in UTF-8 (as many letters A to Z, fewer of others): that is what a "
           "connection can send.";
}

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
    const LoginRequest request = askLogin();
    attach(request);
    finishOpen(request);
}

LoginRequest Connection::askLogin() {
    if (isConnected())
        throw UsageError("Database already connected");
    if (!m_loginPrompt)
        throw UsageError("No login prompt for database " + m_databaseName);

    LoginRequest request{
        m_databaseName, m_params.value(UserNameParam), {}, m_params.value(RoleNameParam)};
    if (!m_loginPrompt(request))
        throw LoginCancelled("Login cancelled for database " + m_databaseName);

    // Blanks typed around the name are not part of it.
    const std::string userName(common::trimText(request.userName));
    if (userName.size() > MaxUserNameBytes)
        throw loginTooLong(userName.size());
    if (request.password.size() > MaxPasswordBytes)
        throw InputRefused(passwordTooLongMessage());
    return request;
}

void Connection::attach(const LoginRequest& request) {
    if (isConnected())
        throw UsageError("Database already connected");
    useUtf8Codeset();
    ParameterBuffer dpb;
    // The texts of the buffer and the file name are UTF-8, whatever the locale.
    dpb.addFlag(isc_dpb_utf8_filename);
    dpb.addText(isc_dpb_user_name, common::trimText(request.userName));
    dpb.addText(isc_dpb_password, request.password.view());
    const std::string_view role = common::trimText(request.roleName);
    if (!role.empty())
        dpb.addText(isc_dpb_sql_role_name, role);
    dpb.addText(isc_dpb_lc_ctype, "UTF8");
    dpb.addByte(isc_dpb_sql_dialect, static_cast<char>(SqlDialect));
    if (m_connectTimeout > 0)
        dpb.addInt(isc_dpb_connect_timeout, m_connectTimeout);

    ISC_STATUS_ARRAY status;
    isc_db_handle handle = 0;
    isc_attach_database(status, 0, m_databaseName.c_str(), &handle, dpb.size(), dpb.data());
    if (failed(status))
        throw ServerError::fromStatus(status);
    m_handle = handle;
    m_sharedHandle.store(handle);
}

void Connection::finishOpen(const LoginRequest& request) {
    m_params.setValue(UserNameParam, request.userName);
    m_params.setValue(RoleNameParam, std::string(common::trimText(request.roleName)));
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

bool Connection::cancelOperation(Cancel kind) const noexcept {
    isc_db_handle handle = m_sharedHandle.load();
    if (handle == 0)
        return false;
    ISC_STATUS_ARRAY status;
    switch (kind) {
    case Cancel::Raise:
        return fb_cancel_operation(status, &handle, fb_cancel_raise) == 0;
    case Cancel::Abort:
        return fb_cancel_operation(status, &handle, fb_cancel_abort) == 0;
    case Cancel::Clear:
        fb_cancel_operation(status, &handle, fb_cancel_disable);
        return fb_cancel_operation(status, &handle, fb_cancel_enable) == 0;
    }
    return false;
}

void Connection::close() noexcept {
    endChildren();
    if (m_handle != 0) {
        ISC_STATUS_ARRAY status;
        m_sharedHandle.store(0);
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

std::optional<std::string> Connection::databaseInfo(char item) const {
    requireConnected();
    const char items[] = {item, isc_info_end};
    char buffer[512] = {};
    ISC_STATUS_ARRAY status;
    isc_db_handle handle = m_handle;
    isc_database_info(status, &handle, sizeof items, items, sizeof buffer, buffer);
    checkStatus(status);
    const auto found =
        findInfoItem(std::string_view(buffer, sizeof buffer), static_cast<unsigned char>(item));
    return found ? std::optional<std::string>(*found) : std::nullopt;
}

std::string Connection::serverVersion() const {
    const auto item = databaseInfo(isc_info_firebird_version);
    // The item counts several texts; the last is the full one.
    return item ? lastCountedString(*item) : std::string();
}

int Connection::databaseSqlDialect() const {
    const auto item = databaseInfo(isc_info_db_sql_dialect);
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
