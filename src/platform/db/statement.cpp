/*
 * Runs SQL through the client library's DSQL calls and turns the columns of the current row into
 * text or integers. The collected lines are joined and their markers translated once, on first
 * need; execute then prepares if necessary, binds the values and leaves the first row current, and
 * next moves on from there. A change of the text drops both the preparation and the parameter
 * values, so values are set after the text. The row lives in the buffers of m_output, which the
 * next fetch overwrites. The links to connection and transaction are plain pointers that become
 * null when those go away.
 */
#include "db/statement.h"

#include "common/secret.h"
#include "db/connection.h"
#include "db/errors.h"
#include "db/info_answer.h"
#include "db/transaction.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>

namespace wdx::db {

namespace {

constexpr int CharsetUtf8 = 4;
// The longest text parameter: its length is a 16-bit field of the descriptor.
constexpr std::size_t MaxParamText = 32767;

bool isNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$';
}

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Places the decimal point among the digits instead of dividing, so nothing is rounded. With scale
// -2, 12345 becomes "123.45"; with scale -3, 5 has one digit for three places, gets two zeros and
// becomes "0.005".
std::string formatScaled(std::int64_t value, int scale) {
    // Negated as an unsigned number, because the smallest 64-bit value has no positive counterpart
    // in the signed type.
    const unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                                   : static_cast<unsigned long long>(value);
    const std::string digits = std::to_string(magnitude);
    const std::size_t places = scale < 0 ? static_cast<std::size_t>(-scale) : 0;
    std::string text = value < 0 ? "-" : "";
    if (places == 0)
        return text + digits;
    const std::size_t whole = digits.size() > places ? digits.size() - places : 0;
    text.append(whole == 0 ? std::string_view("0") : std::string_view(digits).substr(0, whole));
    text.push_back('.');
    if (digits.size() < places)
        text.append(places - digits.size(), '0');
    text.append(std::string_view(digits).substr(whole));
    return text;
}

// Drops the decimal places by integer division, which cuts toward zero: 1299 with scale -2 goes to
// 129 and then 12, and -1299 to -12.
std::int64_t unscale(std::int64_t value, int scale) {
    for (int i = scale; i < 0; ++i)
        value /= 10;
    return value;
}

std::string formatTime(const std::tm& t, const char* format) {
    char text[32];
    std::strftime(text, sizeof text, format, &t);
    return text;
}

// What the server reports when it casts such a value to an integer.
ServerError notAnInteger(std::string_view text) {
    return ServerError("Conversion error: '" + std::string(text) + "' is not a valid integer value",
                       -413, "22018", isc_convert_error);
}

ServerError outOfIntegerRange(const std::string& value) {
    return ServerError("Numeric value " + value + " is out of range for a 64-bit integer", -802,
                       "22003", isc_arith_except);
}

std::int64_t parseInteger(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32)
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32)
        text.remove_suffix(1);
    // Blank text counts as 0, as a null column does in fieldAsInt.
    if (text.empty())
        return 0;
    // std::from_chars accepts a leading minus but no plus.
    if (text.front() == '+')
        text.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range)
        throw outOfIntegerRange(std::string(text));
    // A number followed by anything else is refused too: "12a" stops at the "a", before the end of
    // the text.
    if (error != std::errc() || end != text.data() + text.size())
        throw notAnInteger(text);
    return value;
}

// Copies the bytes out instead of casting the pointer, so that neither alignment nor aliasing
// rules are broken. The buffer must hold at least sizeof(T) bytes.
template <class T> T readAs(const char* data) {
    T value{};
    std::memcpy(&value, data, sizeof value);
    return value;
}

