#pragma once

#include "store/column_grants.h"
#include "store/object_type.h"
#include "store/privilege.h"
#include "store/sort_list.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace wdx::store {

// Names are the server's names: user and object names compare as
// compareNames does, so names that differ only in letter case are distinct
// records, listed next to each other.

// The grantee name of every user's privileges granted to all users.
inline constexpr std::string_view PublicName = "PUBLIC";

// One row of RDB$USER_PRIVILEGES as the store takes it: names without the
// padding of their CHAR columns, the grantor NoGrantor when the row names
// none. The views need to last only for the call that takes the row.
struct GrantRow {
    std::string_view user;
    ObjectType userType = ObjectType::User;
    std::string_view object;
    char letter = NoPrivilegeLetter;
    bool grantOption = false;
    std::string_view grantor;
    // Empty for a grant on the whole object.
    std::string_view field;
};

// The records of one grantee, sorted by object name.
class UserPriv : public SortList<Privilege> {
public:
    explicit UserPriv(std::string_view name = {}, ObjectType type = ObjectType::User);

    std::string userName;
    // The grantee's kind as RDB$USER_TYPE gives it (user, role, procedure,
    // trigger, view, function, package); PUBLIC is the user of that name.
    ObjectType userType = ObjectType::User;

    bool isPublic() const { return userType == ObjectType::User && userName == PublicName; }

    Privilege* findObject(std::string_view objectName);
    const Privilege* findObject(std::string_view objectName) const;
    // Records one privilege as loaded: grants the slot of the letter (if any)
    // and makes the saved copy of the record equal to its current copy. Of
    // several rows of one slot, the slot has the grant option when any row
    // has it, and the grantor first in name order among the rows of that
    // option: the same rows give the same slot in any order.
    Privilege& putPrivilege(std::string_view objectName, char letter, bool grantOption,
                            std::string_view grantor);

protected:
    int compare(const Privilege& item, const Privilege& key) const override;

private:
    mutable Privilege m_searchKey;
};

// All grantees, sorted by name and, for equal names, by kind.
class PrivList : public SortList<UserPriv> {
public:
    PrivList();

    UserPriv* findUser(std::string_view userName, ObjectType userType = ObjectType::User);
    const UserPriv* findUser(std::string_view userName,
                             ObjectType userType = ObjectType::User) const;
    Privilege* findPrivilege(std::string_view userName, std::string_view objectName,
                             ObjectType userType = ObjectType::User);
    // A grantee added by name is a user unless told otherwise.
    UserPriv& ensureUser(std::string_view userName, ObjectType userType = ObjectType::User);
    // A row of a user on the whole object.
    void put(std::string_view userName, std::string_view objectName, char letter, bool grantOption,
             std::string_view grantor);
    void put(const GrantRow& row);

    // Also forgets the column lists.
    void clear() override;
    void restoreSaved();
    void storeCurrent();
    int changeCount() const;

    // The columns a slot is granted on when the database grants it on some
    // columns only (RDB$FIELD_NAME), as loaded or read back after a save;
    // null when it is granted on the whole object or not at all.
    const ColumnGrants* columnGrants(const Privilege& record, int slot) const;
    // Whether the list keeps any column list (also one a grant on the whole
    // object has made moot).
    bool hasColumnGrants() const { return !m_columns.empty(); }
    // Makes the columns of a record's slot those given (none: on the whole
    // object or not granted).
    void replaceColumnGrants(const Privilege& record, int slot, const ColumnGrants* columns);

protected:
    int compare(const UserPriv& item, const UserPriv& key) const override;

private:
    // The columns of a slot granted on columns; onWholeObject once a row of
    // the slot grants it on the whole object, which makes the columns moot.
    struct ColumnEntry {
        bool onWholeObject = false;
        ColumnGrants columns;
    };
    using ColumnKey = std::pair<const Privilege*, int>;

    mutable UserPriv m_searchKey;
    std::map<ColumnKey, ColumnEntry> m_columns;
};

} // namespace wdx::store
