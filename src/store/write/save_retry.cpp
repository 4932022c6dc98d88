#include "store/write/save_retry.h"

namespace wdx::store {

bool takesAlong(const SavePlan& plan) {
    return !plan.chain.empty() || !plan.otherGrantors.empty();
}

std::optional<SlotFailures> saveWithRetries(const SaveSteps& steps) {
    for (int plans = 1;; ++plans) {
        const SavePlan plan = steps.plan();
        if (takesAlong(plan) && !steps.goOn(plan))
            return std::nullopt;
        try {
            return steps.apply(plan);
        } catch (const ChainChanged&) {
            // Nothing was written: what the save takes along is planned and
            // asked anew, unless the database never held still long enough.
            if (plans == MostPlans)
                throw SaveGaveUp();
        }
    }
}

} // namespace wdx::store