// The bytes of a CHAR or VARCHAR column.
std::optional<std::string_view> textOf(const XSQLVAR& v) {
    // The lowest bit of sqltype only says whether the column may be null, so it is masked off
    // before types are compared.
    switch (v.sqltype & ~1) {
    case SQL_TEXT:
        // A CHAR value has no length of its own: all sqllen bytes are returned, with the blanks
        // that pad it.
        return std::string_view(v.sqldata, static_cast<std::size_t>(v.sqllen));
    case SQL_VARYING: {
        // The length the server wrote, kept inside the buffer described for it.
        const short length = std::clamp<short>(readAs<short>(v.sqldata), 0, v.sqllen);
        return std::string_view(v.sqldata + sizeof(short), static_cast<std::size_t>(length));
    }
    default:
        return std::nullopt;
    }
}

// The stored value of a SMALLINT, INTEGER or BIGINT column, its scale not applied.
bool readInteger(const XSQLVAR& v, std::int64_t& value) {
    switch (v.sqltype & ~1) {
    case SQL_SHORT:
        value = readAs<short>(v.sqldata);
        return true;
    case SQL_LONG:
        value = readAs<ISC_LONG>(v.sqldata);
        return true;
    case SQL_INT64:
        value = readAs<ISC_INT64>(v.sqldata);
        return true;
    default:
        return false;
    }
}

// Cut toward zero; NaN and values past the 64-bit range have no integer.
std::int64_t truncated(double value) {
    constexpr double limit = 9223372036854775808.0; // 2^63
    // Stated as a negated range so that NaN, which fails every comparison, is refused as well. The
    // upper bound is exclusive because 2^63 itself no longer fits.
    if (!(value >= -limit && value < limit)) {
        char text[32];
        std::snprintf(text, sizeof text, "%.17g", value);
        throw outOfIntegerRange(text);
    }
    return static_cast<std::int64_t>(value);
}

bool readFloating(const XSQLVAR& v, double& value) {
    switch (v.sqltype & ~1) {
    case SQL_FLOAT:
        value = readAs<float>(v.sqldata);
        return true;
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        value = readAs<double>(v.sqldata);
        return true;
    default:
        return false;
    }
}

} // namespace

Statement::Statement(Connection& connection, Transaction& transaction)
    : m_connection(&connection)
    , m_transaction(&transaction) {
    // Checked before the statement is registered: a constructor that throws runs no destructor,
    // and the connection would keep a dangling pointer.
    if (transaction.m_connection != &connection)
        throw UsageError("The statement's transaction belongs to another connection");
    m_connection->addStatement(this);
}

Statement::~Statement() {
    if (!m_connection)
        return;
    // The server's side is freed only while the attachment lives; the entry in the connection's
    // list is removed either way.
    if (m_handle != 0 && m_connection->isConnected()) {
        ISC_STATUS_ARRAY status;
        isc_dsql_free_statement(status, &m_handle, DSQL_drop);
    }
    m_connection->removeStatement(this);
}

Transaction& Statement::transaction() const {
    requireUsable();
    return *m_transaction;
}

// Forgets the handle without asking the server. Text and parameter values stay, so the next
// execute allocates and prepares anew.
void Statement::abandon() noexcept {
    m_handle = 0;
    invalidatePreparation();
}

// The handle stays, for the destructor to drop, but requireUsable refuses further runs.
void Statement::loseTransaction() noexcept {
    m_transaction = nullptr;
    resetCursor();
}

// With the connection pointer null, the destructor returns at once and touches neither server nor
// connection.
void Statement::detach() noexcept {
    m_connection = nullptr;
    m_transaction = nullptr;
}

void Statement::requireUsable() const {
    if (!m_connection)
        throw UsageError("The statement's connection no longer exists");
    if (!m_transaction)
        throw UsageError("The statement's transaction no longer exists");
}

// The state without a row: next does nothing and the field readers throw.
void Statement::resetCursor() noexcept {
    m_cursorOpen = false;
    m_eof = true;
    m_hasRow = false;
}

void Statement::invalidatePreparation() noexcept {
    m_prepared = false;
    resetCursor();
}

