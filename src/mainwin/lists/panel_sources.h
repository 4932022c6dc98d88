#pragma once

#include "mainwin/lists/object_list_delegate.h"
#include "store/slot_key.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <string>
#include <vector>

namespace wdx::mainwin {

// Where the users and objects panel takes its entries from: the privilege
// store's objects and grantees.
class ListSource {
public:
    virtual ~ListSource() = default;

    // The objects in catalogue order, each with its type; without the system
    // objects when asked.
    virtual std::vector<ObjectListEntry> objects(bool withoutSystemObjects) const = 0;
    // Every grantee, in the store's order.
    virtual std::vector<store::Grantee> users() const = 0;
    // The user of exactly that name joins the store's grantees, without
    // privileges when it has none.
    virtual void addUser(const QString& userName) = 0;
    // Whether the user of exactly that name holds or held anything, saved or pending.
    virtual bool holdsPrivileges(const QString& userName) const = 0;
    // The user of exactly that name, holding nothing, is no longer among
    // the grantees (until added again).
    virtual void forgetUser(const QString& userName) = 0;
};

// What the panel reads of the security database's accounts. Every call but
// available may throw what the database throws.
class AccountSource {
public:
    virtual ~AccountSource() = default;

    // Whether the security database is open, offering to open it when it is not.
    virtual bool available() = 0;
    // The user names of the security database that `listed` does not hold,
    // matched as the security database tells its accounts apart.
    virtual QStringList unlistedUsers(const std::vector<std::string>& listed) = 0;
    // The entries of the group list: the groups and one empty entry.
    virtual QStringList groupEntries() = 0;
    // The positions in `listed` of the group's users, in the order read,
    // names matched as the security database tells its accounts apart.
    virtual std::vector<std::size_t> groupEntriesIn(const std::string& group,
                                                    const std::vector<std::string>& listed) = 0;
};

} // namespace wdx::mainwin
