#pragma once

#include "store/slot_key.h"

#include <string>
#include <vector>

namespace wdx::store {

// A changed slot that a save did not bring to what was asked, with the
// reason: the server's message (a refusal, or the warning it gave instead of
// an effect), or why the program does not write it. The slot stays pending.
struct SlotFailure {
    SlotKey slot;
    std::string message;
};
using SlotFailures = std::vector<SlotFailure>;

} // namespace wdx::store
