#include "audit/password_mask.h"

#include <cctype>

namespace wdx::audit {

namespace {

constexpr std::string_view Keyword = "PASSWORD";
constexpr std::string_view Mask = "'***'";

bool isWordChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '_' || c == '$' || u >= 0x80;
}

bool isKeyword(std::string_view word) {
    if (word.size() != Keyword.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(word[i])) != Keyword[i])
            return false;
    }
    return true;
}

// The end of the quoted text that starts at `at` (a doubled quote stays
// inside it); the text's end when it is not closed.
std::size_t quotedEnd(std::string_view text, std::size_t at) {
    const char quote = text[at];
    std::size_t i = at + 1;
    while (i < text.size()) {
        if (text[i] == quote) {
            if (i + 1 < text.size() && text[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return text.size();
}

} // namespace

std::string withoutPasswords(std::string_view statement) {
    std::string out;
    out.reserve(statement.size());
    bool maskNext = false;
    std::size_t i = 0;
    while (i < statement.size()) {
        const char c = statement[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            out.push_back(c);
            ++i;
            continue;
        }
        if (maskNext) {
            maskNext = false;
            out.append(Mask);
            // Anything but a plain literal (a q'…' string, a parameter) is
            // masked to the end: better too much than a password.
            if (c != '\'')
                return out;
            i = quotedEnd(statement, i);
            continue;
        }
        if (c == '\'' || c == '"') {
            const std::size_t end = quotedEnd(statement, i);
            out.append(statement.substr(i, end - i));
            i = end;
            continue;
        }
        if (isWordChar(c)) {
            std::size_t end = i;
            while (end < statement.size() && isWordChar(statement[end]))
                ++end;
            const std::string_view word = statement.substr(i, end - i);
            out.append(word);
            maskNext = isKeyword(word);
            i = end;
            continue;
        }
        out.push_back(c);
        ++i;
    }
    if (maskNext)
        out.append(" ").append(Mask);
    return out;
}

} // namespace wdx::audit
