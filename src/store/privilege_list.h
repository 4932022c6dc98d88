#pragma once

#include "store/privilege.h"
#include "store/slot_failure.h"
#include "store/sort_list.h"

#include <string>
#include <string_view>

namespace wdx::store {

// User and object names compare as compareIgnoringAsciiCase does: names that
// differ only in the case of a to z are the same name.

// The records of one user, sorted by object name.
class UserPriv : public SortList<Privilege> {
public:
    explicit UserPriv(std::string_view name = {});

    std::string userName;

    Privilege* findObject(std::string_view objectName);
    // Records one privilege as loaded: grants the slot of the letter (if any)
    // and makes the saved copy of the record equal to its current copy.
    void putPrivilege(std::string_view objectName, char letter, bool grantOption,
                      std::string_view grantor);

protected:
    int compare(const Privilege& item, const Privilege& key) const override;

private:
    Privilege m_searchKey;
};

// All users, sorted by user name.
class PrivList : public SortList<UserPriv> {
public:
    PrivList();

    UserPriv* findUser(std::string_view userName);
    Privilege* findPrivilege(std::string_view userName, std::string_view objectName);
    UserPriv& ensureUser(std::string_view userName);
    void put(std::string_view userName, std::string_view objectName, char letter, bool grantOption,
             std::string_view grantor);

    void restoreSaved();
    void storeCurrent();
    // storeCurrent for every slot but the given ones, which stay pending.
    void storeCurrentExcept(const SlotFailures& failed);
    int changeCount() const;

protected:
    int compare(const UserPriv& item, const UserPriv& key) const override;

private:
    UserPriv m_searchKey;
};

} // namespace wdx::store
