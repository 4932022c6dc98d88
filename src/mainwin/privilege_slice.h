#pragma once

#include "store/catalogue.h"
#include "store/privilege_list.h"

#include <string>
#include <vector>

namespace wdx::mainwin {

// The slice of the privilege matrix that the grid shows, as its owner holds
// it: read anew on every paint and edit, so that the owner may change its
// state (the current user, the lists) at any time.
//
// By user (byObject false) row r stands for entry r - 1 of the object list,
// and every data cell for the current user on that object; by object row r
// stands for entry r - 1 of the user list, and every data cell for that user
// on the current object.
class PrivilegeSlice {
public:
    virtual ~PrivilegeSlice() = default;

    virtual bool byObject() const = 0;
    virtual std::string currentUser() const = 0;
    virtual std::string currentObject() const = 0;
    // The entries of the list whose entries are the rows: the objects by
    // user, the users by object.
    virtual int rowNameCount() const = 0;
    virtual std::string rowName(int index) const = 0;
    // The users whose edits follow the current user's by user, in list order.
    virtual std::vector<std::string> tickedUsers() const { return {}; }
    // The user of the database connection, upper-cased and trimmed.
    virtual std::string connectedUser() const = 0;
    virtual store::PrivList& privList() const = 0;
    virtual const store::ObjectCatalogue& objectCatalogue() const = 0;

    // The columns that an UPDATE or REFERENCES slot is held on when it is
    // held on some columns only; none while the store keeps no columns.
    virtual std::vector<std::string> slotColumns(const std::string& /*user*/,
                                                 const std::string& /*object*/,
                                                 store::SlotIndex /*slot*/) const {
        return {};
    }
};

// The user and the object a data row stands for.
struct CellNames {
    std::string user;
    std::string object;
};

// The name of a row: entry row - 1 of the rows' list, empty beyond its end
// (the single row shown for an empty list) and for the fixed row.
std::string rowNameOf(const PrivilegeSlice& slice, int row);
// The user and object of the cells of a row: by user the current user and
// the row's object, by object the row's user and the current object.
CellNames cellNames(const PrivilegeSlice& slice, int row);
// The store's record for the user and object of a cell; null for a column
// or row below 1, and when the user or the object is empty or has none.
store::Privilege* findCellPrivilege(const PrivilegeSlice& slice, int column, int row);

} // namespace wdx::mainwin
