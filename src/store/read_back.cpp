#include "store/read_back.h"

#include "db/statement.h"
#include "store/grant_rows.h"
#include "store/load.h"
#include "store/statement_factory.h"

namespace wdx::store {

void readObjectRows(PrivList& rows, const std::vector<std::string>& objects,
                    db::Connection& connection, db::Transaction& transaction) {
    const auto statement = newStatementOn(
        {GrantRowSelect, "from RDB$USER_PRIVILEGES", "where RDB$RELATION_NAME = :OBJ"}, connection,
        transaction);
    for (const std::string& object : objects) {
        statement->setParamText("OBJ", object);
        for (statement->execute(); !statement->eof(); statement->next()) {
            GrantRow row = grantRowAt(*statement);
            if (row.grantor.empty())
                row.grantor = NoGrantor;
            rows.put(row);
        }
    }
    statement->close();
}

void takeSavedCopies(PrivList& list, const PrivList& rows, const std::vector<std::string>& objects,
                     const ObjectCatalogue& catalogue) {
    std::vector<const std::string*> names;
    for (const UserPriv* grantee : rows) {
        if (!list.findUser(grantee->userName, grantee->userType))
            completeRecords(list.ensureUser(grantee->userName, grantee->userType), catalogue,
                            names);
    }
    for (UserPriv* user : list) {
        const UserPriv* held = rows.findUser(user->userName, user->userType);
        for (const std::string& object : objects) {
            Privilege* record = user->findObject(object);
            if (!record)
                continue;
            const Privilege* now = held ? held->findObject(object) : nullptr;
            const PrivSlots none{};
            const PrivSlots& saved = now ? now->saved : none;
            for (std::size_t i = 0; i < SlotCount; ++i) {
                if (!record->current[i].differsFrom(record->saved[i]))
                    record->current[i] = saved[i];
                record->saved[i] = saved[i];
                const int slot = static_cast<int>(i);
                list.replaceColumnGrants(*record, slot,
                                         now ? rows.columnGrants(*now, slot) : nullptr);
            }
        }
    }
}

} // namespace wdx::store
