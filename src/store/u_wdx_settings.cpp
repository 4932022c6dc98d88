/*
 * Keeps the two recent-path lists in the settings file and extracts server names from aliases and
 * paths. Reading and writing use numbered values, digit 0 holding the front of the list, and go
 * through Store(), so the store module must be live. The alias functions work on a given
 * AliasManager; their shorter overloads make a new one for each call.
 */
#include "store/u_wdx_settings.h"

#include "aliases/alias_manager.h"
#include "store/StrProcs.h"
#include "store/u_wdx_state.h"

#include <QLocale>

namespace wdx {

namespace {

QString valueName(const char* prefix, int digit) {
    return QLatin1String(prefix) + QString::number(digit);
}

// Skipping empty values closes gaps: with only digits 0 and 2 set, the list gets two entries.
void appendIfSet(TPathList& list, const QString& value) {
    if (!value.isEmpty())
        list.append(value);
}

QString entryOrEmpty(const TPathList& list, int index) {
    return index < list.size() ? list[index] : QString();
}

bool samePath(const QString& a, const QString& b) {
    const QLocale locale = QLocale::system();
    return locale.toLower(a) == locale.toLower(b);
}

// Nothing shortens the list here, so it may grow past StoredPathCount; WritePathLists then stores
// just the front ten.
void addPath(TPathList& list, const QString& path) {
    for (const QString& entry : list) {
        if (samePath(entry, path))
            return;
    }
    list.prepend(path);
}

// Raises only a to z, so the result does not depend on the locale.
QString upperAscii(QString text) {
    for (QChar& c : text) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return text;
}

} // namespace

std::unique_ptr<settings::SettingsFile> OpenSettingsKey() {
    return std::make_unique<settings::SettingsFile>(settings::SettingsFile::defaultPath());
}

void ReadPathLists() {
    StoreModule& store = Store();
    store.IscPaths.clear();
    store.DbPaths.clear();
    const auto key = OpenSettingsKey();
    for (int digit = 0; digit < StoredPathCount; ++digit) {
        appendIfSet(store.IscPaths, key->readString(valueName(IscPathsValue, digit)));
        appendIfSet(store.DbPaths, key->readString(valueName(DbPathsValue, digit)));
    }
    key->close();
}

void WritePathLists() {
    const StoreModule& store = Store();
    const auto key = OpenSettingsKey();
    // All ten values are written, so a list that has become shorter overwrites old entries with
    // empty text, which ReadPathLists skips.
    for (int n = 0; n < StoredPathCount; ++n) {
        key->writeString(valueName(IscPathsValue, n), entryOrEmpty(store.IscPaths, n));
        key->writeString(valueName(DbPathsValue, n), entryOrEmpty(store.DbPaths, n));
    }
    key->close();
}

void AddIscPath(const QString& path) {
    addPath(Store().IscPaths, path);
}

void AddDbPath(const QString& path) {
    addPath(Store().DbPaths, path);
}

void FillAliasList(QStringList& list) {
    FillAliasList(list, aliases::AliasManager());
}

void FillAliasList(QStringList& list, const aliases::AliasManager& aliases) {
    list = aliases.aliasNames();
    // The index moves on only when the entry stays, because removeAt shifts the next one into its
    // place.
    for (qsizetype i = 0; i < list.size();) {
        if (aliases.driverName(list[i]) == QLatin1String(aliases::IntrbaseDriver))
            ++i;
        else
            list.removeAt(i);
    }
    // Added after the filter, which would otherwise look up a driver for it as for an alias.
    list.prepend(QLatin1String(ManualPathEntry));
}

QString GetAliasServerName(const QString& alias) {
    return GetAliasServerName(alias, aliases::AliasManager());
}

QString GetAliasServerName(const QString& alias, const aliases::AliasManager& aliases) {
    for (const QString& line : aliases.aliasParams(alias)) {
        // The split is at the first equals sign, so the value may contain others; it is returned
        // as it stands, spaces included.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        if (line.left(equals).compare(QLatin1String(aliases::ServerNameParam),
                                      Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1);
    }
    return {};
}

QString ExtractServerName(const QString& path) {
    qsizetype p = 1;
    SkipChars(p, path, QStringLiteral("\\ "));
    const QString token = upperAscii(ReadUntil(p, path, QStringLiteral("\\:")));
    // A drive letter is no server, and neither is the start of an absolute
    // local path: no host name holds a slash.
    if (token.size() == 1 || token.startsWith(QLatin1Char('/')))
        return {};
    return token;
}

} // namespace wdx