void Statement::clearSql() {
    m_lines.clear();
    m_translated = false;
    m_params.clear();
    // Must come before invalidatePreparation, which clears m_cursorOpen: close would then skip the
    // server call and leave the cursor open there.
    close();
    invalidatePreparation();
}

void Statement::addSql(std::string_view line) {
    m_lines.emplace_back(line);
    // Translation waits until a parameter is set or the statement is prepared, so adding many
    // lines costs one pass. The server handle is kept and used again.
    m_translated = false;
    m_params.clear();
    close();
    invalidatePreparation();
}

// In procedural text ":NAME" goes to the server unchanged, while "?" still counts as a parameter.
// Switching changes the markers, so values already set are dropped.
void Statement::setProceduralText(bool procedural) {
    m_procedural = procedural;
    m_translated = false;
    m_params.clear();
    close();
    invalidatePreparation();
}

std::string Statement::sqlText() const {
    std::string text;
    for (const std::string& line : m_lines) {
        // Looks at the text gathered so far, not at the line's number: empty lines at the start
        // leave no line break behind.
        if (!text.empty())
            text += '\n';
        text += line;
    }
    return text;
}

// Turns ":NAME" markers into "?" outside literals, quoted names and comments.
void Statement::translateMarkers() {
    if (m_translated)
        return;
    const std::string text = sqlText();
    m_serverText.clear();
    m_markerNames.clear();
    // For example, "A = :id AND B = ':X'" becomes "A = ? AND B = ':X'" with the single marker name
    // "ID".
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '\'' || c == '"') {
            // A doubled quote needs no case of its own: 'O''N' is copied as two literals side by
            // side. An unclosed one runs to the end of the text.
            const std::size_t close = text.find(c, i + 1);
            const std::size_t end = close == std::string::npos ? text.size() : close + 1;
            m_serverText.append(text, i, end - i);
            i = end;
        } else if (c == '-' && i + 1 < text.size() && text[i + 1] == '-') {
            const std::size_t eol = text.find('\n', i);
            // The line break is left for the next round, which copies it, so that the comment
            // still ends where it did.
            const std::size_t end = eol == std::string::npos ? text.size() : eol;
            m_serverText.append(text, i, end - i);
            i = end;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            const std::size_t close = text.find("*/", i + 2);
            const std::size_t end = close == std::string::npos ? text.size() : close + 2;
            m_serverText.append(text, i, end - i);
            i = end;
        } else if (c == '?') {
            // An unnamed marker gets an empty name, which keeps the index in m_markerNames equal
            // to the parameter's position.
            m_markerNames.emplace_back();
            m_serverText += '?';
            ++i;
        } else if (c == ':' && !m_procedural && i + 1 < text.size() && isNameStart(text[i + 1])) {
            std::size_t end = i + 1;
            while (end < text.size() && isNameChar(text[end]))
                ++end;
            // Stored in upper case, as positionsOf looks names up, so ":id" and ":ID" are one
            // name.
            m_markerNames.push_back(upper(std::string_view(text).substr(i + 1, end - i - 1)));
            m_serverText += '?';
            i = end;
        } else {
            m_serverText += c;
            ++i;
        }
    }
    m_params.assign(m_markerNames.size(), ParamValue{});
    m_translated = true;
}

// Translates first, since m_params gets its size there; a value can thus be set before the
// statement was ever prepared.
Statement::ParamValue& Statement::paramAt(int index) {
    translateMarkers();
    if (index < 0 || index >= static_cast<int>(m_params.size()))
        throw UsageError("Parameter index " + std::to_string(index) + " out of range");
    return m_params[static_cast<std::size_t>(index)];
}

// A name may stand in several places: with ":A, :B, :a" the name "a" has the positions 0 and 2,
// and the setters by name fill both.
std::vector<int> Statement::positionsOf(std::string_view name) {
    translateMarkers();
    const std::string key = upper(name);
    std::vector<int> positions;
    for (std::size_t i = 0; i < m_markerNames.size(); ++i) {
        if (m_markerNames[i] == key)
            positions.push_back(static_cast<int>(i));
    }
    if (positions.empty())
        throw UsageError("Parameter '" + std::string(name) + "' not found");
    return positions;
}

