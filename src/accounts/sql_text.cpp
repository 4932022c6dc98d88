#include "accounts/sql_text.h"

#include "accounts/account_store.h"

namespace wdx::accounts {

namespace {

std::string quoted(std::string_view text, char quote) {
    std::string out;
    out.reserve(text.size() + 2);
    out += quote;
    for (const char c : text) {
        if (c == '\0')
            throw AccountRefused("A name or password cannot hold the character of code 0.");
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

} // namespace wdx::accounts
