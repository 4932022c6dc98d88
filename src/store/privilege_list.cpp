/*
 * Holds the privileges of grantees on objects in compact form: names become numbers, and one
 * 64-bit key of grantee, object name and object type leads to a record with a current and a saved
 * word for each kind. put fills both copies from rows read, the set methods edit the current copy,
 * and the take methods bring in a new saved state underneath pending edits. Edits and takes keep
 * m_changeCount and m_touched in step, so undoing, storing and listing changes visit touched
 * records only. Column grants and multiple grantors live in side maps under the same key plus the
 * kind.
 */
#include "store/privilege_list.h"

#include "common/ascii_text.h"

#include <algorithm>
#include <stdexcept>

namespace wdx::store {

namespace {

// A slot is one 32-bit word: three flag bits, then the number of the grantor's name in the 29 bits
// above. Granted with the option by name 5 is 5 * 8 + 2 + 1 = 43. A word of zero is a slot with no
// grant and the empty grantor.
constexpr std::uint32_t GrantedBit = 1;
constexpr std::uint32_t OptionBit = 2;
constexpr std::uint32_t ColumnsBit = 4;
constexpr int GrantorShift = 3;
// The object's name and type in a record key, as granteeWord packs them.
constexpr std::uint64_t ObjectWordMask = 0xffffffffffu;
// A grantee's index takes the top 24 bits of a record key, above 32 bits of name and 8 of type, so
// a larger index would not fit.
constexpr std::uint64_t MaxGrantees = std::uint64_t{1} << 24;

// Packs a name and a type into 40 bits, for grantees and objects alike. Name 3 with type code 5
// gives 3 * 256 + 5 = 773.
std::uint64_t granteeWord(NameId name, ObjectType type) {
    return (std::uint64_t{name} << 8) | static_cast<std::uint8_t>(typeCode(type));
}

// A revoked slot that still names a grantor is not zero, so it keeps its record.
bool isEmpty(const std::array<std::uint32_t, KindCount>& packed) {
    return std::all_of(packed.begin(), packed.end(), [](std::uint32_t s) { return s == 0; });
}

// Whether a row of (grant option, grantor) gives a slot that already holds
// (slot) its option and grantor: the option wins, then the name first in
// order, so that the result does not depend on the order of the rows.
bool takesOver(const PrivSlot& slot, bool grantOption, std::string_view grantor) {
    if (!slot.granted)
        return true;
    if (grantOption != slot.grantOption)
        return grantOption;
    return common::compareNames(grantor, slot.grantor) < 0;
}

bool objectLess(const ObjectRef& a, const ObjectRef& b) {
    if (const int r = common::compareNames(a.name, b.name); r != 0)
        return r < 0;
    // The type decides between equal names, so that a role and a user of one name keep a fixed
    // order.
    return a.type < b.type;
}

bool granteeLess(const Grantee& a, const Grantee& b) {
    if (const int r = common::compareNames(a.name, b.name); r != 0)
        return r < 0;
    return a.type < b.type;
}

} // namespace

PrivList::PrivList() = default;
// The members can simply be moved: a moved deque hands over its strings where they lie, so the
// views that key the name map stay valid.
PrivList::PrivList(PrivList&&) noexcept = default;
PrivList& PrivList::operator=(PrivList&&) noexcept = default;
PrivList::~PrivList() = default;

PrivList::Packed PrivList::pack(bool granted, bool option, NameId grantor, bool onColumns) {
    return (grantor << GrantorShift) | (onColumns ? ColumnsBit : 0) | (option ? OptionBit : 0) |
           (granted ? GrantedBit : 0);
}

PrivSlot PrivList::unpack(Packed slot) const {
    // The grantor is a view into the name table, not a copy, so a slot must not be used after the
    // list is cleared or destroyed.
    return {(slot & GrantedBit) != 0, (slot & OptionBit) != 0, m_names.view(slot >> GrantorShift),
            (slot & ColumnsBit) != 0};
}

// ---- grantees ----

std::optional<std::uint32_t> PrivList::granteeIndex(const Grantee& grantee) const {
    // Looks the name up without adding it, so a question about an unknown grantee leaves the list
    // unchanged. A name the table lacks cannot belong to any grantee.
    const auto name = m_names.find(grantee.name);
    if (!name)
        return std::nullopt;
    const auto found = m_granteeIndex.find(granteeWord(*name, grantee.type));
    if (found == m_granteeIndex.end())
        return std::nullopt;
    return found->second;
}

// Finds or adds. The index is the grantee's position in m_grantees and is built into record keys,
// so entries are neither moved nor removed before clear.
std::uint32_t PrivList::granteeIndex(std::string_view name, ObjectType type) {
    const NameId id = m_names.intern(name);
    const auto [entry, added] = m_granteeIndex.try_emplace(
        granteeWord(id, type), static_cast<std::uint32_t>(m_grantees.size()));
    if (added) {
        if (m_grantees.size() >= MaxGrantees)
            throw std::length_error("Too many grantees");
        m_grantees.push_back({id, type});
        m_sortedValid = false;
    }
    return entry->second;
}

// Sorts on the first call after a grantee was added and returns the cached copy until the next
// one. The reference stays good, but a later call may refill the vector behind it.
const std::vector<Grantee>& PrivList::grantees() const {
    if (!m_sortedValid) {
        m_sortedGrantees.clear();
        m_sortedGrantees.reserve(m_grantees.size());
        for (const GranteeEntry& g : m_grantees)
            m_sortedGrantees.push_back({std::string(m_names.view(g.name)), g.type});
        std::sort(m_sortedGrantees.begin(), m_sortedGrantees.end(), granteeLess);
        m_sortedValid = true;
    }
    return m_sortedGrantees;
}

bool PrivList::hasGrantee(const Grantee& grantee) const {
    return granteeIndex(grantee).has_value();
}

void PrivList::ensureGrantee(const Grantee& grantee) {
    granteeIndex(grantee.name, grantee.type);
}

// ---- records ----

PrivList::RecordKey PrivList::keyOf(std::uint32_t grantee, NameId object, ObjectType type) const {
    // Grantee 2 on name 5 with type code 1 gives 2 shifted by 40, plus 5 * 256 + 1 = 1281. The low
    // 40 bits equal granteeWord of the object, which lets an object be matched with a mask alone.
    return (RecordKey{grantee} << 40) | (RecordKey{object} << 8) |
           static_cast<std::uint8_t>(typeCode(type));
}

std::optional<PrivList::RecordKey> PrivList::keyOf(const Grantee& grantee,
                                                   const ObjectRef& object) const {
    // Both parts must be known already. Without either of them there can be no record, and callers
    // answer with an empty slot or null.
    const auto index = granteeIndex(grantee);
    const auto name = m_names.find(object.name);
    if (!index || !name)
        return std::nullopt;
    return keyOf(*index, *name, object.type);
}

Grantee PrivList::granteeOf(RecordKey key) const {
    const GranteeEntry& g = m_grantees[static_cast<std::size_t>(key >> 40)];
    return {std::string(m_names.view(g.name)), g.type};
}

ObjectRef PrivList::objectOf(RecordKey key) const {
    // After the shift the mask cuts off the grantee's bits, leaving the 32 bits of the name.
    const auto name = static_cast<NameId>((key >> 8) & 0xffffffffu);
    return {std::string(m_names.view(name)), static_cast<ObjectType>(key & 0xffu)};
}

PrivList::Stored& PrivList::storedAt(RecordKey key) {
    const auto found = m_records.find(key);
    return found != m_records.end() ? found->second : addRecord(key);
}

PrivList::Stored& PrivList::addRecord(RecordKey key) {
    Stored& record = m_records[key];
    // An index already built is kept up with the new key. Erasing a record does not take its key
    // out, so a key in the index may have no record left, or be listed twice when the record came
    // back.
    if (m_index.built)
        indexRecord(key);
    return record;
}

Privilege PrivList::record(const Grantee& grantee, const ObjectRef& object) const {
    Privilege result;
    const auto key = keyOf(grantee, object);
    // Unknown names and missing records both give the default: every slot empty in both copies.
    if (!key)
        return result;
    const auto found = m_records.find(*key);
    if (found == m_records.end())
        return result;
    for (std::size_t i = 0; i < KindCount; ++i) {
        result.current[i] = unpack(found->second.current[i]);
        result.saved[i] = unpack(found->second.saved[i]);
    }
    return result;
}

PrivSlot PrivList::current(const Grantee& grantee, const ObjectRef& object,
                           PrivilegeKind kind) const {
    const auto key = keyOf(grantee, object);
    if (!key)
        return {};
    const auto found = m_records.find(*key);
    return found == m_records.end() ? PrivSlot{} : unpack(found->second.current[kindIndex(kind)]);
}

PrivSlot PrivList::saved(const Grantee& grantee, const ObjectRef& object,
                         PrivilegeKind kind) const {
    const auto key = keyOf(grantee, object);
    if (!key)
        return {};
    const auto found = m_records.find(*key);
    return found == m_records.end() ? PrivSlot{} : unpack(found->second.saved[kindIndex(kind)]);
}

// Writes one current slot and settles the bookkeeping. It may erase the record at the end, so the
// caller's reference must not be used afterwards.
void PrivList::setPacked(RecordKey key, Stored& record, PrivilegeKind kind, Packed value) {
    const auto i = static_cast<std::size_t>(kindIndex(kind));
    const PrivSlot saved = unpack(record.saved[i]);
    const bool wasChanged = unpack(record.current[i]).differsFrom(saved);
    record.current[i] = value;
    const bool isChanged = unpack(value).differsFrom(saved);
    // Adds 1 when the slot becomes changed, takes 1 off when it returns to the saved state, and
    // adds 0 otherwise, as when an edit follows an edit.
    m_changeCount += static_cast<int>(isChanged) - static_cast<int>(wasChanged);
    // Compares whole words, grantor included. A slot that differs in its grantor alone is
    // therefore touched, and restored or stored with the rest, though it is not counted as a
    // change.
    if (record.current != record.saved) {
        m_touched.insert(key);
        return;
    }
    m_touched.erase(key);
    // Both copies are equal here, so testing one is enough.
    if (isEmpty(record.current))
        m_records.erase(key);
}

void PrivList::setCurrent(const Grantee& grantee, const ObjectRef& object, PrivilegeKind kind,
                          const PrivSlot& slot) {
    const std::uint32_t index = granteeIndex(grantee.name, grantee.type);
    const RecordKey key = keyOf(index, m_names.intern(object.name), object.type);
    // A plain grant or revoke replaces any earlier request for chosen columns. The flag onColumns
    // of the given slot is not carried over either, since it must go together with an entry in
    // m_askedColumns.
    m_askedColumns.erase({key, kindIndex(kind)});
    writeCurrent(key, kind, pack(slot.granted, slot.grantOption, m_names.intern(slot.grantor)));
}

void PrivList::writeCurrent(RecordKey key, PrivilegeKind kind, Packed value) {
    const auto found = m_records.find(key);
    // Clearing a slot that has no record changes nothing, and stopping here avoids adding a record
    // only to erase it.
    if (found == m_records.end() && value == 0)
        return;
    setPacked(key, found != m_records.end() ? found->second : storedAt(key), kind, value);
}

// Sorts the request into three cases: no columns is a revoke, the columns already saved undo the
// edit, and anything else becomes a pending request. The first two go through setCurrent, which
// also drops columns asked before.
void PrivList::setCurrentColumns(const Grantee& grantee, const ObjectRef& object,
                                 PrivilegeKind kind, const ColumnGrants& columns,
                                 std::string_view grantor) {
    const PrivSlot was = saved(grantee, object, kind);
    const ColumnGrants* savedColumns = columnGrants(grantee, object, kind);
    if (columns.empty() || (was.granted && savedColumns && *savedColumns == columns)) {
        // Nothing but what is saved, or a revoke.
        setCurrent(grantee, object, kind, columns.empty() ? PrivSlot{false, false, grantor} : was);
        return;
    }
    // The slot has a single option flag, set as soon as one column carries the option. Which
    // column it was stands in m_askedColumns.
    const bool option = std::any_of(columns.begin(), columns.end(),
                                    [](const ColumnGrant& c) { return c.grantOption; });
    const std::uint32_t index = granteeIndex(grantee.name, grantee.type);
    const RecordKey key = keyOf(index, m_names.intern(object.name), object.type);
    // Differing columns can hide behind equal flags: if SELECT is saved on A and now asked on A
    // and B, the slot is granted both times. The columns flag set below makes it count as changed.
    m_askedColumns[{key, kindIndex(kind)}] = columns;
    writeCurrent(key, kind, pack(true, option, m_names.intern(grantor), true));
}

const ColumnGrants* PrivList::askedColumns(const Grantee& grantee, const ObjectRef& object,
                                           PrivilegeKind kind) const {
    if (m_askedColumns.empty())
        return nullptr;
    const auto key = keyOf(grantee, object);
    if (!key)
        return nullptr;
    const auto entry = m_askedColumns.find({*key, kindIndex(kind)});
    // The pointer leads into the map and holds only until this entry is dropped, by another edit
    // of the slot, a restore, a store or a clear.
    return entry == m_askedColumns.end() ? nullptr : &entry->second;
}

// Tells the list what the database holds for one slot, leaving an edit of that slot in place.
void PrivList::takeSaved(const Grantee& grantee, const ObjectRef& object, PrivilegeKind kind,
                         const PrivSlot& slot) {
    const std::uint32_t index = granteeIndex(grantee.name, grantee.type);
    const RecordKey key = keyOf(index, m_names.intern(object.name), object.type);
    takeSavedAt(key, static_cast<std::size_t>(kindIndex(kind)),
                pack(slot.granted, slot.grantOption, m_names.intern(slot.grantor)));
}

void PrivList::takeSavedAt(RecordKey key, std::size_t kind, Packed value) {
    auto found = m_records.find(key);
    if (found == m_records.end()) {
        if (value == 0)
            return;
        addRecord(key);
        // Found anew because addRecord returns the record, while the erase below needs its
        // iterator.
        found = m_records.find(key);
    }
    Stored& record = found->second;
    // Pending goes by differsFrom, so a current slot that differs only in its grantor is
    // overwritten like an unchanged one.
    const bool pending = unpack(record.current[kind]).differsFrom(unpack(record.saved[kind]));
    if (pending) {
        // The edit stays pending against what the database holds now.
        const PrivSlot current = unpack(record.current[kind]);
        record.saved[kind] = value;
        // The slot counted as 1 before and counts as 1 or 0 now. If a grant was pending and the
        // database turns out to hold it already, the difference is gone and the count falls by
        // one.
        m_changeCount += static_cast<int>(current.differsFrom(unpack(value))) - 1;
    } else {
        record.saved[kind] = value;
        record.current[kind] = value;
    }
    // Decided on the whole record, since another kind may still carry an edit when this slot has
    // none.
    if (record.current == record.saved) {
        m_touched.erase(key);
        if (isEmpty(record.current))
            m_records.erase(found);
    } else {
        m_touched.insert(key);
    }
}

// Makes the saved state on the given objects equal to that of another list. Name numbers and
// grantee indexes mean something only within their own list, so held's keys and grantors are
// translated first, and then each slot goes through takeSavedAt.
void PrivList::takeSavedOn(const PrivList& held, const std::vector<ObjectRef>& objects) {
    // The objects as the low word of this list's record keys, and held's
    // words of the same objects turned into this list's.
    std::unordered_set<std::uint64_t> wanted;
    std::unordered_map<std::uint64_t, std::uint64_t> fromHeld;
    for (const ObjectRef& object : objects) {
        const std::uint64_t word = granteeWord(m_names.intern(object.name), object.type);
        wanted.insert(word);
        // An object held does not know gets no translation but stays in wanted, so that what this
        // list has saved on it is cleared below.
        if (const auto name = held.m_names.find(object.name))
            fromHeld.emplace(granteeWord(*name, object.type), word);
    }
    // Every grantee held has, listed here too.
    std::vector<std::uint32_t> grantees;
    grantees.reserve(held.m_grantees.size());
    // Filled in the order of held's grantees, so the position in this vector is held's index and
    // the value is this list's.
    for (const GranteeEntry& g : held.m_grantees)
        grantees.push_back(granteeIndex(held.m_names.view(g.name), g.type));
    // Held's saved slots under this list's keys, each grantor's name found once.
    std::unordered_map<NameId, NameId> grantors;
    const auto translated = [&](Packed slot) -> Packed {
        const NameId grantor = slot >> GrantorShift;
        auto [entry, added] = grantors.try_emplace(grantor, 0);
        if (added)
            entry->second = m_names.intern(held.m_names.view(grantor));
        // Keeps the three flag bits and exchanges the name. A word of 43, flags 3 and name 5,
        // becomes 75 when that name is number 9 here.
        return (slot & ((1u << GrantorShift) - 1)) | (entry->second << GrantorShift);
    };
    std::unordered_map<RecordKey, std::array<Packed, KindCount>> heldSlots;
    for (const auto& [key, stored] : held.m_records) {
        const auto object = fromHeld.find(key & ObjectWordMask);
        if (object == fromHeld.end())
            continue;
        const RecordKey mine = (RecordKey{grantees[key >> 40]} << 40) | object->second;
        std::array<Packed, KindCount>& packed = heldSlots[mine];
        for (std::size_t i = 0; i < KindCount; ++i)
            packed[i] = translated(stored.saved[i]);
    }
    // The records either list holds on the objects: what held lacks is no
    // longer granted.
    std::vector<RecordKey> keys;
    // The keys are gathered before anything is written, because takeSavedAt adds and erases
    // records and would upset a walk over m_records.
    for (const auto& entry : m_records) {
        if (wanted.count(entry.first & ObjectWordMask))
            keys.push_back(entry.first);
    }
    for (const auto& entry : heldSlots) {
        if (!m_records.count(entry.first))
            keys.push_back(entry.first);
    }
    static const std::array<Packed, KindCount> none{};
    for (const RecordKey key : keys) {
        const auto found = heldSlots.find(key);
        const std::array<Packed, KindCount>& packed =
            found != heldSlots.end() ? found->second : none;
        // The record may be erased at one kind and added again at a later one, which is why each
        // call starts from the key and not from a reference.
        for (std::size_t i = 0; i < KindCount; ++i)
            takeSavedAt(key, i, packed[i]);
    }
}

// Adds one row read from the database to both copies of its slot. Several rows may fall on one
// slot, from different grantors or for different columns; the slot keeps a summary and the side
// maps the details.
void PrivList::put(const GrantRow& row) {
    const std::uint32_t index = granteeIndex(row.user, row.userType);
    const NameId object = m_names.intern(row.object);
    // Noted before the letter is looked at, so that objects also lists an object whose rows have
    // no known kind.
    m_rowObjects.insert(granteeWord(object, row.objectType));
    const RecordKey key = keyOf(index, object, row.objectType);
    const auto kind = kindOfLetter(row.letter);
    if (!kind)
        return;
    Stored& record = storedAt(key);
    const auto i = static_cast<std::size_t>(kindIndex(*kind));
    // A copy of the slot before this row. noteGrantor and the column entry below both need that
    // earlier state, after the record itself has changed.
    const PrivSlot slot = unpack(record.current[i]);
    const bool option = row.grantOption != 0;
    const std::string_view grantor = common::trimTrailingBlanks(row.grantor);
    const bool wasGranted = slot.granted;
    // Must come before the slot and m_columns take in this row, as it rebuilds the first grantor's
    // share from them.
    noteGrantor({key, kindIndex(*kind)}, slot, row, option, grantor);
    if (takesOver(slot, option, grantor)) {
        record.current[i] = pack(true, option, m_names.intern(grantor));
        // Both copies get the same word, so a row put leaves no change to count. This is meant for
        // loading, not for a slot with a pending edit.
        record.saved[i] = record.current[i];
    }
    if (!kindInfo(*kind).onColumns || (row.field.empty() && m_columns.empty()))
        return;
    const ColumnKey columnKey{key, kindIndex(*kind)};
    const auto entry = m_columns.find(columnKey);
    // A grant on the whole object needs an entry only if columns were seen before. Otherwise the
    // slot says it all, and the entry is made from it should a column row follow.
    if (row.field.empty()) {
        if (entry != m_columns.end()) {
            entry->second.onWholeObject = true;
            entry->second.wholeOption = entry->second.wholeOption || option;
        }
        return;
    }
    // Rows put before without an entry granted the slot on the whole object.
    ColumnEntry& columns = entry != m_columns.end()
                               ? entry->second
                               : m_columns[columnKey] =
                                     ColumnEntry{wasGranted, wasGranted && slot.grantOption, {}};
    addColumnGrant(columns.columns, row.field, option);
}

// Turns a selection into flags by grantee index and a set of object words, so a record can be
// tested from its key without comparing text. Names the list does not know have no records and are
// passed over.
PrivList::SelectionMasks PrivList::masksOf(const RecordSelection& selection) const {
    SelectionMasks masks;
    masks.grantees.assign(m_grantees.size(), false);
    for (const Grantee& g : selection.grantees) {
        if (const auto index = granteeIndex(g))
            masks.grantees[*index] = true;
    }
    for (const ObjectType type : selection.granteeTypes) {
        for (std::size_t i = 0; i < m_grantees.size(); ++i) {
            if (m_grantees[i].type == type)
                masks.grantees[i] = true;
        }
    }
    for (const ObjectRef& o : selection.objects) {
        if (const auto name = m_names.find(o.name))
            masks.objects.insert(granteeWord(*name, o.type));
    }
    for (const ObjectType type : selection.objectTypes)
        masks.objectTypes[static_cast<std::uint8_t>(typeCode(type))] = true;
    return masks;
}

void PrivList::prepareIndex() const {
    if (m_index.built)
        return;
    m_index.byGrantee.assign(m_grantees.size(), {});
    m_index.byObject.clear();
    for (const auto& entry : m_records)
        indexRecord(entry.first);
    // Set last: if the filling throws, the next call starts again from empty lists.
    m_index.built = true;
}

void PrivList::indexRecord(RecordKey key) const {
    const auto grantee = static_cast<std::size_t>(key >> 40);
    // Grantees can be added after the index was built, so the vector grows when the first record
    // of one arrives.
    if (grantee >= m_index.byGrantee.size())
        m_index.byGrantee.resize(grantee + 1);
    m_index.byGrantee[grantee].push_back(key);
    m_index.byObject[key & ObjectWordMask].push_back(key);
}

// Gathers the keys that any part of the selection names, not those that meet all its parts.
std::vector<PrivList::RecordKey> PrivList::indexedKeys(const RecordSelection& selection) const {
    prepareIndex();
    std::vector<RecordKey> keys;
    const auto add = [&keys](const std::vector<RecordKey>* listed) {
        if (listed)
            keys.insert(keys.end(), listed->begin(), listed->end());
    };
    const auto ofGrantee = [this](std::size_t index) {
        // A grantee added since the index was built, and still without a record, lies past the end
        // and has no keys.
        return index < m_index.byGrantee.size() ? &m_index.byGrantee[index] : nullptr;
    };
    const auto onObject = [this](std::uint64_t word) -> const std::vector<RecordKey>* {
        const auto found = m_index.byObject.find(word);
        return found != m_index.byObject.end() ? &found->second : nullptr;
    };
    for (const Grantee& g : selection.grantees) {
        if (const auto index = granteeIndex(g))
            add(ofGrantee(*index));
    }
    for (const ObjectType type : selection.granteeTypes) {
        for (std::size_t i = 0; i < m_grantees.size(); ++i) {
            if (m_grantees[i].type == type)
                add(ofGrantee(i));
        }
    }
    for (const ObjectRef& o : selection.objects) {
        if (const auto name = m_names.find(o.name))
            add(onObject(granteeWord(*name, o.type)));
    }
    if (!selection.objectTypes.empty()) {
        std::array<bool, 256> types{};
        for (const ObjectType type : selection.objectTypes)
            types[static_cast<std::uint8_t>(typeCode(type))] = true;
        // There is no list by type, so every object of the index is passed and the type read from
        // the low byte of its word.
        for (const auto& [word, listed] : m_index.byObject) {
            if (types[static_cast<std::size_t>(word & 0xffu)])
                add(&listed);
        }
    }
    // A record chosen both by its grantee and by its object was added twice, and so were keys the
    // index lists twice. Sorting brings them together, and also orders the result by grantee
    // index, name number and type.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

// Keeps grants apart by grantor, but only for slots with at least two of them. As long as one
// grantor gave everything, the slot and its columns tell the same and no entry is made.
void PrivList::noteGrantor(const ColumnKey& key, const PrivSlot& before, const GrantRow& row,
                           bool grantOption, std::string_view grantor) {
    auto found = m_grantors.find(key);
    if (found == m_grantors.end()) {
        if (!before.granted || before.grantor == grantor)
            return;
        // A second grantor: until now the slot and its columns held the first one's rows.
        GrantorEntry first{*m_names.find(before.grantor), true, before.grantOption, {}};
        if (const auto columns = m_columns.find(key); columns != m_columns.end()) {
            first.onWholeObject = columns->second.onWholeObject;
            // With a column entry, the slot's option may come from a column. Only the option of a
            // grant on the whole object belongs here, while those of columns stay with the
            // columns.
            first.grantOption = first.onWholeObject && columns->second.wholeOption;
            first.columns = columns->second.columns;
        }
        found = m_grantors.emplace(key, std::vector<GrantorEntry>{std::move(first)}).first;
    }
    std::vector<GrantorEntry>& entries = found->second;
    const NameId id = m_names.intern(grantor);
    // A grantor may give several rows, such as one for each column, and they all gather in one
    // entry.
    auto entry = std::find_if(entries.begin(), entries.end(),
                              [id](const GrantorEntry& e) { return e.grantor == id; });
    if (entry == entries.end())
        entry = entries.insert(entries.end(), GrantorEntry{id, false, false, {}});
    if (row.field.empty()) {
        entry->onWholeObject = true;
        entry->grantOption = entry->grantOption || grantOption;
    } else {
        addColumnGrant(entry->columns, row.field, grantOption);
    }
}

// An empty answer means that no second grantor is known, not that nothing is granted: the slot
// itself names a single grantor.
GrantorGrants PrivList::grantorGrants(const Grantee& grantee, const ObjectRef& object,
                                      PrivilegeKind kind) const {
    GrantorGrants grants;
    if (m_grantors.empty())
        return grants;
    const auto key = keyOf(grantee, object);
    if (!key)
        return grants;
    const auto found = m_grantors.find({*key, kindIndex(kind)});
    if (found == m_grantors.end())
        return grants;
    for (const GrantorEntry& e : found->second) {
        // Once granted on the whole object the columns are moot.
        grants.push_back({std::string(m_names.view(e.grantor)), e.onWholeObject, e.grantOption,
                          e.onWholeObject ? ColumnGrants{} : e.columns});
    }
    // Entries stand in the order their rows came, so they are sorted to give the same answer for
    // any order.
    std::sort(grants.begin(), grants.end(), [](const GrantorGrant& a, const GrantorGrant& b) {
        return common::compareNames(a.grantor, b.grantor) < 0;
    });
    return grants;
}

void PrivList::replaceGrantorGrants(const Grantee& grantee, const ObjectRef& object,
                                    PrivilegeKind kind, const GrantorGrants& grants) {
    // One grantor or none needs no entry, in keeping with noteGrantor. The key is only looked up,
    // so clearing an unknown grantee does not add it.
    if (grants.size() < 2) {
        if (const auto key = keyOf(grantee, object))
            m_grantors.erase({*key, kindIndex(kind)});
        return;
    }
    const std::uint32_t index = granteeIndex(grantee.name, grantee.type);
    const RecordKey key = keyOf(index, m_names.intern(object.name), object.type);
    std::vector<GrantorEntry>& entries = m_grantors[{key, kindIndex(kind)}];
    entries.clear();
    for (const GrantorGrant& g : grants)
        entries.push_back({m_names.intern(g.grantor), g.onWholeObject, g.grantOption, g.columns});
}

// Tells the objects of the rows put, also those whose record was erased since. Edits do not add to
// it.
std::vector<ObjectRef> PrivList::objects() const {
    std::vector<ObjectRef> objects;
    objects.reserve(m_rowObjects.size());
    for (const std::uint64_t word : m_rowObjects)
        objects.push_back({std::string(m_names.view(static_cast<NameId>(word >> 8))),
                           static_cast<ObjectType>(word & 0xffu)});
    return objects;
}

// Name numbers and grantee indexes start again from zero, so everything keyed by them has to go in
// the same call.
void PrivList::clear() {
    m_rowObjects.clear();
    m_columns.clear();
    m_askedColumns.clear();
    m_grantors.clear();
    m_records.clear();
    m_index = {};
    m_touched.clear();
    m_changeCount = 0;
    m_grantees.clear();
    m_granteeIndex.clear();
    m_sortedGrantees.clear();
    // With no grantees the empty sorted copy is already right.
    m_sortedValid = true;
    m_names.clear();
}

void PrivList::dropEmpty(const std::vector<RecordKey>& keys) {
    for (const RecordKey key : keys) {
        const auto found = m_records.find(key);
        if (found != m_records.end() && isEmpty(found->second.current) &&
            isEmpty(found->second.saved))
            m_records.erase(found);
    }
}

void PrivList::restoreSaved() {
    // Copied because the keys are needed again for dropEmpty, after m_touched is cleared. A
    // touched key has its record still, since a record is erased only after its key was taken out
    // of m_touched.
    const std::vector<RecordKey> touched(m_touched.begin(), m_touched.end());
    for (const RecordKey key : touched) {
        Stored& record = m_records[key];
        record.current = record.saved;
    }
    m_touched.clear();
    m_changeCount = 0;
    m_askedColumns.clear();
    // A record that existed only for an edit is empty once undone, and goes.
    dropEmpty(touched);
}

// Takes the edits as saved, for use once the database holds them. The current copy becomes the
// saved one, and requests for columns become column grants.
void PrivList::storeCurrent() {
    const std::vector<RecordKey> touched(m_touched.begin(), m_touched.end());
    for (const RecordKey key : touched) {
        Stored& record = m_records[key];
        for (std::size_t i = 0; i < KindCount; ++i) {
            // Who else granted a changed slot is known again only from the database.
            if (record.current[i] != record.saved[i])
                m_grantors.erase({key, static_cast<int>(i)});
            // The flag marks a request, and this one is done. Left set, it would pass into the
            // saved copy and hide a later request for other columns.
            record.current[i] &= ~ColumnsBit;
        }
        record.saved = record.current;
    }
    // The columns asked are now those granted.
    for (auto& [key, columns] : m_askedColumns)
        m_columns[key] = ColumnEntry{false, false, std::move(columns)};
    m_askedColumns.clear();
    m_touched.clear();
    m_changeCount = 0;
    dropEmpty(touched);
}

std::vector<SlotKey> PrivList::changedSlots() const {
    std::vector<SlotKey> changes;
    // m_changeCount counts by the same test as the loop below, so it is the number of entries to
    // expect.
    changes.reserve(static_cast<std::size_t>(m_changeCount));
    for (const RecordKey key : m_touched) {
        const Stored& record = m_records.at(key);
        for (int i = 0; i < KindCount; ++i) {
            const auto at = static_cast<std::size_t>(i);
            // A touched record can hold kinds without a change, or with another grantor only;
            // neither is listed.
            if (unpack(record.current[at]).differsFrom(unpack(record.saved[at])))
                changes.push_back({granteeOf(key), objectOf(key), kindAt(i), {}});
        }
    }
    // Ordered by grantee, object and kind, so that the result does not follow the order of the
    // keys in m_touched.
    std::sort(changes.begin(), changes.end(), [](const SlotKey& a, const SlotKey& b) {
        if (a.grantee != b.grantee)
            return granteeLess(a.grantee, b.grantee);
        if (a.object != b.object)
            return objectLess(a.object, b.object);
        return a.kind < b.kind;
    });
    return changes;
}

std::vector<ObjectRef> PrivList::objectsOf(const Grantee& grantee) const {
    std::vector<ObjectRef> objects;
    const auto index = granteeIndex(grantee);
    if (!index)
        return objects;
    // Walks every record rather than building the index, so the cost grows with the whole list.
    for (const auto& entry : m_records) {
        if ((entry.first >> 40) == *index)
            objects.push_back(objectOf(entry.first));
    }
    return objects;
}

std::vector<std::pair<Grantee, ObjectRef>>
PrivList::recordsOn(const std::vector<ObjectRef>& objects) const {
    // The objects become words first, so that one pass over the records serves however many
    // objects are asked for.
    std::unordered_set<std::uint64_t> wanted;
    for (const ObjectRef& object : objects) {
        if (const auto name = m_names.find(object.name))
            wanted.insert(granteeWord(*name, object.type));
    }
    std::vector<std::pair<Grantee, ObjectRef>> found;
    if (wanted.empty())
        return found;
    for (const auto& entry : m_records) {
        if (wanted.count(entry.first & ObjectWordMask))
            found.emplace_back(granteeOf(entry.first), objectOf(entry.first));
    }
    return found;
}

const ColumnGrants* PrivList::columnGrants(const Grantee& grantee, const ObjectRef& object,
                                           PrivilegeKind kind) const {
    if (m_columns.empty())
        return nullptr;
    const auto key = keyOf(grantee, object);
    if (!key)
        return nullptr;
    const auto entry = m_columns.find({*key, kindIndex(kind)});
    // Null stands for no column grants as well as for a grant on the whole object, which outweighs
    // them. The saved slot tells the two apart.
    if (entry == m_columns.end() || entry->second.onWholeObject)
        return nullptr;
    return &entry->second.columns;
}

void PrivList::replaceColumnGrants(const Grantee& grantee, const ObjectRef& object,
                                   PrivilegeKind kind, const ColumnGrants* columns) {
    // Null and an empty list both mean that no columns are left, and then the entry must go: an
    // empty one would still be found by columnGrants.
    if (!columns || columns->empty()) {
        if (const auto key = keyOf(grantee, object))
            m_columns.erase({*key, kindIndex(kind)});
        return;
    }
    const std::uint32_t index = granteeIndex(grantee.name, grantee.type);
    const RecordKey key = keyOf(index, m_names.intern(object.name), object.type);
    // Not on the whole object, so columnGrants returns exactly these columns from now on.
    m_columns[{key, kindIndex(kind)}] = ColumnEntry{false, false, *columns};
}

} // namespace wdx::store
