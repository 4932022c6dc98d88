#pragma once

#include "settings/settings_file.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>

namespace wdx::paths {

// Names of the stored values: a prefix followed by one digit 0 to 9 for the
// recent paths, the security-database path of the main window, and whether
// its object list hides system objects ("1", also when missing) or not ("0").
inline constexpr auto IscPathsValue = "ISC_PATHS_";
inline constexpr auto DbPathsValue = "DB_PATHS_";
// The role named at the last login to the database path of the same digit.
inline constexpr auto DbRolesValue = "DB_ROLES_";
inline constexpr auto Isc4Value = "ISC4";
// The security-database path that a first start shows (none when not set).
inline constexpr auto Isc4DefaultValue = "ISC4_DEFAULT";
inline constexpr auto HideSystemObjectsValue = "HIDE_SYSTEM_OBJECTS";
// How many seconds an open waits for a server to take up the connection;
// when missing (or not a number of 1 or more), the default below.
inline constexpr auto ConnectTimeoutValue = "CONNECT_TIMEOUT";
inline constexpr int DefaultConnectTimeoutSeconds = 15;
// Only the first entries of a path list are stored.
inline constexpr int StoredPathCount = 10;

// The settings file of the running program, created on the first write.
// Closing the handle writes the changes.
std::unique_ptr<settings::SettingsFile> openSettingsKey();

// Recent paths, most recently added first.
using PathList = QStringList;

// The recent database and security-database paths, one instance for the
// whole program: read from the settings file when made (before any window),
// written back when it goes (after the last one).
class RecentPaths {
public:
    RecentPaths();
    ~RecentPaths();
    RecentPaths(const RecentPaths&) = delete;
    RecentPaths& operator=(const RecentPaths&) = delete;

    PathList iscPaths;
    PathList dbPaths;
    // The role last named at login, by database path.
    QMap<QString, QString> dbRoles;
};

// The live instance; there must be one.
RecentPaths& recentPaths();

// Refills both lists from the settings file.
void readPathLists();
// Writes the first StoredPathCount entries of both lists, empty values for
// missing entries.
void writePathLists();

// Put the path at the front of the list unless the list already holds it
// (letter case aside): a path used again is not moved.
void addIscPath(const QString& path);
void addDbPath(const QString& path);

// The role last named at login to the database path (empty for none), and
// its change; kept with the path in the settings file.
QString dbPathRole(const QString& path);
void setDbPathRole(const QString& path, const QString& role);

} // namespace wdx::paths
