/*
 * Loads a database's privileges into a session in two stages: loadFresh reads everything into a
 * separate LoadedStore, and takeStore then moves it into the session. An exception while reading
 * therefore leaves the session's list, catalogue and login untouched. Pending edits, when kept,
 * are carried onto the new list between the two stages. The remaining functions read a relation's
 * columns and turn the loaded content into item lists.
 */
#include "store/load/load.h"

#include "common/ascii_text.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "store/catalogue.h"
#include "store/load/carry_edits.h"
#include "store/load/catalogue_reads.h"
#include "store/load/grant_rows.h"
#include "store/load/row_pipeline.h"
#include "store/privilege_list.h"
#include "store/statement_factory.h"
#include "store/store_session.h"

namespace wdx::store {

namespace {

std::size_t readRows(PrivList& list, db::Connection& connection, db::Transaction& transaction,
                     const LoadProgress& progress) {
    const std::size_t rows = readRowsInto(list, connection, transaction, {}, progress);
    // The last call carries the exact total, which the periodic ones seldom hit: 10000 rows are
    // told as 4096, 8192 and then 10000.
    if (progress)
        progress(rows);
    return rows;
}

} // namespace

void loadContent(PrivList& list, ObjectCatalogue& catalogue, db::Connection& connection,
                 db::Transaction& transaction, const LoadProgress& progress) {
    // Both are emptied before the first query, so a read that throws cannot leave the old
    // catalogue beside a partly filled list.
    list.clear();
    catalogue.clear();
    readRows(list, connection, transaction, progress);
    // This has to follow the rows, because list.objects() supplies the objects they name.
    buildCatalogue(catalogue, list.objects(), readCatalogueFacts(connection, transaction));
}

namespace {

LoadedStore loadFresh(StoreSession& session, const LoadProgress& progress) {
    db::Transaction& idle = session.idleTransaction();
    LoadedStore loaded;
    loaded.login = readLogin(session.database());
    db::TransactionScope transaction(idle);
    // The rows read are counted on the way, for the one who asked and for
    // the count kept.
    const LoadProgress counted = [&loaded, &progress](std::size_t rows) {
        // Assigned, not added, since each call brings a running total. It is set before progress
        // is called, which may throw. Because this wrapper is never empty, the final call in
        // readRows comes even when nobody asked for progress.
        loaded.rowsRead = rows;
        if (progress)
            progress(rows);
    };
    loadContent(loaded.list, loaded.catalogue, session.database(), idle, counted);
    transaction.commit();
    return loaded;
}

} // namespace

LoadedStore readStore(StoreSession& session, bool keepEdits, const LoadProgress& progress) {
    LoadedStore loaded = loadFresh(session, progress);
    if (keepEdits)
        loaded.dropped = carryEdits(session.privList, loaded.list, loaded.catalogue, loaded.login);
    return loaded;
}

// The dropped edits and the row count do not reach the session, so a caller who wants them takes
// them out first, as loadStoreKeepingEdits does.
void takeStore(StoreSession& session, LoadedStore loaded) {
    session.privList = std::move(loaded.list);
    session.objectCatalogue = std::move(loaded.catalogue);
    session.login = std::move(loaded.login);
}

void loadStore(StoreSession& session) {
    takeStore(session, loadFresh(session, {}));
}

SlotFailures loadStoreKeepingEdits(StoreSession& session) {
    LoadedStore loaded = readStore(session, true);
    SlotFailures dropped = std::move(loaded.dropped);
    takeStore(session, std::move(loaded));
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
    // The cursor lives in this transaction, so it is closed before the commit ends it.
    statement->close();
    transaction.commit();
    return columns;
}

void fillObjectList(const StoreSession& session, ItemList& list, SystemObjects systemObjects) {
    list.clear();
    for (const CatalogueEntry& entry : session.objectCatalogue.entries()) {
        if (systemObjects == SystemObjects::Hidden && isSystemObject(entry))
            continue;
        // The type code goes along because the name alone need not be unique: a role and a table
        // may share one.
        list.push_back({entry.name, typeCode(entry.type)});
    }
}

void fillUserList(const StoreSession& session, ItemList& list) {
    list.clear();
    for (const Grantee& grantee : session.privList.grantees())
        list.push_back({grantee.name, typeCode(grantee.type)});
}

} // namespace wdx::store
