#include "store/write/read_back.h"

#include "store/load/grant_row_reader.h"

#include <algorithm>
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

// Counts the slots of one grantee on one object that the list's saved copy
// and the rows read back hold otherwise, but those of the save itself.
class ElsewhereCount {
public:
    ElsewhereCount(const PrivList& list, const PrivList& rows, const std::set<SlotKey>& ours)
        : m_list(list)
        , m_rows(rows)
        , m_ours(ours)
        , m_columns(list.hasColumnGrants() || rows.hasColumnGrants())
        , m_grantors(list.hasGrantorGrants() || rows.hasGrantorGrants()) {}

    void add(const Grantee& grantee, const ObjectRef& object, const PrivSlots& before,
             const PrivSlots& now) {
        for (int i = 0; i < KindCount; ++i) {
            const PrivilegeKind kind = kindAt(i);
            const PrivSlot& a = before[kind];
            const PrivSlot& b = now[kind];
            if ((!isGrant(a, grantee) && !isGrant(b, grantee)) ||
                (a == b && sideTablesAgree(grantee, object, kind)))
                continue;
            if (!m_ours.count(SlotKey{grantee, object, kind, {}}))
                ++m_count;
        }
    }
    std::size_t count() const { return m_count; }

private:
    // The columns and the grantors of the slot, kept only where there are any.
    bool sideTablesAgree(const Grantee& grantee, const ObjectRef& object,
                         PrivilegeKind kind) const {
        return (!m_columns || sameColumns(m_list.columnGrants(grantee, object, kind),
                                          m_rows.columnGrants(grantee, object, kind))) &&
               (!m_grantors || m_list.grantorGrants(grantee, object, kind) ==
                                   m_rows.grantorGrants(grantee, object, kind));
    }

    const PrivList& m_list;
    const PrivList& m_rows;
    const std::set<SlotKey>& m_ours;
    bool m_columns;
    bool m_grantors;
    std::size_t m_count = 0;
};

bool holdsAny(const PrivSlots& slots) {
    return std::any_of(slots.begin(), slots.end(), [](const PrivSlot& s) { return s.granted; });
}

} // namespace

std::size_t slotsChangedElsewhere(const PrivList& list, const PrivList& rows,
                                  const std::vector<ObjectRef>& objects,
                                  const std::set<SlotKey>& ours) {
    ElsewhereCount count(list, rows, ours);
    // The records read back, which are those of the objects alone; then
    // the list's records there that the database no longer holds at all.
    rows.forEachRecord([&](const Grantee& grantee, const ObjectRef& object, const Privilege& now) {
        count.add(grantee, object, list.record(grantee, object).saved, now.saved);
    });
    for (const auto& [grantee, object] : list.recordsOn(objects)) {
        if (holdsAny(rows.record(grantee, object).saved))
            continue;
        count.add(grantee, object, list.record(grantee, object).saved, PrivSlots{});
    }
    return count.count();
}

} // namespace wdx::store
