#include "store_access/store_input.h"

#include "store/privilege_list.h"
#include "store_access/saving_forecast.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <unordered_set>

namespace wdx::store_access {

namespace {

using store::ObjectType;

effective::ObjectType effectiveType(ObjectType type) {
    return static_cast<effective::ObjectType>(store::typeCode(type));
}

// Which records of the store the scope takes, judged on their names alone.
class ScopeFilter {
public:
    ScopeFilter(const AccessScope& scope, const std::vector<store::ObjectRef>& objects)
        : m_everything(scope.everything)
        , m_publicAndRoles(scope.publicAndRoles)
        , m_users(scope.users.begin(), scope.users.end())
        , m_objects(objects.begin(), objects.end()) {
        for (const store::ObjectRef& o : m_objects)
            m_objectNames.insert(o.name);
    }

    bool accepts(std::string_view grantee, ObjectType granteeType, std::string_view object,
                 ObjectType objectType) const {
        if (m_everything || objectType == ObjectType::Role)
            return true;
        if (granteeType == ObjectType::User &&
            (m_users.count(grantee) || (m_publicAndRoles && grantee == store::PublicName)))
            return true;
        if (granteeType == ObjectType::Role && m_publicAndRoles)
            return true;
        return m_objectNames.count(object) &&
               m_objects.count(store::ObjectRef{std::string(object), objectType});
    }

private:
    bool m_everything;
    bool m_publicAndRoles;
    std::unordered_set<std::string_view> m_users;
    std::set<store::ObjectRef> m_objects;
    std::unordered_set<std::string_view> m_objectNames;
};

// The rows of one record's saved copy: one per granted slot, or one per
// column of a slot granted on single columns.
void addSavedRows(const store::PrivList& list, const store::Grantee& grantee,
                  const store::ObjectRef& object, const store::Privilege& record,
                  store::PrivilegeRows& rows) {
    for (int i = 0; i < store::KindCount; ++i) {
        const store::PrivSlot& slot = record.saved[static_cast<std::size_t>(i)];
        if (!slot.granted)
            continue;
        const store::PrivilegeKind kind = store::kindAt(i);
        store::PrivilegeRow row{{grantee, object, kind, {}},
                                slot.grantOption,
                                slot.grantor == store::NoGrantor ? std::string()
                                                                 : std::string(slot.grantor)};
        const store::ColumnGrants* columns =
            store::kindInfo(kind).onColumns && list.hasColumnGrants()
                ? list.columnGrants(grantee, object, kind)
                : nullptr;
        if (!columns) {
            rows.push_back(std::move(row));
            continue;
        }
        for (const store::ColumnGrant& c : *columns) {
            store::PrivilegeRow columnRow = row;
            columnRow.slot.column = c.column;
            columnRow.grantOption = c.grantOption;
            rows.push_back(std::move(columnRow));
        }
    }
}

effective::GrantRow grantRowOf(const store::PrivilegeRow& r) {
    effective::GrantRow g;
    g.grantee = r.slot.grantee.name;
    g.granteeType = effectiveType(r.slot.grantee.type);
    g.object = r.slot.object.name;
    g.objectType = effectiveType(r.slot.object.type);
    const store::KindInfo& info = store::kindInfo(r.slot.kind);
    g.privilege = info.letter;
    g.grantOption = r.grantOption ? (info.adminOption ? 2 : 1) : 0;
    g.grantor = r.grantor;
    g.field = r.slot.column;
    return g;
}

// The objects and the rows, in the order of the rows' keys, so that the
// sources of a holding come in the same order every time.
effective::AccessInput inputOf(const effective::AccessInput& objects,
                               std::vector<const store::PrivilegeRow*> rows) {
    std::sort(rows.begin(), rows.end(), [](const auto* a, const auto* b) { return *a < *b; });
    effective::AccessInput input;
    input.objects = objects.objects;
    input.databaseOwner = objects.databaseOwner;
    input.grants.reserve(rows.size());
    for (const store::PrivilegeRow* r : rows)
        input.grants.push_back(grantRowOf(*r));
    return input;
}

std::vector<store::ObjectRef> touchedObjects(const store::PrivList& list) {
    std::set<store::ObjectRef> objects;
    if (list.changeCount() > 0) {
        for (const store::SlotKey& slot : list.changedSlots())
            objects.insert(slot.object);
    }
    return {objects.begin(), objects.end()};
}

} // namespace

AccessInputs storeAccessInputs(const store::PrivList& list, const effective::AccessInput& objects,
                               std::string_view connectedUser, const AccessScope& scope) {
    const std::vector<store::ObjectRef> touched = touchedObjects(list);
    std::vector<store::ObjectRef> scoped = objectsWithBases(scope.objects, objects.objects);
    scoped.insert(scoped.end(), touched.begin(), touched.end());
    const ScopeFilter filter(scope, scoped);

    store::PrivilegeRows rows;
    list.forEachRecordWhere(
        [&filter](std::string_view grantee, ObjectType granteeType, std::string_view object,
                  ObjectType objectType) {
            return filter.accepts(grantee, granteeType, object, objectType);
        },
        [&](const store::Grantee& grantee, const store::ObjectRef& object,
            const store::Privilege& record) { addSavedRows(list, grantee, object, record, rows); });

    AccessInputs inputs;
    std::vector<const store::PrivilegeRow*> now;
    now.reserve(rows.size());
    for (const store::PrivilegeRow& r : rows)
        now.push_back(&r);
    inputs.now = inputOf(objects, now);
    inputs.pending = !touched.empty();
    if (!inputs.pending)
        return inputs;

    // After saving: the rows of the touched objects as the save leaves them.
    const std::set<store::ObjectRef> touchedSet(touched.begin(), touched.end());
    RowsByObject rowsNow;
    for (const store::ObjectRef& o : touched)
        rowsNow[o];
    std::vector<const store::PrivilegeRow*> after;
    for (const store::PrivilegeRow& r : rows) {
        if (touchedSet.count(r.slot.object))
            rowsNow[r.slot.object].push_back(r);
        else
            after.push_back(&r);
    }
    const RowsByObject afterSaving = rowsAfterSaving(list, std::move(rowsNow), connectedUser);
    for (const auto& entry : afterSaving) {
        for (const store::PrivilegeRow& r : entry.second)
            after.push_back(&r);
    }
    inputs.afterSaving = inputOf(objects, after);
    return inputs;
}

AccessIndexes storeAccessIndexes(const store::PrivList& list, const effective::AccessInput& objects,
                                 std::string_view connectedUser, const AccessScope& scope) {
    AccessInputs inputs = storeAccessInputs(list, objects, connectedUser, scope);
    AccessIndexes indexes;
    indexes.now = std::make_shared<const effective::AccessIndex>(std::move(inputs.now));
    indexes.afterSaving =
        inputs.pending
            ? std::make_shared<const effective::AccessIndex>(std::move(inputs.afterSaving))
            : indexes.now;
    return indexes;
}

} // namespace wdx::store_access
