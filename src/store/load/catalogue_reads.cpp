#include "store/load/catalogue_reads.h"

#include "common/ascii_text.h"
#include "db/statement.h"
#include "store/catalogue.h"
#include "store/privilege_kind.h"
#include "store/statement_factory.h"

#include <algorithm>

namespace wdx::store {

namespace {

// The first column's names of a query, trimmed of their padding, sorted.
std::vector<std::string> sortedNames(std::initializer_list<std::string_view> query,
                                     db::Connection& connection, db::Transaction& transaction) {
    const auto statement = newStatementOn(query, connection, transaction);
    std::vector<std::string> names;
    for (statement->execute(); !statement->eof(); statement->next())
        names.emplace_back(common::trimTrailingBlanks(statement->fieldAsView(0)));
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

CatalogueFacts readCatalogueFacts(db::Connection& connection, db::Transaction& transaction) {
    CatalogueFacts facts;
    facts.roles = sortedNames({"select RDB$ROLE_NAME from RDB$ROLES"}, connection, transaction);
    // A NULL flag counts as a user object.
    facts.systemRelations =
        sortedNames({"select RDB$RELATION_NAME from RDB$RELATIONS", "where RDB$SYSTEM_FLAG <> 0"},
                    connection, transaction);
    facts.systemGenerators =
        sortedNames({"select RDB$GENERATOR_NAME from RDB$GENERATORS", "where RDB$SYSTEM_FLAG <> 0"},
                    connection, transaction);
    facts.views = sortedNames(
        {"select RDB$RELATION_NAME from RDB$RELATIONS", "where RDB$VIEW_BLR is not null"},
        connection, transaction);
    return facts;
}

void buildCatalogue(ObjectCatalogue& catalogue, std::vector<ObjectRef> objects,
                    const CatalogueFacts& facts) {
    catalogue.clear();
    // A row on no name (the engine keeps one on the database) names nothing
    // a statement could.
    for (ObjectRef& object : objects) {
        if (!object.name.empty())
            catalogue.add(std::move(object.name), object.type);
    }
    // Roles nobody is a member of yet, and classes nobody may create in yet,
    // can be granted too.
    for (const std::string& role : facts.roles)
        catalogue.add(role, ObjectType::Role);
    for (const DdlClass& c : ddlClasses())
        catalogue.add(std::string(c.objectName), c.type);
    catalogue.sort();
    catalogue.markSystem(ObjectType::Relation, facts.systemRelations);
    catalogue.markSystem(ObjectType::Generator, facts.systemGenerators);
    catalogue.markViews(facts.views);
}

} // namespace wdx::store
