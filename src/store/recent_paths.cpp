/*
 * Keeps two lists of paths in the store module and copies them to and from numbered settings
 * values. Adding a path changes memory only; it reaches the settings when writePathLists runs, and
 * readPathLists discards whatever was not written.
 */
#include "store/recent_paths.h"

#include "store/store_module.h"

#include <QLocale>

namespace wdx::store {

namespace {

QString valueName(const char* prefix, int digit) {
    return QLatin1String(prefix) + QString::number(digit);
}

// Skipping empty values closes gaps: with values 0 and 2 set and 1 empty, the list has two
// entries, at 0 and 1.
void appendIfSet(PathList& list, const QString& value) {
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
        // A path already listed keeps its place and its spelling; it does not move to the front.
        if (samePath(entry, path))
            return;
    }
    list.prepend(path);
}

} // namespace

std::unique_ptr<settings::SettingsFile> openSettingsKey() {
    return std::make_unique<settings::SettingsFile>(settings::SettingsFile::defaultPath());
}

void readPathLists() {
    StoreModule& store = storeModule();
    store.iscPaths.clear();
    store.dbPaths.clear();
    const auto key = openSettingsKey();
    for (int digit = 0; digit < StoredPathCount; ++digit) {
        appendIfSet(store.iscPaths, key->readString(valueName(IscPathsValue, digit)));
        appendIfSet(store.dbPaths, key->readString(valueName(DbPathsValue, digit)));
    }
    key->close();
}

void writePathLists() {
    const StoreModule& store = storeModule();
    const auto key = openSettingsKey();
    for (int n = 0; n < StoredPathCount; ++n) {
        // Every number is written, so a shorter list blanks the values a longer one left behind.
        key->writeString(valueName(IscPathsValue, n), entryOrEmpty(store.iscPaths, n));
        key->writeString(valueName(DbPathsValue, n), entryOrEmpty(store.dbPaths, n));
    }
    key->close();
}

void addIscPath(const QString& path) {
    addPath(storeModule().iscPaths, path);
}

void addDbPath(const QString& path) {
    addPath(storeModule().dbPaths, path);
}

} // namespace wdx::store
