/*
 * Reads a grants script into the single grants and revokes it asks for. StatementSplitter cuts the
 * text into statements and blanks the comments, tokens() turns each statement into words, names,
 * strings and symbols, and Parser reads one GRANT or REVOKE and multiplies it out. readGrantScript
 * drives these steps in script order and passes over the other statements it knows. Line numbers
 * travel with the characters and tokens, so that a ScriptError can name the place in the script.
 */
#include "store/script/script_reader.h"

#include "store/privilege_kind.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace wdx::store {

ScriptError::ScriptError(int line, const std::string& message)
    : std::runtime_error("line " + std::to_string(line) + ": " + message)
    , m_line(line) {}

namespace {

// One statement's text, its comments blanked out, and the line it starts on.
struct RawStatement {
    // Quotes are still in place here, doubled ones too; tokens() takes them off. `lines` has one
    // entry for each character, so the two must grow together.
    std::string text;
    int line = 1;
    // The line of each character of text.
    std::vector<int> lines;
};

bool startsWith(std::string_view text, std::size_t at, std::string_view prefix) {
    // `at` must not lie beyond the end, or substr throws; the callers test m_at against the size
    // first. Near the end substr gives a shorter piece, which then does not match.
    return text.substr(at, prefix.size()) == prefix;
}

std::string upper(std::string_view text) {
    std::string result(text);
    // The cast matters: toupper takes no negative values, which a plain char can hold for bytes
    // from 0x80 on.
    for (char& c : result)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

std::string trimmed(std::string_view text) {
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

// "SET TERM x": the new terminator; none for any other statement.
std::optional<std::string> newTerminator(const std::string& statement) {
    const std::string text = trimmed(statement);
    const std::string head = upper(text.substr(0, 8));
    if (head.rfind("SET", 0) != 0)
        return std::nullopt;
    std::size_t at = 3;
    if (at >= text.size() || !std::isspace(static_cast<unsigned char>(text[at])))
        return std::nullopt;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    // In "SET TERM ^" the word TERM starts at 4, a blank must follow at 8, and the rest, trimmed,
    // is "^". Without that blank, a word that merely begins with TERM would count.
    if (upper(text.substr(at, 4)) != "TERM" || at + 4 >= text.size() ||
        !std::isspace(static_cast<unsigned char>(text[at + 4])))
        return std::nullopt;
    std::string terminator = trimmed(text.substr(at + 4));
    // An empty terminator would match at every position, and the splitter would stop moving
    // forward.
    if (terminator.empty())
        return std::nullopt;
    return terminator;
}

// Splits a script at its terminator (";" until SET TERM changes it),
// outside strings, quoted names and comments, which become blanks.
class StatementSplitter {
public:
    explicit StatementSplitter(std::string_view text)
        : m_text(text) {}

    std::vector<RawStatement> split() {
        while (m_at < m_text.size()) {
            // Comments and quotes are tested before the terminator, so a ";" inside one of them
            // does not end the statement.
            if (startsWith(m_text, m_at, "--"))
                skipLineComment();
            else if (startsWith(m_text, m_at, "/*"))
                skipBlockComment();
            else if (m_text[m_at] == '\'' || m_text[m_at] == '"')
                copyQuoted(m_text[m_at]);
            else if (startsWith(m_text, m_at, m_terminator)) {
                finish();
                m_at += m_terminator.size();
            } else {
                // Counted before put(), which stamps the character with m_line: the line break
                // itself already gets the number of the line it opens.
                if (m_text[m_at] == '\n')
                    ++m_line;
                put(m_text[m_at++]);
            }
        }
        // The last statement counts even when no terminator follows it.
        finish();
        // The list is moved out, so a splitter serves for one call.
        return std::move(m_statements);
    }

private:
    void put(char c) {
        // Leading blanks are kept in the text but do not start the statement. For "\n\nGRANT ..."
        // the statement's line is therefore 3, that of the G.
        if (!m_started && !std::isspace(static_cast<unsigned char>(c))) {
            m_started = true;
            m_current.line = m_line;
        }
        m_current.text.push_back(c);
        m_current.lines.push_back(m_line);
    }

    void finish() {
        // Text with nothing but blanks gives no statement, so doubled terminators and stretches of
        // comments leave no trace. A SET TERM acts on the splitter here and is not passed on.
        if (m_started) {
            if (std::optional<std::string> term = newTerminator(m_current.text))
                m_terminator = *term;
            else
                m_statements.push_back(std::move(m_current));
        }
        m_current = RawStatement();
        m_started = false;
    }

    void skipLineComment() {
        // Stops before the line break, so that split() counts it and puts it into the text, where
        // it parts the words on either side.
        while (m_at < m_text.size() && m_text[m_at] != '\n')
            ++m_at;
    }

    void skipBlockComment() {
        const std::size_t end = m_text.find("*/", m_at + 2);
        if (end == std::string_view::npos)
            throw ScriptError(m_line, "a comment /* is never closed");
        for (std::size_t k = m_at; k < end + 2; ++k) {
            if (m_text[k] == '\n')
                ++m_line;
        }
        put(' ');
        m_at = end + 2;
    }

    // A string or a quoted name, kept as it stands; a doubled quote stands
    // for one and goes on.
    void copyQuoted(char quote) {
        // Kept for the error: an open quote swallows the rest of the script, and the line reached
        // by then would say nothing of where it began.
        const int opened = m_line;
        put(quote);
        ++m_at;
        for (;;) {
            if (m_at >= m_text.size())
                throw ScriptError(opened, std::string("a ") +
                                              (quote == '"' ? "quoted name" : "string") +
                                              " is never closed");
            if (m_text[m_at] == quote) {
                put(quote);
                ++m_at;
                // Both quotes of a doubled pair are copied, because tokens() has to tell the pair
                // from a closing quote again.
                if (m_at < m_text.size() && m_text[m_at] == quote) {
                    put(quote);
                    ++m_at;
                    continue;
                }
                return;
            }
            if (m_text[m_at] == '\n')
                ++m_line;
            put(m_text[m_at++]);
        }
    }

    std::string_view m_text;
    std::size_t m_at = 0;
    int m_line = 1;
    std::string m_terminator = ";";
    RawStatement m_current;
    bool m_started = false;
    std::vector<RawStatement> m_statements;
};

std::vector<RawStatement> splitStatements(std::string_view text) {
    return StatementSplitter(text).split();
}

struct Token {
    enum class Kind { Word, Quoted, String, Symbol };
    Kind kind;
    // A word in upper case, a quoted name or string as it stands between its quotes.
    std::string text;
    int line;
};

bool isWordChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    // Bytes from 0x80 on count as letters, so a UTF-8 letter stays inside its word instead of
    // falling apart into symbols. Digits count too, even as a word's first character.
    return std::isalnum(u) || c == '_' || c == '$' || u >= 0x80;
}

std::vector<Token> tokens(const RawStatement& statement) {
    std::vector<Token> result;
    const std::string& text = statement.text;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        // A token bears the line of its first character, even when a quoted name runs over several
        // lines.
        const int line = statement.lines[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '"' || c == '\'') {
            std::string value;
            ++i;
            while (i < text.size()) {
                // The pair has to be tested before the single quote, which would end the name too
                // early: \"a\"\"b\" in the script gives the name a"b.
                if (text[i] == c && i + 1 < text.size() && text[i + 1] == c) {
                    value.push_back(c);
                    i += 2;
                } else if (text[i] == c) {
                    ++i;
                    break;
                } else {
                    value.push_back(text[i++]);
                }
            }
            result.push_back({c == '"' ? Token::Kind::Quoted : Token::Kind::String, value, line});
        } else if (isWordChar(c)) {
            const std::size_t start = i;
            while (i < text.size() && isWordChar(text[i]))
                ++i;
            result.push_back({Token::Kind::Word, upper(text.substr(start, i - start)), line});
        } else {
            // Each other character is a symbol of its own, which is why acceptSymbol compares a
            // single character.
            result.push_back({Token::Kind::Symbol, std::string(1, c), line});
            ++i;
        }
    }
    return result;
}

// The statements of a DDL script that hold no grant: read past.
bool isOtherStatement(const std::string& firstWord) {
    static const char* const Words[] = {
        "CREATE",   "ALTER",      "RECREATE", "DROP",   "DECLARE",   "SET",     "COMMIT",
        "ROLLBACK", "CONNECT",    "COMMENT",  "INSERT", "UPDATE",    "DELETE",  "SELECT",
        "EXECUTE",  "SHOW",       "INPUT",    "OUTPUT", "SAVEPOINT", "RELEASE", "MERGE",
        "UPSERT",   "DISCONNECT", "QUIT",     "EXIT",   "BEGIN",     "END",     "DEFINE",
    };
    // Compares whole words in upper case, as tokens() gives them. A first word that is neither
    // here nor GRANT or REVOKE makes readGrantScript throw.
    return std::any_of(std::begin(Words), std::end(Words),
                       [&firstWord](const char* w) { return firstWord == w; });
}

// A privilege of the list before ON or TO: its kind and columns, or a DDL
// class, or a role.
struct PrivilegeItem {
    PrivilegeKind kind = PrivilegeKind::Select;
    // Empty for a privilege on the whole object.
    std::vector<std::string> columns;
    // For the DDL privileges: the class; for a membership: the role.
    std::optional<ObjectRef> object;
    // CREATE DATABASE: kept in the security database, not in this one.
    bool securityDatabase = false;
};

// Reads the tokens of one statement from left to right, with m_at on the next one. The accept
// methods step forward on a match and otherwise leave m_at alone, so alternatives can be tried one
// after another; expect and name throw instead. The role test is held by reference and has to
// outlive the parser.
class Parser {
public:
    Parser(std::vector<Token> tokens, int line, const RoleTest& isRole)
        : m_tokens(std::move(tokens))
        , m_line(line)
        , m_isRole(isRole) {}

