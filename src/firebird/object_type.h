#pragma once

namespace wdx::firebird {

// Firebird's codes of object and grantee types, one numbering for both
// RDB$OBJECT_TYPE and RDB$USER_TYPE, plus the program's own user marker.
// A code read from the database that is not listed here is carried as it is.
enum class ObjectType : int {
    // Tables and views alike: RDB$USER_PRIVILEGES stores a view's rows
    // under 0, and a view as a grantee under View.
    Relation = 0,
    View = 1,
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
    // The metadata classes of the DDL privileges: SQL$DATABASE, SQL$TABLES ...
    DdlDatabase = 20,
    DdlTables = 21,
    DdlViews = 22,
    DdlProcedures = 23,
    DdlFunctions = 24,
    DdlPackages = 25,
    DdlGenerators = 26,
    DdlDomains = 27,
    DdlExceptions = 28,
    DdlRoles = 29,
    DdlCharacterSets = 30,
    DdlCollations = 31,
    DdlFilters = 32,
    // Stored with user names in the window's lists; never read from or
    // written to the database.
    UserMarker = 255,
};

constexpr int typeCode(ObjectType type) {
    return static_cast<int>(type);
}

constexpr bool isDdlClass(ObjectType type) {
    return type >= ObjectType::DdlDatabase && type <= ObjectType::DdlFilters;
}

} // namespace wdx::firebird
