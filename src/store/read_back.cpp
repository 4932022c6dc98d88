/*
 * Reads the stored privileges of chosen objects back into memory after they may have changed in
 * the database. readObjectRows collects the rows in a list of their own, and takeSavedCopies
 * carries that list over into the main one, slot by slot.
 */
#include "store/read_back.h"

#include "store/grant_row_reader.h"

#include <set>

namespace wdx::store {

void readObjectRows(PrivList& rows, const std::vector<ObjectRef>& objects,
                    db::Connection& connection, db::Transaction& transaction,
                    std::size_t objectCount) {
    // Holds each name once: a table and a role both called STAFF give one name to read.
    std::set<std::string> names;
    for (const ObjectRef& object : objects)
        names.insert(object.name);
    const std::set<ObjectRef> wanted(objects.begin(), objects.end());
    GrantRowReader reader(connection, transaction, objectCount);
    reader.readAll({names.begin(), names.end()}, [&rows, &wanted](GrantRow row) {
        // A name read may also be another object's of another type.
        if (!wanted.count(ObjectRef{std::string(row.object), row.objectType}))
            return;
        // Filled in before put, so that no row enters the list with an empty grantor.
        if (row.grantor.empty())
            row.grantor = NoGrantor;
        rows.put(row);
    });
}

void takeSavedCopies(PrivList& list, const PrivList& rows, const std::vector<ObjectRef>& objects) {
    const std::set<ObjectRef> touched(objects.begin(), objects.end());
    // Slots either list holds on those objects: what rows lacks is no longer held.
    std::set<std::pair<Grantee, ObjectRef>> pairs;
    const auto collect = [&](const Grantee& grantee, const ObjectRef& object, const Privilege&) {
        if (touched.count(object))
            pairs.emplace(grantee, object);
    };
    list.forEachRecord(collect);
    rows.forEachRecord(collect);
    // Done before the slots are written, because a pair found only in rows can name a grantee new
    // to the list.
    for (const Grantee& grantee : rows.grantees())
        list.ensureGrantee(grantee);
    for (const auto& [grantee, object] : pairs) {
        const Privilege held = rows.record(grantee, object);
        for (int i = 0; i < KindCount; ++i) {
            const PrivilegeKind kind = kindAt(i);
            list.takeSaved(grantee, object, kind, held.saved[kind]);
            // Columns in either list are enough: if only the list has some, they must still be
            // replaced by what rows holds.
            if (kindInfo(kind).onColumns && (list.hasColumnGrants() || rows.hasColumnGrants()))
                list.replaceColumnGrants(grantee, object, kind,
                                         rows.columnGrants(grantee, object, kind));
            if (list.hasGrantorGrants() || rows.hasGrantorGrants())
                list.replaceGrantorGrants(grantee, object, kind,
                                          rows.grantorGrants(grantee, object, kind));
        }
    }
}

} // namespace wdx::store
