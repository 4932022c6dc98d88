/*
 * Holds the fixed tables of privilege kinds and DDL classes and answers questions from them: which
 * kind a letter means, which kinds an object type holds, who can be a grantee, and which words
 * name them. Lookups either index a table by enum value or search it in order. Which kinds go with
 * which objects is written twice, as lists in kindsOn and as a switch in kindAppliesTo, and the
 * two have to agree. The tables are static, so the references, pointers and spans handed out stay
 * valid while the program runs.
 */
#include "firebird/privilege_kind.h"

namespace wdx::firebird {

namespace {

// Rows stand in the order of PrivilegeKind, because kindInfo uses the enum's value as the index; a
// misplaced row would silently describe another kind. The two flags at the end are adminOption,
// then onColumns.
constexpr std::array<KindInfo, KindCount> Kinds{{
    {PrivilegeKind::Select, 'S', "SELECT", "S", "SELECT grant/revoke", "select", false, false},
    {PrivilegeKind::Insert, 'I', "INSERT", "I", "INSERT grant/revoke", "insert", false, false},
    {PrivilegeKind::Update, 'U', "UPDATE", "U", "UPDATE grant/revoke", "update", false, true},
    {PrivilegeKind::Delete, 'D', "DELETE", "D", "DELETE grant/revoke", "delete", false, false},
    {PrivilegeKind::Reference, 'R', "REFERENCES", "R", "REFERENCE grant/revoke", "references",
     false, true},
    {PrivilegeKind::Execute, 'X', "EXECUTE", "X", "EXECUTE grant", "execute", false, false},
    {PrivilegeKind::Member, 'M', "", "M", "role membership grant/revoke", "member of role", true,
     false},
    {PrivilegeKind::Usage, 'G', "USAGE", "G", "USAGE grant/revoke", "usage", false, false},
    {PrivilegeKind::Create, 'C', "CREATE", "C", "CREATE grant/revoke", "create", false, false},
    {PrivilegeKind::AlterAny, 'L', "ALTER ANY", "L", "ALTER ANY grant/revoke", "alter any", false,
     false},
    {PrivilegeKind::DropAny, 'O', "DROP ANY", "O", "DROP ANY grant/revoke", "drop any", false,
     false},
}};

using K = PrivilegeKind;
constexpr std::array RelationKinds = {K::Select, K::Insert, K::Update, K::Delete, K::Reference};
constexpr std::array RoutineKinds = {K::Execute};
constexpr std::array RoleKinds = {K::Member};
constexpr std::array UsageKinds = {K::Usage};
constexpr std::array ClassKinds = {K::Create, K::AlterAny, K::DropAny};
// CREATE DATABASE lives in the security database, not here.
constexpr std::array DatabaseKinds = {K::AlterAny, K::DropAny};

// One row for each value from DdlDatabase to DdlFilters, the range isDdlClass tests, so ddlClassOf
// finds a row for any listed type that passes that test.
constexpr std::array<DdlClass, 13> Classes{{
    {ObjectType::DdlDatabase, "SQL$DATABASE", "DATABASE"},
    {ObjectType::DdlTables, "SQL$TABLES", "TABLE"},
    {ObjectType::DdlViews, "SQL$VIEWS", "VIEW"},
    {ObjectType::DdlProcedures, "SQL$PROCEDURES", "PROCEDURE"},
    {ObjectType::DdlFunctions, "SQL$FUNCTIONS", "FUNCTION"},
    {ObjectType::DdlPackages, "SQL$PACKAGES", "PACKAGE"},
    {ObjectType::DdlGenerators, "SQL$GENERATORS", "SEQUENCE"},
    {ObjectType::DdlDomains, "SQL$DOMAINS", "DOMAIN"},
    {ObjectType::DdlExceptions, "SQL$EXCEPTIONS", "EXCEPTION"},
    {ObjectType::DdlRoles, "SQL$ROLES", "ROLE"},
    {ObjectType::DdlCharacterSets, "SQL$CHARSETS", "CHARACTER SET"},
    {ObjectType::DdlCollations, "SQL$COLLATIONS", "COLLATION"},
    {ObjectType::DdlFilters, "SQL$FILTERS", "FILTER"},
}};

} // namespace

// There is no range check, so a kind made by kindAt needs an index from 0 to KindCount - 1.
const KindInfo& kindInfo(PrivilegeKind kind) {
    return Kinds[static_cast<std::size_t>(kind)];
}

// The match is exact: 'S' gives Select, while 's' and the blank of NoPrivilegeLetter match no row
// and give none.
std::optional<PrivilegeKind> kindOfLetter(char letter) {
    for (const KindInfo& info : Kinds) {
        if (info.letter == letter)
            return info.kind;
    }
    return std::nullopt;
}

// View has no case and gets an empty span, because grants on a view are stored under Relation.
std::span<const PrivilegeKind> kindsOn(ObjectType objectType) {
    switch (objectType) {
    case ObjectType::Relation:
        return RelationKinds;
    case ObjectType::Procedure:
    case ObjectType::Function:
    case ObjectType::Package:
        return RoutineKinds;
    case ObjectType::Role:
        return RoleKinds;
    case ObjectType::Generator:
    case ObjectType::Exception:
        return UsageKinds;
    case ObjectType::DdlDatabase:
        return DatabaseKinds;
    default:
        return isDdlClass(objectType) ? std::span<const PrivilegeKind>(ClassKinds)
                                      : std::span<const PrivilegeKind>();
    }
}

bool kindAppliesTo(PrivilegeKind kind, ObjectType objectType) {
    switch (kind) {
    case PrivilegeKind::Select:
    case PrivilegeKind::Insert:
    case PrivilegeKind::Update:
    case PrivilegeKind::Delete:
    case PrivilegeKind::Reference:
        return objectType == ObjectType::Relation;
    case PrivilegeKind::Execute:
        return objectType == ObjectType::Procedure || objectType == ObjectType::Function ||
               objectType == ObjectType::Package;
    case PrivilegeKind::Member:
        return objectType == ObjectType::Role;
    case PrivilegeKind::Usage:
        return objectType == ObjectType::Generator || objectType == ObjectType::Exception;
    // CREATE is refused for the database class, in step with DatabaseKinds.
    case PrivilegeKind::Create:
        return isDdlClass(objectType) && objectType != ObjectType::DdlDatabase;
    case PrivilegeKind::AlterAny:
    case PrivilegeKind::DropAny:
        return isDdlClass(objectType);
    }
    // Each kind returns from the switch, so only a value outside the enum gets here.
    return false;
}

// granteeKeyword doubles as the test of who can be a grantee, so a type added there becomes
// grantable here too. Execute to a trigger passes, Member to a trigger does not, and a domain is
// refused every kind.
bool kindGrantableTo(PrivilegeKind kind, ObjectType granteeType) {
    if (!granteeKeyword(granteeType))
        return false;
    return kind != PrivilegeKind::Member || granteeType == ObjectType::User;
}

// Derived from kindAppliesTo, so it needs no list of its own: true for Relation, false for View
// and Domain.
bool holdsAnyKind(ObjectType objectType) {
    for (const KindInfo& info : Kinds) {
        if (kindAppliesTo(info.kind, objectType))
            return true;
    }
    return false;
}

const std::array<DdlClass, 13>& ddlClasses() {
    return Classes;
}

const DdlClass* ddlClassOf(ObjectType type) {
    for (const DdlClass& c : Classes) {
        if (c.type == type)
            return &c;
    }
    return nullptr;
}

// Member is handled first because its sqlWord is empty. For other kinds the class decides: Select
// on a relation gives SELECT, while AlterAny on DdlTables joins "ALTER ANY" and "TABLE".
std::string sqlWords(PrivilegeKind kind, ObjectType objectType) {
    if (kind == PrivilegeKind::Member)
        return "MEMBER";
    const DdlClass* ddl = ddlClassOf(objectType);
    if (!ddl)
        return std::string(kindInfo(kind).sqlWord);
    // The table's word would give "ALTER ANY DATABASE"; the statement has no ANY, so the verb is
    // chosen here.
    if (objectType == ObjectType::DdlDatabase)
        return std::string(kind == PrivilegeKind::AlterAny  ? "ALTER"
                           : kind == PrivilegeKind::DropAny ? "DROP"
                                                            : "CREATE") +
               " DATABASE";
    return std::string(kindInfo(kind).sqlWord) + " " + std::string(ddl->sqlWord);
}

std::string objectTypeName(ObjectType type) {
    switch (type) {
    case ObjectType::Relation:
        return "relation";
    case ObjectType::View:
        return "view";
    case ObjectType::Trigger:
        return "trigger";
    case ObjectType::Procedure:
        return "procedure";
    case ObjectType::Exception:
        return "exception";
    case ObjectType::User:
        return "user";
    case ObjectType::Domain:
        return "domain";
    case ObjectType::CharacterSet:
        return "character set";
    case ObjectType::Role:
        return "role";
    case ObjectType::Generator:
        return "sequence";
    case ObjectType::Function:
        return "function";
    case ObjectType::Collation:
        return "collation";
    case ObjectType::Package:
        return "package";
    case ObjectType::DdlDatabase:
        return "database";
    // Types without a case end here: Filter gives "object of type 16", DdlTables "metadata class".
    default:
        if (isDdlClass(type))
            return "metadata class";
        return "object of type " + std::to_string(typeCode(type));
    }
}

// Empty and null differ: a relation takes the statement without a keyword, a null type takes none.
// Check the pointer before using the text.
const char* objectKeyword(ObjectType type) {
    switch (type) {
    case ObjectType::Relation:
        return "";
    case ObjectType::Procedure:
        return "PROCEDURE";
    case ObjectType::Function:
        return "FUNCTION";
    case ObjectType::Package:
        return "PACKAGE";
    case ObjectType::Generator:
        return "SEQUENCE";
    case ObjectType::Exception:
        return "EXCEPTION";
    default:
        return nullptr;
    }
}

// View has a keyword here but not in objectKeyword, because a view receives grants under its own
// type but is granted on as a relation.
const char* granteeKeyword(ObjectType type) {
    switch (type) {
    case ObjectType::User:
        return "USER";
    case ObjectType::Role:
        return "ROLE";
    case ObjectType::Procedure:
        return "PROCEDURE";
    case ObjectType::Trigger:
        return "TRIGGER";
    case ObjectType::View:
        return "VIEW";
    case ObjectType::Function:
        return "FUNCTION";
    case ObjectType::Package:
        return "PACKAGE";
    default:
        return nullptr;
    }
}

} // namespace wdx::firebird