    std::vector<GrantStatement> statement();

private:
    [[noreturn]] void fail(const std::string& message) const {
        // Behind the last token there is no line to take, so the error names the one the statement
        // starts on.
        const int line = m_at < m_tokens.size() ? m_tokens[m_at].line : m_line;
        throw ScriptError(line, message);
    }
    bool atEnd() const { return m_at >= m_tokens.size(); }
    std::string current() const {
        return atEnd() ? std::string("the end of the statement")
                       : "\"" + m_tokens[m_at].text + "\"";
    }
    bool isWord(std::string_view word, std::size_t ahead = 0) const {
        const std::size_t at = m_at + ahead;
        // The kind is part of the test: a quoted "TO" is a name and does not pass for the keyword.
        return at < m_tokens.size() && m_tokens[at].kind == Token::Kind::Word &&
               m_tokens[at].text == word;
    }
    bool accept(std::string_view word) {
        if (!isWord(word))
            return false;
        ++m_at;
        return true;
    }
    void expect(std::string_view word) {
        if (!accept(word))
            fail("expected " + std::string(word) + " instead of " + current());
    }
    bool acceptSymbol(char symbol) {
        if (atEnd() || m_tokens[m_at].kind != Token::Kind::Symbol ||
            m_tokens[m_at].text[0] != symbol)
            return false;
        ++m_at;
        return true;
    }
    bool atName() const {
        // Keywords pass as names too, since tokens do not mark them. In GRANT SELECT ON TO X the
        // table is taken to be TO, and the error comes one step later: expected TO instead of "X".
        return !atEnd() && (m_tokens[m_at].kind == Token::Kind::Word ||
                            m_tokens[m_at].kind == Token::Kind::Quoted);
    }
    bool atQuoted() const { return !atEnd() && m_tokens[m_at].kind == Token::Kind::Quoted; }
    // A name as the server stores it: a plain word in upper case, a quoted one exactly.
    std::string name(const char* what) {
        if (!atName())
            fail(std::string("expected ") + what + " instead of " + current());
        return m_tokens[m_at++].text;
    }

