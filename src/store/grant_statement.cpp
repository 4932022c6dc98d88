/*
 * Writes GRANT and REVOKE statements for privilege slots. statementText joins the privilege
 * clause, the grantee clause and an optional GRANTED BY; each part checks its slot and throws
 * SlotRefusal when no valid statement can be written, so a caller gets a complete text or an
 * exception. Names of objects, columns, grantees and grantors go through SqlNames::identifier,
 * which decides how they are written.
 */
#include "store/grant_statement.h"

#include "store/slot_writer.h"
#include "store/sql_names.h"

namespace wdx::store {

namespace {

using Action = GrantStatement::Action;

std::string typeText(ObjectType type) {
    return std::to_string(typeCode(type));
}

// The privilege and, for privileges on an object, " ON <object>".
std::string privilegeAndObject(const SlotKey& slot, const SqlNames& names) {
    // Comes first, so that the branches below deal only with kinds the object's type can hold.
    requireKindApplies(slot);
    const KindInfo& info = kindInfo(slot.kind);
    // A membership has no ON clause: the role's name stands where the privilege would, as in GRANT
    // role TO USER name.
    if (slot.kind == PrivilegeKind::Member)
        return names.identifier(slot.object.name);
    if (isDdlClass(slot.object.type))
        return privilegeWords(slot.kind, slot.object);
    std::string clause(info.sqlWord);
    if (!slot.column.empty())
        clause += " (" + names.identifier(slot.column) + ")";
    // Some types may have no keyword; the blank is then dropped with it, so the name follows ON
    // directly.
    const std::string keyword = objectKeyword(slot.object.type);
    return clause + " ON " + (keyword.empty() ? "" : keyword + " ") +
           names.identifier(slot.object.name);
}

std::string granteeClause(const SlotKey& slot, const SqlNames& names) {
    const Grantee& grantee = slot.grantee;
    // PUBLIC is a word of the language and no name: it gets neither a keyword nor the quoting of
    // identifier.
    if (grantee.isPublic())
        return std::string(PublicName);
    if (!kindGrantableTo(slot.kind, grantee.type)) {
        // Two reasons lead here and get their own message: a grantee type that has no keyword in a
        // statement at all, and a known type that may not receive this kind.
        if (!granteeKeyword(grantee.type))
            throw SlotRefusal("Privileges of \"" + grantee.name + "\" (grantee type " +
                              typeText(grantee.type) + ") cannot be changed by this program");
        throw SlotRefusal("A role is granted to users only, not to \"" + grantee.name + "\"");
    }
    return std::string(granteeKeyword(grantee.type)) + " " + names.identifier(grantee.name);
}

std::string optionWords(PrivilegeKind kind) {
    return kindInfo(kind).adminOption ? "ADMIN OPTION" : "GRANT OPTION";
}

} // namespace

void requireKindApplies(const SlotKey& slot) {
    if (kindAppliesTo(slot.kind, slot.object.type))
        return;
    const std::string what = objectTypeName(slot.object.type) + " \"" + slot.object.name + "\"";
    // Tells an object that can hold no privilege at all from one that merely does not hold this
    // kind.
    if (!holdsAnyKind(slot.object.type))
        throw SlotRefusal("The " + what +
                          " holds no privilege that can be granted: its privileges cannot be "
                          "changed by this program");
    const KindInfo& info = kindInfo(slot.kind);
    throw SlotRefusal(
        std::string(info.kind == PrivilegeKind::Member ? "Membership" : info.sqlWord) +
        " does not apply to the " + what);
}

std::string privilegeWords(PrivilegeKind kind, const ObjectRef& object) {
    if (kind == PrivilegeKind::Member)
        return object.name;
    const DdlClass* ddl = ddlClassOf(object.type);
    if (!ddl)
        return std::string(kindInfo(kind).sqlWord);
    // The database is a single object, so its privileges are written without ANY: AlterAny gives
    // "ALTER DATABASE". Any kind other than AlterAny and DropAny comes out as CREATE.
    if (object.type == ObjectType::DdlDatabase)
        return std::string(kind == PrivilegeKind::AlterAny  ? "ALTER"
                           : kind == PrivilegeKind::DropAny ? "DROP"
                                                            : "CREATE") +
               " DATABASE";
    return std::string(kindInfo(kind).sqlWord) + " " + std::string(ddl->sqlWord);
}

std::string statementText(const GrantStatement& s, const SqlNames& names) {
    // Every name is written (or refused) before the text is put together.
    const std::string privilege = privilegeAndObject(s.slot, names);
    const std::string grantee = granteeClause(s.slot, names);
    // Without GRANTED BY the server takes the connected user as the grantor.
    const std::string grantedBy =
        s.grantedBy.empty() ? std::string() : " GRANTED BY " + names.identifier(s.grantedBy);
    if (s.action == Action::Grant)
        return "GRANT " + privilege + " TO " + grantee +
               (s.withOption ? " WITH " + optionWords(s.slot.kind) : std::string()) + grantedBy;
    // The option stands before the privilege when it is revoked and after the grantee when it is
    // granted: REVOKE GRANT OPTION FOR ... FROM, but GRANT ... TO ... WITH GRANT OPTION. A plain
    // revoke ignores withOption.
    const std::string revoke = s.action == Action::RevokeOption
                                   ? "REVOKE " + optionWords(s.slot.kind) + " FOR "
                                   : std::string("REVOKE ");
    return revoke + privilege + " FROM " + grantee + grantedBy;
}

} // namespace wdx::store
