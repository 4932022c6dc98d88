/*
 * Holds the privilege matrix in memory: users sorted by name, and under each user the records
 * sorted by object name, with six current and six saved slots per record. Lookups fill a search
 * key kept in the list and run Find with it, ordered by the overridden Compare. Loading makes both
 * copies of a record equal, and a pending change is a slot whose flags differ between them.
 * Storing copies Current to Saved; restoring goes the other way.
 */
#include "store/u_wdx_model.h"

namespace wdx {

namespace {

// Longest name the server stores (UTF-8 bytes), with room to spare, so that
// filling a search key never allocates.
constexpr std::size_t SearchKeyCapacity = 256;

constexpr unsigned char upperAscii(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

bool isUtf8Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

// S gives 0 and X gives 5; a blank or a lower-case s gives -1, so callers test the result before
// indexing.
int SlotOfLetter(char letter) {
    const auto pos = PrivilegeLetters.find(letter);
    return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}

int CompareNames(std::string_view a, std::string_view b) {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = upperAscii(static_cast<unsigned char>(a[i]));
        const unsigned char y = upperAscii(static_cast<unsigned char>(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    // For emp and EMPLOYEE the first three bytes agree, so the shorter length makes the result -1.
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CompareNames(a, b) == 0;
}

std::string_view TrimName(std::string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    // Without the cast, a signed char would make UTF-8 bytes negative and trim them as blanks.
    while (first < last && static_cast<unsigned char>(text[first]) <= 32)
        ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= 32)
        --last;
    return text.substr(first, last - first);
}

void TGrantorName::Assign(std::string_view name) {
    std::size_t n = name.size();
    // Here name[n] is the first byte dropped. With 31 ASCII bytes and then a two-byte character, n
    // starts at 32 on the continuation byte and steps back to 31, so the whole character goes.
    if (n > Capacity) {
        n = Capacity;
        // A name cut inside a multi-byte character would no longer decode.
        while (n > 0 && isUtf8Continuation(name[n]))
            --n;
    }
    for (std::size_t i = 0; i < n; ++i)
        data_[i] = name[i];
    size_ = static_cast<std::uint8_t>(n);
}

TUserPriv::TUserPriv(std::string_view userName)
    : TSortList<TPrivilege>(true)
    , UserName(userName) {
    SearchKey.ObjectName.reserve(SearchKeyCapacity);
}

int TUserPriv::Compare(const TPrivilege& item, const TPrivilege& key) const {
    return CompareNames(item.ObjectName, key.ObjectName);
}

TPrivilege* TUserPriv::FindObject(std::string_view objectName) {
    // The key is a member shared by all lookups, so even a search changes the object, and two
    // threads must not search one list at once.
    SearchKey.ObjectName.assign(objectName);
    int index = 0;
    return Find(SearchKey, index) ? Item(index) : nullptr;
}

void TUserPriv::PutPrivilege(std::string_view objectName, char letter, bool grantOption,
                             std::string_view grantor) {
    TPrivilege* record = FindObject(objectName);
    if (!record) {
        auto created = std::make_unique<TPrivilege>(objectName);
        record = created.get();
        AddSorted(std::move(created));
    }
    const int slot = SlotOfLetter(letter);
    // A repeated letter overwrites grant option and grantor, so the last row read wins.
    if (slot >= 0) {
        TPrivSlot& s = record->Current[static_cast<std::size_t>(slot)];
        s.Granted = true;
        s.GrantOption = grantOption;
        s.Grantor.Assign(TrimName(grantor));
    }
    // The whole record is copied, so an edit pending in any of its slots counts as saved from here
    // on.
    record->Saved = record->Current;
}

TPrivList::TPrivList()
    : TSortList<TUserPriv>(true) {
    SearchKey.UserName.reserve(SearchKeyCapacity);
}

int TPrivList::Compare(const TUserPriv& item, const TUserPriv& key) const {
    return CompareNames(item.UserName, key.UserName);
}

TUserPriv* TPrivList::FindUser(std::string_view userName) {
    SearchKey.UserName.assign(userName);
    int index = 0;
    return Find(SearchKey, index) ? Item(index) : nullptr;
}

TPrivilege* TPrivList::FindPrivilege(std::string_view userName, std::string_view objectName) {
    TUserPriv* user = FindUser(userName);
    return user ? user->FindObject(objectName) : nullptr;
}

TUserPriv& TPrivList::EnsureUser(std::string_view userName) {
    if (TUserPriv* user = FindUser(userName))
        return *user;
    auto created = std::make_unique<TUserPriv>(userName);
    TUserPriv& user = *created;
    AddSorted(std::move(created));
    return user;
}

void TPrivList::Put(std::string_view userName, std::string_view objectName, char letter,
                    bool grantOption, std::string_view grantor) {
    EnsureUser(userName).PutPrivilege(objectName, letter, grantOption, grantor);
}

void TPrivList::RestoreSaved() {
    for (TUserPriv* user : *this) {
        for (TPrivilege* record : *user)
            record->Current = record->Saved;
    }
}

void TPrivList::StoreCurrent() {
    for (TUserPriv* user : *this) {
        for (TPrivilege* record : *user)
            record->Saved = record->Current;
    }
}

void TPrivList::StoreCurrentExcept(const TSlotFailures& failed) {
    struct Kept {
        TPrivSlot* slot;
        TPrivSlot saved;
    };
    // Old values are copied out before StoreCurrent overwrites them, so a slot reported twice is
    // restored to the same value. Failures naming an unknown user, object or letter are skipped.
    // The pointers stay good because StoreCurrent adds and removes no record.
    std::vector<Kept> kept;
    for (const TSlotFailure& f : failed) {
        TPrivilege* record = FindPrivilege(f.UserName, f.ObjectName);
        const int index = SlotOfLetter(f.Letter);
        if (record && index >= 0) {
            TPrivSlot& saved = record->Saved[static_cast<std::size_t>(index)];
            kept.push_back({&saved, saved});
        }
    }
    StoreCurrent();
    for (const Kept& k : kept)
        *k.slot = k.saved;
}

int TPrivList::ChangeCount() const {
    int count = 0;
    for (const TUserPriv* user : *this) {
        for (const TPrivilege* record : *user) {
            for (int i = 0; i < SlotCount; ++i) {
                const auto s = static_cast<std::size_t>(i);
                // A slot where both the grant and its option changed counts once.
                if (record->Current[s].DiffersFrom(record->Saved[s]))
                    ++count;
            }
        }
    }
    return count;
}

} // namespace wdx
