#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace wdx::store {

// Whether SQL dialect 1, which has no delimited identifiers, reads the name
// written plainly as exactly that name: an upper-case letter A to Z, then
// upper-case letters, digits, "_" and "$", at most 31 characters. Reserved
// words pass this test; the server must be asked about those.
bool isPlainName(std::string_view name);

// How names go into the text of statements in the SQL dialect of the
// database: delimited in dialect 3, plain in dialect 1.
class SqlNames {
public:
    // Tells whether the server reserves a word (it cannot be a plain name).
    using ReservedWordTest = std::function<bool(std::string_view)>;

    SqlNames(int dialect, ReservedWordTest isReserved);

    int dialect() const { return m_dialect; }
    // The name as statement text; a name that dialect 1 cannot write plainly
    // is refused (SlotRefusal) before anything runs.
    std::string identifier(std::string_view name) const;
    // The same, appended to a statement's text.
    void appendIdentifier(std::string& text, std::string_view name) const;

private:
    int m_dialect;
    ReservedWordTest m_isReserved;
};

} // namespace wdx::store
