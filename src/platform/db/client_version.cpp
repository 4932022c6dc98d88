#include "db/client_version.h"

#include <ibase.h>

#include <array>
#include <cstring>

namespace wdx::db {

std::string clientLibraryVersion() {
    // The library writes at most a short line; the buffer is zeroed so that
    // the text ends within it whatever it writes.
    std::array<char, 256> text{};
    isc_get_client_version(text.data());
    return std::string(text.data(), strnlen(text.data(), text.size() - 1));
}

} // namespace wdx::db
