#pragma once

#include <string>

namespace wdx::db {

// The client library's own version text (isc_get_client_version), for
// example "LI-V3.0.11.33703 Firebird 3.0".
std::string clientLibraryVersion();

} // namespace wdx::db
