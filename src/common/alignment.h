#pragma once

#include <cstdint>

namespace wdx::common {

// Horizontal placement of a line of text.
enum class Alignment : std::uint8_t { LeftJustify = 0, RightJustify = 1, Center = 2 };

} // namespace wdx::common
