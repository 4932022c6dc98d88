#include "store_access/store_input.h"

#include "store/privilege_list.h"
#include "store_access/saving_forecast.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <numeric>
#include <set>
#include <tuple>

namespace wdx::store_access {

namespace {

using store::ObjectType;

// The store's records the scope takes first: the users' and PUBLIC's,
// every membership, and every record on the scope's objects. The roles'
// follow once it is known which of them they may name.
store::RecordSelection selectionOf(const AccessScope& scope,
                                   const std::vector<store::ObjectRef>& objects) {
    store::RecordSelection selection;
    for (const std::string& user : scope.users)
        selection.grantees.push_back({user, ObjectType::User});
    selection.grantees.insert(selection.grantees.end(), scope.grantees.begin(),
                              scope.grantees.end());
    if (scope.publicAndRoles)
        selection.grantees.push_back({std::string(store::PublicName), ObjectType::User});
    selection.objects = objects;
    selection.objectTypes.push_back(ObjectType::Role);
    return selection;
}

// Whether a record makes the grantee a member of a role, in either copy.
bool makesMember(const store::Privilege& record) {
    const auto m = static_cast<std::size_t>(store::kindIndex(store::PrivilegeKind::Member));
    return record.saved[m].granted || record.current[m].granted;
}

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
    g.granteeType = r.slot.grantee.type;
    g.object = r.slot.object.name;
    g.objectType = r.slot.object.type;
    g.kind = r.slot.kind;
    // The store holds an option; the rows, which one it is.
    g.grantOption = r.grantOption ? (store::kindInfo(r.slot.kind).adminOption ? 2 : 1) : 0;
    g.grantor = r.grantor;
    g.field = r.slot.column;
    return g;
}

effective::AccessInput inputOf(const effective::AccessInput& objects,
                               const store::PrivilegeRows& rows,
                               const store::PrivilegeRows& added) {
    effective::AccessInput input;
    input.objects = objects.objects;
    input.databaseOwner = objects.databaseOwner;
    input.grants.reserve(rows.size() + added.size());
    for (const auto* list : {&rows, &added}) {
        for (const store::PrivilegeRow& r : *list)
            input.grants.push_back(grantRowOf(r));
    }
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

// The store hands its records over mostly in order already.
// The rows of one record follow each other: sort the records by grantee
// and object, then the few rows of each, moving each row once. Far fewer
// string comparisons than sorting every row.
void sortRows(store::PrivilegeRows& rows) {
    if (std::is_sorted(rows.begin(), rows.end()))
        return;
    struct Run {
        std::size_t first;
        std::size_t last;
    };
    const auto sameRecord = [&](std::size_t a, std::size_t b) {
        return rows[a].slot.grantee == rows[b].slot.grantee &&
               rows[a].slot.object == rows[b].slot.object;
    };
    const auto recordBefore = [&](const Run& a, const Run& b) {
        const store::SlotKey& x = rows[a.first].slot;
        const store::SlotKey& y = rows[b.first].slot;
        return std::tie(x.grantee, x.object) < std::tie(y.grantee, y.object);
    };
    std::vector<Run> runs;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (runs.empty() || !sameRecord(runs.back().first, i))
            runs.push_back({i, i});
        runs.back().last = i + 1;
    }
    std::sort(runs.begin(), runs.end(), recordBefore);
    store::PrivilegeRows sorted;
    sorted.reserve(rows.size());
    std::vector<std::size_t> group;
    for (std::size_t r = 0; r < runs.size();) {
        // Runs of the same record, should there be several, sort as one.
        group.clear();
        const std::size_t first = r;
        for (; r < runs.size() && sameRecord(runs[first].first, runs[r].first); ++r) {
            for (std::size_t i = runs[r].first; i < runs[r].last; ++i)
                group.push_back(i);
        }
        std::sort(group.begin(), group.end(),
                  [&](std::size_t a, std::size_t b) { return rows[a] < rows[b]; });
        for (std::size_t i : group)
            sorted.push_back(std::move(rows[i]));
    }
    rows = std::move(sorted);
}

// The rows of the scope's records, each record looked up through the
// store's index.
store::PrivilegeRows readRows(const store::PrivList& list, const AccessScope& scope,
                              const std::vector<store::ObjectRef>& scoped) {
    store::PrivilegeRows rows;
    const auto take = [&](const store::Grantee& grantee, const store::ObjectRef& object,
                          const store::Privilege& record) {
        addSavedRows(list, grantee, object, record, rows);
    };
    if (scope.everything) {
        list.forEachRecord(take);
        return rows;
    }
    // A role's rows count only for those who may name it.
    const std::set<store::ObjectRef> scopedSet(scoped.begin(), scoped.end());
    const std::set<std::string> users(scope.users.begin(), scope.users.end());
    std::set<std::string> named;
    std::map<std::string, store::PrivilegeRows> roleRows;
    list.forEachRecordOf(selectionOf(scope, scoped), [&](const store::Grantee& grantee,
                                                         const store::ObjectRef& object,
                                                         const store::Privilege& record) {
        if (object.type == ObjectType::Role && grantee.type == ObjectType::User &&
            (grantee.isPublic() || users.count(grantee.name)) && makesMember(record))
            named.insert(object.name);
        if (grantee.type == ObjectType::Role && !scopedSet.count(object))
            addSavedRows(list, grantee, object, record, roleRows[grantee.name]);
        else
            take(grantee, object, record);
    });
    for (auto& [role, roleRowsOf] : roleRows) {
        if (named.count(role))
            rows.insert(rows.end(), std::make_move_iterator(roleRowsOf.begin()),
                        std::make_move_iterator(roleRowsOf.end()));
    }
    if (!scope.publicAndRoles)
        return rows;
    // The other rows of the roles named: those on scoped objects and on
    // roles were taken above.
    store::RecordSelection namedRoles;
    for (const std::string& role : named)
        namedRoles.grantees.push_back({role, ObjectType::Role});
    list.forEachRecordOf(namedRoles,
                         [&](const store::Grantee& grantee, const store::ObjectRef& object,
                             const store::Privilege& record) {
                             if (object.type != ObjectType::Role && !scopedSet.count(object))
                                 take(grantee, object, record);
                         });
    return rows;
}

} // namespace

