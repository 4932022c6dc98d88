#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace wdx::accounts {

// Length of a crypt result: the two salt characters, then eleven characters
// of the crypt alphabet "./0-9A-Za-z".
inline constexpr std::size_t CryptResultLength = 13;

// The traditional DES-based Unix password encryption, crypt(3): the first
// eight characters of key (up to a NUL; bit 7 of each ignored) are the DES
// key, the two salt characters perturb the expansion, and a zero block is
// encrypted 25 times. A salt shorter than two characters is filled up with
// '.'. Keeps no state between calls, so calls may overlap.
std::string unixCrypt(std::string_view key, std::string_view salt);

} // namespace wdx::accounts
