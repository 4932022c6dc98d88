/*
 * Fills an AccessInput from Firebird's system tables, turning each row into owning values as it
 * arrives. Relations take two queries, one for the relations and one for their columns, tied
 * together by a map of positions; the other object types share one reader and one column layout.
 * Functions that take a transaction leave its end to the caller, while the two that take only a
 * connection start their own and commit once everything is read.
 */
#include "effective/access_reader.h"

#include "db/connection.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "effective/row_query.h"
#include "firebird/grant_row.h"

#include <optional>
#include <string_view>
#include <unordered_map>

namespace wdx::effective {

namespace {

// Keeps a row of a privilege kind.
void addGrant(const firebird::GrantRow& row, AccessInput& input) {
    const std::optional<PrivilegeKind> kind = firebird::kindOfLetter(row.letter);
    if (!kind)
        return;
    // The text is copied into strings, so the stored grant does not depend on the row after the
    // callback returns. The values follow the member order of the effective GrantRow; a member
    // inserted or moved there must be matched here.
    input.grants.push_back({std::string(row.user), row.userType, std::string(row.object),
                            row.objectType, *kind, row.grantOption, std::string(row.grantor),
                            std::string(row.field)});
}

// Both this and readGrants pass their rows through addGrant, so a filtered and an unfiltered read
// keep the same privilege kinds.
void readAllGrants(db::Connection& c, db::Transaction& t, AccessInput& input) {
    firebird::readGrantRows(c, t,
                            [&input](const firebird::GrantRow& row) { addGrant(row, input); });
}

// Objects of one type: name, owner and system flag in the first columns.
void readObjects(db::Connection& c, db::Transaction& t, AccessInput& input, ObjectType type,
                 std::string_view sql) {
    eachRow(c, t, sql, [&](const db::Statement& s) {
        DbObject o;
        o.name = unpadded(s.fieldAsView(0));
        o.type = type;
        o.owner = unpadded(s.fieldAsView(1));
        // The queries turn a null flag into 0, so such an object counts as not system; any other
        // value than 0 counts as system.
        o.system = s.fieldAsInt(2) != 0;
        input.objects.push_back(std::move(o));
    });
}

void readRelations(db::Connection& c, db::Transaction& t, AccessInput& input) {
    // Holds positions, not pointers, because adding to input.objects may move the objects already
    // there.
    std::unordered_map<std::string, std::size_t> positions;
    eachRow(c, t,
            "select trim(trailing from RDB$RELATION_NAME),trim(trailing from RDB$OWNER_NAME),"
            "coalesce(RDB$SYSTEM_FLAG,0),iif(RDB$VIEW_BLR is null,0,1) from RDB$RELATIONS",
            [&](const db::Statement& s) {
                DbObject o;
                o.name = unpadded(s.fieldAsView(0));
                o.type = ObjectType::Relation;
                o.owner = unpadded(s.fieldAsView(1));
                o.system = s.fieldAsInt(2) != 0;
                o.view = s.fieldAsInt(3) != 0;
                // Must come before the push_back: the current size is the position the object is
                // about to take, and the name is still in o until it is moved. If the input
                // already holds 7 objects, the first relation gets position 7.
                positions.emplace(o.name, input.objects.size());
                input.objects.push_back(std::move(o));
            });
    // Each relation's columns in their order, with the base of each view
    // column taken from a table or view (not from a selectable procedure):
    // one pass over the columns.
    eachRow(c, t,
            "select trim(trailing from F.RDB$RELATION_NAME),trim(trailing from F.RDB$FIELD_NAME),"
            "trim(trailing from V.RDB$RELATION_NAME),trim(trailing from F.RDB$BASE_FIELD)"
            " from RDB$RELATION_FIELDS F left join RDB$VIEW_RELATIONS V"
            " on V.RDB$VIEW_NAME=F.RDB$RELATION_NAME and V.RDB$VIEW_CONTEXT=F.RDB$VIEW_CONTEXT"
            " and F.RDB$BASE_FIELD is not null and coalesce(V.RDB$CONTEXT_TYPE,0)=0"
            " order by F.RDB$RELATION_NAME,F.RDB$FIELD_POSITION",
            [&](const db::Statement& s) {
                // The name is unpadded just as the key was, so that the two compare equal. Columns
                // of a relation the first query did not return are skipped.
                const auto it = positions.find(unpadded(s.fieldAsView(0)));
                if (it == positions.end())
                    return;
                // The reference stays good for the whole callback because this pass adds no
                // objects.
                DbObject& relation = input.objects[it->second];
                // The order comes from the query's order by clause alone; nothing sorts the
                // columns afterwards.
                relation.columns.push_back(unpadded(s.fieldAsView(1)));
                const std::string_view base = s.fieldAsView(2);
                // Only a column with a named base gets an entry, so bases can be shorter than
                // columns. Each entry therefore repeats the view column's name, and the two lists
                // must not be matched by position.
                if (!base.empty())
                    relation.bases.push_back(
                        {relation.columns.back(), unpadded(base), unpadded(s.fieldAsView(3))});
            });
}

} // namespace

// Objects are appended, so a second call on the same input would list them twice; databaseOwner is
// overwritten instead.
void readAccessObjects(db::Connection& connection, db::Transaction& t, AccessInput& input) {
    readRelations(connection, t, input);
    // Packaged routines are granted through their package.
    readObjects(connection, t, input, ObjectType::Procedure,
                "select trim(trailing from RDB$PROCEDURE_NAME),trim(trailing from RDB$OWNER_NAME),"
                "coalesce(RDB$SYSTEM_FLAG,0)"
                " from RDB$PROCEDURES where RDB$PACKAGE_NAME is null");
    readObjects(connection, t, input, ObjectType::Function,
                "select trim(trailing from RDB$FUNCTION_NAME),trim(trailing from RDB$OWNER_NAME),"
                "coalesce(RDB$SYSTEM_FLAG,0)"
                " from RDB$FUNCTIONS where RDB$PACKAGE_NAME is null");
    readObjects(connection, t, input, ObjectType::Package,
                "select trim(trailing from RDB$PACKAGE_NAME),trim(trailing from RDB$OWNER_NAME),"
                "coalesce(RDB$SYSTEM_FLAG,0)"
                " from RDB$PACKAGES");
    readObjects(connection, t, input, ObjectType::Generator,
                "select trim(trailing from RDB$GENERATOR_NAME),trim(trailing from RDB$OWNER_NAME),"
                "coalesce(RDB$SYSTEM_FLAG,0)"
                " from RDB$GENERATORS");
    readObjects(connection, t, input, ObjectType::Exception,
                "select trim(trailing from RDB$EXCEPTION_NAME),trim(trailing from RDB$OWNER_NAME),"
                "coalesce(RDB$SYSTEM_FLAG,0)"
                " from RDB$EXCEPTIONS");
    readObjects(connection, t, input, ObjectType::Role,
                "select trim(trailing from RDB$ROLE_NAME),trim(trailing from RDB$OWNER_NAME),"
                "coalesce(RDB$SYSTEM_FLAG,0) from RDB$ROLES");
    // The owner of the database owns its system tables.
    eachRow(connection, t,
            "select RDB$OWNER_NAME from RDB$RELATIONS where RDB$RELATION_NAME='RDB$DATABASE'",
            [&](const db::Statement& s) { input.databaseOwner = unpadded(s.fieldAsView(0)); });
}

void readGrants(db::Connection& connection, db::Transaction& transaction,
                const firebird::GrantRowFilter& filter, AccessInput& input) {
    // Rows are added to those already in the input without a check for duplicates, so two
    // overlapping filters would store the shared rows twice.
    firebird::readGrantRows(connection, transaction, filter,
                            [&input](const firebird::GrantRow& row) { addGrant(row, input); });
}

AccessInput readAccessInput(db::Connection& connection) {
    db::Transaction t(connection);
    db::TransactionScope scope(t);
    AccessInput input;
    // Grants and objects are read in the same transaction. If either read throws, the commit is
    // not reached and the partly filled input is lost with the exception.
    readAllGrants(connection, t, input);
    readAccessObjects(connection, t, input);
    scope.commit();
    return input;
}

AccessInput readAccessObjects(db::Connection& connection) {
    db::Transaction t(connection);
    db::TransactionScope scope(t);
    AccessInput input;
    // Calls the overload with three parameters, which leaves input.grants empty; a caller can add
    // chosen rows through readGrants.
    readAccessObjects(connection, t, input);
    scope.commit();
    return input;
}

} // namespace wdx::effective
