/*
 * Narrows down which objects and grantees matter when access leads through views, routines and
 * triggers. upstreamObjects follows the uses backwards from an object, and reachObjects goes
 * forwards from all it found. Both name a using object by its listedObject, so a view or trigger
 * is met under its relation. addReachGrantees instead widens a scope by the grantees such ways
 * depend on.
 */
#include "mainwin/access/reach_scope.h"

#include "firebird/identities.h"

#include <map>
#include <set>

namespace wdx::mainwin {

namespace {

using effective::ObjectType;
using effective::ObjectUses;
using effective::UsingObject;

// The empty name is excluded so that it cannot match a database owner that is not filled in.
bool isAdministrator(const std::string& user, const effective::AccessInput& objects) {
    return user == firebird::SysdbaName || (!user.empty() && user == objects.databaseOwner);
}

// The objects that use others, by the object a way enters them from.
std::multimap<store::ObjectRef, const UsingObject*> byEntry(const ObjectUses& uses) {
    // Several objects can share one entry: two triggers on a table both stand under that table.
    std::multimap<store::ObjectRef, const UsingObject*> entries;
    for (const UsingObject& o : uses.objects)
        entries.emplace(listedObject(o), &o);
    return entries;
}

// The type is taken as it is, so a used view must be given as a Relation to meet its own entry in
// the walks.
store::ObjectRef usedObject(const effective::Use& use) {
    return {use.object, use.type};
}

} // namespace

void addReachGrantees(store_access::AccessScope& scope, const ObjectUses& uses,
                      const effective::AccessInput& objects) {
    // The set drops repeats among the new grantees only; those already in the scope stay and are
    // not compared.
    std::set<store::Grantee> grantees;
    for (const UsingObject& o : uses.objects) {
        grantees.insert({o.name, o.type});
        if (o.type == ObjectType::View && !o.owner.empty() && !isAdministrator(o.owner, objects))
            grantees.insert({o.owner, ObjectType::User});
    }
    grantees.insert({std::string(firebird::PublicName), ObjectType::User});
    scope.grantees.insert(scope.grantees.end(), grantees.begin(), grantees.end());
}

std::vector<store::ObjectRef> upstreamObjects(const ObjectUses& uses,
                                              const store::ObjectRef& object) {
    // Turns the uses round, from each used object to its users. With a view V over table T and a
    // procedure P reading V, the walk from T finds V, then P.
    std::multimap<store::ObjectRef, const UsingObject*> usersOf;
    for (const UsingObject& o : uses.objects) {
        for (const effective::Use& u : o.uses)
            usersOf.emplace(usedObject(u), &o);
    }
    std::set<store::ObjectRef> found{object};
    std::vector<store::ObjectRef> todo{object};
    while (!todo.empty()) {
        const store::ObjectRef next = todo.back();
        todo.pop_back();
        const auto [first, last] = usersOf.equal_range(next);
        for (auto it = first; it != last; ++it) {
            const store::ObjectRef entry = listedObject(*it->second);
            // Only an object not seen before is queued, so objects that use each other cannot keep
            // the loop going.
            if (found.insert(entry).second)
                todo.push_back(entry);
        }
    }
    return {found.begin(), found.end()};
}

std::vector<store::ObjectRef> reachObjects(const ObjectUses& uses, const store::ObjectRef& object) {
    const auto entries = byEntry(uses);
    const std::vector<store::ObjectRef> upstream = upstreamObjects(uses, object);
    // Down: everything the objects on those ways use, which may stop them.
    std::set<store::ObjectRef> found(upstream.begin(), upstream.end());
    // All upstream objects are starting points. If P from such a way also uses table LOG, LOG is
    // added, though no way leads from it to the object.
    std::vector<store::ObjectRef> todo = upstream;
    while (!todo.empty()) {
        const store::ObjectRef next = todo.back();
        todo.pop_back();
        const auto [first, last] = entries.equal_range(next);
        for (auto it = first; it != last; ++it) {
            for (const effective::Use& u : it->second->uses) {
                if (found.insert(usedObject(u)).second)
                    todo.push_back(usedObject(u));
            }
        }
    }
    return {found.begin(), found.end()};
}

store::ObjectRef listedObject(const UsingObject& user) {
    switch (user.type) {
    case ObjectType::View:
        return {user.name, ObjectType::Relation};
    case ObjectType::Trigger:
        return {user.relation, ObjectType::Relation};
    default:
        return {user.name, user.type};
    }
}

} // namespace wdx::mainwin
