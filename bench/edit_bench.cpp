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
#include "mainwin/grid/draw_grid.h"
#include "mainwin/grid/icon_list.h"
#include "mainwin/grid/privilege_cells.h"
#include "mainwin/grid/privilege_editing.h"
#include "mainwin/grid/privilege_editor.h"
#include "mainwin/grid/privilege_slice.h"
#include "mainwin/grid/store_grid_model.h"
#include "store/load/load.h"
#include "store/store_session.h"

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

// The grid by user over the session: the objects are the rows.
class StoreSlice : public PrivilegeSlice {
public:
    explicit StoreSlice(store::StoreSession& session)
        : m_session(session) {}

    bool byObject() const override { return false; }
    store::Grantee currentUser() const override { return user; }
    store::ObjectRef currentObject() const override { return {}; }
    int rowCount() const override { return static_cast<int>(objects.size()); }
    store::Grantee rowGrantee(int) const override { return {}; }
    store::ObjectRef rowObject(int index) const override {
        return objects[static_cast<std::size_t>(index)];
    }
    store::Login login() const override { return m_session.login; }
    store::PrivList& privList() const override { return m_session.privList; }
    const store::ObjectCatalogue& objectCatalogue() const override {
        return m_session.objectCatalogue;
    }
    std::vector<store::Grantee> tickedUsers() const override { return ticked; }

    store::Grantee user;
    std::vector<store::Grantee> ticked;
    std::vector<store::ObjectRef> objects;

private:
    store::StoreSession& m_session;
};

// The writes of the edit, straight on the store: for each cell in the
// edit's order and each user, the slot set where its kind applies.
void writeDirectly(store::PrivList& list, const std::vector<store::Grantee>& users,
                   const std::vector<store::ObjectRef>& objects, const std::string& grantor) {
    for (int column = 1; column <= store::KindCount; ++column) {
        const store::PrivilegeKind kind = store::kindAt(column - 1);
        for (const store::ObjectRef& object : objects) {
            if (!store::kindAppliesTo(kind, object.type))
                continue;
            for (const store::Grantee& user : users)
                list.setCurrent(user, object, kind, {true, false, grantor});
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

    store::StoreSession store;
    db::Connection& connection = store.connection();
    connection.setDatabaseName(argv[1]);
    connection.setLoginPrompt(wdx::bench::sysdbaLogin(password));
    connection.open();
    bench::loadStore(store);

    StoreSlice slice(store);
    for (const store::CatalogueEntry& entry : store.objectCatalogue.entries())
        slice.objects.push_back(entry.ref());
    // The first 200 users other than the connected one are ticked, and the
    // first of them is also the selected one, edited once more.
    std::vector<store::Grantee>& ticked = slice.ticked;
    for (const store::Grantee& user : store.privList.grantees()) {
        if (user.type == store::ObjectType::User && user.name != store.login.user &&
            ticked.size() < TickedUsers)
            ticked.push_back(user);
    }
    if (ticked.size() < TickedUsers) {
        std::fprintf(stderr, "the database has fewer than %zu users\n", TickedUsers);
        return 1;
    }
    slice.user = ticked.front();
    std::vector<store::Grantee> users{slice.user};
    users.insert(users.end(), ticked.begin(), ticked.end());

    const IconList icons;
    DrawGrid grid;
    grid.setColumnWidth(0, 230);
    grid.resize(460, 281);
    StoreGridModel model{slice};
    showGridModel(grid, model, icons);
    grid.show();
    QCoreApplication::processEvents();
    PrivilegeEditor editor(model, grid, [] { return false; });

    std::vector<double> editTimes;
    std::vector<double> storeTimes;
    int changed = 0;
    for (int round = 0; round < rounds; ++round) {
        store.privList.restoreSaved();
        editor.selectAll();
        QCoreApplication::processEvents();
        auto start = Clock::now();
        editor.grantSelection();
        QCoreApplication::processEvents();
        editTimes.push_back(secondsSince(start));
        changed = store.privList.changeCount();

        store.privList.restoreSaved();
        start = Clock::now();
        writeDirectly(store.privList, users, slice.objects, store.login.user);
        storeTimes.push_back(secondsSince(start));
        if (store.privList.changeCount() != changed) {
            std::fprintf(stderr, "the loop changed %d slots, the edit %d\n",
                         store.privList.changeCount(), changed);
            return 1;
        }
    }

    const double edit = median(editTimes);
    const double direct = median(storeTimes);
    std::printf("objects: %d, ticked users: %zu, slots changed: %d\n", slice.rowCount(),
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
