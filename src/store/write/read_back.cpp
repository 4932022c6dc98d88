#include "store/write/read_back.h"

#include "store/load/grant_row_reader.h"

#include <set>

namespace wdx::store {

void readObjectRows(PrivList& rows, const std::vector<ObjectRef>& objects,
                    db::Connection& connection, db::Transaction& transaction,
                    std::size_t objectCount) {
    std::set<std::string> names;
    for (const ObjectRef& object : objects)
        names.insert(object.name);
    const std::set<ObjectRef> wanted(objects.begin(), objects.end());
    GrantRowReader reader(connection, transaction, objectCount);
    reader.readAll({names.begin(), names.end()}, [&rows, &wanted](GrantRow row) {
        // A name read may also be another object's of another type.
        if (!wanted.count(ObjectRef{std::string(row.object), row.objectType}))
            return;
        if (row.grantor.empty())
            row.grantor = NoGrantor;
        rows.put(row);
    });
}

void takeSavedCopies(PrivList& list, const PrivList& rows, const std::vector<ObjectRef>& objects) {
    list.takeSavedOn(rows, objects);
    // The side tables, kept only where a slot has columns or several grantors.
    const bool columns = list.hasColumnGrants() || rows.hasColumnGrants();
    const bool grantors = list.hasGrantorGrants() || rows.hasGrantorGrants();
    if (!columns && !grantors)
        return;
    std::set<std::pair<Grantee, ObjectRef>> pairs;
    for (auto& pair : list.recordsOn(objects))
        pairs.insert(std::move(pair));
    for (auto& pair : rows.recordsOn(objects))
        pairs.insert(std::move(pair));
    for (const auto& [grantee, object] : pairs) {
        for (int i = 0; i < KindCount; ++i) {
            const PrivilegeKind kind = kindAt(i);
            if (columns && kindInfo(kind).onColumns)
                list.replaceColumnGrants(grantee, object, kind,
                                         rows.columnGrants(grantee, object, kind));
            if (grantors)
                list.replaceGrantorGrants(grantee, object, kind,
                                          rows.grantorGrants(grantee, object, kind));
        }
    }
}

namespace {

bool sameColumns(const ColumnGrants* a, const ColumnGrants* b) {
    return a == b || (a && b && *a == *b);
}

// Whether a slot holds a grant someone made: not the engine's (no grantor),
// not an owner's own rows on the object, which come and go with it.
bool isGrant(const PrivSlot& slot, const Grantee& grantee) {
    return slot.granted && slot.grantor != NoGrantor &&
           !(grantee.type == ObjectType::User && slot.grantor == grantee.name);
}

// Whether the list's saved copy of a slot and the rows read back agree.
bool sameSlot(const PrivList& list, const PrivList& rows, const SlotKey& slot) {
    return list.saved(slot.grantee, slot.object, slot.kind) ==
               rows.saved(slot.grantee, slot.object, slot.kind) &&
           sameColumns(list.columnGrants(slot.grantee, slot.object, slot.kind),
                       rows.columnGrants(slot.grantee, slot.object, slot.kind)) &&
           list.grantorGrants(slot.grantee, slot.object, slot.kind) ==
               rows.grantorGrants(slot.grantee, slot.object, slot.kind);
}

} // namespace

std::size_t slotsChangedElsewhere(const PrivList& list, const PrivList& rows,
                                  const std::vector<ObjectRef>& objects,
                                  const std::set<SlotKey>& ours) {
    std::set<std::pair<Grantee, ObjectRef>> pairs;
    for (auto& pair : list.recordsOn(objects))
        pairs.insert(std::move(pair));
    for (auto& pair : rows.recordsOn(objects))
        pairs.insert(std::move(pair));
    std::size_t changed = 0;
    for (const auto& [grantee, object] : pairs) {
        for (int i = 0; i < KindCount; ++i) {
            const SlotKey slot{grantee, object, kindAt(i), {}};
            if (ours.count(slot) || (!isGrant(list.saved(grantee, object, slot.kind), grantee) &&
                                     !isGrant(rows.saved(grantee, object, slot.kind), grantee)))
                continue;
            if (!sameSlot(list, rows, slot))
                ++changed;
        }
    }
    return changed;
}

} // namespace wdx::store
