#include "store/privilege_list.h"

#include "common/ascii_text.h"

namespace wdx::store {

namespace {

// Longest name the server stores (UTF-8 bytes), with room to spare, so that
// filling a search key never allocates.
constexpr std::size_t SearchKeyCapacity = 256;

// Whether a row of (grant option, grantor) gives a slot that already holds
// (slot) its grant option and grantor: the option wins, then the name first
// in order, so that the result does not depend on the order of the rows.
bool takesOver(const PrivSlot& slot, bool grantOption, const GrantorName& grantor) {
    if (!slot.granted)
        return true;
    if (grantOption != slot.grantOption)
        return grantOption;
    return common::compareNames(grantor.view(), slot.grantor.view()) < 0;
}

} // namespace

UserPriv::UserPriv(std::string_view name, ObjectType type)
    : SortList<Privilege>(true)
    , userName(name)
    , userType(type) {
    m_searchKey.objectName.reserve(SearchKeyCapacity);
}

int UserPriv::compare(const Privilege& item, const Privilege& key) const {
    return common::compareNames(item.objectName, key.objectName);
}

Privilege* UserPriv::findObject(std::string_view objectName) {
    m_searchKey.objectName.assign(objectName);
    return itemEqualTo(m_searchKey);
}

const Privilege* UserPriv::findObject(std::string_view objectName) const {
    m_searchKey.objectName.assign(objectName);
    return itemEqualTo(m_searchKey);
}

Privilege& UserPriv::putPrivilege(std::string_view objectName, char letter, bool grantOption,
                                  std::string_view grantor) {
    Privilege* record = findObject(objectName);
    if (!record) {
        auto created = std::make_unique<Privilege>(objectName);
        record = created.get();
        addSorted(std::move(created));
    }
    const int slot = slotOfLetter(letter);
    if (slot >= 0) {
        PrivSlot& s = record->current[static_cast<std::size_t>(slot)];
        GrantorName name;
        name.assign(common::trimTrailingBlanks(grantor));
        if (takesOver(s, grantOption, name)) {
            s.granted = true;
            s.grantOption = grantOption;
            s.grantor = name;
        }
    }
    record->saved = record->current;
    return *record;
}

PrivList::PrivList()
    : SortList<UserPriv>(true) {
    m_searchKey.userName.reserve(SearchKeyCapacity);
}

int PrivList::compare(const UserPriv& item, const UserPriv& key) const {
    if (const int r = common::compareNames(item.userName, key.userName); r != 0)
        return r;
    return typeCode(item.userType) - typeCode(key.userType);
}

UserPriv* PrivList::findUser(std::string_view userName, ObjectType userType) {
    m_searchKey.userName.assign(userName);
    m_searchKey.userType = userType;
    return itemEqualTo(m_searchKey);
}

const UserPriv* PrivList::findUser(std::string_view userName, ObjectType userType) const {
    m_searchKey.userName.assign(userName);
    m_searchKey.userType = userType;
    return itemEqualTo(m_searchKey);
}

Privilege* PrivList::findPrivilege(std::string_view userName, std::string_view objectName,
                                   ObjectType userType) {
    UserPriv* user = findUser(userName, userType);
    return user ? user->findObject(objectName) : nullptr;
}

UserPriv& PrivList::ensureUser(std::string_view userName, ObjectType userType) {
    if (UserPriv* user = findUser(userName, userType))
        return *user;
    auto created = std::make_unique<UserPriv>(userName, userType);
    UserPriv& user = *created;
    addSorted(std::move(created));
    return user;
}

void PrivList::put(std::string_view userName, std::string_view objectName, char letter,
                   bool grantOption, std::string_view grantor) {
    ensureUser(userName).putPrivilege(objectName, letter, grantOption, grantor);
}

void PrivList::put(const GrantRow& row) {
    UserPriv& user = ensureUser(row.user, row.userType);
    const int slot = slotOfLetter(row.letter);
    if (slot < 0 || (row.field.empty() && m_columns.empty())) {
        user.putPrivilege(row.object, row.letter, row.grantOption, row.grantor);
        return;
    }
    const Privilege* before = user.findObject(row.object);
    const bool wasGranted = before && before->current[static_cast<std::size_t>(slot)].granted;
    const Privilege& record =
        user.putPrivilege(row.object, row.letter, row.grantOption, row.grantor);
    const auto entry = m_columns.find({&record, slot});
    if (row.field.empty()) {
        if (entry != m_columns.end())
            entry->second.onWholeObject = true;
        return;
    }
    // Rows put before without an entry granted the slot on the whole object.
    ColumnEntry& columns = entry != m_columns.end()
                               ? entry->second
                               : m_columns[{&record, slot}] = ColumnEntry{wasGranted, {}};
    addColumnGrant(columns.columns, row.field, row.grantOption);
}

void PrivList::clear() {
    m_columns.clear();
    SortList<UserPriv>::clear();
}

void PrivList::restoreSaved() {
    for (UserPriv* user : *this) {
        for (Privilege* record : *user)
            record->current = record->saved;
    }
}

void PrivList::storeCurrent() {
    for (UserPriv* user : *this) {
        for (Privilege* record : *user)
            record->saved = record->current;
    }
}

int PrivList::changeCount() const {
    int changed = 0;
    for (const UserPriv* user : *this) {
        for (const Privilege* record : *user) {
            for (std::size_t i = 0; i < SlotCount; ++i) {
                if (record->current[i].differsFrom(record->saved[i]))
                    ++changed;
            }
        }
    }
    return changed;
}

const ColumnGrants* PrivList::columnGrants(const Privilege& record, int slot) const {
    const auto entry = m_columns.find({&record, slot});
    if (entry == m_columns.end() || entry->second.onWholeObject)
        return nullptr;
    return &entry->second.columns;
}

void PrivList::replaceColumnGrants(const Privilege& record, int slot, const ColumnGrants* columns) {
    if (!columns || columns->empty()) {
        m_columns.erase({&record, slot});
        return;
    }
    m_columns[{&record, slot}] = ColumnEntry{false, *columns};
}

} // namespace wdx::store
