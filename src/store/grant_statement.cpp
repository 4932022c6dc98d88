#include "store/grant_statement.h"

#include "store/privilege.h"
#include "store/privilege_list.h"
#include "store/slot_writer.h"
#include "store/sql_names.h"

namespace wdx::store {

namespace {

std::string objectClause(const GrantStatement& s, const SqlNames& names) {
    switch (s.objectType) {
    case ObjectType::Relation:
        return names.identifier(s.objectName);
    case ObjectType::Procedure:
        return "PROCEDURE " + names.identifier(s.objectName);
    default:
        throw SlotRefusal("\"" + s.objectName + "\" is neither a relation nor a procedure " +
                          "(object type " + std::to_string(typeCode(s.objectType)) +
                          "): its privileges cannot be changed by this program");
    }
}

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

std::string granteeClause(const GrantStatement& s, const SqlNames& names) {
    if (s.granteeType == ObjectType::User && s.grantee == PublicName)
        return std::string(PublicName);
    const char* keyword = granteeKeyword(s.granteeType);
    if (!keyword)
        throw SlotRefusal("Privileges of \"" + s.grantee + "\" (grantee type " +
                          std::to_string(typeCode(s.granteeType)) +
                          ") cannot be changed by this program");
    return std::string(keyword) + " " + names.identifier(s.grantee);
}

std::string privilegeClause(const GrantStatement& s, const SqlNames& names) {
    std::string clause = privilegeWord(s.slot);
    if (!s.column.empty())
        clause += " (" + names.identifier(s.column) + ")";
    return clause;
}

} // namespace

const char* privilegeWord(int slot) {
    static const char* const words[SlotCount] = {"SELECT", "INSERT",     "UPDATE",
                                                 "DELETE", "REFERENCES", "EXECUTE"};
    return words[slot];
}

std::string statementText(const GrantStatement& s, const SqlNames& names) {
    // Every name is written (or refused) before the text is put together.
    const std::string privilege = privilegeClause(s, names);
    const std::string object = objectClause(s, names);
    const std::string grantee = granteeClause(s, names);
    if (s.action == GrantStatement::Action::Grant)
        return "GRANT " + privilege + " ON " + object + " TO " + grantee +
               (s.withGrantOption ? " WITH GRANT OPTION" : "");
    std::string sql = s.action == GrantStatement::Action::RevokeGrantOption
                          ? "REVOKE GRANT OPTION FOR "
                          : "REVOKE ";
    sql += privilege + " ON " + object + " FROM " + grantee;
    if (!s.grantedBy.empty())
        sql += " GRANTED BY " + names.identifier(s.grantedBy);
    return sql;
}

} // namespace wdx::store
