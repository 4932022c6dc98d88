#include "store/load/load.h"

#include "common/ascii_text.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "store/catalogue.h"
#include "store/load/carry_edits.h"
#include "store/load/catalogue_reads.h"
#include "store/load/grant_rows.h"
#include "store/privilege_list.h"
#include "store/statement_factory.h"
#include "store/store_session.h"

namespace wdx::store {

namespace {

void readRows(PrivList& list, db::Connection& connection, db::Transaction& transaction) {
    readGrantRows(connection, transaction, [&list](GrantRow row) {
        if (row.grantor.empty())
            row.grantor = NoGrantor;
        list.put(row);
    });
}

} // namespace

void loadContent(PrivList& list, ObjectCatalogue& catalogue, db::Connection& connection,
                 db::Transaction& transaction) {
    list.clear();
    catalogue.clear();
    readRows(list, connection, transaction);
    buildCatalogue(catalogue, list.objects(), readCatalogueFacts(connection, transaction));
}

namespace {

struct Loaded {
    Login login;
    PrivList list;
    ObjectCatalogue catalogue;
};

Loaded loadFresh(StoreSession& session) {
    db::Transaction& idle = session.idleTransaction();
    Loaded loaded;
    loaded.login = readLogin(session.database());
    db::TransactionScope transaction(idle);
    loadContent(loaded.list, loaded.catalogue, session.database(), idle);
    transaction.commit();
    return loaded;
}

void take(StoreSession& session, Loaded loaded) {
    session.privList = std::move(loaded.list);
    session.objectCatalogue = std::move(loaded.catalogue);
    session.login = std::move(loaded.login);
}

} // namespace

void loadStore(StoreSession& session) {
    take(session, loadFresh(session));
}

SlotFailures loadStoreKeepingEdits(StoreSession& session) {
    Loaded loaded = loadFresh(session);
    SlotFailures dropped =
        carryEdits(session.privList, loaded.list, loaded.catalogue, loaded.login);
    take(session, std::move(loaded));
    return dropped;
}

std::vector<std::string> relationColumns(StoreSession& session, const std::string& relation) {
    db::Transaction& idle = session.idleTransaction();
    db::TransactionScope transaction(idle);
    const auto statement =
        newStatementOn({"select RDB$FIELD_NAME from RDB$RELATION_FIELDS",
                        "where RDB$RELATION_NAME = :REL", "order by RDB$FIELD_POSITION"},
                       session.database(), idle);
    statement->setParamText("REL", relation);
    std::vector<std::string> columns;
    for (statement->execute(); !statement->eof(); statement->next())
        columns.emplace_back(common::trimTrailingBlanks(statement->fieldAsView(0)));
    statement->close();
    transaction.commit();
    return columns;
}

void fillObjectList(const StoreSession& session, ItemList& list, SystemObjects systemObjects) {
    list.clear();
    for (const CatalogueEntry& entry : session.objectCatalogue.entries()) {
        if (systemObjects == SystemObjects::Hidden && isSystemObject(entry))
            continue;
        list.push_back({entry.name, typeCode(entry.type)});
    }
}

void fillUserList(const StoreSession& session, ItemList& list) {
    list.clear();
    for (const Grantee& grantee : session.privList.grantees())
        list.push_back({grantee.name, typeCode(grantee.type)});
}

} // namespace wdx::store
