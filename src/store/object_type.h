#pragma once

namespace wdx::store {

// Firebird's codes of object and grantee types, one numbering for both
// RDB$OBJECT_TYPE and RDB$USER_TYPE, plus the program's own user marker.
// A code read from the database that is not listed here is carried as it is.
enum class ObjectType : int {
    Relation = 0,
    View = 1,
    Trigger = 2,
    Procedure = 5,
    User = 8,
    Role = 13,
    Generator = 14,
    Function = 15,
    Package = 18,
    // Stored with user names in the window's lists; never read from or
    // written to the database.
    UserMarker = 255,
};

constexpr int typeCode(ObjectType type) {
    return static_cast<int>(type);
}

} // namespace wdx::store
