#include "db/sql_text.h"

#include "db/errors.h"

namespace wdx::db {

namespace {

std::string quoted(std::string_view text, char quote) {
    std::string out;
    out.reserve(text.size() + 2);
    out += quote;
    for (const char c : text) {
        if (c == '\0')
            throw InputRefused("A name or value cannot hold the character of code 0.");
        if (c == quote)
            out += quote;
        out += c;
    }
    out += quote;
    return out;
}

} // namespace

std::string quoteLiteral(std::string_view text) {
    return quoted(text, '\'');
}

std::string quoteIdentifier(std::string_view name) {
    return quoted(name, '"');
}

} // namespace wdx::db
