#pragma once

#include "firebird/grant_row.h"
#include "store/column_grants.h"
#include "store/name_table.h"
#include "store/privilege.h"
#include "store/slot_key.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace wdx::store {

// One row of RDB$USER_PRIVILEGES as read (firebird/grant_row.h); the store
// takes it with the grantor NoGrantor when the row names none. The views
// need to last only for the call that takes the row.
using firebird::GrantRow;

// Which records PrivList::forEachRecordIn passes: those of the grantees
// named or of grantees of the types named, and those on the objects named or
// on objects of the types named.
struct RecordSelection {
    std::vector<Grantee> grantees;
    std::vector<ObjectType> granteeTypes;
    std::vector<ObjectRef> objects;
    std::vector<ObjectType> objectTypes;
};

// One grantor's grant of a slot that several grantors granted, as the
// database holds it.
struct GrantorGrant {
    // NoGrantor for rows that name none.
    std::string grantor;
    // On the whole object, with its grant (or admin) option; else on the
    // columns only, each with its own.
    bool onWholeObject = false;
    bool grantOption = false;
    ColumnGrants columns;
    friend bool operator==(const GrantorGrant&, const GrantorGrant&) = default;
};
// In grantor name order.
using GrantorGrants = std::vector<GrantorGrant>;

// The privileges of every grantee on every object, current and saved. Every
// grantee answers for every object: a pair that holds nothing is not kept,
// and reads as a record of empty slots, so that what the list keeps grows
// with the grants and the pending edits, not with grantees × objects.
class PrivList {
public:
    PrivList();
    PrivList(PrivList&&) noexcept;
    PrivList& operator=(PrivList&&) noexcept;
    PrivList(const PrivList&) = delete;
    PrivList& operator=(const PrivList&) = delete;
    ~PrivList();

    // ---- grantees ----
    // By name (compareNames), then by type.
    const std::vector<Grantee>& grantees() const;
    bool hasGrantee(const Grantee& grantee) const;
    // A grantee with no privileges yet; one already listed stays as it is.
    void ensureGrantee(const Grantee& grantee);

    // ---- slots ----
    Privilege record(const Grantee& grantee, const ObjectRef& object) const;
    PrivSlot current(const Grantee& grantee, const ObjectRef& object, PrivilegeKind kind) const;
    PrivSlot saved(const Grantee& grantee, const ObjectRef& object, PrivilegeKind kind) const;
    // The current copy of one slot; lists the grantee if needed. It asks for
    // the privilege on the whole object (onColumns is not taken from the slot).
    void setCurrent(const Grantee& grantee, const ObjectRef& object, PrivilegeKind kind,
                    const PrivSlot& slot);
    // One lookup for a read and a write of the same slot, as an edit of many
    // slots needs: edit(current) answers the slot to write, or nothing to
    // leave it. Answers whether it wrote; a grantee the list does not know
    // is left alone.
    template <class Edit>
    bool editCurrent(const Grantee& grantee, const ObjectRef& object, PrivilegeKind kind,
                     Edit&& edit);
    // Asks for the privilege on these columns only, each with its option; no
    // columns is a revoke, and the columns already granted no change.
    void setCurrentColumns(const Grantee& grantee, const ObjectRef& object, PrivilegeKind kind,
                           const ColumnGrants& columns, std::string_view grantor);
    // The columns an edit asks for; null for an edit of the whole object or none.
    const ColumnGrants* askedColumns(const Grantee& grantee, const ObjectRef& object,
                                     PrivilegeKind kind) const;
    // The saved copy of one slot as the database now holds it; the current
    // copy follows unless the slot is pending.
    void takeSaved(const Grantee& grantee, const ObjectRef& object, PrivilegeKind kind,
                   const PrivSlot& slot);
    // takeSaved for every slot on the objects, of every grantee either list
    // holds anything of there, from what `held` (rows read back as a load
    // puts them) holds; held's grantees are listed here too.
    void takeSavedOn(const PrivList& held, const std::vector<ObjectRef>& objects);

    // Records a row as loaded: grants the slot of the letter (if any) and
    // makes its saved copy equal to its current copy. Of several rows of one
    // slot, the slot has the option when any row has it, and the grantor
    // first in name order among the rows of that option, so that the same
    // rows give the same slot in any order.
    void put(const GrantRow& row);

