#pragma once

#include "effective/access_input.h"
#include "effective/object_uses.h"
#include "store/slot_key.h"
#include "store_access/access_scope.h"

#include <vector>

namespace wdx::mainwin {

// The rows a reach through other objects is decided by, beyond a user's
// own: those granted to the views, routines and triggers that use others,
// and to the owners of views (but the administrators, who hold everything
// without rows), and PUBLIC's, which a view's owner holds too.
void addReachGrantees(store_access::AccessScope& scope, const effective::ObjectUses& uses,
                      const effective::AccessInput& objects);

// The object and every object from which a way through others may lead to
// it: the views over it, the routines that use it, the relations whose
// triggers do, and on up.
std::vector<store::ObjectRef> upstreamObjects(const effective::ObjectUses& uses,
                                              const store::ObjectRef& object);

// What the object view needs to tell who reaches an object: the object, every
// object a way to it may begin at or pass through, and everything those
// objects' bodies use on the way, whose rows decide whether a way goes through.
std::vector<store::ObjectRef> reachObjects(const effective::ObjectUses& uses,
                                           const store::ObjectRef& object);

// The object of the object list that stands for one that uses others: a
// view as its relation, a trigger as the relation it fires on, a routine
// as itself.
store::ObjectRef listedObject(const effective::UsingObject& user);

} // namespace wdx::mainwin
