#pragma once

#include <span>
#include <string>
#include <string_view>

namespace wdx::effective {

// Firebird's codes of object and grantee types, one numbering for both
// RDB$OBJECT_TYPE and RDB$USER_TYPE. A code not listed is carried as it is.
enum class ObjectType : int {
    Relation = 0, // tables and views alike
    View = 1,     // a view as grantee
    Trigger = 2,
    Procedure = 5,
    Exception = 7,
    User = 8, // and PUBLIC
    Domain = 9,
    CharacterSet = 11,
    Role = 13,
    Generator = 14,
    Function = 15,
    Filter = 16,
    Collation = 17,
    Package = 18,
    // The metadata classes that DDL privileges are granted on (SQL$TABLES …).
    Database = 20,
    Tables = 21,
    Views = 22,
    Procedures = 23,
    Functions = 24,
    Packages = 25,
    Generators = 26,
    Domains = 27,
    Exceptions = 28,
    Roles = 29,
    CharacterSets = 30,
    Collations = 31,
    Filters = 32,
};

constexpr int typeCode(ObjectType type) {
    return static_cast<int>(type);
}

// The privilege kinds of RDB$USER_PRIVILEGES, by their letters.
enum class Privilege : char {
    Select = 'S',
    Insert = 'I',
    Update = 'U',
    Delete = 'D',
    References = 'R',
    Execute = 'X',
    Usage = 'G',
    Member = 'M', // membership of a role; grant option 2 is the admin option
    Create = 'C', // CREATE on a metadata class
    Alter = 'L',  // ALTER ANY
    Drop = 'O',   // DROP ANY
};

constexpr char letterOf(Privilege p) {
    return static_cast<char>(p);
}

// The kind of a letter; false for a letter that is none.
bool privilegeOfLetter(char letter, Privilege& privilege);

// Where a kind comes in the order of display: S I U D R X G M C L O.
int displayOrder(Privilege p);

// The kinds the server checks on an object of that type, in display order.
// None for domains, character sets and collations: their USAGE rows exist
// but the server checks no use of them (measured on 3.0.11).
std::span<const Privilege> privilegesOn(ObjectType type);
bool appliesTo(Privilege p, ObjectType type);

// UPDATE and REFERENCES may be granted on single columns.
constexpr bool takesColumns(Privilege p) {
    return p == Privilege::Update || p == Privilege::References;
}

bool isMetadataClass(ObjectType type);

// One metadata class: its object's name and the words of its statements.
struct MetadataClass {
    ObjectType type;
    std::string_view object; // SQL$TABLES
    std::string_view word;   // TABLE, as in CREATE TABLE, ALTER ANY TABLE
};
std::span<const MetadataClass> metadataClasses();
const MetadataClass* metadataClass(ObjectType type);

// The privilege as SQL names it on that object: SELECT … EXECUTE, USAGE,
// MEMBER, and for the metadata classes CREATE TABLE, ALTER ANY TABLE,
// DROP ANY TABLE, ALTER DATABASE, DROP DATABASE.
std::string sqlWords(Privilege p, ObjectType type);

} // namespace wdx::effective
