// Where the effective views take the objects from: read on the first
// question, or taken from a read in the background when it is for the
// database still connected.
#include "small_store.h"

#include "mainwin/access/access_source.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace wdx::mainwin::test {
namespace {

// A source whose readers count their reads; the objects they read are told
// apart by the database owner's name.
class AccessSourceTest : public ::testing::Test {
protected:
    AccessSourceTest()
        : source(
              slice,
              [this] {
                  ++objectReads;
                  effective::AccessInput input;
                  input.databaseOwner = "READ";
                  return input;
              },
              [this] {
                  ++usesReads;
                  return effective::ObjectUses{};
              }) {
        source.setBackgroundReader(
            [this](const AccessSource::PreparedDone& done) {
                pending = done;
                return true;
            },
            [this] {
                ++waits;
                finishBackground("AHEAD");
            });
    }

    // The read in the background ends, bringing objects of that owner.
    void finishBackground(const std::string& owner) {
        if (!pending)
            return;
        effective::AccessInput input;
        input.databaseOwner = owner;
        const auto done = std::exchange(pending, {});
        done({std::make_shared<const effective::AccessInput>(input),
              std::make_shared<const effective::ObjectUses>()});
    }

    wdx::test::SmallSlice slice;
    AccessSource source;
    AccessSource::PreparedDone pending;
    int objectReads = 0;
    int usesReads = 0;
    int waits = 0;
};

TEST_F(AccessSourceTest, AReadAheadThatEndedServesTheFirstQuestions) {
    source.readInBackground();
    finishBackground("AHEAD");
    EXPECT_EQ(source.objects()->databaseOwner, "AHEAD");
    (void)source.uses();
    EXPECT_EQ(objectReads, 0);
    EXPECT_EQ(usesReads, 0);
    EXPECT_EQ(waits, 0);
    // Read once, not again while the same database stays.
    source.readInBackground();
    EXPECT_FALSE(pending);
}

TEST_F(AccessSourceTest, AQuestionAskedDuringTheReadWaitsForIt) {
    source.readInBackground();
    EXPECT_EQ(source.objects()->databaseOwner, "AHEAD");
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(objectReads, 0);
}

TEST_F(AccessSourceTest, AReadForTheDatabaseBeforeIsDropped) {
    source.readInBackground();
    const AccessSource::PreparedDone stale = pending;
    source.forgetObjects();
    finishBackground("STALE");
    EXPECT_EQ(source.objects()->databaseOwner, "READ");
    EXPECT_EQ(waits, 0);
    EXPECT_EQ(objectReads, 1);
    // Nor does it replace what the next read brings.
    source.forgetObjects();
    source.readInBackground();
    stale({std::make_shared<const effective::AccessInput>(), nullptr});
    finishBackground("NEXT");
    EXPECT_EQ(source.objects()->databaseOwner, "NEXT");
}

TEST_F(AccessSourceTest, AFailedReadAheadIsReadAgainOnTheFirstQuestion) {
    source.readInBackground();
    const auto done = std::exchange(pending, {});
    done({});
    EXPECT_EQ(source.objects()->databaseOwner, "READ");
    (void)source.uses();
    EXPECT_EQ(objectReads, 1);
    EXPECT_EQ(usesReads, 1);
}

} // namespace
} // namespace wdx::mainwin::test
