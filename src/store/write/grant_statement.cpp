/*
 * Turns a GrantStatement into the SQL text of a GRANT or REVOKE. appendStatementText adds the
 * parts in the order the syntax asks for: action, privilege and object, grantee, option, grantor.
 * Combinations that cannot be expressed throw SlotRefusal while the text is being built, before
 * there is a finished statement to run.
 */
#include "store/write/grant_statement.h"

#include "store/write/slot_writer.h"
#include "store/write/sql_names.h"

namespace wdx::store {

namespace {

using Action = GrantStatement::Action;

std::string typeText(ObjectType type) {
    return std::to_string(typeCode(type));
}

// The privilege and, for privileges on an object, " ON <object>".
void appendPrivilegeAndObject(std::string& text, const SlotKey& slot, const SqlNames& names) {
    requireKindApplies(slot);
    const KindInfo& info = kindInfo(slot.kind);
    // A membership has no ON part: the role's name stands where the privilege would, as in GRANT
    // "R" TO USER "U".
    if (slot.kind == PrivilegeKind::Member) {
        names.appendIdentifier(text, slot.object.name);
        return;
    }
    // Here the words from privilegeWords stand for privilege and object together, so neither a
    // column nor an object name follows.
    if (isDdlClass(slot.object.type)) {
        text += privilegeWords(slot.kind, slot.object);
        return;
    }
    text += info.sqlWord;
    if (!slot.column.empty()) {
        text += " (";
        names.appendIdentifier(text, slot.column);
        text += ')';
    }
    text += " ON ";
    // A null or empty keyword means that the name follows ON directly.
    if (const char* keyword = objectKeyword(slot.object.type); keyword && *keyword) {
        text += keyword;
        text += ' ';
    }
    names.appendIdentifier(text, slot.object.name);
}

void appendGrantee(std::string& text, const SlotKey& slot, const SqlNames& names) {
    const Grantee& grantee = slot.grantee;
    // Tested first, so PUBLIC gets no type keyword and skips the check of grantee types.
    if (grantee.isPublic()) {
        text += PublicName;
        return;
    }
    // Two refusals are told apart: a type without a keyword cannot be named in a statement at all,
    // while one with a keyword is only wrong for this kind. Each type that kindGrantableTo accepts
    // must have a keyword, as it is appended below without a test.
    if (!kindGrantableTo(slot.kind, grantee.type)) {
        if (!granteeKeyword(grantee.type))
            throw SlotRefusal("Privileges of \"" + grantee.name + "\" (grantee type " +
                              typeText(grantee.type) + ") cannot be changed by this program");
        throw SlotRefusal("A role is granted to users only, not to \"" + grantee.name + "\"");
    }
    text += granteeKeyword(grantee.type);
    text += ' ';
    names.appendIdentifier(text, grantee.name);
}

const char* optionWords(PrivilegeKind kind) {
    return kindInfo(kind).adminOption ? "ADMIN OPTION" : "GRANT OPTION";
}

} // namespace

// Returns quietly if the kind fits the object type. Otherwise the message depends on whether the
// type can hold any privilege at all or just not this one.
void requireKindApplies(const SlotKey& slot) {
    if (kindAppliesTo(slot.kind, slot.object.type))
        return;
    const std::string what = objectTypeName(slot.object.type) + " \"" + slot.object.name + "\"";
    if (!holdsAnyKind(slot.object.type))
        throw SlotRefusal("The " + what +
                          " holds no privilege that can be granted: its privileges cannot be "
                          "changed by this program");
    const KindInfo& info = kindInfo(slot.kind);
    throw SlotRefusal(
        std::string(info.kind == PrivilegeKind::Member ? "Membership" : info.sqlWord) +
        " does not apply to the " + what);
}

// For a membership this is the bare role name without quoting, which is why
// appendPrivilegeAndObject writes that name through SqlNames instead.
std::string privilegeWords(PrivilegeKind kind, const ObjectRef& object) {
    if (kind == PrivilegeKind::Member)
        return object.name;
    return sqlWords(kind, object.type);
}

std::string statementText(const GrantStatement& s, const SqlNames& names) {
    std::string text;
    text.reserve(128);
    appendStatementText(text, s, names);
    return text;
}

// Appends as it goes, so after a SlotRefusal the text may already end in a fragment such as "GRANT
// " and must be discarded.
void appendStatementText(std::string& text, const GrantStatement& s, const SqlNames& names) {
    switch (s.action) {
    case Action::Grant:
        text += "GRANT ";
        break;
    case Action::Revoke:
        text += "REVOKE ";
        break;
    case Action::RevokeOption:
        text += "REVOKE ";
        text += optionWords(s.slot.kind);
        text += " FOR ";
        break;
    }
    appendPrivilegeAndObject(text, s.slot, names);
    text += s.action == Action::Grant ? " TO " : " FROM ";
    appendGrantee(text, s.slot, names);
    if (s.action == Action::Grant && s.withOption) {
        text += " WITH ";
        text += optionWords(s.slot.kind);
    }
    // Left out when empty, in which case the connected user is the grantor; GrantModel::apply
    // reads an empty grantedBy the same way.
    if (!s.grantedBy.empty()) {
        text += " GRANTED BY ";
        names.appendIdentifier(text, s.grantedBy);
    }
}

} // namespace wdx::store