// The length is not checked here but in bindParams, so too long a text is reported when the
// statement is executed.
void Statement::setParamText(int index, std::string_view value) {
    ParamValue& p = paramAt(index);
    p.kind = ParamValue::Kind::Text;
    p.text.assign(value);
}

void Statement::setParamInt(int index, std::int64_t value) {
    ParamValue& p = paramAt(index);
    p.kind = ParamValue::Kind::Int;
    p.number = value;
}

void Statement::setParamText(std::string_view name, std::string_view value) {
    for (int i : positionsOf(name))
        setParamText(i, value);
}

void Statement::setParamInt(std::string_view name, std::int64_t value) {
    for (int i : positionsOf(name))
        setParamInt(i, value);
}

// Relies on the checks of execute for a live connection and an active transaction. m_prepared is
// set last, so after a failure midway the next execute starts the preparation again, on the handle
// already allocated.
void Statement::prepare() {
    translateMarkers();
    ISC_STATUS_ARRAY status;
    if (m_handle == 0) {
        isc_dsql_allocate_statement(status, &m_connection->m_handle, &m_handle);
        checkStatus(status);
    }

    // Room for 16 columns saves most selects a second call. With 20 columns the server reports
    // sqld 20 against sqln 16, and the describe below repeats the description with enough room.
    m_output.resize(16);
    // Length 0 tells the library that the text ends at its NUL, which frees it from the 16-bit
    // length field.
    isc_dsql_prepare(status, &m_transaction->m_handle, &m_handle, 0, m_serverText.c_str(),
                     static_cast<unsigned short>(Connection::SqlDialect), m_output.get());
    checkStatus(status);
    if (m_output.count() > m_output.get()->sqln) {
        m_output.resize(m_output.count());
        isc_dsql_describe(status, &m_handle, SQLDA_VERSION1, m_output.get());
        checkStatus(status);
    }
    // Only now are the column lengths final; an earlier allocation would be lost, as resize clears
    // the pointers.
    m_output.allocateBuffers();
    // Sized once per preparation, so that a view of one column outlives reads of others.
    m_converted.assign(static_cast<std::size_t>(m_output.count()), std::string());

    // The extra one keeps room for a variable even when the text has no markers.
    m_input.resize(static_cast<int>(m_markerNames.size()) + 1);
    isc_dsql_describe_bind(status, &m_handle, SQLDA_VERSION1, m_input.get());
    checkStatus(status);
    // A marker inside a construct the translation does not know.
    if (m_input.count() != static_cast<int>(m_markerNames.size()))
        throw UsageError("The statement has " + std::to_string(m_input.count()) +
                         " parameters, its text " + std::to_string(m_markerNames.size()));

    const char items[] = {isc_info_sql_stmt_type};
    char answer[16] = {};
    isc_dsql_sql_info(status, &m_handle, sizeof items, items, sizeof answer, answer);
    checkStatus(status);
    const auto type = findInfoItem(std::string_view(answer, sizeof answer),
                                   static_cast<unsigned char>(isc_info_sql_stmt_type));
    // Without an answer the type is 0, which execute does not treat as a select.
    m_statementType = type ? static_cast<int>(infoInteger(*type)) : 0;
    m_prepared = true;
}

