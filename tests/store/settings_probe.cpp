// A small program run by the settings tests under several file names: it
// starts the store module, prints the lists it read, adds the database
// paths of its arguments and ends, as the real program does. "--isc4 <path>"
// first stores the security path the way the main window does when it closes.
#include "store/recent_paths.h"
#include "store/store_module.h"

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
    wdx::store::StoreModule store;
    for (const QString& path : store.iscPaths)
        std::printf("ISC %s\n", path.toUtf8().constData());
    for (const QString& path : store.dbPaths)
        std::printf("DB %s\n", path.toUtf8().constData());
    std::printf(
        "ISC4 %s\n",
        wdx::store::openSettingsKey()->readString(wdx::store::Isc4Value).toUtf8().constData());

    int first = 1;
    QString isc4;
    if (argc > 2 && std::strcmp(argv[1], "--isc4") == 0) {
        isc4 = QString::fromUtf8(argv[2]);
        first = 3;
    }
    for (int i = first; i < argc; ++i)
        wdx::store::addDbPath(QString::fromUtf8(argv[i]));
    if (!isc4.isEmpty()) {
        auto key = wdx::store::openSettingsKey();
        key->writeString(wdx::store::Isc4Value, isc4);
    }
    std::fflush(stdout);
    return 0;
}
