#pragma once

#include "store/item_list.h"

#include <string>
#include <vector>

namespace wdx::store {

// Each load starts the store's default transaction, runs one statement and
// commits; a failure rolls the transaction back and reaches the caller.

// Refills the object catalogue from RDB$USER_PRIVILEGES, and flags its
// relations that RDB$RELATIONS marks as the engine's own.
void loadObjectCatalogue();
// Empties and refills the privilege list from RDB$USER_PRIVILEGES.
void loadPrivileges();
// Gives every user a record for every catalogue object; pending edits stay.
void completeMatrix();

class ObjectCatalogue;
class UserPriv;
// The same for one user; names is room the call may reuse.
void completeRecords(UserPriv& user, const ObjectCatalogue& catalogue,
                     std::vector<const std::string*>& names);

enum class SystemObjects { Shown, Hidden };
// The catalogue entries with their type codes, in catalogue order; hidden
// system objects (isSystemObject) are left out.
void fillObjectList(ItemList& list, SystemObjects systemObjects = SystemObjects::Shown);
// The user names in list order, each with the user marker.
void fillUserList(ItemList& list);

} // namespace wdx::store
