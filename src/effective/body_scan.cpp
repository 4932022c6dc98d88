/*
 * Turns a PSQL body into a map from each mentioned name to the privileges its use needs. The text
 * is first cut into tokens, which drops comments and string literals; the scanner then walks them
 * once and judges each name by the words just before it. The target of the current UPDATE or
 * DELETE is carried along, so that a later WHERE can add a read to it. Keywords and numbers land
 * in the map as reads too, since nothing here knows which names are relations.
 */
#include "effective/body_scan.h"

#include <algorithm>
#include <cctype>

namespace wdx::effective {

namespace {

// Word text is upper-cased while Quoted text keeps its case, so a quoted "UPDATE" is a name and
// cannot pass for the keyword. A Mark holds exactly one character.
struct Token {
    enum class Kind { Word, Quoted, Mark } kind = Kind::Mark;
    std::string text;
};

bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$';
}

// Returns the position after the closing quote, or the end of the body when the quote is never
// closed. With a null text the content is only skipped; from "A""B" it collects A"B.
std::size_t skipQuoted(std::string_view body, std::size_t i, char quote, std::string* text) {
    // i is just past the opening quote; a doubled quote is one.
    while (i < body.size()) {
        if (body[i] == quote) {
            if (i + 1 < body.size() && body[i + 1] == quote) {
                if (text)
                    text->push_back(quote);
                i += 2;
                continue;
            }
            return i + 1;
        }
        if (text)
            text->push_back(body[i]);
        ++i;
    }
    return i;
}

std::vector<Token> tokens(std::string_view body) {
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < body.size()) {
        const char c = body[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '-' && i + 1 < body.size() && body[i + 1] == '-') {
            // Stops on the newline itself, which the next pass skips as space.
            i = body.find('\n', i);
            if (i == std::string_view::npos)
                i = body.size();
        } else if (c == '/' && i + 1 < body.size() && body[i + 1] == '*') {
            const std::size_t end = body.find("*/", i + 2);
            i = end == std::string_view::npos ? body.size() : end + 2;
        } else if (c == '\'') {
            i = skipQuoted(body, i + 1, '\'', nullptr);
        } else if (c == '"') {
            Token t{Token::Kind::Quoted, {}};
            i = skipQuoted(body, i + 1, '"', &t.text);
            out.push_back(std::move(t));
        } else if (isNameChar(c)) {
            Token t{Token::Kind::Word, {}};
            while (i < body.size() && isNameChar(body[i]))
                t.text.push_back(
                    static_cast<char>(std::toupper(static_cast<unsigned char>(body[i++]))));
            out.push_back(std::move(t));
        } else {
            out.push_back({Token::Kind::Mark, std::string(1, c)});
            ++i;
        }
    }
    return out;
}

void add(BodyUses& uses, const std::string& name, std::initializer_list<PrivilegeKind> kinds) {
    auto& list = uses[name];
    for (PrivilegeKind p : kinds) {
        if (std::find(list.begin(), list.end(), p) == list.end())
            list.push_back(p);
    }
}

class Scanner {
public:
    explicit Scanner(std::vector<Token> tokens)
        : m_tokens(std::move(tokens)) {}

    BodyUses run() {
        for (std::size_t i = 0; i < m_tokens.size(); ++i)
            visit(i);
        // Moves the result out, so a scanner is good for one run.
        return std::move(m_uses);
    }

private:
    bool word(std::size_t i, std::string_view text) const {
        return i < m_tokens.size() && m_tokens[i].kind == Token::Kind::Word &&
               m_tokens[i].text == text;
    }
    bool mark(std::size_t i, char c) const {
        return i < m_tokens.size() && m_tokens[i].kind == Token::Kind::Mark &&
               m_tokens[i].text.front() == c;
    }
    // The word i places before the token at position at, if there is one.
    bool before(std::size_t at, std::size_t i, std::string_view text) const {
        // The test keeps the unsigned at - i from wrapping below zero near the start of the body.
        return at >= i && word(at - i, text);
    }

    void visit(std::size_t i) {
        const Token& t = m_tokens[i];
        if (mark(i, ';')) {
            // The next statement must not inherit this one's target.
            m_target.clear();
            return;
        }
        if (t.kind == Token::Kind::Mark)
            return;
        if (word(i, "WHERE") && !m_target.empty()) {
            // A positioned change reads nothing.
            if (!word(i + 1, "CURRENT"))
                add(m_uses, m_target, {PrivilegeKind::Select});
            m_target.clear();
            return;
        }
        // Parameters and variables (:N), qualifiers (T.C) and what they qualify.
        if ((i > 0 && (mark(i - 1, ':') || mark(i - 1, '.'))) || mark(i + 1, '.'))
            return;
        // In UPDATE OR INSERT INTO R the words OR and UPDATE stand three and four places back;
        // that form needs SELECT as well, because it looks for a matching row first.
        if (before(i, 1, "INTO") && before(i, 2, "INSERT")) {
            if (before(i, 3, "OR") && before(i, 4, "UPDATE"))
                add(m_uses, t.text,
                    {PrivilegeKind::Insert, PrivilegeKind::Update, PrivilegeKind::Select});
            else
                add(m_uses, t.text, {PrivilegeKind::Insert});
        } else if (before(i, 1, "INTO") && before(i, 2, "MERGE")) {
            add(m_uses, t.text,
                {PrivilegeKind::Insert, PrivilegeKind::Update, PrivilegeKind::Select});
        } else if (before(i, 1, "UPDATE") && !before(i, 2, "FOR")) {
            // The FOR test above leaves out a cursor's FOR UPDATE, where the following word is no
            // relation being changed.
            add(m_uses, t.text, {PrivilegeKind::Update});
            // In "UPDATE T SET C = 1 WHERE ID = 2", T gets Update here and Select once the WHERE
            // is reached.
            m_target = t.text;
        } else if (before(i, 1, "FROM") && before(i, 2, "DELETE")) {
            add(m_uses, t.text, {PrivilegeKind::Delete});
            m_target = t.text;
        } else {
            add(m_uses, t.text, {PrivilegeKind::Select});
        }
    }

    std::vector<Token> m_tokens;
    BodyUses m_uses;
    // The relation that the statement being read changes: a WHERE reads it.
    std::string m_target;
};

} // namespace

BodyUses scanBody(std::string_view body) {
    return Scanner(tokens(body)).run();
}

} // namespace wdx::effective
