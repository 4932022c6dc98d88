#include "paths/server_name.h"

#include "common/ascii_text.h"
#include "paths/string_scanning.h"

namespace wdx::paths {

QString extractServerName(const QString& path) {
    qsizetype p = 1;
    skipChars(p, path, QStringLiteral("\\ "));
    const QString token = common::upperAscii(readUntil(p, path, QStringLiteral("\\:")));
    // A drive letter is no server, and neither is the start of an absolute
    // local path: no host name holds a slash.
    if (token.size() == 1 || token.startsWith(QLatin1Char('/')))
        return {};
    return token;
}

} // namespace wdx::paths
