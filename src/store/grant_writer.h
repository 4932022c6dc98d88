#pragma once

#include "store/object_type.h"
#include "store/slot_writer.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wdx::db {
class Statement;
}

namespace wdx::store {

// A name as a delimited identifier of SQL dialect 3: inner double quotes doubled.
std::string quoteIdentifier(std::string_view name);

// Writes a slot as GRANT and REVOKE statements with the same effect as the
// rows: revokes every grant of the privilege to that name on that object,
// whoever granted it, on whichever column and to whichever kind of grantee;
// then grants it on the whole object to the user, the connected user being
// the grantor. For servers that refuse DML on their system tables.
class GrantWriter : public SlotWriter {
public:
    explicit GrantWriter(const WriteTarget& target);
    ~GrantWriter() override;

    void writeSlot(const UserPriv& user, const Privilege& record, int slot,
                   const PrivSlot& current) override;

private:
    struct Grant {
        std::string grantor;
        ObjectType userType = ObjectType::User;
        ObjectType objectType = ObjectType::Relation;
        bool operator==(const Grant&) const = default;
    };

    std::vector<Grant> grantsOf(const UserPriv& user, const Privilege& record, int slot);
    std::vector<std::string> revokeStatements(const UserPriv& user, const Privilege& record,
                                              int slot);
    std::string grantStatement(const UserPriv& user, const Privilege& record, int slot,
                               const PrivSlot& current) const;

    db::Transaction& m_transaction;
    const ObjectCatalogue& m_catalogue;
    std::string m_connectedUser;
    std::unique_ptr<db::Statement> m_grants;
};

} // namespace wdx::store