    // Also forgets the column lists and the grantees.
    void clear();
    // Cancel: every slot, grantors too, as last loaded or saved.
    void restoreSaved();
    // After a save: the current copy becomes the saved copy.
    void storeCurrent();
    // The slots whose copies differ in granted or option; kept as edits happen.
    int changeCount() const { return m_changeCount; }
    // Those slots, ordered by grantee, object (compareNames, then type), kind.
    std::vector<SlotKey> changedSlots() const;
    // The objects a grantee holds or held anything on, in no order.
    std::vector<ObjectRef> objectsOf(const Grantee& grantee) const;
    // The records kept on any of the objects, as grantee and object, in no
    // order; a walk over the keys alone, for a read back of a few objects.
    std::vector<std::pair<Grantee, ObjectRef>>
    recordsOn(const std::vector<ObjectRef>& objects) const;
    // Calls take(grantee, object, record) for every record kept, in no order.
    template <class Take> void forEachRecord(Take take) const;
    // The same for the records of the selection only: a few records are
    // picked out of many at the cost of one pass, the others not unpacked.
    template <class Take> void forEachRecordIn(const RecordSelection& selection, Take take) const;
    // The same, each record once, through an index of the records by grantee
    // and by object that the first call makes (one pass over the list) and
    // that the list keeps up to date from then on: a call costs what it
    // takes, not what the list holds. The first call (or prepareIndex) must
    // be made on the thread that changes the list.
    template <class Take> void forEachRecordOf(const RecordSelection& selection, Take take) const;
    // Makes that index now, so that the first call finds it made.
    void prepareIndex() const;

    // The columns a slot is granted on when the database grants it on some
    // columns only (RDB$FIELD_NAME); null when it is granted on the whole
    // object or not at all.
    const ColumnGrants* columnGrants(const Grantee& grantee, const ObjectRef& object,
                                     PrivilegeKind kind) const;
    bool hasColumnGrants() const { return !m_columns.empty(); }
    // Makes the columns of a slot those given (none: on the whole object or
    // not granted).
    void replaceColumnGrants(const Grantee& grantee, const ObjectRef& object, PrivilegeKind kind,
                             const ColumnGrants* columns);

    // Every grantor's grant of a slot that more than one grantor granted, as
    // last loaded or read back; empty for a slot of one grantor or none (the
    // slot itself then says all). The slot shows one of them (put).
    GrantorGrants grantorGrants(const Grantee& grantee, const ObjectRef& object,
                                PrivilegeKind kind) const;
    bool hasGrantorGrants() const { return !m_grantors.empty(); }
    // Makes the grantors of a slot those given (fewer than two: none kept).
    void replaceGrantorGrants(const Grantee& grantee, const ObjectRef& object, PrivilegeKind kind,
                              const GrantorGrants& grants);

    // Every object a row put into the list named, whatever its privilege.
    std::vector<ObjectRef> objects() const;

    // What the list keeps, for the memory figures.
    std::size_t recordCount() const { return m_records.size(); }

private:
    // A slot in 32 bits: the grantor's name, the option, granted.
    using Packed = std::uint32_t;
    struct Stored {
        std::array<Packed, KindCount> current{};
        std::array<Packed, KindCount> saved{};
    };
    // Grantee index, object name and object type in one word.
    using RecordKey = std::uint64_t;
    struct GranteeEntry {
        NameId name;
        ObjectType type;
    };
    struct ColumnEntry {
        // Once a row grants the slot on the whole object the columns are moot.
        bool onWholeObject = false;
        // Whether a row on the whole object carries the option.
        bool wholeOption = false;
        ColumnGrants columns;
    };
    using ColumnKey = std::pair<RecordKey, int>;
    // A selection by the numbers the record keys are made of.
    struct SelectionMasks {
        std::vector<bool> grantees;
        std::array<bool, 256> objectTypes{};
        // Object name and type, as the low bits of a record key.
        std::unordered_set<std::uint64_t> objects;
    };
    SelectionMasks masksOf(const RecordSelection& selection) const;
    template <class Take> void takeRecord(RecordKey key, const Stored& stored, Take& take) const;
    // The keys of the records of each grantee (by grantee index) and on each
    // object (by the low word of the keys). A record dropped stays listed
    // until the list is emptied, and one made again is listed twice: the
    // readers look each key up and take it once.
    struct RecordIndex {
        bool built = false;
        std::vector<std::vector<RecordKey>> byGrantee;
        std::unordered_map<std::uint64_t, std::vector<RecordKey>> byObject;
    };
    // The selection's keys through the index, in key order, each once;
    // some may be of records dropped since.
    std::vector<RecordKey> indexedKeys(const RecordSelection& selection) const;
    void indexRecord(RecordKey key) const;
    // A record made: listed in the index once that is made.
    Stored& addRecord(RecordKey key);

    // One grantor's rows of a slot, kept only for slots of several grantors.
    struct GrantorEntry {
        NameId grantor;
        bool onWholeObject = false;
        bool grantOption = false;
        ColumnGrants columns;
    };

