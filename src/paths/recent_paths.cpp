/*
 * Holds the recent paths and login roles in one live object and carries them to and from numbered
 * values in the settings file. The constructor publishes the object and loads it, the destructor
 * stores it, and the free functions in between reach it through recentPaths(), so they need a live
 * object. Added paths and roles stay in memory until writePathLists runs.
 */
#include "paths/recent_paths.h"

#include <QLocale>

#include <cassert>

namespace wdx::paths {

namespace {

RecentPaths* liveLists = nullptr;

QString valueName(const char* prefix, int digit) {
    return QLatin1String(prefix) + QString::number(digit);
}

void appendIfSet(PathList& list, const QString& value) {
    // Empty slots close up on reading: with digits 0 and 2 set and 1 empty, the list gets entries
    // 0 and 1.
    if (!value.isEmpty())
        list.append(value);
}

QString entryOrEmpty(const PathList& list, int index) {
    return index < list.size() ? list[index] : QString();
}

bool samePath(const QString& a, const QString& b) {
    const QLocale locale = QLocale::system();
    return locale.toLower(a) == locale.toLower(b);
}

void addPath(PathList& list, const QString& path) {
    for (const QString& entry : list) {
        if (samePath(entry, path))
            return;
    }
    list.prepend(path);
}

} // namespace

std::unique_ptr<settings::SettingsFile> openSettingsKey() {
    return std::make_unique<settings::SettingsFile>(settings::SettingsFile::defaultPath());
}

RecentPaths::RecentPaths() {
    assert(!liveLists && "one set of recent paths at a time");
    // Set before reading, because readPathLists finds the object through recentPaths().
    liveLists = this;
    readPathLists();
}

RecentPaths::~RecentPaths() {
    // Must run while liveLists still points here, since it too goes through recentPaths().
    writePathLists();
    liveLists = nullptr;
}

RecentPaths& recentPaths() {
    assert(liveLists && "the recent paths are not made");
    return *liveLists;
}

void readPathLists() {
    RecentPaths& lists = recentPaths();
    lists.iscPaths.clear();
    lists.dbPaths.clear();
    lists.dbRoles.clear();
    const auto key = openSettingsKey();
    for (int digit = 0; digit < StoredPathCount; ++digit) {
        appendIfSet(lists.iscPaths, key->readString(valueName(IscPathsValue, digit)));
        const QString path = key->readString(valueName(DbPathsValue, digit));
        appendIfSet(lists.dbPaths, path);
        const QString role = key->readString(valueName(DbRolesValue, digit));
        if (!path.isEmpty() && !role.isEmpty())
            lists.dbRoles.insert(path, role);
    }
    key->close();
}

void writePathLists() {
    const RecentPaths& lists = recentPaths();
    const auto key = openSettingsKey();
    for (int n = 0; n < StoredPathCount; ++n) {
        // Missing entries are written as empty values, so that nothing of a longer list stored
        // earlier stays behind.
        key->writeString(valueName(IscPathsValue, n), entryOrEmpty(lists.iscPaths, n));
        const QString path = entryOrEmpty(lists.dbPaths, n);
        key->writeString(valueName(DbPathsValue, n), path);
        // Looked up by path, so the role follows a path that a newer one has pushed to a higher
        // digit.
        key->writeString(valueName(DbRolesValue, n), lists.dbRoles.value(path));
    }
    key->close();
}

void addIscPath(const QString& path) {
    addPath(recentPaths().iscPaths, path);
}

void addDbPath(const QString& path) {
    addPath(recentPaths().dbPaths, path);
}

QString dbPathRole(const QString& path) {
    return recentPaths().dbRoles.value(path);
}

void setDbPathRole(const QString& path, const QString& role) {
    if (role.isEmpty())
        recentPaths().dbRoles.remove(path);
    else
        recentPaths().dbRoles.insert(path, role);
}

} // namespace wdx::paths
