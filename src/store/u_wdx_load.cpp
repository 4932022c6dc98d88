/*
 * Fills the store's in-memory lists from RDB$USER_PRIVILEGES and copies them into item lists. Both
 * loads clear their list first, then run one query inside a transaction scope that is committed
 * after the last row. They reach the connection and transaction through Store(), which must have
 * them set. CompleteMatrix works on memory alone, so it needs the catalogue and the privileges
 * loaded before it.
 */
#include "store/u_wdx_load.h"

#include "db/errors.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "store/u_wdx_state.h"

#include <algorithm>

namespace wdx {

namespace {

db::Connection& defaultDatabase() {
    if (!Store().DefaultDatabase)
        throw db::ServerError("The store has no database connection");
    return *Store().DefaultDatabase;
}

db::Transaction& defaultTransaction() {
    if (!Store().DefaultTransaction)
        throw db::ServerError("The store has no transaction");
    return *Store().DefaultTransaction;
}

// The catalogue names a user has no record for, sorted by name, each name
// once: a name listed once per type code gets one record.
std::vector<std::unique_ptr<TPrivilege>> missingRecords(TUserPriv& user,
                                                        const TObjectCatalogue& catalogue,
                                                        std::vector<const std::string*>& names) {
    // The scratch vector comes from the caller, so its capacity serves one user after another. Its
    // pointers lead into the catalogue, which must not change meanwhile.
    names.clear();
    for (const TCatalogueEntry& entry : catalogue.Entries()) {
        if (!user.FindObject(entry.Name))
            names.push_back(&entry.Name);
    }
    // The catalogue query orders by type before name, so equal names may lie apart and must be
    // sorted together before unique can drop the repeats. EMP with types 0 and 5 gives two
    // pointers here and one record below. The stable sort keeps the spelling that came first in
    // the catalogue.
    std::stable_sort(names.begin(), names.end(), [](const std::string* a, const std::string* b) {
        return CompareNames(*a, *b) < 0;
    });
    names.erase(std::unique(names.begin(), names.end(),
                            [](const std::string* a, const std::string* b) {
                                return CompareNames(*a, *b) == 0;
                            }),
                names.end());
    std::vector<std::unique_ptr<TPrivilege>> records;
    records.reserve(names.size());
    for (const std::string* name : names)
        records.push_back(std::make_unique<TPrivilege>(*name));
    return records;
}

} // namespace

std::unique_ptr<db::Statement> NewStatement(std::initializer_list<std::string_view> lines) {
    return NewStatementOn(lines, defaultDatabase(), defaultTransaction());
}

// The lines go to addSql in their given order; the statement is returned unexecuted and the caller
// owns it.
std::unique_ptr<db::Statement> NewStatementOn(std::initializer_list<std::string_view> lines,
                                              db::Connection& connection,
                                              db::Transaction& transaction) {
    auto statement = std::make_unique<db::Statement>(connection, transaction);
    for (std::string_view line : lines)
        statement->addSql(line);
    return statement;
}

void LoadObjectCatalogue() {
    TObjectCatalogue& catalogue = Store().ObjectCatalogue;
    // Cleared before the query, so a load that fails leaves the list empty or partly filled, not
    // with its old entries.
    catalogue.Clear();
    auto statement =
        NewStatement({"select distinct(RDB$RELATION_NAME),RDB$OBJECT_TYPE",
                      "from RDB$USER_PRIVILEGES", "order by RDB$OBJECT_TYPE,RDB$RELATION_NAME"});
    db::TransactionScope transaction(statement->transaction());
    for (statement->execute(); !statement->eof(); statement->next()) {
        const auto type = static_cast<int>(statement->fieldAsInt(1));
        catalogue.Append(std::string(TrimName(statement->fieldAsView(0))), type);
    }
    transaction.commit();
}

void LoadPrivileges() {
    TPrivList& privList = Store().PrivList;
    privList.Clear();
    auto statement = NewStatement(
        {"select RDB$USER,RDB$RELATION_NAME,RDB$PRIVILEGE,RDB$GRANT_OPTION,RDB$GRANTOR",
         "from RDB$USER_PRIVILEGES"});
    db::TransactionScope transaction(statement->transaction());
    for (statement->execute(); !statement->eof(); statement->next()) {
        // An empty privilege becomes a blank, which selects no slot: Put still creates the user
        // and the record but grants nothing.
        const std::string_view privilege = statement->fieldAsView(2);
        const char letter = privilege.empty() ? ' ' : privilege.front();
        std::string_view grantor = TrimName(statement->fieldAsView(4));
        if (grantor.empty())
            grantor = "-";
        // Only the value 1 counts as grant option; 0 or 2 gives false.
        const bool grantOption = statement->fieldAsInt(3) == 1;
        privList.Put(TrimName(statement->fieldAsView(0)), TrimName(statement->fieldAsView(1)),
                     letter, grantOption, grantor);
    }
    transaction.commit();
}

// Running it again adds nothing, because missingRecords skips objects the user already has.
void CompleteMatrix() {
    TItemList users;
    FillUserList(users);
    TPrivList& privList = Store().PrivList;
    std::vector<const std::string*> names;
    for (const TListItem& user : users) {
        TUserPriv& records = privList.EnsureUser(user.Text);
        // Empty records, both copies equal: no pending change. One merge per
        // user instead of one insertion per record.
        records.AddSortedMany(missingRecords(records, Store().ObjectCatalogue, names));
    }
}

void FillObjectList(TItemList& list) {
    list.clear();
    for (const TCatalogueEntry& entry : Store().ObjectCatalogue.Entries())
        list.push_back({entry.Name, entry.Type});
}

void FillUserList(TItemList& list) {
    list.clear();
    for (const TUserPriv* user : Store().PrivList)
        list.push_back({user->UserName, ot_UserMarker});
}

} // namespace wdx
