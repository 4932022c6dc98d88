// A select-all grant in the grid by user, for the selected user and 200
// ticked users, against the same slot writes done directly on the store in
// a loop, in one run on the load benchmark's database.
//
//   edit_bench <database> [rounds]
//
// The edit is timed from the command to the end of the repaint it asks for.
// The last line reads "edit/store ratio: <number>".
#include "bench_support.h"
#include "store_calls.h"

#include "db/connection.h"
#include "db/transaction.h"
#include "mainwin/draw_grid.h"
#include "mainwin/icon_list.h"
#include "mainwin/privilege_cells.h"
#include "mainwin/privilege_editor.h"
#include "mainwin/privilege_slice.h"
#include "store/item_list.h"
#include "store/load.h"
#include "store/store_module.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace wdx;
using namespace wdx::mainwin;

namespace {

using wdx::bench::Clock;
using wdx::bench::median;
using wdx::bench::secondsSince;

constexpr std::size_t TickedUsers = 200;

// The grid by user over the store module: the objects are the rows.
class StoreSlice : public PrivilegeSlice {
public:
    bool byObject() const override { return false; }
    std::string currentUser() const override { return user; }
    std::string currentObject() const override { return {}; }
    int rowNameCount() const override { return static_cast<int>(objects.size()); }
    std::string rowName(int index) const override {
        return objects[static_cast<std::size_t>(index)].text;
    }
    std::string connectedUser() const override { return store::storeModule().connectedUser; }
    store::PrivList& privList() const override { return store::storeModule().privList; }
    const store::ObjectCatalogue& objectCatalogue() const override {
        return store::storeModule().objectCatalogue;
    }

    std::string user;
    store::ItemList objects;
};

bool columnWritten(store::ObjectType type, int column) {
    if (type == store::ObjectType::Procedure)
        return column == ExecuteColumn;
    return type == store::ObjectType::Relation && column < ExecuteColumn;
}

// The writes of the edit, straight on the store: for each cell in the
// edit's order and each user, the record looked up and the slot set.
void writeDirectly(const std::vector<std::string>& users, const store::ItemList& objects,
                   const std::vector<store::ObjectType>& types, const std::string& grantor) {
    store::PrivList& list = store::storeModule().privList;
    for (int column = 1; column <= store::SlotCount; ++column) {
        for (std::size_t row = 0; row < objects.size(); ++row) {
            if (!columnWritten(types[row], column))
                continue;
            for (const std::string& user : users) {
                store::Privilege* record = list.findPrivilege(user, objects[row].text);
                if (!record)
                    continue;
                store::PrivSlot& slot = record->current[static_cast<std::size_t>(column - 1)];
                slot.granted = true;
                slot.grantOption = false;
                slot.grantor.assign(grantor);
            }
        }
    }
}

// The benchmark itself; main reports what it throws.
int run(int argc, char* argv[]) {
    const auto arguments = wdx::bench::readArguments(argc, argv, "<database>", 1, 5);
    if (!arguments)
        return 2;
    const int rounds = arguments->rounds;
    const char* password = arguments->password;
    wdx::bench::offscreenUnlessSet();
    QApplication app(argc, argv);

    store::StoreModule store;
    db::Connection connection;
    db::Transaction transaction(connection);
    connection.setDatabaseName(argv[1]);
    connection.setLoginPrompt(wdx::bench::sysdbaLogin(password));
    connection.open();
    store.defaultDatabase = &connection;
    store.defaultTransaction = &transaction;
    store.connectedUser = "SYSDBA";
    bench::loadStore();

    StoreSlice slice;
    store::fillObjectList(slice.objects);
    std::vector<store::ObjectType> types;
    for (const store::ListItem& item : slice.objects)
        types.push_back(static_cast<store::ObjectType>(item.value));
    // The first 200 users other than the connected one are ticked, and the
    // first of them is also the selected one, edited once more.
    std::vector<std::string> ticked;
    for (const store::UserPriv* user : store.privList) {
        if (user->userName != store.connectedUser && ticked.size() < TickedUsers)
            ticked.push_back(user->userName);
    }
    if (ticked.size() < TickedUsers) {
        std::fprintf(stderr, "the database has fewer than %zu users\n", TickedUsers);
        return 1;
    }
    slice.user = ticked.front();
    std::vector<std::string> users{slice.user};
    users.insert(users.end(), ticked.begin(), ticked.end());

    const IconList icons;
    DrawGrid grid;
    grid.setColumnWidth(0, 230);
    grid.resize(365, 281);
    grid.setRowCount(slice.rowNameCount() + 1);
    showPrivilegeSlice(grid, slice, icons);
    grid.show();
    QCoreApplication::processEvents();
    PrivilegeEditor editor(
        slice, grid, [&ticked] { return ticked; }, [] { return false; });

    std::vector<double> editTimes;
    std::vector<double> storeTimes;
    int changed = 0;
    for (int round = 0; round < rounds; ++round) {
        store.privList.restoreSaved();
        editor.selectAll();
        QCoreApplication::processEvents();
        auto start = Clock::now();
        editor.vbGrantClick();
        QCoreApplication::processEvents();
        editTimes.push_back(secondsSince(start));
        changed = store.privList.changeCount();

        store.privList.restoreSaved();
        start = Clock::now();
        writeDirectly(users, slice.objects, types, store.connectedUser);
        storeTimes.push_back(secondsSince(start));
        if (store.privList.changeCount() != changed) {
            std::fprintf(stderr, "the loop changed %d slots, the edit %d\n",
                         store.privList.changeCount(), changed);
            return 1;
        }
    }

    const double edit = median(editTimes);
    const double direct = median(storeTimes);
    std::printf("objects: %d, ticked users: %zu, slots changed: %d\n", slice.rowNameCount(),
                ticked.size(), changed);
    std::printf("grid edit:   %.1f ms (median of %d)\n", edit * 1000, rounds);
    std::printf("store loop:  %.1f ms (median of %d)\n", direct * 1000, rounds);
    std::printf("edit/store ratio: %.3f\n", edit / direct);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    return wdx::bench::runReportingErrors("edit_bench", [&] { return run(argc, argv); });
}
