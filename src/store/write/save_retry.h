#pragma once

#include "store/slot_failure.h"
#include "store/write/write.h"

#include <functional>
#include <optional>

namespace wdx::store {

// How often a save is planned (and asked about) in all before it gives up,
// when each time the database changed between the plan and the save.
inline constexpr int MostPlans = 5;

// The steps of one save as its caller runs them, each with what the caller
// shows around it (the hourglass, a bar, a question, printed lines).
struct SaveSteps {
    // Plans the save of the pending edits against the database as it is now.
    std::function<SavePlan()> plan;
    // Asked when the plan takes grants along beyond the slots shown (down
    // the chain, other grantors'); false writes nothing.
    std::function<bool(const SavePlan& plan)> goOn;
    // Saves as planned; throws ChainChanged when the plan no longer holds.
    std::function<SlotFailures(const SavePlan& plan)> apply;
};

// Whether the plan takes away more than its changed slots: grants down the
// chain or other grantors' grants of the privileges it revokes.
bool takesAlong(const SavePlan& plan);

// The one way a save meets a database that changes under it, for the window
// and the command line alike: plan, ask when the plan takes grants along,
// apply; when the apply finds the plan stale (ChainChanged), plan and ask
// again, MostPlans times in all, then give up with SaveGaveUp. Returns the
// apply's refused slots, or nothing when the question was answered no.
// Whatever else the steps throw, a SaveGaveUp of the apply's own included,
// reaches the caller at once.
std::optional<SlotFailures> saveWithRetries(const SaveSteps& steps);

} // namespace wdx::store
