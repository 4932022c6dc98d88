#include "store/script/grant_diff.h"

#include "store/catalogue.h"
#include "store/privilege_list.h"

#include <set>

namespace wdx::store {

namespace {

template <class T> std::vector<T> without(const std::vector<T>& items, const std::set<T>& other) {
    std::vector<T> result;
    for (const T& item : items) {
        if (!other.count(item))
            result.push_back(item);
    }
    return result;
}

std::vector<ObjectRef> refsOf(const ObjectCatalogue& catalogue) {
    std::vector<ObjectRef> refs;
    for (const CatalogueEntry& e : catalogue.entries())
        refs.push_back(e.ref());
    return refs;
}

// The grantees a database has: those holding anything, and every role it
// defines, granted or not yet.
std::set<Grantee> granteesOf(const PrivList& list, const ObjectCatalogue& catalogue) {
    const std::vector<Grantee>& holders = list.grantees();
    std::set<Grantee> grantees(holders.begin(), holders.end());
    for (const CatalogueEntry& e : catalogue.entries()) {
        if (e.type == ObjectType::Role)
            grantees.insert({e.name, ObjectType::Role});
    }
    return grantees;
}

// Makes one slot of kind granted on columns (UPDATE, REFERENCES) hold what
// the source's holds, on the same columns or on the whole object; false
// when neither side grants it on some columns only.
bool matchColumns(const PrivList& source, PrivList& target, const Grantee& grantee,
                  const ObjectRef& object, PrivilegeKind kind, const PrivSlot& want,
                  const PrivSlot& have, std::string_view grantor) {
    if (!kindInfo(kind).onColumns || !want.granted)
        return false;
    const ColumnGrants* wanted = source.columnGrants(grantee, object, kind);
    const ColumnGrants* held = have.granted ? target.columnGrants(grantee, object, kind) : nullptr;
    if (!wanted && !held)
        return false;
    if (wanted && held && *wanted == *held)
        return true;
    target.setCurrentColumns(grantee, object, kind,
                             wanted ? *wanted : wholeObjectGrant(want.grantOption), grantor);
    return true;
}

} // namespace

OneSided matchGrants(const PrivList& source, const ObjectCatalogue& sourceCatalogue,
                     PrivList& target, const ObjectCatalogue& targetCatalogue,
                     std::string_view grantor) {
    const std::vector<ObjectRef> sourceObjects = refsOf(sourceCatalogue);
    const std::vector<ObjectRef> targetObjects = refsOf(targetCatalogue);
    const std::set<ObjectRef> inSource(sourceObjects.begin(), sourceObjects.end());
    const std::set<ObjectRef> inTarget(targetObjects.begin(), targetObjects.end());
    const std::set<Grantee> sourceSet = granteesOf(source, sourceCatalogue);
    const std::set<Grantee> targetSet = granteesOf(target, targetCatalogue);

    // Only pairs that hold something on either side can differ.
    std::set<std::pair<Grantee, ObjectRef>> pairs;
    const auto shared = [&](const Grantee& grantee, const ObjectRef& object, const Privilege&) {
        if (sourceSet.count(grantee) && targetSet.count(grantee) && inSource.count(object) &&
            inTarget.count(object))
            pairs.emplace(grantee, object);
    };
    source.forEachRecord(shared);
    target.forEachRecord(shared);
    for (const auto& [grantee, object] : pairs) {
        const Privilege want = source.record(grantee, object);
        const Privilege have = target.record(grantee, object);
        for (int i = 0; i < KindCount; ++i) {
            const PrivilegeKind kind = kindAt(i);
            if (!kindAppliesTo(kind, object.type) ||
                matchColumns(source, target, grantee, object, kind, want.current[kind],
                             have.current[kind], grantor) ||
                !want.current[kind].differsFrom(have.current[kind]))
                continue;
            target.setCurrent(
                grantee, object, kind,
                {want.current[kind].granted, want.current[kind].grantOption, grantor});
        }
    }
    const std::vector<Grantee> sourceList(sourceSet.begin(), sourceSet.end());
    const std::vector<Grantee> targetList(targetSet.begin(), targetSet.end());
    return {without(sourceObjects, inTarget), without(targetObjects, inSource),
            without(sourceList, targetSet), without(targetList, sourceSet)};
}

} // namespace wdx::store
