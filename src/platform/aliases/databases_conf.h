#pragma once

#include "aliases/alias_definition.h"

#include <QString>

namespace wdx::aliases {

// The aliases that a local Firebird server defines in its databases.conf
// ("alias = path", optionally followed by a block of settings in braces),
// offered as InterBase aliases whose database is "localhost:<alias>": the
// server resolves the alias itself, so its path is never needed here.
class DatabasesConf {
public:
    static QString defaultPath();

    // The aliases of the file at path in file order, the first of a repeated
    // name only; a missing or unreadable file gives none.
    static AliasDefinitions read(const QString& path);
    static AliasDefinitions parse(const QString& text);
};

} // namespace wdx::aliases
