#pragma once

#include <cstdint>

namespace wdx {

// The controls' colour type (0x00BBGGRR, or a system-colour reference), for
// code that must not pull in Qt Gui. It names the same type as the alias in
// controls/graphlib_colors.h: a translation unit that includes both would not
// compile if they ever differed.
using TColor = std::uint32_t;

} // namespace wdx
