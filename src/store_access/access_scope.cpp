#include "store_access/access_scope.h"

#include <set>
#include <unordered_map>

namespace wdx::store_access {

AccessScope AccessScope::all() {
    AccessScope scope;
    scope.everything = true;
    return scope;
}

AccessScope AccessScope::ofUser(std::string user) {
    AccessScope scope;
    scope.users.push_back(std::move(user));
    scope.publicAndRoles = true;
    return scope;
}

AccessScope AccessScope::ofObject(store::ObjectRef object) {
    AccessScope scope;
    scope.objects.push_back(std::move(object));
    return scope;
}

AccessScope AccessScope::ofCell(std::string user, store::ObjectRef object) {
    AccessScope scope = ofUser(std::move(user));
    scope.chainsOn.push_back(std::move(object));
    return scope;
}

std::vector<store::ObjectRef> objectsWithBases(const std::vector<store::ObjectRef>& objects,
                                               const std::vector<effective::DbObject>& known) {
    if (objects.empty())
        return {};
    std::unordered_map<std::string_view, const effective::DbObject*> relations;
    relations.reserve(known.size());
    for (const effective::DbObject& o : known) {
        if (o.type == effective::ObjectType::Relation)
            relations.emplace(o.name, &o);
    }
    std::set<store::ObjectRef> found;
    std::vector<store::ObjectRef> pending = objects;
    while (!pending.empty()) {
        store::ObjectRef next = std::move(pending.back());
        pending.pop_back();
        if (!found.insert(next).second || next.type != store::ObjectType::Relation)
            continue;
        const auto view = relations.find(next.name);
        if (view == relations.end())
            continue;
        for (const effective::BaseColumn& b : view->second->bases)
            pending.push_back({b.relation, store::ObjectType::Relation});
    }
    return {found.begin(), found.end()};
}

} // namespace wdx::store_access
