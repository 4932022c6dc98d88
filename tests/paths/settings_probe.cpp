// A small program run by the settings tests under several file names: it
// makes the recent paths, prints the lists it read, adds the database
// paths of its arguments and ends, as the real program does. "--isc4 <path>"
// first stores the security path the way the main window does when it closes.
#include "paths/recent_paths.h"

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
    wdx::paths::RecentPaths lists;
    for (const QString& path : lists.iscPaths)
        std::printf("ISC %s\n", path.toUtf8().constData());
    for (const QString& path : lists.dbPaths)
        std::printf("DB %s\n", path.toUtf8().constData());
    std::printf(
        "ISC4 %s\n",
        wdx::paths::openSettingsKey()->readString(wdx::paths::Isc4Value).toUtf8().constData());

    int first = 1;
    QString isc4;
    if (argc > 2 && std::strcmp(argv[1], "--isc4") == 0) {
        isc4 = QString::fromUtf8(argv[2]);
        first = 3;
    }
    for (int i = first; i < argc; ++i)
        wdx::paths::addDbPath(QString::fromUtf8(argv[i]));
    if (!isc4.isEmpty()) {
        auto key = wdx::paths::openSettingsKey();
        key->writeString(wdx::paths::Isc4Value, isc4);
    }
    std::fflush(stdout);
    return 0;
}
