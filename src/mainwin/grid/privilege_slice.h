#pragma once

#include "store/catalogue.h"
#include "store/edit_rules.h"
#include "store/privilege_list.h"

#include <vector>

namespace wdx::mainwin {

// The slice of the privilege matrix that the grid shows, as its owner holds
// it: read anew on every paint and edit, so that the owner may change its
// state (the current user, the lists) at any time.
//
// By user (byObject false) row r stands for entry r - 1 of the object list,
// and every data cell for the current grantee on that object; by object row
// r stands for entry r - 1 of the user list, and every data cell for that
// grantee on the current object. Data column c stands for kind c - 1.
class PrivilegeSlice {
public:
    virtual ~PrivilegeSlice() = default;

    virtual bool byObject() const = 0;
    // Empty names when none is chosen.
    virtual store::Grantee currentUser() const = 0;
    virtual store::ObjectRef currentObject() const = 0;
    // The entries of the list whose entries are the rows: the objects by
    // user, the grantees by object.
    virtual int rowCount() const = 0;
    virtual store::Grantee rowGrantee(int index) const = 0;
    virtual store::ObjectRef rowObject(int index) const = 0;
    // The grantees whose edits follow the current one's by user, in list order.
    virtual std::vector<store::Grantee> tickedUsers() const { return {}; }
    virtual store::Login login() const = 0;
    virtual store::PrivList& privList() const = 0;
    virtual const store::ObjectCatalogue& objectCatalogue() const = 0;
};

// The grantee and the object a data row stands for; valid when both are named.
struct CellTarget {
    store::Grantee grantee;
    store::ObjectRef object;
    bool valid() const { return !grantee.name.empty() && !object.name.empty(); }
};

// By user the current grantee and the row's object, by object the row's
// grantee and the current object; nothing for the fixed row and past the
// rows (the single row shown for an empty list).
CellTarget cellTarget(const PrivilegeSlice& slice, int row);

// The kind of a data column (1 ...); none for column 0 and past the kinds.
std::optional<store::PrivilegeKind> columnKind(int column);

} // namespace wdx::mainwin