// Binds every value as text (converted by the server) or as a 64-bit integer.
void Statement::bindParams() {
    // One flag serves all parameters, because none is ever bound as null.
    static ISC_SHORT notNullFlag = 0;
    for (int i = 0; i < m_input.count(); ++i) {
        const ParamValue& p = m_params[static_cast<std::size_t>(i)];
        const std::string& name = m_markerNames[static_cast<std::size_t>(i)];
        const std::string shown = std::to_string(i + 1) + (name.empty() ? "" : " (" + name + ")");
        XSQLVAR& v = m_input.var(i);
        const int described = v.sqltype & ~1;
        switch (p.kind) {
        case ParamValue::Kind::Unset:
            throw UsageError("No value for parameter " + shown);
        case ParamValue::Kind::Text:
            if (p.text.size() > MaxParamText)
                throw UsageError("Parameter " + shown + " is too long");
            // A parameter described as text keeps the character set the server gave. For other
            // types the subtype does not name one, so it is set to UTF-8 for the conversion from
            // text.
            if (described != SQL_TEXT && described != SQL_VARYING)
                v.sqlsubtype = CharsetUtf8;
            v.sqltype = SQL_TEXT | 1;
            v.sqllen = static_cast<ISC_SHORT>(p.text.size());
            // Points into m_params, so the value must stay unchanged until the execute call
            // returns. The cast is needed because the descriptor's field is not const.
            v.sqldata = const_cast<char*>(p.text.data());
            v.sqlind = &notNullFlag;
            break;
        case ParamValue::Kind::Int:
            v.sqltype = SQL_INT64 | 1;
            v.sqllen = sizeof(ISC_INT64);
            // Replaces the described scale: for a NUMERIC parameter with scale -2, the number 5
            // would otherwise be taken as 0.05.
            v.sqlscale = 0;
            v.sqldata = reinterpret_cast<char*>(const_cast<std::int64_t*>(&p.number));
            v.sqlind = &notNullFlag;
            break;
        }
    }
}

void Statement::execute() {
    requireUsable();
    if (!m_connection->isConnected())
        throw UsageError("Database not connected");
    if (!m_transaction->isActive())
        throw UsageError("Transaction is not active");
    // A cursor left open from the last run would make the server refuse to execute again. This
    // also clears the old row, so that none is readable if the run fails.
    close();
    if (!m_prepared)
        prepare();
    bindParams();

    ISC_STATUS_ARRAY status;
    isc_tr_handle* transaction = &m_transaction->m_handle;
    const bool isSelect = m_statementType == isc_info_sql_stmt_select ||
                          m_statementType == isc_info_sql_stmt_select_for_upd;
    if (isSelect) {
        isc_dsql_execute(status, transaction, &m_handle, SQLDA_VERSION1, m_input.get());
        checkStatus(status);
        m_cursorOpen = true;
        m_eof = false;
        // The first row is fetched at once, so a caller can read it, or see that there is none,
        // without calling next.
        fetch();
    } else if (m_output.count() > 0) {
        // A procedure with output values, for one, returns its single row straight into m_output
        // and opens no cursor; next uses that to end after it.
        isc_dsql_execute2(status, transaction, &m_handle, SQLDA_VERSION1, m_input.get(),
                          m_output.get());
        checkStatus(status);
        m_eof = false;
        m_hasRow = true;
    } else {
        isc_dsql_execute(status, transaction, &m_handle, SQLDA_VERSION1, m_input.get());
        checkStatus(status);
    }
}

std::int64_t Statement::changedRows() const {
    requireUsable();
    if (!m_prepared)
        throw UsageError("changedRows: the statement has not run");
    ISC_STATUS_ARRAY status;
    const char items[] = {isc_info_sql_records};
    char answer[64] = {};
    // The call takes the handle by address but does not change it.
    isc_stmt_handle handle = m_handle;
    isc_dsql_sql_info(status, &handle, sizeof items, items, sizeof answer, answer);
    checkStatus(status);
    const auto records = findInfoItem(std::string_view(answer, sizeof answer),
                                      static_cast<unsigned char>(isc_info_sql_records));
    if (!records)
        return 0;
    std::int64_t changed = 0;
    // The records item is itself a run of items, so findInfoItem is used again on its bytes. Two
    // updates and one delete give 3; a missing counter adds nothing.
    for (const int counter :
         {isc_info_req_insert_count, isc_info_req_update_count, isc_info_req_delete_count}) {
        if (const auto count = findInfoItem(*records, static_cast<unsigned char>(counter)))
            changed += infoInteger(*count);
    }
    return changed;
}