    static Packed pack(bool granted, bool option, NameId grantor, bool onColumns = false);
    void writeCurrent(RecordKey key, PrivilegeKind kind, Packed value);
    PrivSlot unpack(Packed slot) const;
    std::optional<std::uint32_t> granteeIndex(const Grantee& grantee) const;
    std::uint32_t granteeIndex(std::string_view name, ObjectType type);
    std::optional<RecordKey> keyOf(const Grantee& grantee, const ObjectRef& object) const;
    RecordKey keyOf(std::uint32_t grantee, NameId object, ObjectType type) const;
    Grantee granteeOf(RecordKey key) const;
    ObjectRef objectOf(RecordKey key) const;
    Stored& storedAt(RecordKey key);
    void setPacked(RecordKey key, Stored& record, PrivilegeKind kind, Packed value);
    void takeSavedAt(RecordKey key, std::size_t kind, Packed value);
    // Notes the row's grantor of a slot that held `before` until now.
    void noteGrantor(const ColumnKey& key, const PrivSlot& before, const GrantRow& row,
                     bool grantOption, std::string_view grantor);
    // Drops the records that hold nothing in either copy.
    void dropEmpty(const std::vector<RecordKey>& keys);

    NameTable m_names;
    std::vector<GranteeEntry> m_grantees;
    std::unordered_map<std::uint64_t, std::uint32_t> m_granteeIndex;
    mutable std::vector<Grantee> m_sortedGrantees;
    mutable bool m_sortedValid = true;
    std::unordered_map<RecordKey, Stored> m_records;
    mutable RecordIndex m_index;
    // Records whose copies differ in any way, grantors included.
    std::unordered_set<RecordKey> m_touched;
    int m_changeCount = 0;
    std::map<ColumnKey, ColumnEntry> m_columns;
    std::map<ColumnKey, ColumnGrants> m_askedColumns;
    // The slots that several grantors granted: a small table beside the
    // records, since nearly every slot has one grantor.
    std::map<ColumnKey, std::vector<GrantorEntry>> m_grantors;
    // The objects of the rows put, as name and type in one word.
    std::unordered_set<std::uint64_t> m_rowObjects;
};

template <class Edit>
bool PrivList::editCurrent(const Grantee& grantee, const ObjectRef& object, PrivilegeKind kind,
                           Edit&& edit) {
    const auto index = granteeIndex(grantee);
    if (!index)
        return false;
    const RecordKey key = keyOf(*index, m_names.intern(object.name), object.type);
    const auto found = m_records.find(key);
    const auto i = static_cast<std::size_t>(kindIndex(kind));
    const std::optional<PrivSlot> slot =
        edit(found == m_records.end() ? PrivSlot{} : unpack(found->second.current[i]));
    if (!slot)
        return false;
    if (!m_askedColumns.empty())
        m_askedColumns.erase({key, kindIndex(kind)});
    const Packed value = pack(slot->granted, slot->grantOption, m_names.intern(slot->grantor));
    if (found != m_records.end())
        setPacked(key, found->second, kind, value);
    else if (value != 0)
        setPacked(key, storedAt(key), kind, value);
    return true;
}

template <class Take>
void PrivList::takeRecord(RecordKey key, const Stored& stored, Take& take) const {
    Privilege record;
    for (std::size_t i = 0; i < KindCount; ++i) {
        record.current[i] = unpack(stored.current[i]);
        record.saved[i] = unpack(stored.saved[i]);
    }
    take(granteeOf(key), objectOf(key), record);
}

template <class Take> void PrivList::forEachRecord(Take take) const {
    for (const auto& [key, stored] : m_records)
        takeRecord(key, stored, take);
}

template <class Take>
void PrivList::forEachRecordIn(const RecordSelection& selection, Take take) const {
    const SelectionMasks masks = masksOf(selection);
    constexpr RecordKey objectBits = (RecordKey{1} << 40) - 1;
    for (const auto& [key, stored] : m_records) {
        if (masks.grantees[static_cast<std::size_t>(key >> 40)] ||
            masks.objectTypes[static_cast<std::size_t>(key & 0xffu)] ||
            (!masks.objects.empty() && masks.objects.count(key & objectBits)))
            takeRecord(key, stored, take);
    }
}

template <class Take>
void PrivList::forEachRecordOf(const RecordSelection& selection, Take take) const {
    for (const RecordKey key : indexedKeys(selection)) {
        if (const auto found = m_records.find(key); found != m_records.end())
            takeRecord(key, found->second, take);
    }
}

} // namespace wdx::store
