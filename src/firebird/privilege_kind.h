#pragma once

#include "firebird/object_type.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace wdx::firebird {

// Every privilege Firebird 3 keeps in RDB$USER_PRIVILEGES, in the order of
// the grid's columns: the six of relations and procedures first.
enum class PrivilegeKind : std::uint8_t {
    Select,
    Insert,
    Update,
    Delete,
    Reference,
    Execute,
    Member,   // membership of a role
    Usage,    // of a sequence or an exception
    Create,   // CREATE <class>
    AlterAny, // ALTER ANY <class>, ALTER DATABASE
    DropAny,  // DROP ANY <class>, DROP DATABASE
};
inline constexpr int KindCount = 11;

// The kinds by position.
constexpr PrivilegeKind kindAt(int index) {
    return static_cast<PrivilegeKind>(index);
}
constexpr int kindIndex(PrivilegeKind kind) {
    return static_cast<int>(kind);
}

struct KindInfo {
    PrivilegeKind kind;
    // RDB$PRIVILEGE.
    char letter;
    // The statement's privilege words ("ALTER ANY" is followed by the class);
    // empty for a membership, which names the role itself.
    std::string_view sqlWord;
    // The grid's column caption and the column button's hint.
    std::string_view caption;
    std::string_view columnHint;
    // How a hint names a held privilege: "select", "member of role".
    std::string_view inWords;
    // A membership carries the admin option, stored as RDB$GRANT_OPTION 2.
    bool adminOption;
    // Grantable on single columns (RDB$FIELD_NAME).
    bool onColumns;
};

const KindInfo& kindInfo(PrivilegeKind kind);
// The kind of an RDB$PRIVILEGE letter; none for an empty or unknown one.
std::optional<PrivilegeKind> kindOfLetter(char letter);

// Whether the kind is held on objects of that type: S I U D R on
// relations, X on procedures, functions and packages, M on roles, G on
// sequences and exceptions, C L O on the metadata classes (on the database
// only ALTER and DROP: CREATE DATABASE lives in the security database).
bool kindAppliesTo(PrivilegeKind kind, ObjectType objectType);
// Whether the server grants the kind to a grantee of that type: a role is
// granted to users (and PUBLIC) only.
bool kindGrantableTo(PrivilegeKind kind, ObjectType granteeType);
// The kinds held on objects of that type, in kind order; none for the
// types that hold no kind (domains, character sets, collations: their
// USAGE rows exist but the server checks no use of them).
std::span<const PrivilegeKind> kindsOn(ObjectType objectType);
// The object types that hold no kind at all here (domains, character sets,
// collations ...) are shown but read-only.
bool holdsAnyKind(ObjectType objectType);

// A metadata class of the DDL privileges: its object in RDB$USER_PRIVILEGES
// and the words its statements use ("CREATE TABLE", "ALTER ANY TABLE").
struct DdlClass {
    ObjectType type;
    std::string_view objectName;
    std::string_view sqlWord;
};
const std::array<DdlClass, 13>& ddlClasses();
// The class of that type; null for any other type.
const DdlClass* ddlClassOf(ObjectType type);

// The privilege as SQL names it on an object of the type: SELECT …
// EXECUTE, USAGE, MEMBER, and on the metadata classes CREATE TABLE, ALTER
// ANY TABLE, DROP ANY TABLE, ALTER DATABASE, DROP DATABASE.
std::string sqlWords(PrivilegeKind kind, ObjectType objectType);

// What an object of the type is, in words: "relation", "procedure", "role",
// "sequence", "metadata class" ...; "object of type N" for other codes.
std::string objectTypeName(ObjectType type);

// The SQL keyword that names an object of the type in GRANT and REVOKE
// (PROCEDURE, FUNCTION, PACKAGE, SEQUENCE, EXCEPTION); empty for a relation,
// which is named bare; null for types that take no such statement.
const char* objectKeyword(ObjectType type);
// The keyword before a grantee (USER, ROLE, PROCEDURE, TRIGGER, VIEW,
// FUNCTION, PACKAGE); null for a type that cannot be a grantee.
const char* granteeKeyword(ObjectType type);

} // namespace wdx::firebird
