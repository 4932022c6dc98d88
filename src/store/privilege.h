#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace wdx::store {

// Slot order of a record, of the letters in RDB$PRIVILEGE and of the grid's columns.
inline constexpr std::string_view PrivilegeLetters = "SIUDRX";
inline constexpr int SlotCount = 6;
enum class SlotIndex : int { Select, Insert, Update, Delete, Reference, Execute };

// A letter that selects no slot: what an empty RDB$PRIVILEGE reads as.
inline constexpr char NoPrivilegeLetter = ' ';
// The grantor of a privilege row that names none.
inline constexpr std::string_view NoGrantor = "-";

// The slot of a privilege letter, or -1: only the six upper-case letters select one.
int slotOfLetter(char letter);

// A grantor name of fixed capacity, held inside its slot.
class GrantorName {
public:
    static constexpr std::size_t Capacity = 32;

    GrantorName() = default;
    // Keeps the first Capacity bytes, never splitting a UTF-8 sequence.
    void assign(std::string_view name);
    void clear() { m_size = 0; }
    std::string_view view() const { return {m_data.data(), m_size}; }
    bool isEmpty() const { return m_size == 0; }
    friend bool operator==(const GrantorName& a, const GrantorName& b) {
        return a.view() == b.view();
    }

private:
    std::array<char, Capacity> m_data{};
    std::uint8_t m_size = 0;
};

struct PrivSlot {
    bool granted = false;
    bool grantOption = false;
    GrantorName grantor;

    // Changed in the sense of the change count: the grantor alone does not count.
    bool differsFrom(const PrivSlot& other) const {
        return granted != other.granted || grantOption != other.grantOption;
    }
};

// The six slots S, I, U, D, R, X, by position or by name.
struct PrivSlots : std::array<PrivSlot, SlotCount> {
    using std::array<PrivSlot, SlotCount>::operator[];
    PrivSlot& operator[](SlotIndex slot) { return (*this)[static_cast<std::size_t>(slot)]; }
    const PrivSlot& operator[](SlotIndex slot) const {
        return (*this)[static_cast<std::size_t>(slot)];
    }
};

// The privileges of one user on one object: the slots as edited and as last
// loaded or saved. The twelve slots live inside the record.
class Privilege {
public:
    explicit Privilege(std::string_view name = {})
        : objectName(name) {}

    std::string objectName;
    PrivSlots current{};
    PrivSlots saved{};
};

} // namespace wdx::store
