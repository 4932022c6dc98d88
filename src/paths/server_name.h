#pragma once

#include <QString>

namespace wdx::paths {

// The server part of a database path, upper-cased; empty for a local path.
QString extractServerName(const QString& path);

} // namespace wdx::paths
