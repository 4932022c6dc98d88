#include "cli/commands.h"

#include "cli/diff_text.h"
#include "db/connection.h"
#include "db/transaction.h"
#include "store/catalogue.h"
#include "store/edit_rules.h"
#include "store/load/load.h"
#include "store/script/grant_diff.h"
#include "store/store_module.h"
#include "store/write/write.h"

#include <functional>
#include <ostream>

namespace wdx::cli {

namespace {

// A save without a bar to show.
class NoProgress : public store::ProgressBar {
public:
    void setMaximum(int) override {}
    void setPosition(int position) override { m_position = position; }
    int position() const override { return m_position; }

private:
    int m_position = 0;
};

// The store works on TARGET while it lives.
class StoreOnTarget {
public:
    StoreOnTarget(store::StoreModule& store, db::Connection& connection,
                  db::Transaction& transaction)
        : m_store(store) {
        m_store.defaultDatabase = &connection;
        m_store.defaultTransaction = &transaction;
        m_store.auditAction = "apply";
    }
    ~StoreOnTarget() {
        m_store.privList.clear();
        m_store.objectCatalogue.clear();
        m_store.defaultDatabase = nullptr;
        m_store.defaultTransaction = nullptr;
        m_store.auditAction = "save";
    }
    StoreOnTarget(const StoreOnTarget&) = delete;
    StoreOnTarget& operator=(const StoreOnTarget&) = delete;

private:
    store::StoreModule& m_store;
};

bool takesAlong(const store::SavePlan& plan) {
    return !plan.chain.empty() || !plan.otherGrantors.empty();
}

void printLines(std::ostream& out, const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        out << line << '\n';
}

void printPlan(std::ostream& out, const std::vector<std::string>& oneSided,
               const store::SavePlan& plan) {
    printLines(out, oneSided);
    printLines(out, takenAlongLines(plan));
    printLines(out, planLines(plan));
    out << std::flush;
}

bool isEmpty(const store::OneSided& apart) {
    return apart.sourceObjects.empty() && apart.targetObjects.empty() &&
           apart.sourceGrantees.empty() && apart.targetGrantees.empty();
}

// Applies the plan, planning again should the database have changed so
// that the save would take along more than was shown. Returns the exit code.
int apply(const Options& options, store::PrivList& list, store::SavePlan plan,
          const std::vector<std::string>& oneSided, const Output& output) {
    const std::string& target = options.databases[1];
    for (;;) {
        if (takesAlong(plan) && !options.yes) {
            printPlan(output.out, oneSided, plan);
            output.err << "wardex: nothing was changed: the revokes would also take away these "
                          "grants of "
                       << target << " (give --yes to apply anyway):\n";
            for (const std::string& line : takenAlongLines(plan))
                output.err << "  " << line.substr(3) << '\n';
            return Failed;
        }
        try {
            NoProgress progress;
            const store::SlotFailures refused = store::applyChanges(list, progress, plan);
            printPlan(output.out, oneSided, plan);
            for (const store::SlotFailure& f : refused) {
                store::PrivilegeRow row;
                row.slot = f.slot;
                output.err << "wardex: refused: " << rowText(row) << ": " << f.message << '\n';
            }
            const std::size_t applied = plan.changes.size() - refused.size();
            output.err << "wardex: " << applied << (applied == 1 ? " change" : " changes")
                       << " applied to " << target;
            if (!refused.empty())
                output.err << ", " << refused.size() << " refused";
            output.err << '\n';
            return refused.empty() ? Done : Failed;
        } catch (const store::ChainChanged&) {
            // Nothing was written: what it takes along is shown anew.
            plan = store::planChanges(list);
        }
    }
}

// Applies the plan; then, as long as TARGET still differs, applies what
// is left: a revoke's chain can take grants that both sides held alike,
// which SOURCE still holds and the next run grants back.
int applyUntilEqual(const Options& options, store::PrivList& list, store::SavePlan plan,
                    const std::vector<std::string>& oneSided, const Output& output,
                    const std::function<store::SavePlan()>& matchAgain) {
    constexpr int MostRuns = 3;
    for (int run = 1;; ++run) {
        const int code = apply(options, list, std::move(plan),
                               run == 1 ? oneSided : std::vector<std::string>{}, output);
        if (code != Done)
            return code;
        plan = matchAgain();
        if (plan.changes.empty())
            return Done;
        if (run == MostRuns) {
            output.err << "wardex: " << options.databases[1] << " still differs after " << run
                       << " runs; a diff shows how\n";
            return Failed;
        }
    }
}

} // namespace

int runDiff(const Options& options, const LoginSettings& login, store::StoreModule& store,
            const Output& output) {
    store::PrivList source;
    store::ObjectCatalogue sourceCatalogue;
    {
        db::Connection connection;
        openWithLogin(connection, options.databases[0], login);
        db::Transaction transaction(connection);
        db::TransactionScope scope(transaction);
        store::loadContent(source, sourceCatalogue, connection, transaction);
        scope.commit();
    }
    db::Connection connection;
    db::Transaction transaction(connection);
    openWithLogin(connection, options.databases[1], login);
    const StoreOnTarget onTarget(store, connection, transaction);
    store::loadStore();
    const store::Login who = store::readLogin(connection);
    const store::OneSided apart = grantableOnly(store::matchGrants(
        source, sourceCatalogue, store.privList, store.objectCatalogue, who.user));
    const std::vector<std::string> oneSided = oneSidedLines(apart);
    store::SavePlan plan = store::planChanges(store.privList);
    const auto matchAgain = [&] {
        store::loadStore();
        store::matchGrants(source, sourceCatalogue, store.privList, store.objectCatalogue,
                           who.user);
        return store::planChanges(store.privList);
    };
    if (options.apply && !plan.changes.empty())
        return applyUntilEqual(options, store.privList, std::move(plan), oneSided, output,
                               matchAgain);
    printPlan(output.out, oneSided, plan);
    return plan.changes.empty() && (options.apply || isEmpty(apart)) ? Done : DifferencesFound;
}

} // namespace wdx::cli