void Statement::fetch() {
    ISC_STATUS_ARRAY status;
    const ISC_STATUS result = isc_dsql_fetch(status, &m_handle, SQLDA_VERSION1, m_output.get());
    // The return value 100 means that no rows are left, which is not an error. The cursor stays
    // open on the server until close.
    if (result == 100) {
        m_eof = true;
        m_hasRow = false;
        return;
    }
    if (failed(status)) {
        // Ends the rows before throwing, so that a later next does not fetch from the failed
        // cursor.
        m_eof = true;
        m_hasRow = false;
        throw ServerError::fromStatus(status);
    }
    m_hasRow = true;
}

void Statement::next() {
    if (m_eof)
        return;
    if (!m_cursorOpen) {
        // The single row of an executed procedure.
        m_eof = true;
        m_hasRow = false;
        return;
    }
    fetch();
}

// Ends the cursor but keeps the preparation, so the statement can run again without another
// prepare. A failure of the server call is ignored.
void Statement::close() noexcept {
    if (m_cursorOpen && m_handle != 0 && m_connection && m_connection->isConnected()) {
        ISC_STATUS_ARRAY status;
        isc_dsql_free_statement(status, &m_handle, DSQL_close);
    }
    resetCursor();
}

int Statement::columnCount() const {
    // Before a preparation, or after the text changed, m_output may still describe something else,
    // so it is not consulted.
    return m_prepared ? m_output.count() : 0;
}

const XSQLVAR& Statement::column(int index) const {
    if (index < 0 || index >= columnCount())
        throw UsageError("Column index " + std::to_string(index) + " out of range");
    return m_output.var(index);
}

const XSQLVAR& Statement::currentColumn(int index) const {
    const XSQLVAR& v = column(index);
    if (!m_hasRow)
        throw UsageError("No current row");
    return v;
}

bool Statement::isNull(const XSQLVAR& v) const {
    // The indicator counts only when the type's lowest bit is set; a negative value then means
    // null.
    return (v.sqltype & 1) != 0 && *v.sqlind < 0;
}

// Tries text, integers and floating-point numbers in turn, then the remaining types. A null gives
// the same empty string as an empty text, and so does a type not listed here.
std::string Statement::fieldAsText(int index) const {
    const XSQLVAR& v = currentColumn(index);
    if (isNull(v))
        return {};
    if (const auto text = textOf(v))
        return std::string(*text);
    std::int64_t n = 0;
    if (readInteger(v, n))
        return formatScaled(n, v.sqlscale);
    double d = 0;
    if (readFloating(v, d)) {
        char text[32];
        // FLOAT gets 7 significant digits and DOUBLE 15, so that a stored 0.1 reads "0.1" and not
        // the digits of its binary approximation.
        std::snprintf(text, sizeof text, (v.sqltype & ~1) == SQL_FLOAT ? "%.7g" : "%.15g", d);
        return text;
    }
    switch (v.sqltype & ~1) {
    case SQL_TIMESTAMP: {
        auto ts = readAs<ISC_TIMESTAMP>(v.sqldata);
        std::tm t{};
        isc_decode_timestamp(&ts, &t);
        // Fractions of a second are dropped, as std::tm has no field for them.
        return formatTime(t, "%Y-%m-%d %H:%M:%S");
    }
    case SQL_TYPE_DATE: {
        auto date = readAs<ISC_DATE>(v.sqldata);
        std::tm t{};
        isc_decode_sql_date(&date, &t);
        return formatTime(t, "%Y-%m-%d");
    }
    case SQL_TYPE_TIME: {
        auto time = readAs<ISC_TIME>(v.sqldata);
        std::tm t{};
        isc_decode_sql_time(&time, &t);
        return formatTime(t, "%H:%M:%S");
    }
    case SQL_BOOLEAN:
        return *v.sqldata ? "TRUE" : "FALSE";
    case SQL_BLOB:
        // The row holds just the blob's id; its content takes further server calls, so the
        // transaction must still be active.
        return readBlob(readAs<ISC_QUAD>(v.sqldata));
    default:
        return {};
    }
}

