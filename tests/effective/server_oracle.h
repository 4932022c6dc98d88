// The server as the oracle of effective privileges: log in as a user, with a
// role or none, try each privilege on each object of the fixture in a
// transaction that is rolled back, and note what the server lets through.
//
// What each try needs, measured on Firebird 3.0.11:
// - SELECT: "SELECT * FROM T WHERE 1 = 0". A query that reads no column
//   ("SELECT 1 FROM T") is not checked at all, COUNT(*) is.
// - INSERT: "INSERT INTO T (C) SELECT NULL FROM RDB$DATABASE WHERE 1 = 0".
// - UPDATE of a column: "UPDATE T SET C = NULL WHERE 1 = 0" (SET C = C would
//   need SELECT too). DELETE: "DELETE FROM T WHERE 1 = 0".
// - REFERENCES on a column: creating a table with a foreign key to it, which
//   needs CREATE TABLE and a single-column PRIMARY KEY or UNIQUE on the
//   column (the server looks for the key before the privilege; types are not
//   compared). Views cannot be referenced: not tried there.
// - EXECUTE: EXECUTE PROCEDURE / SELECT FROM a procedure, a function in a
//   SELECT, a package through one of its routines, inputs NULL.
// - USAGE: GEN_ID(S, 0) on a sequence (checked like NEXT VALUE FOR and
//   changes nothing); an EXECUTE BLOCK that names the exception in a branch
//   never taken (checked when it compiles).
// - Membership: a login that names the role gets it as CURRENT_ROLE only
//   when the user or PUBLIC is a member; the role's owner, SYSDBA and the
//   database owner get no role (and RDB$ADMIN as NONE) unless a member.
// - CREATE on a metadata class: creating an object of it; ALTER ANY:
//   COMMENT ON an object of the class that the user does not own (COMMENT
//   needs the ALTER privilege); DROP ANY: dropping such an object that
//   nothing depends on. DDL is checked when the statement runs, and the
//   rollback leaves nothing (GRANT and REVOKE alike).
// - Grant option: a GRANT of the privilege to another user, checked when it
//   runs, rolled back.
// Not tried: DROP DATABASE (it is not transactional), CREATE and DROP of
// character sets (there are none to make), USAGE on domains, character sets
// and collations (the server checks none: measured), REFERENCES on views and
// on columns without a key of their own, system objects. A try refused on
// another object than its own (DML through a view whose owner lacks the
// base table) is not sound and throws: the fixture has none.
//
// What the server answered on the fixture, which the computation follows:
// - SELECT on a table is enough for a foreign key to any of its columns.
// - A grant option counts only on the user's own rows: PUBLIC's and a
//   role's do not (the role named or not), nor does SELECT's for REFERENCES.
//   The admin option works without naming the role.
// - The owner holds every privilege on her object even when her own rows
//   are revoked, but may grant only what her rows still give; a role's
//   owner is no member of it yet may grant it.
// - On her own view the owner may grant a privilege only as far as her
//   grant option on the base column of each view column concerned goes,
//   down through her views; a grantee of the view needs nothing of the bases.
// - SYSDBA and the database's owner may do and grant everything without a
//   role (naming RDB$ADMIN gives them NONE); a member of RDB$ADMIN only when
//   she names it.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace wdx::effective::test {

// Who logs in: a user, naming a role or none (empty).
struct Login {
    std::string user;
    std::string role;
};

// One privilege on one object (a relation's column for UPDATE and
// REFERENCES; the whole object when the column is empty).
struct Fact {
    std::string object;
    int objectType = 0;
    char privilege = ' ';
    std::string column;

    friend auto operator<=>(const Fact&, const Fact&) = default;
};
using Facts = std::set<Fact>;

// What the fixture offers to try, read once as SYSDBA.
struct ProbeTargets {
    struct Relation {
        std::string name;
        std::string owner;
        bool view = false;
        std::vector<std::string> columns;
        // Columns that are a single-column PRIMARY KEY or UNIQUE.
        std::set<std::string> keyColumns;
        bool dependedOn = false;
    };
    struct Routine {
        std::string name;
        int type = 0; // 5 procedure, 15 function, 18 package
        std::string owner;
        // How to call it: the statement with its inputs NULL.
        std::string call;
        bool dependedOn = false;
    };
    struct Named {
        std::string name;
        int type = 0;
        std::string owner;
        bool dependedOn = false;
    };
    std::vector<Relation> relations;
    std::vector<Routine> routines;
    // Sequences (14), exceptions (7), roles (13, RDB$ADMIN included),
    // domains (9), collations (17), filters (16), with their owners.
    std::vector<Named> others;
};
ProbeTargets readTargets(const std::string& database);

// The server's answer for one login.
struct ServerAnswer {
    // The role the server gave the login, "NONE" when none.
    std::string currentRole;
    Facts tried;
    Facts allowed;
    // GRANTs of each privilege to another user: tried and let through.
    Facts triedGrants;
    Facts grantable;
    // What could not be tried for this login, and why.
    std::vector<std::string> untried;
};

// Throws when the server answers a try in a way that tells neither yes nor
// no (an error that is not a refusal, a refusal that names another object):
// such a try would not be sound.
ServerAnswer askServer(const std::string& database, const Login& login,
                       const ProbeTargets& targets);

// The role a login naming it gets ("NONE" when none); nothing else is tried.
std::string roleGiven(const std::string& database, const Login& login);

// What a run could change, as text: the privilege rows, the objects, their
// columns, keys, comments and sequence values.
std::vector<std::string> fixtureSnapshot(const std::string& database);

} // namespace wdx::effective::test
