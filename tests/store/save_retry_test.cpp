// The one retry policy of a save: plan, ask, apply, and plan again when the
// database changed under the plan, a bounded number of times.
#include "store/write/save_retry.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace wdx::store {
namespace {

// Steps whose apply finds the plan stale a given number of times, then saves.
struct ScriptedSave {
    int staleApplies = 0;
    bool takesAlong = false;
    bool answer = true;
    int plans = 0;
    int questions = 0;
    int applies = 0;

    // The steps hold this object's address and count into it, so it has to outlive them and stay
    // where it is.
    SaveSteps steps() {
        SaveSteps s;
        s.plan = [this] {
            ++plans;
            SavePlan plan;
            plan.changes.push_back({});
            // An entry in the chain is what makes the save ask its question; without one the plan
            // is applied straight away.
            if (takesAlong)
                plan.chain.push_back({});
            return plan;
        };
        s.goOn = [this](const SavePlan&) {
            ++questions;
            return answer;
        };
        s.apply = [this](const SavePlan&) {
            // Counted before it is compared: with staleApplies at 2, the first and second apply
            // throw and the third returns.
            if (++applies <= staleApplies)
                throw ChainChanged("The database changed since the save was planned");
            // One recognisable refusal, so the test can tell that this very result reaches the
            // caller.
            return SlotFailures{{{}, "refused"}};
        };
        return s;
    }
};

TEST(SaveRetry, AStalePlanIsPlannedAndAskedAgainAndGivenUpAfterTheLastPlan) {
    struct Case {
        const char* name;
        int staleApplies;
        bool takesAlong;
        bool saved;
        int plans;
    };
    // MostPlans - 1 stale applies is the largest number that still saves, because the last plan
    // allowed then holds. One more and the save gives up, which the 1000 stands for.
    const std::vector<Case> cases{
        {"holds at once", 0, false, true, 1},
        {"stale twice", 2, true, true, 3},
        {"stale until the last plan", MostPlans - 1, true, true, MostPlans},
        {"never holds", 1000, true, false, MostPlans},
        {"never holds, nothing to ask", 1000, false, false, MostPlans},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedSave save{c.staleApplies, c.takesAlong};
        if (c.saved) {
            const std::optional<SlotFailures> refused = saveWithRetries(save.steps());
            ASSERT_TRUE(refused.has_value());
            ASSERT_EQ(refused->size(), 1u) << "the apply's outcome is returned as it is";
            EXPECT_EQ(refused->front().message, "refused");
        } else {
            try {
                saveWithRetries(save.steps());
                ADD_FAILURE() << "the save did not give up";
            } catch (const SaveGaveUp& e) {
                EXPECT_EQ(std::string(e.what()),
                          "Other sessions kept changing these privileges while saving. Nothing "
                          "was saved; save again.");
            }
        }
        EXPECT_EQ(save.plans, c.plans);
        EXPECT_EQ(save.applies, c.plans) << "each plan is applied once";
        // A yes holds for one plan: "stale twice" plans three times and asks three times, since a
        // new plan may take other grants along.
        EXPECT_EQ(save.questions, c.takesAlong ? c.plans : 0)
            << "asked about each plan that takes grants along, only those";
    }
}

TEST(SaveRetry, NoWritesNothingAndOtherFailuresAreNotRetried) {
    // The answer is no, and the result is an empty optional. That differs from a list of failures
    // with nothing in it, which would mean a save without refusals.
    ScriptedSave declined{0, true, false};
    EXPECT_FALSE(saveWithRetries(declined.steps()).has_value());
    EXPECT_EQ(declined.applies, 0);

    // The apply's own give-up (its walks never held) ends the save at once.
    for (const bool gaveUp : {true, false}) {
        SCOPED_TRACE(gaveUp ? "gave up" : "failed");
        ScriptedSave failing;
        SaveSteps steps = failing.steps();
        // Replaces the scripted apply and so has to count its own calls. The chain is empty here,
        // so no question comes in between.
        steps.apply = [&](const SavePlan&) -> SlotFailures {
            ++failing.applies;
            if (gaveUp)
                throw SaveGaveUp();
            throw std::runtime_error("connection lost");
        };
        if (gaveUp)
            EXPECT_THROW(saveWithRetries(steps), SaveGaveUp);
        else
            EXPECT_THROW(saveWithRetries(steps), std::runtime_error);
        // Unlike ChainChanged, both exceptions pass through after the first plan, with their type
        // unchanged.
        EXPECT_EQ(failing.plans, 1);
        EXPECT_EQ(failing.applies, 1);
    }
}

} // namespace
} // namespace wdx::store
