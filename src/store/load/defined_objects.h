#pragma once

#include "db/forward.h"
#include "store/slot_key.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace wdx::store {

// What a database defines that its grants can name, beside the server's
// users (which every database has) and the metadata classes (which every
// database has too): tables and views, procedures, functions, packages,
// sequences, exceptions, roles and triggers, each with its owner, the
// engine's own among them.
class DefinedObjects {
public:
    // A table or view is added as a relation; a view also as a grantee.
    void add(ObjectRef object, std::string owner, bool view = false);

    // Whether a privilege can be granted on it in this database.
    bool hasObject(const ObjectRef& object) const;
    // Whether a privilege can be granted to it in this database.
    bool hasGrantee(const Grantee& grantee) const;
    bool isRole(std::string_view name) const;
    // A column of a table or view.
    void addColumn(const ObjectRef& relation, std::string column);
    // Whether the relation has the column; true when none of its columns
    // were added (they were not read).
    bool hasColumn(const ObjectRef& relation, std::string_view column) const;
    // The object's owner; empty when the database does not define it or
    // names no owner.
    std::string ownerOf(const ObjectRef& object) const;
    // Everything listed, in order of type and name (views once, as relations).
    std::vector<ObjectRef> all() const;

private:
    std::map<ObjectRef, std::string> m_owners;
    std::map<std::string, bool, std::less<>> m_views;
    std::map<ObjectRef, std::set<std::string, std::less<>>> m_columns;
};

// Reads them in the given transaction, which the caller starts and ends.
DefinedObjects readDefinedObjects(db::Connection& connection, db::Transaction& transaction);

} // namespace wdx::store
