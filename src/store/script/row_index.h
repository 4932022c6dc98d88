#pragma once

#include "store/slot_key.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace wdx::store {

// A row's key as a diff compares rows: its slot and grantor, the option aside.
std::uint64_t rowKeyHash(const PrivilegeRow& row);
bool sameRowKey(const PrivilegeRow& a, const PrivilegeRow& b);
bool rowKeyLess(const PrivilegeRow& a, const PrivilegeRow& b);

// The rows of one side of a diff that it compares, each key once: of rows
// of one key the last one stands for it. An open table of row numbers
// with each row's hash beside it: a diff matches a million rows of each
// side, which maps of nodes would take seconds to build and probe.
class RowIndex {
public:
    static constexpr std::size_t None = static_cast<std::size_t>(-1);

    // The rows stay the caller's and outlive the index; `compared` says
    // which of them count.
    RowIndex(const PrivilegeRows& rows, const std::vector<bool>& compared);

    // The number of the row that stands for the key of `row`; None when no
    // row of that key counts.
    std::size_t find(const PrivilegeRow& row) const;
    bool contains(const PrivilegeRow& row) const { return find(row) != None; }
    const PrivilegeRow& at(std::size_t number) const { return m_rows[number]; }
    // Leaves the key of `row` out from now on.
    void drop(const PrivilegeRow& row);

    // Calls f on the row standing for each key, in the order of the rows.
    template <class F> void forEach(F f) const {
        for (std::size_t i = 0; i < m_rows.size(); ++i) {
            if (m_stands[i])
                f(m_rows[i]);
        }
    }

private:
    std::size_t slotOf(const PrivilegeRow& row, std::uint64_t hash) const;

    const PrivilegeRows& m_rows;
    std::vector<std::uint64_t> m_hashes;
    // Row number + 1 per slot, 0 for an empty one; a power of two of them.
    std::vector<std::uint32_t> m_slots;
    std::vector<bool> m_stands;
};

} // namespace wdx::store
