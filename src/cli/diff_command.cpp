#include "cli/commands.h"

#include "cli/diff_text.h"
#include "store/catalogue.h"
#include "store/edit_rules.h"
#include "store/load/load.h"
#include "store/script/grant_diff.h"
#include "store/store_session.h"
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
int apply(const Options& options, store::StoreSession& target, store::SavePlan plan,
          const std::vector<std::string>& oneSided, const Output& output) {
    const std::string& targetName = options.databases[1];
    for (;;) {
        if (takesAlong(plan) && !options.yes) {
            printPlan(output.out, oneSided, plan);
            output.err << "wardex: nothing was changed: the revokes would also take away these "
                          "grants of "
                       << targetName << " (give --yes to apply anyway):\n";
            for (const std::string& line : takenAlongLines(plan))
                output.err << "  " << line.substr(3) << '\n';
            return Failed;
        }
        try {
            NoProgress progress;
            const store::SlotFailures refused = store::applyChanges(target, progress, plan);
            printPlan(output.out, oneSided, plan);
            for (const store::SlotFailure& f : refused) {
                store::PrivilegeRow row;
                row.slot = f.slot;
                output.err << "wardex: refused: " << rowText(row) << ": " << f.message << '\n';
            }
            const std::size_t applied = plan.changes.size() - refused.size();
            output.err << "wardex: " << applied << (applied == 1 ? " change" : " changes")
                       << " applied to " << targetName;
            if (!refused.empty())
                output.err << ", " << refused.size() << " refused";
            output.err << '\n';
            return refused.empty() ? Done : Failed;
        } catch (const store::ChainChanged&) {
            // Nothing was written: what it takes along is shown anew.
            plan = store::planChanges(target);
        }
    }
}

// Applies the plan; then, as long as TARGET still differs, applies what
// is left: a revoke's chain can take grants that both sides held alike,
// which SOURCE still holds and the next run grants back.
int applyUntilEqual(const Options& options, store::StoreSession& target, store::SavePlan plan,
                    const std::vector<std::string>& oneSided, const Output& output,
                    const std::function<store::SavePlan()>& matchAgain) {
    constexpr int MostRuns = 3;
    for (int run = 1;; ++run) {
        const int code = apply(options, target, std::move(plan),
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

int runDiff(const Options& options, const LoginSettings& login, const Output& output) {
    store::StoreSession source;
    openWithLogin(source.connection(), options.databases[0], login);
    store::loadStore(source);
    source.connection().close();
    store::StoreSession target;
    target.auditAction = "apply";
    openWithLogin(target.connection(), options.databases[1], login);
    store::loadStore(target);
    // TARGET's list takes SOURCE's grants as its pending edits.
    const auto match = [&] {
        return store::matchGrants(source.privList, source.objectCatalogue, target.privList,
                                  target.objectCatalogue, target.login.user);
    };
    const store::OneSided apart = grantableOnly(match());
    const std::vector<std::string> oneSided = oneSidedLines(apart);
    store::SavePlan plan = store::planChanges(target);
    const auto matchAgain = [&] {
        store::loadStore(target);
        match();
        return store::planChanges(target);
    };
    if (options.apply && !plan.changes.empty())
        return applyUntilEqual(options, target, std::move(plan), oneSided, output, matchAgain);
    printPlan(output.out, oneSided, plan);
    return plan.changes.empty() && (options.apply || isEmpty(apart)) ? Done : DifferencesFound;
}

} // namespace wdx::cli
