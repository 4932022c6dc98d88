/*
 * Holds the fixed tables that say which privilege kinds exist, which of them count on a type of
 * object, and how they read in SQL. The functions are plain searches in these tables and share no
 * changing state. The spans and pointers they return lead into constant data that lasts as long as
 * the program.
 */
#include "effective/privilege.h"

#include <array>

namespace wdx::effective {

namespace {

using P = Privilege;

// The order here is the order of display, since displayOrder returns the position. A new kind must
// be added here too, or its letter will not be recognised.
constexpr std::array AllKinds = {P::Select,     P::Insert,  P::Update, P::Delete,
                                 P::References, P::Execute, P::Usage,  P::Member,
                                 P::Create,     P::Alter,   P::Drop};
constexpr std::array RelationKinds = {P::Select, P::Insert, P::Update, P::Delete, P::References};
constexpr std::array RoutineKinds = {P::Execute};
constexpr std::array UsageKinds = {P::Usage};
constexpr std::array RoleKinds = {P::Member};
// These lists keep the order of AllKinds, as privilegesOn promises display order to its callers.
constexpr std::array ClassKinds = {P::Create, P::Alter, P::Drop};
// CREATE DATABASE lives in the security database, not here.
constexpr std::array DatabaseKinds = {P::Alter, P::Drop};

constexpr std::array Classes = {
    MetadataClass{ObjectType::Database, "SQL$DATABASE", "DATABASE"},
    MetadataClass{ObjectType::Tables, "SQL$TABLES", "TABLE"},
    MetadataClass{ObjectType::Views, "SQL$VIEWS", "VIEW"},
    MetadataClass{ObjectType::Procedures, "SQL$PROCEDURES", "PROCEDURE"},
    MetadataClass{ObjectType::Functions, "SQL$FUNCTIONS", "FUNCTION"},
    MetadataClass{ObjectType::Packages, "SQL$PACKAGES", "PACKAGE"},
    MetadataClass{ObjectType::Generators, "SQL$GENERATORS", "SEQUENCE"},
    MetadataClass{ObjectType::Domains, "SQL$DOMAINS", "DOMAIN"},
    MetadataClass{ObjectType::Exceptions, "SQL$EXCEPTIONS", "EXCEPTION"},
    MetadataClass{ObjectType::Roles, "SQL$ROLES", "ROLE"},
    MetadataClass{ObjectType::CharacterSets, "SQL$CHARSETS", "CHARACTER SET"},
    MetadataClass{ObjectType::Collations, "SQL$COLLATIONS", "COLLATION"},
    MetadataClass{ObjectType::Filters, "SQL$FILTERS", "FILTER"},
};

} // namespace

// The letter must match exactly: 'S' gives Select, 's' gives false. On false the caller's variable
// is left untouched.
bool privilegeOfLetter(char letter, Privilege& privilege) {
    for (Privilege p : AllKinds) {
        if (letterOf(p) == letter) {
            privilege = p;
            return true;
        }
    }
    return false;
}

// Select gives 0 and Drop gives 10; a value outside the table gives 11 and so sorts after all
// known kinds.
int displayOrder(Privilege p) {
    for (std::size_t i = 0; i < AllKinds.size(); ++i) {
        if (AllKinds[i] == p)
            return static_cast<int>(i);
    }
    return static_cast<int>(AllKinds.size());
}

std::span<const Privilege> privilegesOn(ObjectType type) {
    switch (type) {
    case ObjectType::Relation:
        return RelationKinds;
    case ObjectType::Procedure:
    case ObjectType::Function:
    case ObjectType::Package:
        return RoutineKinds;
    case ObjectType::Generator:
    case ObjectType::Exception:
        return UsageKinds;
    case ObjectType::Role:
        return RoleKinds;
    // Needs its own case: the database is also a metadata class, and the default would give it
    // Create as well.
    case ObjectType::Database:
        return DatabaseKinds;
    default:
        // Classes and single objects differ here: Domains (27) gets create, alter and drop, while
        // Domain (9) gets an empty list, so appliesTo is false for every kind on it.
        return isMetadataClass(type) ? std::span<const Privilege>(ClassKinds)
                                     : std::span<const Privilege>();
    }
}

bool appliesTo(Privilege p, ObjectType type) {
    for (Privilege q : privilegesOn(type)) {
        if (q == p)
            return true;
    }
    return false;
}

bool isMetadataClass(ObjectType type) {
    return metadataClass(type) != nullptr;
}

std::span<const MetadataClass> metadataClasses() {
    return Classes;
}

const MetadataClass* metadataClass(ObjectType type) {
    for (const MetadataClass& c : Classes) {
        if (c.type == type)
            return &c;
    }
    return nullptr;
}

std::string sqlWords(Privilege p, ObjectType type) {
    if (const MetadataClass* c = metadataClass(type)) {
        const std::string word(c->word);
        switch (p) {
        case P::Create:
            return "CREATE " + word;
        case P::Alter:
            // There is just one database to alter, so ANY is left out: ALTER DATABASE, but ALTER
            // ANY TABLE.
            return type == ObjectType::Database ? "ALTER " + word : "ALTER ANY " + word;
        case P::Drop:
            return type == ObjectType::Database ? "DROP " + word : "DROP ANY " + word;
        // Other kinds on a class fall through to the plain words below, so Select on Tables still
        // reads SELECT.
        default:
            break;
        }
    }
    switch (p) {
    case P::Select:
        return "SELECT";
    case P::Insert:
        return "INSERT";
    case P::Update:
        return "UPDATE";
    case P::Delete:
        return "DELETE";
    case P::References:
        return "REFERENCES";
    case P::Execute:
        return "EXECUTE";
    case P::Usage:
        return "USAGE";
    case P::Member:
        return "MEMBER";
    // Reached only for a type that is no metadata class, so there is no object word to add.
    case P::Create:
        return "CREATE";
    case P::Alter:
        return "ALTER ANY";
    case P::Drop:
        return "DROP ANY";
    }
    // For a value that is none of the enumerators, such as an unknown letter cast to Privilege,
    // the letter itself is the text.
    return std::string(1, letterOf(p));
}

} // namespace wdx::effective
