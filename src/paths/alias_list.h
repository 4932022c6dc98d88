#pragma once

#include <QString>
#include <QStringList>

namespace wdx::aliases {
class AliasManager;
}

namespace wdx::paths {

// First entry of the alias list: the path is typed or browsed instead.
inline constexpr auto ManualPathEntry = "<manual path>";

// Empties list and fills it with "<manual path>", then the names of the
// aliases whose driver is exactly "INTRBASE"; by default those of the
// program's own alias manager.
void fillAliasList(QStringList& list);
void fillAliasList(QStringList& list, const aliases::AliasManager& aliases);

// The value of the alias's parameter "SERVER NAME" (its database path),
// empty when it has none.
QString getAliasServerName(const QString& alias);
QString getAliasServerName(const QString& alias, const aliases::AliasManager& aliases);

} // namespace wdx::paths
