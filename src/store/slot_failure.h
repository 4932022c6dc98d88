#pragma once

#include <string>
#include <vector>

namespace wdx::store {

// A changed slot that a save could not write, with the reason (the server's
// message, or why the program cannot write it).
struct SlotFailure {
    std::string userName;
    std::string objectName;
    char letter = ' ';
    std::string message;
};
using SlotFailures = std::vector<SlotFailure>;

} // namespace wdx::store
