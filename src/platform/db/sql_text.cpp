/*
 * Builds quoted literals and identifiers through one shared routine, which differs between them
 * only in the quote character. The appending forms write straight into the caller's string or
 * secret, with no copy in between.
 */
#include "db/sql_text.h"

#include "common/secret.h"
#include "db/errors.h"

namespace wdx::db {

namespace {

// Out is a std::string or a common::Secret. A refusal leaves out as it was.
template <typename Out> void appendQuoted(Out& out, std::string_view text, char quote) {
    // Tested before the first append, so that a refusal cannot leave half a literal in out.
    if (text.find('\0') != std::string_view::npos)
        throw InputRefused("A name or value cannot hold the character of code 0.");
    out.append(std::string_view(&quote, 1));
    for (std::size_t start = 0;;) {
        const std::size_t next = text.find(quote, start);
        if (next == std::string_view::npos) {
            out.append(text.substr(start));
            break;
        }
        // The piece copied ends with the quote just found and the next append adds its twin:
        // O'Neil becomes 'O''Neil' as a literal.
        out.append(text.substr(start, next + 1 - start));
        out.append(std::string_view(&quote, 1));
        start = next + 1;
    }
    out.append(std::string_view(&quote, 1));
}

std::string quoted(std::string_view text, char quote) {
    std::string out;
    out.reserve(text.size() + 2);
    appendQuoted(out, text, quote);
    return out;
}

} // namespace

std::string quoteLiteral(std::string_view text) {
    return quoted(text, '\'');
}

void appendLiteral(common::Secret& out, std::string_view text) {
    appendQuoted(out, text, '\'');
}

std::string quoteIdentifier(std::string_view name) {
    return quoted(name, '"');
}

void appendIdentifier(std::string& out, std::string_view name) {
    appendQuoted(out, name, '"');
}

} // namespace wdx::db
