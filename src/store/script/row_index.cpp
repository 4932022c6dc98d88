/*
 * Maps a row's key, its slot and grantor, to the row's number in a hash table with linear probing.
 * The constructor enters the compared rows, and find and drop reach them through slotOf. Dropping
 * a row clears its m_stands flag but leaves its slot filled, because an emptied slot would cut the
 * probe path to keys behind it.
 */
#include "store/script/row_index.h"

#include <functional>
#include <stdexcept>
#include <string_view>
#include <tuple>

namespace wdx::store {

// Has to use no field that sameRowKey ignores, or equal keys would get different hashes and miss
// each other.
std::uint64_t rowKeyHash(const PrivilegeRow& row) {
    const std::hash<std::string_view> text;
    std::uint64_t h = text(row.slot.grantee.name);
    const auto mix = [&h](std::uint64_t v) {
        h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    };
    mix(text(row.slot.object.name));
    mix(text(row.grantor));
    mix(text(row.slot.column));
    mix((static_cast<std::uint64_t>(typeCode(row.slot.grantee.type)) << 16) ^
        (static_cast<std::uint64_t>(typeCode(row.slot.object.type)) << 8) ^
        static_cast<std::uint64_t>(kindIndex(row.slot.kind)));
    return h;
}

bool sameRowKey(const PrivilegeRow& a, const PrivilegeRow& b) {
    return a.slot == b.slot && a.grantor == b.grantor;
}

bool rowKeyLess(const PrivilegeRow& a, const PrivilegeRow& b) {
    return std::tie(a.slot, a.grantor) < std::tie(b.slot, b.grantor);
}

RowIndex::RowIndex(const PrivilegeRows& rows, const std::vector<bool>& compared)
    : m_rows(rows)
    , m_hashes(rows.size())
    , m_stands(rows.size(), false) {
    if (rows.size() >= 0x7fffffffu)
        throw std::length_error("Too many privilege rows to compare");
    // At least twice as many slots as rows (8 rows give 16, 9 give 32), so an empty slot always
    // ends a probe; the power of two lets a mask replace the division.
    std::size_t size = 16;
    while (size < 2 * rows.size())
        size *= 2;
    m_slots.assign(size, 0);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!compared[i])
            continue;
        m_hashes[i] = rowKeyHash(rows[i]);
        const std::size_t slot = slotOf(rows[i], m_hashes[i]);
        // If rows 2 and 5 share a key, the slot goes from 3 to 6 and row 2 no longer stands.
        if (m_slots[slot] != 0)
            m_stands[m_slots[slot] - 1] = false;
        m_slots[slot] = static_cast<std::uint32_t>(i + 1);
        m_stands[i] = true;
    }
}

std::size_t RowIndex::slotOf(const PrivilegeRow& row, std::uint64_t hash) const {
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t held = m_slots[slot];
        if (held == 0 || (m_hashes[held - 1] == hash && sameRowKey(m_rows[held - 1], row)))
            return slot;
    }
}

std::size_t RowIndex::find(const PrivilegeRow& row) const {
    const std::uint32_t held = m_slots[slotOf(row, rowKeyHash(row))];
    return held == 0 || !m_stands[held - 1] ? None : held - 1;
}

void RowIndex::drop(const PrivilegeRow& row) {
    const std::size_t number = find(row);
    if (number != None)
        m_stands[number] = false;
}

} // namespace wdx::store
