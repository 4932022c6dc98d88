#include "store/grant_writer.h"

#include "db/statement.h"
#include "store/ascii_text.h"
#include "store/privilege_list.h"
#include "store/statement_factory.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace wdx::store {

namespace {

// The statements quote every name, which takes SQL dialect 3.
constexpr int StatementDialect = 3;

const char* privilegeWord(int slot) {
    static const char* const words[SlotCount] = {"SELECT", "INSERT",     "UPDATE",
                                                 "DELETE", "REFERENCES", "EXECUTE"};
    return words[slot];
}

std::string objectClause(ObjectType objectType, std::string_view name) {
    switch (objectType) {
    case ObjectType::Relation:
        return quoteIdentifier(name);
    case ObjectType::Procedure:
        return "PROCEDURE " + quoteIdentifier(name);
    case ObjectType::Function:
        return "FUNCTION " + quoteIdentifier(name);
    case ObjectType::Package:
        return "PACKAGE " + quoteIdentifier(name);
    default:
        throw SlotRefusal("Privileges on \"" + std::string(name) + "\" (object type " +
                          std::to_string(typeCode(objectType)) +
                          ") cannot be changed by this program");
    }
}

std::string granteeClause(ObjectType userType, std::string_view name) {
    switch (userType) {
    case ObjectType::User:
        return name == "PUBLIC" ? std::string("PUBLIC") : "USER " + quoteIdentifier(name);
    case ObjectType::Role:
        return "ROLE " + quoteIdentifier(name);
    case ObjectType::Procedure:
        return "PROCEDURE " + quoteIdentifier(name);
    case ObjectType::Trigger:
        return "TRIGGER " + quoteIdentifier(name);
    case ObjectType::View:
        return "VIEW " + quoteIdentifier(name);
    case ObjectType::Function:
        return "FUNCTION " + quoteIdentifier(name);
    case ObjectType::Package:
        return "PACKAGE " + quoteIdentifier(name);
    default:
        throw SlotRefusal("Privileges of \"" + std::string(name) + "\" (grantee type " +
                          std::to_string(typeCode(userType)) +
                          ") cannot be changed by this program");
    }
}

} // namespace

std::string quoteIdentifier(std::string_view name) {
    std::string quoted = "\"";
    for (char c : name) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

GrantWriter::GrantWriter(const WriteTarget& target)
    : m_transaction(target.transaction)
    , m_catalogue(target.catalogue)
    , m_connectedUser(target.connectedUser)
    , m_grants(newStatementOn(
          {"select RDB$GRANTOR, RDB$USER_TYPE, RDB$OBJECT_TYPE", "from RDB$USER_PRIVILEGES",
           "where RDB$USER = :USR and RDB$RELATION_NAME = :OBJ", "and RDB$PRIVILEGE = :PRIV"},
          target.connection, target.transaction)) {}

GrantWriter::~GrantWriter() = default;

void GrantWriter::writeSlot(const UserPriv& user, const Privilege& record, int slot,
                            const PrivSlot& current) {
    // Everything that can be refused here is refused before anything runs.
    std::vector<std::string> statements = revokeStatements(user, record, slot);
    if (current.granted)
        statements.push_back(grantStatement(user, record, slot, current));
    for (const std::string& sql : statements) {
        db::Statement::executeImmediate(m_transaction, sql, StatementDialect);
        countExecuted();
    }
}

std::vector<GrantWriter::Grant> GrantWriter::grantsOf(const UserPriv& user, const Privilege& record,
                                                      int slot) {
    m_grants->setParamText("USR", user.userName);
    m_grants->setParamText("OBJ", record.objectName);
    m_grants->setParamText("PRIV", privilegeLetter(slot));
    std::vector<Grant> grants;
    for (m_grants->execute(); !m_grants->eof(); m_grants->next()) {
        Grant g{std::string(trimText(m_grants->fieldAsView(0))),
                static_cast<ObjectType>(m_grants->fieldAsInt(1)),
                static_cast<ObjectType>(m_grants->fieldAsInt(2))};
        // One revoke takes a grantor's grants on all columns at once.
        if (std::find(grants.begin(), grants.end(), g) == grants.end())
            grants.push_back(std::move(g));
    }
    m_grants->close();
    // The connected user's own grants first, then by grantor: a fixed order.
    const std::string& self = m_connectedUser;
    std::stable_sort(grants.begin(), grants.end(), [&self](const Grant& a, const Grant& b) {
        return std::make_tuple(a.grantor != self, a.grantor) <
               std::make_tuple(b.grantor != self, b.grantor);
    });
    return grants;
}

std::vector<std::string> GrantWriter::revokeStatements(const UserPriv& user,
                                                       const Privilege& record, int slot) {
    std::vector<std::string> statements;
    for (const Grant& g : grantsOf(user, record, slot)) {
        std::string sql = std::string("REVOKE ") + privilegeWord(slot) + " ON " +
                          objectClause(g.objectType, record.objectName) + " FROM " +
                          granteeClause(g.userType, user.userName);
        // Grants of other users can only be revoked in their name.
        if (!g.grantor.empty() && g.grantor != m_connectedUser)
            sql += " GRANTED BY " + quoteIdentifier(g.grantor);
        statements.push_back(std::move(sql));
    }
    return statements;
}

std::string GrantWriter::grantStatement(const UserPriv& user, const Privilege& record, int slot,
                                        const PrivSlot& current) const {
    const ObjectType objectType = catalogueType(m_catalogue, record.objectName);
    if (objectType != ObjectType::Relation && objectType != ObjectType::Procedure)
        throw SlotRefusal("\"" + record.objectName + "\" is neither a relation nor a " +
                          "procedure (object type " + std::to_string(typeCode(objectType)) +
                          "): its privileges cannot be granted by this program");
    std::string sql = std::string("GRANT ") + privilegeWord(slot) + " ON " +
                      objectClause(objectType, record.objectName) + " TO " +
                      granteeClause(ObjectType::User, user.userName);
    if (current.grantOption)
        sql += " WITH GRANT OPTION";
    return sql;
}

} // namespace wdx::store
