/*
 * Writes a name into statement text either delimited, through the db helper, or plain, once it has
 * passed the checks for dialect 1. Both paths report a name they cannot write as SlotRefusal, so
 * that the caller can refuse one slot and go on.
 */
#include "store/write/sql_names.h"

#include "db/errors.h"
#include "db/sql_text.h"
#include "store/write/slot_writer.h"

namespace wdx::store {

namespace {

// The longest identifier of the server's catalogue, in characters.
constexpr std::size_t MaxIdentifierLength = 31;

constexpr bool isUpperLetter(char c) {
    return c >= 'A' && c <= 'Z';
}

constexpr bool isPlainNameChar(char c) {
    return isUpperLetter(c) || (c >= '0' && c <= '9') || c == '_' || c == '$';
}

} // namespace

bool isPlainName(std::string_view name) {
    // T1 passes; 1T, _T and an empty name fail here.
    if (name.empty() || name.size() > MaxIdentifierLength || !isUpperLetter(name.front()))
        return false;
    for (char c : name) {
        if (!isPlainNameChar(c))
            return false;
    }
    return true;
}

SqlNames::SqlNames(int dialect, ReservedWordTest isReserved)
    : m_dialect(dialect)
    , m_isReserved(std::move(isReserved)) {}

std::string SqlNames::identifier(std::string_view name) const {
    std::string text;
    appendIdentifier(text, name);
    return text;
}

void SqlNames::appendIdentifier(std::string& text, std::string_view name) const {
    if (m_dialect != 1) {
        try {
            db::appendIdentifier(text, name);
            return;
        } catch (const db::InputRefused& e) {
            throw SlotRefusal(e.what());
        }
    }
    // The order matters: isPlainName goes first, so the reserved word test, which may put the word
    // unquoted into a query, sees plain names only. An empty test counts no word as reserved.
    if (!isPlainName(name) || (m_isReserved && m_isReserved(name)))
        throw SlotRefusal("\"" + std::string(name) +
                          "\" cannot be written in SQL dialect 1, the dialect of this database, "
                          "which has no quoted names: only names of upper-case letters A to Z, "
                          "digits, _ and $ that begin with a letter and are no reserved word");
    text += name;
}

} // namespace wdx::store
