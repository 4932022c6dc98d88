#pragma once

#include "firebird/grant_row.h"
#include "store/privilege_kind.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace wdx::store {

using firebird::NoPrivilegeLetter;
// The grantor of a privilege row that names none.
inline constexpr std::string_view NoGrantor = "-";

// One privilege slot as the store holds it. The grant option is the admin
// option for a membership. The grantor's text belongs to the list that
// gave the slot and lives as long as the list's content.
struct PrivSlot {
    bool granted = false;
    bool grantOption = false;
    std::string_view grantor;
    // An edit asks for the privilege on chosen columns (the list keeps
    // them); never set in the saved copy.
    bool onColumns = false;

    // Changed in the sense of the change count: the grantor alone does not count.
    bool differsFrom(const PrivSlot& other) const {
        return granted != other.granted || grantOption != other.grantOption ||
               onColumns != other.onColumns;
    }
    friend bool operator==(const PrivSlot&, const PrivSlot&) = default;
};

// A grantee's slots of every kind on one object.
struct PrivSlots : std::array<PrivSlot, KindCount> {
    using std::array<PrivSlot, KindCount>::operator[];
    PrivSlot& operator[](PrivilegeKind kind) { return (*this)[static_cast<std::size_t>(kind)]; }
    const PrivSlot& operator[](PrivilegeKind kind) const {
        return (*this)[static_cast<std::size_t>(kind)];
    }
};

// The privileges of one grantee on one object: the slots as edited and as
// last loaded or saved.
struct Privilege {
    PrivSlots current{};
    PrivSlots saved{};
};

} // namespace wdx::store
