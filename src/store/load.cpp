#include "store/load.h"

#include "common/ascii_text.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "store/grant_rows.h"
#include "store/statement_factory.h"
#include "store/store_module.h"

#include <algorithm>

namespace wdx::store {

namespace {

// The catalogue names a user has no record for, sorted by name, each name
// once: a name listed once per type code gets one record.
std::vector<std::unique_ptr<Privilege>> missingRecords(UserPriv& user,
                                                       const ObjectCatalogue& catalogue,
                                                       std::vector<const std::string*>& names) {
    names.clear();
    for (const CatalogueEntry& entry : catalogue.entries()) {
        if (!user.findObject(entry.name))
            names.push_back(&entry.name);
    }
    std::stable_sort(names.begin(), names.end(), [](const std::string* a, const std::string* b) {
        return common::compareNames(*a, *b) < 0;
    });
    names.erase(std::unique(names.begin(), names.end(),
                            [](const std::string* a, const std::string* b) { return *a == *b; }),
                names.end());
    std::vector<std::unique_ptr<Privilege>> records;
    records.reserve(names.size());
    for (const std::string* name : names)
        records.push_back(std::make_unique<Privilege>(*name));
    return records;
}

// The names of the engine's own relations, sorted, read in the transaction
// of the catalogue so that both describe one state of the database. A NULL
// flag counts as a user relation.
std::vector<std::string> systemRelationNames() {
    const auto statement =
        newStatement({"select RDB$RELATION_NAME from RDB$RELATIONS", "where RDB$SYSTEM_FLAG <> 0"});
    std::vector<std::string> names;
    for (statement->execute(); !statement->eof(); statement->next())
        names.emplace_back(common::trimTrailingBlanks(statement->fieldAsView(0)));
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

void loadObjectCatalogue() {
    StoreModule& store = storeModule();
    db::Transaction& idle = store.idleTransaction();
    ObjectCatalogue& catalogue = store.objectCatalogue;
    catalogue.clear();
    db::TransactionScope transaction(idle);
    const auto statement =
        newStatement({"select distinct(RDB$RELATION_NAME),RDB$OBJECT_TYPE",
                      "from RDB$USER_PRIVILEGES", "order by RDB$OBJECT_TYPE,RDB$RELATION_NAME"});
    for (statement->execute(); !statement->eof(); statement->next()) {
        const auto type = static_cast<ObjectType>(statement->fieldAsInt(1));
        catalogue.append(std::string(common::trimTrailingBlanks(statement->fieldAsView(0))), type);
    }
    catalogue.markSystemRelations(systemRelationNames());
    transaction.commit();
}

void loadPrivileges() {
    StoreModule& store = storeModule();
    db::Transaction& idle = store.idleTransaction();
    PrivList& privList = store.privList;
    privList.clear();
    db::TransactionScope transaction(idle);
    const auto statement = newStatement({GrantRowSelect, "from RDB$USER_PRIVILEGES"});
    for (statement->execute(); !statement->eof(); statement->next()) {
        GrantRow row = grantRowAt(*statement);
        if (row.grantor.empty())
            row.grantor = NoGrantor;
        privList.put(row);
    }
    transaction.commit();
}

void completeMatrix() {
    StoreModule& store = storeModule();
    std::vector<const std::string*> names;
    // Over the grantees themselves, not their names: a role and a user may
    // share a name.
    for (UserPriv* records : store.privList)
        completeRecords(*records, store.objectCatalogue, names);
}

void completeRecords(UserPriv& user, const ObjectCatalogue& catalogue,
                     std::vector<const std::string*>& names) {
    // Empty records, both copies equal: no pending change. One merge per
    // user instead of one insertion per record.
    user.addSortedMany(missingRecords(user, catalogue, names));
}

void fillObjectList(ItemList& list, SystemObjects systemObjects) {
    list.clear();
    for (const CatalogueEntry& entry : storeModule().objectCatalogue.entries()) {
        if (systemObjects == SystemObjects::Hidden && isSystemObject(entry))
            continue;
        list.push_back({entry.name, typeCode(entry.type)});
    }
}

void fillUserList(ItemList& list) {
    list.clear();
    for (const UserPriv* user : storeModule().privList)
        list.push_back({user->userName, typeCode(ObjectType::UserMarker)});
}

} // namespace wdx::store