    std::optional<ObjectRef> ddlClass(PrivilegeKind kind);
    PrivilegeItem privilege();
    ObjectRef object();
    Grantee grantee(bool membership);
    std::string grantedBy();

    std::vector<Token> m_tokens;
    std::size_t m_at = 0;
    int m_line;
    const RoleTest& m_isRole;
};

std::optional<ObjectRef> Parser::ddlClass(PrivilegeKind kind) {
    // CREATE is left out because privilege() has already dealt with CREATE DATABASE, which belongs
    // to the security database.
    if (kind != PrivilegeKind::Create && accept("DATABASE"))
        return ObjectRef{"SQL$DATABASE", ObjectType::DdlDatabase};
    std::string word = atEnd() || atQuoted() ? std::string() : m_tokens[m_at].text;
    // Both words name the same class, so the lookup below needs one spelling.
    if (word == "GENERATOR")
        word = "SEQUENCE";
    if (word == "CHARACTER" && isWord("SET", 1)) {
        // The class name spans two tokens: one step here, and the step at the match takes SET.
        ++m_at;
        word = "CHARACTER SET";
    }
    for (const DdlClass& c : ddlClasses()) {
        if (c.type != ObjectType::DdlDatabase && c.sqlWord == word) {
            ++m_at;
            return ObjectRef{std::string(c.objectName), c.type};
        }
    }
    return std::nullopt;
}

PrivilegeItem Parser::privilege() {
    PrivilegeItem item;
    const auto simple = [&](std::string_view word, PrivilegeKind kind) {
        if (!accept(word))
            return false;
        item.kind = kind;
        return true;
    };
    // The fixed words are tried first, and what matches none of them is read as a role at the end.
    // A quoted name matches no keyword, so GRANT "SELECT" TO U grants the role SELECT.
    if (simple("SELECT", PrivilegeKind::Select) || simple("INSERT", PrivilegeKind::Insert) ||
        simple("DELETE", PrivilegeKind::Delete) || simple("EXECUTE", PrivilegeKind::Execute) ||
        simple("USAGE", PrivilegeKind::Usage))
        return item;
    if (simple("UPDATE", PrivilegeKind::Update) || simple("REFERENCES", PrivilegeKind::Reference)) {
        if (acceptSymbol('(')) {
            do
                item.columns.push_back(name("a column name"));
            while (acceptSymbol(','));
            if (!acceptSymbol(')'))
                fail("expected ) instead of " + current());
        }
        return item;
    }
    if (isWord("CREATE") || isWord("ALTER") || isWord("DROP")) {
        const std::string word = m_tokens[m_at++].text;
        item.kind = word == "CREATE"  ? PrivilegeKind::Create
                    : word == "ALTER" ? PrivilegeKind::AlterAny
                                      : PrivilegeKind::DropAny;
        if (item.kind == PrivilegeKind::Create && accept("DATABASE")) {
            // The item has no object and needs no ON clause; statement() reads the rest of the
            // statement and then leaves the item out.
            item.securityDatabase = true;
            return item;
        }
        const bool any = item.kind != PrivilegeKind::Create && accept("ANY");
        item.object = ddlClass(item.kind);
        // ANY must stand before each class except DATABASE. ALTER ANY TABLE and ALTER DATABASE
        // pass; ALTER TABLE and ALTER ANY DATABASE fail, as `any` then differs from what the class
        // asks for.
        if (!item.object || (item.kind != PrivilegeKind::Create &&
                             any != (item.object->type != ObjectType::DdlDatabase)))
            fail("no privilege " + word + (any ? " ANY" : "") + " of that name: " + current());
        return item;
    }
    item.kind = PrivilegeKind::Member;
    item.object = ObjectRef{name("a privilege or a role"), ObjectType::Role};
    return item;
}

ObjectRef Parser::object() {
    struct Keyword {
        std::string_view word;
        ObjectType type;
    };
    static constexpr Keyword Keywords[] = {
        {"TABLE", ObjectType::Relation},      {"PROCEDURE", ObjectType::Procedure},
        {"FUNCTION", ObjectType::Function},   {"PACKAGE", ObjectType::Package},
        {"SEQUENCE", ObjectType::Generator},  {"GENERATOR", ObjectType::Generator},
        {"EXCEPTION", ObjectType::Exception},
    };
    ObjectType type = ObjectType::Relation;
    // "ON PROCEDURE" is the keyword when a name follows; alone it is a table's name.
    for (const Keyword& k : Keywords) {
        // In ON PROCEDURE TO U the next word is TO, so PROCEDURE is the table's name; in ON
        // PROCEDURE P TO U it is the keyword and P the procedure. A quoted "TO" is a name and
        // leaves the keyword one.
        if (isWord(k.word) && m_at + 1 < m_tokens.size() &&
            (m_tokens[m_at + 1].kind == Token::Kind::Word ||
             m_tokens[m_at + 1].kind == Token::Kind::Quoted) &&
            !isWord("TO", 1) && !isWord("FROM", 1)) {
            ++m_at;
            type = k.type;
            break;
        }
    }
    return {name("an object name"), type};
}

Grantee Parser::grantee(bool membership) {
    struct Keyword {
        std::string_view word;
        ObjectType type;
    };
    static constexpr Keyword Keywords[] = {
        {"USER", ObjectType::User},           {"ROLE", ObjectType::Role},
        {"PROCEDURE", ObjectType::Procedure}, {"TRIGGER", ObjectType::Trigger},
        {"VIEW", ObjectType::View},           {"FUNCTION", ObjectType::Function},
        {"PACKAGE", ObjectType::Package},
    };
    for (const Keyword& k : Keywords) {
        // With no name behind it the word is itself the grantee: in TO ROLE, U the first grantee
        // is called ROLE.
        if (isWord(k.word) && m_at + 1 < m_tokens.size() &&
            (m_tokens[m_at + 1].kind == Token::Kind::Word ||
             m_tokens[m_at + 1].kind == Token::Kind::Quoted)) {
            ++m_at;
            return {name("a grantee name"), k.type};
        }
    }
    // Unquoted, it is settled before the role test is asked; quoted, it goes the way of other bare
    // names.
    if (!atQuoted() && accept(PublicName))
        return {std::string(PublicName), ObjectType::User};
    std::string bare = name("a grantee");
    // A role is granted to users only; elsewhere a bare name is the role's
    // when the database defines one, as the server reads it.
    const ObjectType type =
        !membership && m_isRole && m_isRole(bare) ? ObjectType::Role : ObjectType::User;
    return {std::move(bare), type};
}

std::string Parser::grantedBy() {
    // GRANTED BY JOE, GRANTED BY USER JOE and AS JOE all give JOE. An empty result means that the
    // statement names no grantor.
    if (accept("GRANTED")) {
        expect("BY");
        accept("USER");
        return name("the grantor's name");
    }
    if (accept("AS"))
        return name("the grantor's name");
    return {};
}

// Reads the clauses in the order of the grammar, then makes one GrantStatement for each privilege,
// grantee and column. GRANT SELECT, UPDATE (A, B) ON T TO U, V gives six: SELECT for U and V, then
// UPDATE of A and B for U and the same for V. They share the action, the option and the grantor.
std::vector<GrantStatement> Parser::statement() {
    using Action = GrantStatement::Action;
    const bool grant = accept("GRANT");
    if (!grant)
        expect("REVOKE");
    Action action = grant ? Action::Grant : Action::Revoke;
    bool adminOptionFor = false;
    // All three words are looked at before any is taken, so that REVOKE ADMIN FROM U still revokes
    // a role called ADMIN.
    if (!grant && (isWord("GRANT") || isWord("ADMIN")) && isWord("OPTION", 1) && isWord("FOR", 2)) {
        adminOptionFor = isWord("ADMIN");
        m_at += 3;
        action = Action::RevokeOption;
    }
    std::vector<PrivilegeItem> items;
    // Stands for the five table privileges and goes on as if they had been listed, so each is
    // checked against the object's type below.
    if (accept("ALL")) {
        accept("PRIVILEGES");
        for (PrivilegeKind kind :
             {PrivilegeKind::Select, PrivilegeKind::Insert, PrivilegeKind::Update,
              PrivilegeKind::Delete, PrivilegeKind::Reference})
            items.push_back({kind, {}, std::nullopt, false});
    } else {
        do
            items.push_back(privilege());
        while (acceptSymbol(','));
    }
    // Items that bring neither a class nor a role need the object of an ON clause. The two sorts
    // cannot share a statement, because ON would apply to some items and not to others.
    const bool onObject = std::any_of(items.begin(), items.end(), [](const PrivilegeItem& i) {
        return !i.object && !i.securityDatabase;
    });
    const bool withoutObject = std::any_of(items.begin(), items.end(), [](const PrivilegeItem& i) {
        return i.object || i.securityDatabase;
    });
    if (onObject && withoutObject)
        fail("privileges on an object and roles or metadata privileges in one statement");
    std::optional<ObjectRef> target;
    if (onObject) {
        expect("ON");
        target = object();
    }
    expect(grant ? "TO" : "FROM");
    const bool membership = items.front().kind == PrivilegeKind::Member;
    std::vector<Grantee> grantees;
    do
        grantees.push_back(grantee(membership));
    while (acceptSymbol(','));
    bool withOption = false;
    // A revoke leaves WITH where it is, and the test for leftover tokens then refuses it.
    if (grant && accept("WITH")) {
        if (membership ? !accept("ADMIN") : !accept("GRANT"))
            fail(std::string("expected ") + (membership ? "ADMIN" : "GRANT") +
                 " OPTION instead of " + current());
        expect("OPTION");
        withOption = true;
    }
    // Can be tested only now: the words ADMIN or GRANT OPTION FOR come before the list that shows
    // whether roles are meant.
    if (action == Action::RevokeOption && adminOptionFor != membership)
        fail(membership ? "a role's option is the ADMIN OPTION" : "expected GRANT OPTION FOR");
    const std::string grantor = grantedBy();
    // Catches a forgotten terminator as well: in GRANT R TO U GRANT S TO V the second GRANT is
    // unexpected.
    if (!atEnd())
        fail("unexpected " + current());

    std::vector<GrantStatement> statements;
    for (const PrivilegeItem& item : items) {
        // Has to come before the object is chosen: such an item has none, and without an ON clause
        // `target` is empty too. A statement of CREATE DATABASE alone therefore gives an empty
        // list.
        if (item.securityDatabase)
            continue;
        const ObjectRef on = item.object ? *item.object : *target;
        // All tokens are used up by now, so this error names the line the statement starts on.
        if (!kindAppliesTo(item.kind, on.type))
            fail(std::string(item.kind == PrivilegeKind::Member ? "membership"
                                                                : kindInfo(item.kind).sqlWord) +
                 " does not apply to the " + objectTypeName(on.type) + " \"" + on.name + "\"");
        // A privilege without columns gets one empty column name, so that the loop below runs once
        // and makes the row for the whole object.
        const std::vector<std::string> columns =
            item.columns.empty() ? std::vector<std::string>{std::string()} : item.columns;
        for (const Grantee& g : grantees) {
            for (const std::string& column : columns) {
                GrantStatement s;
                s.action = action;
                s.withOption = withOption;
                s.slot = {g, on, item.kind, column};
                s.grantedBy = grantor;
                statements.push_back(std::move(s));
            }
        }
    }
    return statements;
}

} // namespace

std::vector<ScriptStatement> readGrantScript(std::string_view text, const RoleTest& isRole) {
    std::vector<ScriptStatement> result;
    for (const RawStatement& raw : splitStatements(text)) {
        std::vector<Token> words = tokens(raw);
        if (words.empty())
            continue;
        const Token& first = words.front();
        // Passed over by the first word alone: the rest of such a statement is not checked.
        if (first.kind == Token::Kind::Word && isOtherStatement(first.text))
            continue;
        if (first.kind != Token::Kind::Word || (first.text != "GRANT" && first.text != "REVOKE"))
            throw ScriptError(first.line,
                              "not a statement of a grants script: \"" + first.text + "\"");
        // `first` refers into `words`, so it must not be used after this move.
        Parser parser(std::move(words), raw.line, isRole);
        // One entry for each GRANT or REVOKE, in script order, even when its list is empty.
        result.push_back({raw.line, parser.statement()});
    }
    return result;
}

} // namespace wdx::store
