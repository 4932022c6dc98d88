#include "store/u_wdx_load.h"

#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "store/u_wdx_state.h"

namespace wdx {

namespace {

db::Connection& defaultDatabase() {
    if (!Store().DefaultDatabase)
        throw db::DbError("The store has no database connection");
    return *Store().DefaultDatabase;
}

db::Transaction& defaultTransaction() {
    if (!Store().DefaultTransaction)
        throw db::DbError("The store has no transaction");
    return *Store().DefaultTransaction;
}

} // namespace

std::unique_ptr<db::Statement> NewStatement(std::initializer_list<std::string_view> lines) {
    return NewStatementOn(lines, defaultDatabase(), defaultTransaction());
}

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
        const std::string_view privilege = statement->fieldAsView(2);
        const char letter = privilege.empty() ? ' ' : privilege.front();
        std::string_view grantor = TrimName(statement->fieldAsView(4));
        if (grantor.empty())
            grantor = "-";
        const bool grantOption = statement->fieldAsInt(3) == 1;
        privList.Put(TrimName(statement->fieldAsView(0)), TrimName(statement->fieldAsView(1)),
                     letter, grantOption, grantor);
    }
    transaction.commit();
}

void CompleteMatrix() {
    TItemList users;
    FillUserList(users);
    TPrivList& privList = Store().PrivList;
    const TObjectCatalogue& catalogue = Store().ObjectCatalogue;
    for (const TListItem& user : users) {
        for (const TCatalogueEntry& entry : catalogue.Entries()) {
            if (!privList.FindPrivilege(user.Text, entry.Name))
                privList.Put(user.Text, entry.Name, ' ', false, {});
        }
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