StoreRows::StoreRows(const store::PrivList& list,
                     std::shared_ptr<const effective::AccessInput> objects,
                     std::string connectedUser, const AccessScope& scope)
    : m_list(list)
    , m_objects(std::move(objects)) {
    const std::vector<store::ObjectRef> touched = touchedObjects(list);
    std::vector<store::ObjectRef> scoped = objectsWithBases(scope.objects, m_objects->objects);
    scoped.insert(scoped.end(), touched.begin(), touched.end());
    m_whole.insert(scoped.begin(), scoped.end());
    m_now = readRows(list, scope, scoped);
    sortRows(m_now);
    m_pending = !touched.empty();
    if (m_pending) {
        // After saving: the rows of the touched objects as the save leaves them.
        const std::set<store::ObjectRef> touchedSet(touched.begin(), touched.end());
        RowsByObject rowsNow;
        for (const store::ObjectRef& o : touched)
            rowsNow[o];
        for (const store::PrivilegeRow& r : m_now) {
            if (touchedSet.count(r.slot.object))
                rowsNow[r.slot.object].push_back(r);
            else
                m_afterSaving.push_back(r);
        }
        SavingForecast forecast = rowsAfterSaving(list, std::move(rowsNow), connectedUser);
        for (auto& entry : forecast.rows)
            m_afterSaving.insert(m_afterSaving.end(), entry.second.begin(), entry.second.end());
        m_chained = std::move(forecast.chained);
        sortRows(m_afterSaving);
    }
    store::PrivilegeRows chains;
    for (const store::ObjectRef& object : scope.chainsOn) {
        const store::PrivilegeRows more = chainRows(object);
        chains.insert(chains.end(), more.begin(), more.end());
    }
    if (!chains.empty())
        m_indexes = indexesOf(chains);
}

store::PrivilegeRows StoreRows::chainedOf(const store::Grantee& grantee,
                                          const store::ObjectRef& object,
                                          store::PrivilegeKind kind) const {
    store::PrivilegeRows found;
    for (const store::PrivilegeRow& r : m_chained) {
        if (r.slot.grantee == grantee && r.slot.object == object && r.slot.kind == kind)
            found.push_back(r);
    }
    return found;
}

AccessIndexes StoreRows::indexesOf(const store::PrivilegeRows& added) const {
    AccessIndexes indexes;
    indexes.now = std::make_shared<const effective::AccessIndex>(inputOf(*m_objects, m_now, added));
    indexes.afterSaving = m_pending ? std::make_shared<const effective::AccessIndex>(
                                          inputOf(*m_objects, m_afterSaving, added))
                                    : indexes.now;
    return indexes;
}

const AccessIndexes& StoreRows::indexes() const {
    if (!m_indexes.now)
        m_indexes = indexesOf({});
    return m_indexes;
}

AccessIndexes StoreRows::indexesWithChainsOn(const store::ObjectRef& object) const {
    const store::PrivilegeRows added = chainRows(object);
    return added.empty() ? indexes() : indexesOf(added);
}

store::PrivilegeRows StoreRows::chainRows(const store::ObjectRef& object) const {
    store::PrivilegeRows added;
    if (m_whole.count(object))
        return added;
    // Whose rows on the object are taken, and the grantors to look up.
    std::set<std::string> known;
    std::vector<std::string> grantors;
    for (const auto* rows : {&m_now, &m_afterSaving}) {
        for (const store::PrivilegeRow& r : *rows) {
            if (r.slot.object != object)
                continue;
            if (r.slot.grantee.type == ObjectType::User)
                known.insert(r.slot.grantee.name);
            if (!r.grantor.empty())
                grantors.push_back(r.grantor);
        }
    }
    while (!grantors.empty()) {
        const store::Grantee grantor{std::move(grantors.back()), ObjectType::User};
        grantors.pop_back();
        if (!known.insert(grantor.name).second)
            continue;
        const std::size_t first = added.size();
        addSavedRows(m_list, grantor, object, m_list.record(grantor, object), added);
        for (std::size_t i = first; i < added.size(); ++i) {
            if (!added[i].grantor.empty())
                grantors.push_back(added[i].grantor);
        }
    }
    return added;
}

AccessIndexes storeAccessIndexes(const store::PrivList& list, const effective::AccessInput& objects,
                                 std::string_view connectedUser, const AccessScope& scope) {
    // The objects are the caller's for the length of the call.
    const std::shared_ptr<const effective::AccessInput> shared(std::shared_ptr<void>(), &objects);
    return StoreRows(list, shared, std::string(connectedUser), scope).indexes();
}

} // namespace wdx::store_access
