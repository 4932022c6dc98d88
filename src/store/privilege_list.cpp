#include "store/privilege_list.h"

#include "store/ascii_text.h"

#include <vector>

namespace wdx::store {

namespace {

// Longest name the server stores (UTF-8 bytes), with room to spare, so that
// filling a search key never allocates.
constexpr std::size_t SearchKeyCapacity = 256;

} // namespace

UserPriv::UserPriv(std::string_view name)
    : SortList<Privilege>(true)
    , userName(name) {
    m_searchKey.objectName.reserve(SearchKeyCapacity);
}

int UserPriv::compare(const Privilege& item, const Privilege& key) const {
    return compareIgnoringAsciiCase(item.objectName, key.objectName);
}

Privilege* UserPriv::findObject(std::string_view objectName) {
    m_searchKey.objectName.assign(objectName);
    return itemEqualTo(m_searchKey);
}

void UserPriv::putPrivilege(std::string_view objectName, char letter, bool grantOption,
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
        s.granted = true;
        s.grantOption = grantOption;
        s.grantor.assign(trimText(grantor));
    }
    record->saved = record->current;
}

PrivList::PrivList()
    : SortList<UserPriv>(true) {
    m_searchKey.userName.reserve(SearchKeyCapacity);
}

int PrivList::compare(const UserPriv& item, const UserPriv& key) const {
    return compareIgnoringAsciiCase(item.userName, key.userName);
}

UserPriv* PrivList::findUser(std::string_view userName) {
    m_searchKey.userName.assign(userName);
    return itemEqualTo(m_searchKey);
}

Privilege* PrivList::findPrivilege(std::string_view userName, std::string_view objectName) {
    UserPriv* user = findUser(userName);
    return user ? user->findObject(objectName) : nullptr;
}

UserPriv& PrivList::ensureUser(std::string_view userName) {
    if (UserPriv* user = findUser(userName))
        return *user;
    auto created = std::make_unique<UserPriv>(userName);
    UserPriv& user = *created;
    addSorted(std::move(created));
    return user;
}

void PrivList::put(std::string_view userName, std::string_view objectName, char letter,
                   bool grantOption, std::string_view grantor) {
    ensureUser(userName).putPrivilege(objectName, letter, grantOption, grantor);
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

void PrivList::storeCurrentExcept(const SlotFailures& failed) {
    struct Kept {
        PrivSlot* slot;
        PrivSlot saved;
    };
    std::vector<Kept> kept;
    for (const SlotFailure& f : failed) {
        Privilege* record = findPrivilege(f.userName, f.objectName);
        const int index = slotOfLetter(f.letter);
        if (record && index >= 0) {
            PrivSlot& saved = record->saved[static_cast<std::size_t>(index)];
            kept.push_back({&saved, saved});
        }
    }
    storeCurrent();
    for (const Kept& k : kept)
        *k.slot = k.saved;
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

} // namespace wdx::store
