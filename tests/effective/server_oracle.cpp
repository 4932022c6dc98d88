/*
 * Finds out by trial what a login may do in a Firebird database. readTargets gathers the
 * relations, routines and other objects as SYSDBA; askServer then logs in as the given user, has
 * TryList turn those targets into SQL statements, and runs them one by one. Each statement gets a
 * transaction of its own that is rolled back, so the tries can share one connection and one probe
 * name. An error from the server is read from its message text: it becomes a refusal if it
 * concerns the tried object, and otherwise an exception that ends the run. fixtureSnapshot returns
 * the database's state as lines, which a caller can compare before and after the tries.
 */
#include "server_oracle.h"

#include "db/connection.h"
#include "db/errors.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "support/test_env.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace wdx::effective::test {

namespace {

using Row = std::vector<std::string>;

// Names in the system tables can come back padded with blanks, which would break the map lookups
// and comparisons done with them. Control characters go too, since the test is for anything up to
// a space. The cast matters where char is signed: a last byte such as 0xC3 would otherwise be
// negative and be cut off as well.
std::string trimmedRight(std::string text) {
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
        text.pop_back();
    return text;
}

// Every row of a query, its first `columns` columns as trimmed text.
std::vector<Row> rowsOf(db::Connection& c, int columns, const std::string& sql) {
    // The whole result is copied out before the commit, so a caller may loop over the rows and run
    // further queries on the same connection, as readTargets does for packages.
    db::Transaction t(c);
    db::TransactionScope scope(t);
    db::Statement s(c, t);
    s.addSql(sql);
    s.execute();
    std::vector<Row> rows;
    for (; !s.eof(); s.next()) {
        Row row;
        for (int i = 0; i < columns; ++i)
            row.push_back(trimmedRight(s.fieldAsText(i)));
        rows.push_back(std::move(row));
    }
    scope.commit();
    return rows;
}

// A name as dialect 1 writes it: only plain upper-case names can be.
std::string plain(const std::string& name) {
    // The empty test must come first, since name[0] is read after it. T1 and A$B pass; 1T, MyTable
    // and an empty name throw.
    const bool isPlain =
        !name.empty() && name[0] >= 'A' && name[0] <= 'Z' &&
        std::all_of(name.begin(), name.end(), [](char ch) {
            return (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' || ch == '$';
        });
    if (!isPlain)
        throw std::runtime_error("the oracle queries only objects of plain names, not " + name);
    return name;
}

// Makes a delimited name and doubles any quote inside it: a"b becomes "a""b". Dialect 1 reads
// double quotes as a string, so this form is for the statements that attempt() sends through
// executeImmediate, while the queries use plain().
std::string quoted(const std::string& name) {
    std::string text = "\"";
    for (char ch : name) {
        text += ch;
        if (ch == '"')
            text += '"';
    }
    return text + '"';
}

// With 3 it gives "(NULL, NULL, NULL)", with 0 an empty string without parentheses. That suits a
// procedure without inputs; functionCall has to add "()" itself.
std::string nullArguments(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += i == 0 ? "NULL" : ", NULL";
    return count > 0 ? "(" + text + ")" : text;
}

// The name is put in as it stands, so callers pass it through plain() first. P of type 1 with two
// inputs gives "SELECT * FROM P(NULL, NULL)"; with another type it gives "EXECUTE PROCEDURE
// P(NULL, NULL)". addRoutine later looks at the first word to choose how to run it.
std::string procedureCall(const std::string& name, int procedureType, int inputs) {
    // Type 1 is a selectable procedure.
    return procedureType == 1 ? "SELECT * FROM " + name + nullArguments(inputs)
                              : "EXECUTE PROCEDURE " + name + nullArguments(inputs);
}

// RDB$DATABASE has a single row, so the function is evaluated once. F without inputs gives "SELECT
// F() FROM RDB$DATABASE".
std::string functionCall(const std::string& name, int inputs) {
    return "SELECT " + name + (inputs > 0 ? nullArguments(inputs) : "()") + " FROM RDB$DATABASE";
}

// The parameters and the login have to be set before open(). Whoever logs in, the password passed
// is the one of sysdbaPassword(), so the fixture's users must share it. An empty role sets no role
// parameter at all.
void openAs(db::Connection& c, const std::string& database, const Login& login) {
    c.setDatabaseName(database);
    c.params().setValue("USER_NAME", login.user);
    if (!login.role.empty())
        c.params().setValue("SQL_ROLE_NAME", login.role);
    c.setLoginPrompt(wdx::test::loginAs(login.user, wdx::test::sysdbaPassword()));
    c.open();
}

// The query gives one row of one column; at() would throw if it did not. The text is trimmed, so
// it can be compared with a role name directly.
std::string currentRole(db::Connection& c) {
    return rowsOf(c, 1, "select CURRENT_ROLE from RDB$DATABASE").at(0).at(0);
}

// ---- the tries ----

struct Try {
    // A privilege's own try and the GRANT of it carry an equal fact; only the grant flag keeps
    // their results apart in the answer.
    Fact fact;
    std::string sql;
    // Also widens what outcomeOf takes for a refusal: messages about missing grant options count
    // only when this is set.
    bool grant = false;
    // A query that returns rows: prepared and run as a client runs it, in
    // the attachment's dialect 1, so its names must be plain.
    bool query = false;
};

// The grantee of the GRANTs tried: nobody holds anything under this name.
constexpr auto ProbeGrantee = "WDX_PROBE_GRANTEE";
// Shared by all CREATE tries, which works because each is rolled back before the next. The fixture
// must have no object of this name, or a CREATE could fail for a reason that is not a refusal.
constexpr auto ProbeName = "WDX$PROBE";

// Serves privileges and roles alike: a quoted role name as `what` gives GRANT "R" TO USER
// WDX_PROBE_GRANTEE, which tries the right to pass on membership.
std::string grantTo(const std::string& what) {
    return "GRANT " + what + " TO USER " + ProbeGrantee;
}

// A metadata class: its object, type code and the words of its statements.
struct MetadataClass {
    const char* object;
    // Starts at 21 here, with 20 for the database itself. triedObject relies on types from 20 up
    // being metadata facts, while the tried objects' own types stay below 20.
    int type;
    const char* grantWord; // GRANT CREATE <word>
    const char* sqlWord;   // COMMENT ON / DROP <word>
    // Where this is 0, targetName searches the relations or routines instead, and the character
    // set class gets a fixed target.
    int memberType;        // the type of its objects in ProbeTargets::others; 0: none
    // Empty means "", not a null pointer: addMetadataClasses reads its first character.
    const char* createSql; // empty: cannot be tried
};

// How each class's CREATE is tried; %s is the probe's name.
const MetadataClass Classes[] = {
    {"SQL$TABLES", 21, "TABLE", "TABLE", 0, "CREATE TABLE %s (X INTEGER)"},
    {"SQL$VIEWS", 22, "VIEW", "VIEW", 0, "CREATE VIEW %s AS SELECT 1 AS X FROM RDB$DATABASE"},
    {"SQL$PROCEDURES", 23, "PROCEDURE", "PROCEDURE", 0, "CREATE PROCEDURE %s AS BEGIN END"},
    {"SQL$FUNCTIONS", 24, "FUNCTION", "FUNCTION", 0,
     "CREATE FUNCTION %s RETURNS INTEGER AS BEGIN RETURN 1; END"},
    {"SQL$PACKAGES", 25, "PACKAGE", "PACKAGE", 0, "CREATE PACKAGE %s AS BEGIN END"},
    {"SQL$GENERATORS", 26, "SEQUENCE", "SEQUENCE", 14, "CREATE SEQUENCE %s"},
    {"SQL$DOMAINS", 27, "DOMAIN", "DOMAIN", 9, "CREATE DOMAIN %s AS INTEGER"},
    {"SQL$EXCEPTIONS", 28, "EXCEPTION", "EXCEPTION", 7, "CREATE EXCEPTION %s 'probe'"},
    {"SQL$ROLES", 29, "ROLE", "ROLE", 13, "CREATE ROLE %s"},
    {"SQL$CHARSETS", 30, "CHARACTER SET", "CHARACTER SET", 0, ""},
    {"SQL$COLLATIONS", 31, "COLLATION", "COLLATION", 17,
     "CREATE COLLATION %s FOR UTF8 FROM UNICODE"},
    {"SQL$FILTERS", 32, "FILTER", "FILTER", 16,
     "DECLARE FILTER %s INPUT_TYPE 1 OUTPUT_TYPE 2 ENTRY_POINT 'probe' MODULE_NAME 'probe'"},
};

// The pattern must contain %s, as replace() throws when find() returns npos. Only the first one is
// replaced.
std::string withName(const char* pattern, const std::string& name) {
    std::string text = pattern;
    text.replace(text.find("%s"), 2, name);
    return text;
}

// Builds the complete list of statements for one login in its constructor; nothing here talks to
// the server. The login matters only for choosing objects of other owners as targets of ALTER ANY
// and DROP ANY. What cannot be tried is noted in `untried` with its reason, so a gap in the answer
// can be told from a refusal.
class TryList {
public:
    TryList(const ProbeTargets& targets, const Login& login)
        : m_login(login) {
        for (const auto& r : targets.relations)
            addRelation(r);
        for (const auto& r : targets.routines)
            addRoutine(r);
        for (const auto& o : targets.others)
            addOther(o);
        addMetadataClasses(targets);
    }

    // Only ever appended to: referencesTries holds positions in this vector, so sorting it or
    // removing an entry would make askServer skip the wrong tries.
    std::vector<Try> tries;
    std::vector<std::string> untried;
    // The REFERENCES tries, which need CREATE TABLE.
    std::vector<std::size_t> referencesTries;

private:
    // For statements run by executeImmediate, which may use quoted names.
    void add(Fact fact, std::string sql, bool grant = false) {
        tries.push_back({std::move(fact), std::move(sql), grant, false});
    }
    // For statements that return rows. They run in dialect 1, so names in the SQL must have gone
    // through plain().
    void addQuery(Fact fact, std::string sql) {
        tries.push_back({std::move(fact), std::move(sql), false, true});
    }

    void addRelation(const ProbeTargets::Relation& r) {
        const std::string t = quoted(r.name);
        // Tables and views both get type 0, and the column stays empty for a privilege on the
        // whole relation.
        const auto fact = [&](char p, const std::string& column = {}) {
            return Fact{r.name, 0, p, column};
        };
        addQuery(fact('S'), "SELECT * FROM " + plain(r.name) + " WHERE 1 = 0");
        // The SELECT gives no row, so nothing is inserted and no NOT NULL check can fail with an
        // error that outcomeOf would not know. at(0) throws for a relation without columns.
        add(fact('I'), "INSERT INTO " + t + " (" + quoted(r.columns.at(0)) +
                           ") SELECT NULL FROM RDB$DATABASE WHERE 1 = 0");
        add(fact('D'), "DELETE FROM " + t + " WHERE 1 = 0");
        // UPDATE and REFERENCES on the whole relation are tried only as GRANTs; their direct tries
        // go column by column below. Facts for them with an empty column therefore land in
        // triedGrants but not in tried.
        for (char p : {'S', 'I', 'D', 'U', 'R'}) {
            const std::string word = p == 'S'   ? "SELECT"
                                     : p == 'I' ? "INSERT"
                                     : p == 'D' ? "DELETE"
                                     : p == 'U' ? "UPDATE"
                                                : "REFERENCES";
            add(fact(p), grantTo(word + " ON " + t), true);
        }
        for (const std::string& column : r.columns) {
            const std::string c = quoted(column);
            add(fact('U', column), "UPDATE " + t + " SET " + c + " = NULL WHERE 1 = 0");
            add(fact('U', column), grantTo("UPDATE (" + c + ") ON " + t), true);
            add(fact('R', column), grantTo("REFERENCES (" + c + ") ON " + t), true);
            // Views are tested first so that the noted reason is the right one: a view has no key
            // columns either, and would otherwise be reported as lacking a key.
            if (r.view) {
                untried.push_back("REFERENCES on view " + r.name + ": a view has no keys");
            } else if (r.keyColumns.count(column) == 0) {
                untried.push_back("REFERENCES on " + r.name + "." + column + ": no key of its own");
            } else {
                add(fact('R', column), "CREATE TABLE " + quoted(ProbeName) +
                                           " (X INTEGER, FOREIGN KEY (X) REFERENCES " + t + " (" +
                                           c + "))");
                // The position of the try just added, so this must directly follow the add().
                referencesTries.push_back(tries.size() - 1);
            }
        }
    }

    void addRoutine(const ProbeTargets::Routine& r) {
        const std::string word = r.type == 5 ? "PROCEDURE" : r.type == 15 ? "FUNCTION" : "PACKAGE";
        // rfind with position 0 is a test for a prefix. Functions and selectable procedures return
        // rows and go to addQuery; EXECUTE PROCEDURE does not. The routine is really called, so
        // the fixture's routines must cope with NULL inputs: an error raised by the body is no
        // refusal, and outcomeOf throws on it.
        if (r.call.rfind("SELECT", 0) == 0)
            addQuery({r.name, r.type, 'X', {}}, r.call);
        else
            add({r.name, r.type, 'X', {}}, r.call);
        add({r.name, r.type, 'X', {}}, grantTo("EXECUTE ON " + word + " " + quoted(r.name)), true);
    }

    // Domains, collations and filters (types 9, 17 and 16) match no branch and add no try of their
    // own; they are in the list to serve as targets for targetOf.
    void addOther(const ProbeTargets::Named& o) {
        const std::string n = quoted(o.name);
        if (o.type == 14) {
            // A step of 0 reads the sequence without moving it. That matters because the rollback
            // would not restore a changed value.
            addQuery({o.name, 14, 'G', {}},
                     "SELECT GEN_ID(" + plain(o.name) + ", 0) FROM RDB$DATABASE");
            add({o.name, 14, 'G', {}}, grantTo("USAGE ON SEQUENCE " + n), true);
        } else if (o.type == 7) {
            // The condition is never true, so the exception is not raised; merely naming it makes
            // the server check the privilege.
            add({o.name, 7, 'G', {}},
                "EXECUTE BLOCK AS BEGIN IF (1 = 0) THEN EXCEPTION " + n + "; END");
            add({o.name, 7, 'G', {}}, grantTo("USAGE ON EXCEPTION " + n), true);
        } else if (o.type == 13) {
            // Membership itself is what a login naming the role gets.
            add({o.name, 13, 'M', {}}, grantTo(n), true);
        }
    }

    // An object of the class to alter or drop: one the user does not own
    // (her own she may alter and drop anyway) and that nothing depends on.
    const ProbeTargets::Named* targetOf(const ProbeTargets& targets, int type) const {
        // Takes the first match and returns a pointer into targets.others, valid as long as
        // targets is. Owners are compared exactly, so login.user must be spelled as the system
        // tables store it: with "u1" for U1 her own objects would pass as another's.
        for (const auto& o : targets.others) {
            if (o.type == type && o.owner != m_login.user && !o.dependedOn)
                return &o;
        }
        return nullptr;
    }

    // Gives the name of an object to try ALTER ANY and DROP ANY on, or an empty string when none
    // fits, which the caller turns into an untried entry.
    std::string targetName(const ProbeTargets& targets, int classType) const {
        const auto notOwned = [&](const std::string& owner) { return owner != m_login.user; };
        switch (classType) {
        case 21:
        case 22:
            for (const auto& r : targets.relations) {
                // Tables and views share one list: for class 22 only views match, for class 21
                // only tables.
                if (r.view == (classType == 22) && notOwned(r.owner) && !r.dependedOn)
                    return r.name;
            }
            return {};
        case 23:
        case 24:
        case 25: {
            // Translates the class type into the routine type used in ProbeTargets: 23 to 5, 24 to
            // 15 and 25 to 18.
            const int type = classType == 23 ? 5 : classType == 24 ? 15 : 18;
            for (const auto& r : targets.routines) {
                if (r.type == type && notOwned(r.owner) && !r.dependedOn)
                    return r.name;
            }
            return {};
        }
        default:
            break;
        }
        for (const MetadataClass& m : Classes) {
            // Covers the classes whose objects are in targets.others: class 26 has member type 14,
            // so it looks for a sequence. A class with member type 0 falls through to the empty
            // result.
            if (m.type == classType && m.memberType != 0) {
                const auto* o = targetOf(targets, m.memberType);
                return o ? o->name : std::string();
            }
        }
        return {};
    }

    // For a class the fact names the class, such as SQL$TABLES, while the statement names a
    // concrete object. triedObject therefore takes the name from the SQL to judge a refusal.
    void addMetadataClasses(const ProbeTargets& targets) {
        for (const MetadataClass& m : Classes) {
            const Fact create{m.object, m.type, 'C', {}};
            const Fact alter{m.object, m.type, 'L', {}};
            const Fact drop{m.object, m.type, 'O', {}};
            if (*m.createSql)
                add(create, withName(m.createSql, quoted(ProbeName)));
            else
                untried.push_back(std::string("CREATE ") + m.grantWord + ": nothing to create");
            // Character sets are not read by readTargets, so the built-in UTF8 stands for them; it
            // is only commented on, not dropped.
            const std::string target =
                m.type == 30 ? std::string("UTF8") : targetName(targets, m.type);
            if (target.empty()) {
                untried.push_back(std::string("ALTER ANY and DROP ANY ") + m.grantWord +
                                  ": no object of another owner that nothing depends on");
            } else {
                // The target is quoted here and in the DROP, and has to stay the first quoted name
                // in the statement, because triedObject reads it from there.
                add(alter,
                    std::string("COMMENT ON ") + m.sqlWord + " " + quoted(target) + " IS 'probe'");
                if (m.type == 30)
                    untried.push_back("DROP ANY CHARACTER SET: character sets cannot be dropped");
                else
                    add(drop, std::string("DROP ") + m.sqlWord + " " + quoted(target));
            }
            // The leading space lets it follow the verb directly: "ALTER" + " ANY TABLE".
            const std::string any = std::string(" ANY ") + m.grantWord;
            add(create, grantTo(std::string("CREATE ") + m.grantWord), true);
            add(alter, grantTo("ALTER" + any), true);
            add(drop, grantTo("DROP" + any), true);
        }
        const Fact alterDb{"SQL$DATABASE", 20, 'L', {}};
        add(alterDb, "COMMENT ON DATABASE IS 'probe'");
        add(alterDb, grantTo("ALTER DATABASE"), true);
        // Only the right to grant it is tried, so this fact appears in triedGrants and not in
        // tried.
        add({"SQL$DATABASE", 20, 'O', {}}, grantTo("DROP DATABASE"), true);
        untried.push_back("DROP DATABASE: not transactional, never tried");
    }

    // A reference, so the Login passed in must outlive the list; askServer's parameter does.
    const Login& m_login;
};

// There is no third value for an unclear answer: outcomeOf throws instead, so such a try cannot be
// counted either way.
enum class Outcome { Allowed, Refused };

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// "no permission for X access to TYPE NAME": NAME, or empty when the
// message says none of that.
std::string refusedObject(const std::string& message) {
    // Traced on "no permission for SELECT access to TABLE T" followed by more lines: the text is
    // cut at the line break, 11 characters (" access to ") are skipped, which leaves "TABLE T",
    // and what follows the first space is T.
    const std::string lead = "no permission for ";
    const auto start = message.find(lead);
    if (start == std::string::npos)
        return {};
    auto end = message.find('\n', start);
    // Without a line break `end` is npos, which is passed on unchanged as the length and means up
    // to the end of the message.
    const std::string line = message.substr(start, end == std::string::npos ? end : end - start);
    const auto access = line.find(" access to ");
    if (access == std::string::npos)
        return {};
    // TYPE is one word, or CHARACTER SET; the name follows.
    const std::string rest = line.substr(access + 11);
    const std::string charset = "CHARACTER SET ";
    // A type of two words: cutting "CHARACTER SET UTF8" at its first space would give "SET UTF8".
    if (rest.rfind(charset, 0) == 0)
        return rest.substr(charset.size());
    const auto space = rest.find(' ');
    // Cuts only at the first space, so a name that itself contains spaces stays whole. With no
    // space there is a type but no name, and the result is empty.
    return space == std::string::npos ? std::string() : rest.substr(space + 1);
}

// The name a try concerns, for telling its refusal from one of another object.
std::string triedObject(const Try& t, const std::string& sql) {
    // Types from 20 up are metadata facts, whose object is a class name that differs from the
    // object named in the statement. For other facts the object is the name itself.
    if (t.fact.objectType >= 20) {
        // COMMENT ON / DROP of the class's object: its name in quotes.
        const auto open = sql.find('"');
        // A GRANT such as GRANT CREATE TABLE names no object. The empty result then accepts only a
        // refusal that names none either.
        if (open == std::string::npos)
            return {};
        // In COMMENT ON TABLE "T" the quotes are at 17 and 19, so the length is 19 - 17 - 1 = 1.
        return sql.substr(open + 1, sql.find('"', open + 1) - open - 1);
    }
    return t.fact.object;
}

// Tells a refusal from any other failure by the message text alone, so the phrases must match the
// server's wording. The first phrase comes with an object name, which has to be checked; the later
// ones are accepted as they are.
Outcome outcomeOf(const Try& t, const db::ServerError& e) {
    const std::string message = e.what();
    // Only builds the exception, with the statement and the server's message in it; the callers
    // throw it.
    const auto unsound = [&](const char* why) {
        return std::runtime_error(std::string(why) + ": " + t.sql + "\n" + message);
    };
    if (contains(message, "no permission for ")) {
        std::string named = refusedObject(message);
        if (t.fact.objectType == 20 && named.empty())
            return Outcome::Refused; // the database has no name
        // A column's refusal names it as "COLUMN T.C".
        const std::string object = triedObject(t, t.sql);
        // For UPDATE of column C of T both "T" and "T.C" are accepted. Any other name means that
        // the statement failed on something else it touches, which says nothing about the
        // privilege being tried.
        if (named != object && named != object + "." + t.fact.column)
            throw unsound("refused on another object");
        return Outcome::Refused;
    }
    if (contains(message, "There is no privilege for this operation"))
        return Outcome::Refused;
    // These phrases concern the right to pass a privilege on. From a statement that is not a GRANT
    // they would be unexpected, and end in the throw below.
    if (t.grant && (contains(message, "privilege with grant option on") ||
                    contains(message, "no grant option for privilege") ||
                    contains(message, "is not a member of SQL role") ||
                    contains(message, "does not have GRANT privileges") ||
                    contains(message, "has no grant admin option")))
        return Outcome::Refused;
    throw unsound("neither allowed nor refused");
}

// Runs one statement in a transaction of its own and rolls it back whether it succeeded or not.
// Later tries depend on that: a probe object left behind would make the next CREATE of that name
// fail.
Outcome attempt(db::Connection& c, const Try& t) {
    db::Transaction transaction(c);
    transaction.start();
    try {
        if (t.query) {
            // Declared inside the block so that the statement is destroyed before the rollback, on
            // success and on an error alike. Rows are not fetched, since the server's answer to
            // the execution is enough.
            db::Statement s(c, transaction);
            s.addSql(t.sql);
            s.execute();
        } else {
            (void)db::Statement::executeImmediate(transaction, t.sql, 3);
        }
    } catch (const db::ServerError& e) {
        // Comes before outcomeOf because that may throw, and the transaction has to be ended by
        // then.
        transaction.rollback();
        return outcomeOf(t, e);
    }
    transaction.rollback();
    return Outcome::Allowed;
}

// Gathers names into a set for quick lookup and drops duplicates; a row without columns would
// throw.
std::set<std::string> column0(const std::vector<Row>& rows) {
    std::set<std::string> names;
    for (const Row& r : rows)
        names.insert(r.at(0));
    return names;
}

} // namespace

ProbeTargets readTargets(const std::string& database) {
    db::Connection c;
    wdx::test::openAsSysdba(c, database);
    ProbeTargets targets;
    // Holds names without their types. A table that shares its name with a sequence something
    // depends on also counts as depended on, and is passed over as a target.
    const std::set<std::string> dependedOn =
        column0(rowsOf(c, 1, "select distinct RDB$DEPENDED_ON_NAME from RDB$DEPENDENCIES"));
    const auto isDependedOn = [&](const std::string& name) { return dependedOn.count(name) > 0; };

    // Keyed by name so that the two queries below can add columns and keys to the right relation.
    // It also puts the relations in name order.
    std::map<std::string, ProbeTargets::Relation> relations;
    for (const Row& r : rowsOf(c, 3,
                               "select RDB$RELATION_NAME, RDB$OWNER_NAME,"
                               " iif(RDB$VIEW_BLR is null, 0, 1) from RDB$RELATIONS"
                               " where coalesce(RDB$SYSTEM_FLAG, 0) = 0")) {
        // Filled in member order: name, owner, view, columns, keyColumns, dependedOn. The two
        // empty braces are filled by the next loops.
        relations[r[0]] = {r[0], r[1], r[2] == "1", {}, {}, isDependedOn(r[0])};
    }
    for (const Row& r : rowsOf(c, 2,
                               "select RDB$RELATION_NAME, RDB$FIELD_NAME from"
                               " RDB$RELATION_FIELDS order by RDB$FIELD_POSITION")) {
        // The query also returns columns of system relations, which are not in the map and are
        // dropped here. It sorts by position across all relations, which still gives each
        // relation's own columns in order; the first one serves the INSERT try.
        if (auto it = relations.find(r[0]); it != relations.end())
            it->second.columns.push_back(r[1]);
    }
    for (const Row& r :
         rowsOf(c, 2,
                "select RC.RDB$RELATION_NAME, S.RDB$FIELD_NAME from RDB$RELATION_CONSTRAINTS RC"
                " join RDB$INDEX_SEGMENTS S on S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME"
                " where RC.RDB$CONSTRAINT_TYPE in ('PRIMARY KEY', 'UNIQUE') and"
                " (select count(*) from RDB$INDEX_SEGMENTS S2"
                "  where S2.RDB$INDEX_NAME = RC.RDB$INDEX_NAME) = 1")) {
        // The count in the query leaves only keys of one segment: with PRIMARY KEY (A, B) neither
        // A nor B gets in, as a foreign key to A alone would find no key.
        if (auto it = relations.find(r[0]); it != relations.end())
            it->second.keyColumns.insert(r[1]);
    }
    // Moves the relations out of the map, which must not be used for lookups after this.
    for (auto& [name, relation] : relations)
        targets.relations.push_back(std::move(relation));

    for (const Row& r : rowsOf(c, 4,
                               "select P.RDB$PROCEDURE_NAME, P.RDB$OWNER_NAME,"
                               " P.RDB$PROCEDURE_TYPE, (select count(*) from"
                               " RDB$PROCEDURE_PARAMETERS A where A.RDB$PROCEDURE_NAME ="
                               " P.RDB$PROCEDURE_NAME and A.RDB$PACKAGE_NAME is null and"
                               " A.RDB$PARAMETER_TYPE = 0) from RDB$PROCEDURES P where"
                               " P.RDB$PACKAGE_NAME is null and"
                               " coalesce(P.RDB$SYSTEM_FLAG, 0) = 0 order by 1")) {
        // r[2] is the procedure type and r[3] the number of inputs, counted for parameters outside
        // packages only. plain() throws on a name such as MyProc, which ends the whole read.
        targets.routines.push_back({r[0], 5, r[1],
                                    procedureCall(plain(r[0]), std::stoi(r[2]), std::stoi(r[3])),
                                    isDependedOn(r[0])});
    }
    // Refers to the alias F, so a query that uses it must select from RDB$FUNCTIONS F. "is not
    // distinct from" also matches NULL with NULL, so the same text serves functions with and
    // without a package. The return value is stored among the arguments and is left out by its
    // position.
    const std::string functionInputs =
        "(select count(*) from RDB$FUNCTION_ARGUMENTS A where A.RDB$FUNCTION_NAME ="
        " F.RDB$FUNCTION_NAME and A.RDB$PACKAGE_NAME is not distinct from F.RDB$PACKAGE_NAME"
        " and A.RDB$ARGUMENT_POSITION <> F.RDB$RETURN_ARGUMENT)";
    for (const Row& r : rowsOf(c, 3,
                               "select F.RDB$FUNCTION_NAME, F.RDB$OWNER_NAME, " + functionInputs +
                                   " from RDB$FUNCTIONS F where F.RDB$PACKAGE_NAME is null"
                                   " and coalesce(F.RDB$SYSTEM_FLAG, 0) = 0 order by 1")) {
        targets.routines.push_back(
            {r[0], 15, r[1], functionCall(plain(r[0]), std::stoi(r[2])), isDependedOn(r[0])});
    }
    // A package is called through one of its routines: a function if it has one.
    for (const Row& r : rowsOf(c, 2,
                               "select K.RDB$PACKAGE_NAME, K.RDB$OWNER_NAME from RDB$PACKAGES K"
                               " where coalesce(K.RDB$SYSTEM_FLAG, 0) = 0 order by 1")) {
        // Checked before the name is put between single quotes in the queries below: a plain name
        // cannot contain a quote that would end the literal.
        const std::string package = plain(r[0]);
        std::string call;
        for (const Row& f : rowsOf(c, 2,
                                   "select F.RDB$FUNCTION_NAME, " + functionInputs +
                                       " from RDB$FUNCTIONS F where F.RDB$PACKAGE_NAME = '" + r[0] +
                                       "' order by 1")) {
            call = functionCall(package + "." + plain(f[0]), std::stoi(f[1]));
            // The first function by name is enough, because EXECUTE is granted on the package as a
            // whole.
            break;
        }
        if (call.empty()) {
            for (const Row& p : rowsOf(c, 3,
                                       "select P.RDB$PROCEDURE_NAME, P.RDB$PROCEDURE_TYPE,"
                                       " (select count(*) from RDB$PROCEDURE_PARAMETERS A"
                                       " where A.RDB$PROCEDURE_NAME = P.RDB$PROCEDURE_NAME and"
                                       " A.RDB$PACKAGE_NAME = P.RDB$PACKAGE_NAME and"
                                       " A.RDB$PARAMETER_TYPE = 0) from RDB$PROCEDURES P where"
                                       " P.RDB$PACKAGE_NAME = '" +
                                           r[0] + "' order by 1")) {
                call = procedureCall(package + "." + plain(p[0]), std::stoi(p[1]), std::stoi(p[2]));
                break;
            }
        }
        // A package without any routine has nothing to call and is left out, so it is not a target
        // for ALTER ANY and DROP ANY PACKAGE either.
        if (!call.empty())
            targets.routines.push_back({r[0], 18, r[1], call, isDependedOn(r[0])});
    }

    // The query must select the name first and the owner second.
    const auto addNamed = [&](int type, const std::string& sql) {
        for (const Row& r : rowsOf(c, 2, sql))
            targets.others.push_back({r[0], type, r[1], isDependedOn(r[0])});
    };
    addNamed(14, "select RDB$GENERATOR_NAME, RDB$OWNER_NAME from RDB$GENERATORS"
                 " where coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by 1");
    addNamed(7, "select RDB$EXCEPTION_NAME, RDB$OWNER_NAME from RDB$EXCEPTIONS"
                " where coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by 1");
    // RDB$ADMIN is a system role, but one that users are granted.
    addNamed(13, "select RDB$ROLE_NAME, RDB$OWNER_NAME from RDB$ROLES where"
                 " coalesce(RDB$SYSTEM_FLAG, 0) = 0 or RDB$ROLE_NAME = 'RDB$ADMIN' order by 1");
    // Columns declared without a domain get one of the server's own, named RDB$ and a number and
    // not flagged as system, so the name is tested too.
    addNamed(9, "select RDB$FIELD_NAME, RDB$OWNER_NAME from RDB$FIELDS where"
                " coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$FIELD_NAME not starting 'RDB$'"
                " order by 1");
    addNamed(17, "select RDB$COLLATION_NAME, RDB$OWNER_NAME from RDB$COLLATIONS"
                 " where coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by 1");
    addNamed(16, "select RDB$FUNCTION_NAME, RDB$OWNER_NAME from RDB$FILTERS"
                 " where coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by 1");
    return targets;
}

std::string roleGiven(const std::string& database, const Login& login) {
    db::Connection c;
    openAs(c, database, login);
    return currentRole(c);
}

// Uses one connection for the whole login. The facts in `allowed` are also in `tried`, and those
// in `grantable` also in `triedGrants`. A fact missing from `tried` was not asked, so its absence
// from `allowed` is not a refusal.
ServerAnswer askServer(const std::string& database, const Login& login,
                       const ProbeTargets& targets) {
    db::Connection c;
    openAs(c, database, login);
    ServerAnswer answer;
    answer.currentRole = currentRole(c);

    TryList list(targets, login);
    answer.untried = list.untried;
    const Fact createTable{"SQL$TABLES", 21, 'C', {}};
    // The GRANT of CREATE TABLE has the same fact, so the grant flag must be tested to find the
    // statement that really creates a table.
    const auto tryTable = std::find_if(list.tries.begin(), list.tries.end(), [&](const Try& t) {
        return !t.grant && t.fact == createTable;
    });
    // Run here ahead of the loop, which runs it again and records the result; the rollback makes
    // the repetition harmless.
    const bool canCreateTables =
        tryTable != list.tries.end() && attempt(c, *tryTable) == Outcome::Allowed;
    std::set<std::size_t> skipped;
    if (!canCreateTables) {
        // Without CREATE TABLE these tries would be refused because of the new table and not the
        // column they reference, which says nothing about REFERENCES. Their GRANTs are not in this
        // list and are still tried.
        skipped.insert(list.referencesTries.begin(), list.referencesTries.end());
        answer.untried.push_back("REFERENCES: the login cannot create the table that tries it");
    }
    for (std::size_t i = 0; i < list.tries.size(); ++i) {
        if (skipped.count(i))
            continue;
        const Try& t = list.tries[i];
        // Evaluated before the fact is recorded; if it throws, the caller gets no answer at all
        // instead of a partial one.
        const bool allowed = attempt(c, t) == Outcome::Allowed;
        (t.grant ? answer.triedGrants : answer.tried).insert(t.fact);
        if (allowed)
            (t.grant ? answer.grantable : answer.allowed).insert(t.fact);
    }
    return answer;
}

// Reads as SYSDBA, independent of the login being tried. Comments are among the columns read, so a
// COMMENT ON that was not rolled back would show up, as would a leftover GRANT in the privilege
// rows.
std::vector<std::string> fixtureSnapshot(const std::string& database) {
    db::Connection c;
    wdx::test::openAsSysdba(c, database);
    // Each query with its number of columns.
    const std::pair<const char*, int> queries[] = {
        {"select RDB$USER, RDB$USER_TYPE, RDB$RELATION_NAME, RDB$OBJECT_TYPE, RDB$PRIVILEGE,"
         " RDB$GRANT_OPTION, RDB$GRANTOR, RDB$FIELD_NAME from RDB$USER_PRIVILEGES order by 1, 2, 3,"
         " 4, 5, 6, 7, 8",
         8},
        {"select RDB$RELATION_NAME, RDB$OWNER_NAME, RDB$DESCRIPTION, RDB$FORMAT from RDB$RELATIONS"
         " order by 1",
         4},
        {"select RDB$RELATION_NAME, RDB$FIELD_NAME, RDB$FIELD_POSITION, RDB$FIELD_SOURCE from"
         " RDB$RELATION_FIELDS order by 1, 2",
         4},
        {"select RDB$CONSTRAINT_NAME, RDB$RELATION_NAME, RDB$INDEX_NAME from"
         " RDB$RELATION_CONSTRAINTS order by 1",
         3},
        {"select RDB$PROCEDURE_NAME, RDB$PACKAGE_NAME, RDB$OWNER_NAME, RDB$DESCRIPTION from"
         " RDB$PROCEDURES order by 1, 2",
         4},
        {"select RDB$FUNCTION_NAME, RDB$PACKAGE_NAME, RDB$OWNER_NAME, RDB$DESCRIPTION from"
         " RDB$FUNCTIONS order by 1, 2",
         4},
        {"select RDB$PACKAGE_NAME, RDB$OWNER_NAME, RDB$DESCRIPTION from RDB$PACKAGES order by 1",
         3},
        {"select RDB$GENERATOR_NAME, RDB$OWNER_NAME, RDB$DESCRIPTION, RDB$GENERATOR_INCREMENT,"
         " iif(coalesce(RDB$SYSTEM_FLAG, 0) = 0, 'user', 'system') from RDB$GENERATORS order by 1",
         5},
        {"select RDB$EXCEPTION_NAME, RDB$OWNER_NAME, RDB$MESSAGE, RDB$DESCRIPTION from"
         " RDB$EXCEPTIONS order by 1",
         4},
        {"select RDB$ROLE_NAME, RDB$OWNER_NAME, RDB$DESCRIPTION from RDB$ROLES order by 1", 3},
        {"select RDB$FIELD_NAME, RDB$OWNER_NAME, RDB$DESCRIPTION from RDB$FIELDS where"
         " RDB$FIELD_NAME not starting 'RDB$' order by 1",
         3},
        {"select RDB$COLLATION_NAME, RDB$OWNER_NAME, RDB$DESCRIPTION from RDB$COLLATIONS"
         " order by 1",
         3},
        {"select RDB$CHARACTER_SET_NAME, RDB$DEFAULT_COLLATE_NAME, RDB$DESCRIPTION from"
         " RDB$CHARACTER_SETS order by 1",
         3},
        {"select RDB$FUNCTION_NAME, RDB$DESCRIPTION from RDB$FILTERS order by 1", 2},
        {"select RDB$DESCRIPTION from RDB$DATABASE", 1},
    };
    std::vector<std::string> lines;
    for (const auto& [sql, columns] : queries) {
        // The number next to each query must not exceed the columns it selects, since rowsOf reads
        // that many fields.
        for (const Row& r : rowsOf(c, columns, sql)) {
            std::string line;
            // Ends each value with a bar, so empty values keep their place: "A", "" and "B" give
            // "A||B|".
            for (const std::string& v : r)
                line += v + "|";
            lines.push_back(std::move(line));
        }
    }
    // The values of the user's sequences, which a try must not move.
    for (const Row& r : rowsOf(c, 1,
                               "select RDB$GENERATOR_NAME from RDB$GENERATORS"
                               " where coalesce(RDB$SYSTEM_FLAG, 0) = 0")) {
        // Read separately because sequence values lie outside transaction control: a rollback does
        // not take an increment back. The step of 0 keeps the snapshot itself from moving them.
        // The name is put in unquoted, so it has to be a plain one.
        const std::string value =
            rowsOf(c, 1, "select GEN_ID(" + r[0] + ", 0) from RDB$DATABASE").at(0).at(0);
        lines.push_back("value of " + r[0] + ": " + value);
    }
    return lines;
}

} // namespace wdx::effective::test
