// Saving the store's changes on the real server, on a private copy of a
// fixture database, with what every save must show checked by one helper.
#pragma once

#include "db/connection.h"
#include "db/transaction.h"
#include "privilege_rows.h"
#include "store/store_session.h"
#include "store/write/write.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace wdx::test {

// A row of RDB$USER_PRIVILEGES of one user and object: privilege, grantor,
// grant option, field, user type, object type.
using Row = std::tuple<std::string, std::string, int, std::string, int, int>;

struct RecordingBar : store::ProgressBar {
    int maximum = -1;
    std::vector<int> positions;
    // Called at every step forward, with the new position.
    std::function<void(int)> onStep;

    void setMaximum(int m) override { maximum = m; }
    void setPosition(int p) override {
        positions.push_back(p);
        if (p > 0 && onStep)
            onStep(p);
    }
    int position() const override { return positions.empty() ? 0 : positions.back(); }

    // Whether the bar only ever moved forward one step at a time from 0 and
    // came back to 0 at the end; the highest position it reached.
    int highest() const;
};

class SaveTest : public testing::Test {
protected:
    explicit SaveTest(const std::string& templateFile = "privs-template.fdb");
    void SetUp() override;

    void openAs(const std::string& user);
    void reopen();
    // From here on through the embedded engine, which takes the file for
    // itself: the server must have closed it.
    void useEmbeddedEngine();
    void load();

    // Edits a current slot as the main window does; an object named alone is
    // the catalogue's first of that name.
    void set(const std::string& user, const std::string& object, store::PrivilegeKind kind,
             bool granted, bool grantOption, store::ObjectType userType = store::ObjectType::User);
    void set(const store::Grantee& grantee, const store::ObjectRef& object,
             store::PrivilegeKind kind, bool granted, bool grantOption);
    // The object of that name as set() takes it.
    store::ObjectRef objectNamed(const std::string& object) const;

    // Saves as the window does: plans the save, shows the plan (the chain)
    // and saves with it. Then checks what every save must show: the grants
    // the server took beyond the revoked slots are exactly the chain shown;
    // the bar only moved forward, one step per changed slot, and ended at 0;
    // nothing stays open on the server; every slot not reported is saved
    // (both copies equal) and every reported one still pending; and a fresh
    // load of the database gives exactly the saved copy (grantees, kinds,
    // flags, grantors, column lists). Pending edits are kept across that load.
    store::SlotFailures save();
    // The plan the last save showed.
    const store::SavePlan& shownPlan() const { return m_plan; }

    // Statements run in one transaction of another SYSDBA connection, in the
    // database's dialect.
    void runAsSysdba(std::initializer_list<std::string> statements);

    std::set<Row> rows(const std::string& user, const std::string& object);
    std::vector<PrivilegeRow> allRows();
    void expectNothingOpen();
    // A reload equals the saved copy; pending edits are put back afterwards.
    void expectReloadEqualsSaved();

    WritableDatabase copy;
    std::string database = copy.path();
    int dialect = 3;
    store::StoreSession store;
    db::Connection& connection = store.connection();
    db::Transaction& transaction = store.transaction();
    std::int64_t attachment = 0;
    RecordingBar bar;

private:
    store::SavePlan m_plan;
};

// The same on the fixture of SQL dialect 1.
class DialectOneSaveTest : public SaveTest {
protected:
    DialectOneSaveTest()
        : SaveTest("privs-dialect1-template.fdb") {}
};

} // namespace wdx::test
