/*
 * Keeps an in-memory picture of what one database defines and answers from it whether the object,
 * grantee or column of a grant exists there. readDefinedObjects fills it through two queries in
 * the caller's transaction, first the objects with their owners, then the columns of the
 * relations. The lookups consult only the maps, so they tell the state at that read. Objects are
 * keyed by type and name together, so a role and a table of one name stay apart.
 */
#include "store/load/defined_objects.h"

#include "db/statement.h"
#include "store/statement_factory.h"

namespace wdx::store {

void DefinedObjects::add(ObjectRef object, std::string owner, bool view) {
    if (object.type == ObjectType::Relation)
        m_views[object.name] = view;
    // The view flag is stored above because this line may move the name away. An object added
    // twice keeps the later owner and flag.
    m_owners[std::move(object)] = std::move(owner);
}

bool DefinedObjects::hasObject(const ObjectRef& object) const {
    return isDdlClass(object.type) || m_owners.count(object) != 0;
}

bool DefinedObjects::hasGrantee(const Grantee& grantee) const {
    // Users pass unchecked. A view needs m_views because add files it under Relation: for a view
    // V1 the owners hold {V1, Relation}, so a search for {V1, View} there would miss. A table of
    // that name is found in m_views too, but with false.
    switch (grantee.type) {
    case ObjectType::User:
        return true;
    case ObjectType::View: {
        const auto view = m_views.find(grantee.name);
        return view != m_views.end() && view->second;
    }
    default:
        return m_owners.count(ObjectRef{grantee.name, grantee.type}) != 0;
    }
}

bool DefinedObjects::isRole(std::string_view name) const {
    return m_owners.count(ObjectRef{std::string(name), ObjectType::Role}) != 0;
}

void DefinedObjects::addColumn(const ObjectRef& relation, std::string column) {
    m_columns[relation].insert(std::move(column));
}

bool DefinedObjects::hasColumn(const ObjectRef& relation, std::string_view column) const {
    // A relation without an entry passes, but one added column is enough to have it judged
    // strictly by its set. Whoever adds columns must therefore add all of a relation's columns.
    const auto columns = m_columns.find(relation);
    return columns == m_columns.end() || columns->second.count(column) != 0;
}

std::string DefinedObjects::ownerOf(const ObjectRef& object) const {
    const auto owner = m_owners.find(object);
    return owner == m_owners.end() ? std::string() : owner->second;
}

std::vector<ObjectRef> DefinedObjects::all() const {
    std::vector<ObjectRef> refs;
    refs.reserve(m_owners.size());
    // The map's key order already gives the order promised, so nothing is sorted.
    for (const auto& [ref, owner] : m_owners)
        refs.push_back(ref);
    return refs;
}

// Packaged routines are left out, since two packages may hold routines of one name, which would
// collide on one key. A trigger takes the owner of its table, and the left join keeps a trigger
// that belongs to no table.
DefinedObjects readDefinedObjects(db::Connection& connection, db::Transaction& transaction) {
    // One pass over the catalogue's tables; the server cuts the names'
    // padding. The engine's own objects are in every database alike.
    const auto statement = newStatementOn(
        {"select trim(trailing from RDB$RELATION_NAME),trim(trailing from RDB$OWNER_NAME),0,"
         "iif(RDB$VIEW_BLR is null,0,1) from RDB$RELATIONS",
         "union all select trim(trailing from RDB$PROCEDURE_NAME),"
         "trim(trailing from RDB$OWNER_NAME),5,0 from RDB$PROCEDURES"
         " where RDB$PACKAGE_NAME is null",
         "union all select trim(trailing from RDB$FUNCTION_NAME),"
         "trim(trailing from RDB$OWNER_NAME),15,0 from RDB$FUNCTIONS"
         " where RDB$PACKAGE_NAME is null",
         "union all select trim(trailing from RDB$PACKAGE_NAME),trim(trailing from RDB$OWNER_NAME),"
         "18,0 from RDB$PACKAGES",
         "union all select trim(trailing from RDB$GENERATOR_NAME),"
         "trim(trailing from RDB$OWNER_NAME),14,0 from RDB$GENERATORS",
         "union all select trim(trailing from RDB$EXCEPTION_NAME),"
         "trim(trailing from RDB$OWNER_NAME),7,0 from RDB$EXCEPTIONS",
         "union all select trim(trailing from RDB$ROLE_NAME),trim(trailing from RDB$OWNER_NAME),"
         "13,0 from RDB$ROLES",
         "union all select trim(trailing from T.RDB$TRIGGER_NAME),"
         "trim(trailing from R.RDB$OWNER_NAME),2,0 from RDB$TRIGGERS T"
         " left join RDB$RELATIONS R on R.RDB$RELATION_NAME=T.RDB$RELATION_NAME"},
        connection, transaction);
    DefinedObjects objects;
    // The third column is cast straight to ObjectType, so each number in the query must equal its
    // enumerator. A row V1, OWNER, 0, 1 becomes the relation V1 with the view flag set.
    for (statement->execute(); !statement->eof(); statement->next())
        objects.add({std::string(statement->fieldAsView(0)),
                     static_cast<ObjectType>(statement->fieldAsInt(2))},
                    std::string(statement->fieldAsView(1)), statement->fieldAsInt(3) != 0);
    // The columns, so that a grant on a column the other side lacks is not
    // planned (the server would refuse it).
    const auto columns = newStatementOn(
        {"select trim(trailing from RDB$RELATION_NAME),trim(trailing from RDB$FIELD_NAME)"
         " from RDB$RELATION_FIELDS"},
        connection, transaction);
    // Tables and views alike are keyed as Relation, as in add. Asking hasColumn with another type
    // finds no entry and gets true.
    for (columns->execute(); !columns->eof(); columns->next())
        objects.addColumn({std::string(columns->fieldAsView(0)), ObjectType::Relation},
                          std::string(columns->fieldAsView(1)));
    return objects;
}

} // namespace wdx::store
