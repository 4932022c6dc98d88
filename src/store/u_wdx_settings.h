#pragma once

#include "settings/settings_file.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace wdx {

namespace aliases {
class AliasManager;
}

// Names of the stored values: a prefix followed by one digit 0 to 9 for the
// recent paths, and the security-database path of the main window.
inline constexpr auto IscPathsValue = "ISC_PATHS_";
inline constexpr auto DbPathsValue = "DB_PATHS_";
inline constexpr auto Isc4Value = "ISC4";
// Only the first entries of a path list are stored.
inline constexpr int StoredPathCount = 10;
// First entry of the alias list: the path is typed or browsed instead.
inline constexpr auto ManualPathEntry = "<manual path>";

// The settings file of the running program, created on the first write.
// Closing the handle writes the changes.
std::unique_ptr<settings::SettingsFile> OpenSettingsKey();

// Refills the store's IscPaths and DbPaths from the settings file.
void ReadPathLists();
// Writes the first StoredPathCount entries of both lists, empty values for
// missing entries.
void WritePathLists();

// Put the path at the front of the list unless the list already holds it
// (letter case aside): a path used again is not moved.
void AddIscPath(const QString& path);
void AddDbPath(const QString& path);

// Empties list and fills it with "<manual path>", then the names of the
// aliases whose driver is exactly "INTRBASE".
void FillAliasList(QStringList& list);
void FillAliasList(QStringList& list, const aliases::AliasManager& aliases);

// The value of the alias's parameter "SERVER NAME" (its database path),
// empty when it has none.
QString GetAliasServerName(const QString& alias);
QString GetAliasServerName(const QString& alias, const aliases::AliasManager& aliases);

// The server part of a database path, upper-cased; empty for a local path.
QString ExtractServerName(const QString& path);

} // namespace wdx
