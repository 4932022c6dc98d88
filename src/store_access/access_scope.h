#pragma once

#include "effective/access_input.h"
#include "store/slot_key.h"

#include <string>
#include <vector>

namespace wdx::store_access {

// Which of the store's rows an answer needs, so that it is computed from a
// few thousand rows rather than from every row of a big database. Every
// membership of a role is always taken (who may name which role, who holds
// RDB$ADMIN), and so are the rows on the objects of the pending edits (a
// save changes them).
struct AccessScope {
    // Every row: the whole input.
    bool everything = false;
    // The rows granted to these users.
    std::vector<std::string> users;
    // The rows granted to PUBLIC and to every role.
    bool publicAndRoles = false;
    // The rows granted to these grantees of any type but roles: the views,
    // routines and triggers that hold grants of their own, the owners of
    // views.
    std::vector<store::Grantee> grantees;
    // Every row on these objects and on the relations their views select
    // from, down through views of views.
    std::vector<store::ObjectRef> objects;
    // The rows on these objects that the chains of grants behind the rows
    // taken need: each grantor's, up to an owner or an administrator,
    // looked up one by one rather than read in a pass.
    std::vector<store::ObjectRef> chainsOn;

    static AccessScope all();
    // What one user holds, with any role: her rows, PUBLIC's, the roles'.
    static AccessScope ofUser(std::string user);
    // Who holds what on one object, and the grant options of its holders.
    static AccessScope ofObject(store::ObjectRef object);
    // One user's cell on one object with the chains of grants behind it:
    // her scope and the chains on the object.
    static AccessScope ofCell(std::string user, store::ObjectRef object);
};

// The objects of the scope with the relations their views select from,
// transitively, as the objects list names them.
std::vector<store::ObjectRef> objectsWithBases(const std::vector<store::ObjectRef>& objects,
                                               const std::vector<effective::DbObject>& known);

} // namespace wdx::store_access
