#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wdx::db {

// The answers of the client library's info calls are a run of items, each a
// tag byte, a two-byte little-endian length and that many bytes, ended by
// isc_info_end. These readers stay inside the answer whatever lengths its
// bytes claim.

// The bytes of the first item with the tag; none when the answer has no such
// item or ends (or was cut short) before the item does.
std::optional<std::string_view> findInfoItem(std::string_view answer, unsigned char tag);

// An item's bytes as the little-endian integer they hold (at most four bytes
// are read); 0 for an empty item.
long infoInteger(std::string_view item);

// The last string of an item made of a count byte and that many strings, each
// led by its length byte (the form of isc_info_firebird_version). Strings that
// run past the item are not read; empty when there is none.
std::string lastCountedString(std::string_view item);

} // namespace wdx::db