std::string_view Statement::fieldAsView(int index) const {
    const XSQLVAR& v = currentColumn(index);
    if (isNull(v))
        return {};
    // Text is returned as a view into the row buffer, without a copy, and holds only until the
    // next fetch.
    if (const auto text = textOf(v))
        return *text;
    // Other types are kept in the column's own slot, so the view lasts until that column is
    // converted again or the statement is prepared anew.
    return m_converted[static_cast<std::size_t>(index)] = fieldAsText(index);
}

std::int64_t Statement::fieldAsInt(int index) const {
    const XSQLVAR& v = currentColumn(index);
    if (isNull(v))
        return 0;
    std::int64_t n = 0;
    if (readInteger(v, n))
        return unscale(n, v.sqlscale);
    double d = 0;
    if (readFloating(v, d))
        return truncated(d);
    if ((v.sqltype & ~1) == SQL_BOOLEAN)
        return *v.sqldata ? 1 : 0;
    // What is left must read as a whole number: "42" in a VARCHAR gives 42, while a date such as
    // "2024-01-31" is refused at its first "-".
    return parseInteger(fieldAsText(index));
}

std::string Statement::readBlob(const ISC_QUAD& id) const {
    if (!m_transaction->isActive())
        throw UsageError("Transaction is not active");
    ISC_STATUS_ARRAY status;
    isc_blob_handle blob = 0;
    ISC_QUAD blobId = id;
    isc_open_blob2(status, &m_connection->m_handle, &m_transaction->m_handle, &blob, &blobId, 0,
                   nullptr);
    checkStatus(status);
    std::string text;
    char segment[8192];
    for (;;) {
        unsigned short length = 0;
        const ISC_STATUS result = isc_get_segment(status, &blob, &length, sizeof segment, segment);
        // isc_segment means that the segment did not fit and its rest follows: 10000 bytes arrive
        // as 8192 and then 1808. No separator is added between pieces.
        if (result == 0 || result == isc_segment) {
            text.append(segment, length);
            continue;
        }
        if (result == isc_segstr_eof)
            break;
        // Closing gets a status vector of its own, since it would overwrite the error that is
        // about to be thrown.
        ISC_STATUS_ARRAY closeStatus;
        isc_close_blob(closeStatus, &blob);
        throw ServerError::fromStatus(status);
    }
    isc_close_blob(status, &blob);
    return text;
}

ServerWarnings Statement::executeImmediate(Transaction& transaction, std::string_view sql,
                                           int dialect) {
    Connection& connection = transaction.connection();
    if (!connection.isConnected())
        throw UsageError("Database not connected");
    if (!transaction.isActive())
        throw UsageError("Transaction is not active");
    // The text may carry a password: it is passed with its length, not copied;
    // only a text too long for the length's 16 bits goes NUL-terminated, in a Secret.
    ISC_STATUS_ARRAY status;
    // Empty text takes the other branch, because a length of 0 makes the library read up to a NUL,
    // and a string_view does not promise one.
    if (!sql.empty() && sql.size() <= std::numeric_limits<unsigned short>::max()) {
        isc_dsql_execute_immediate(status, &connection.m_handle, &transaction.m_handle,
                                   static_cast<unsigned short>(sql.size()), sql.data(),
                                   static_cast<unsigned short>(dialect), nullptr);
    } else {
        const common::Secret text(sql);
        isc_dsql_execute_immediate(status, &connection.m_handle, &transaction.m_handle, 0,
                                   text.data(), static_cast<unsigned short>(dialect), nullptr);
    }
    checkStatus(status);
    // Read only after checkStatus: past this point the vector belongs to a successful call and can
    // hold nothing but warnings.
    return warningsOf(status);
}

} // namespace wdx::db
