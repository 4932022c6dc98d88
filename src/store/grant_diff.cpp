/*
 * Brings the current state of one privilege list in line with another, for the grantees and
 * objects both sides know. matchGrants collects the pairs that hold something on either side,
 * compares them kind by kind and writes the differences into the target through setCurrent.
 * Whatever exists on one side only is left alone and returned in four lists, so the caller can
 * report it.
 */
#include "store/grant_diff.h"

#include "store/catalogue.h"
#include "store/privilege_list.h"

#include <set>

namespace wdx::store {

namespace {

// The result keeps the order of items; the set serves for the lookup only.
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

} // namespace

OneSided matchGrants(const PrivList& source, const ObjectCatalogue& sourceCatalogue,
                     PrivList& target, const ObjectCatalogue& targetCatalogue,
                     std::string_view grantor) {
    const std::vector<ObjectRef> sourceObjects = refsOf(sourceCatalogue);
    const std::vector<ObjectRef> targetObjects = refsOf(targetCatalogue);
    const std::set<ObjectRef> inSource(sourceObjects.begin(), sourceObjects.end());
    const std::set<ObjectRef> inTarget(targetObjects.begin(), targetObjects.end());
    const std::vector<Grantee> sourceGrantees = source.grantees();
    const std::vector<Grantee> targetGrantees = target.grantees();
    const std::set<Grantee> sourceSet(sourceGrantees.begin(), sourceGrantees.end());
    const std::set<Grantee> targetSet(targetGrantees.begin(), targetGrantees.end());

    // Only pairs that hold something on either side can differ.
    std::set<std::pair<Grantee, ObjectRef>> pairs;
    // Both lists are walked with this filter before anything is written, so the target does not
    // change while it is being iterated. A pair found in both lists enters the set once.
    const auto shared = [&](const Grantee& grantee, const ObjectRef& object, const Privilege&) {
        if (sourceSet.count(grantee) && targetSet.count(grantee) && inSource.count(object) &&
            inTarget.count(object))
            pairs.emplace(grantee, object);
    };
    source.forEachRecord(shared);
    target.forEachRecord(shared);
    for (const auto& [grantee, object] : pairs) {
        // Both records are copies, so the comparisons below do not see the values setCurrent
        // writes in the same loop.
        const Privilege want = source.record(grantee, object);
        const Privilege have = target.record(grantee, object);
        for (int i = 0; i < KindCount; ++i) {
            const PrivilegeKind kind = kindAt(i);
            if (!kindAppliesTo(kind, object.type) ||
                !want.current[kind].differsFrom(have.current[kind]))
                continue;
            // The source decides in both directions: a privilege it lacks is written as not
            // granted, which takes it from the target. The grantor is the one passed in, not the
            // source's.
            target.setCurrent(
                grantee, object, kind,
                {want.current[kind].granted, want.current[kind].grantOption, grantor});
        }
    }
    return {without(sourceObjects, inTarget), without(targetObjects, inSource),
            without(sourceGrantees, targetSet), without(targetGrantees, sourceSet)};
}

} // namespace wdx::store
