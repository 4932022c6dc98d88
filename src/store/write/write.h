#pragma once

#include "store/chain_removal.h"
#include "store/privilege_list.h"
#include "store/slot_failure.h"
#include "store/write/slot_writer.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace wdx::store {

class StoreSession;

// The progress bar of a save: the store sets its maximum and position.
class ProgressBar {
public:
    virtual ~ProgressBar() = default;
    virtual void setMaximum(int maximum) = 0;
    virtual void setPosition(int position) = 0;
    virtual int position() const = 0;
    // The save's transaction has committed: from here on it is not undone.
    virtual void committed() {}
};

// One changed slot as a save would write it now.
struct PlannedSlot {
    SlotKey slot;
    // In the order the save runs them.
    std::vector<std::string> statements;
    // Why the slot is refused before anything of it runs; empty if it is not.
    std::string refusal;
};

// What a save of the list would do now.
struct SavePlan {
    std::vector<PlannedSlot> changes;
    // The grants the save also takes away down the chain (a user who loses a
    // privilege or its grant option had passed it on), to be shown before
    // saving. Grants the save revokes as changed slots are not listed again.
    ChainRemovals chain;
    // The rows of other grantors than the one the store shows for a slot
    // that a revoke (or the loss of an option) takes as well: the store
    // shows one grantor of a slot, the server holds a row per grantor.
    PrivilegeRows otherGrantors;
};

// Reads the session's database and plans the save of its list's changed
// slots in list order, writing nothing. Throws as the save does when the
// transaction cannot be started or the connection is lost.
SavePlan planChanges(StoreSession& session);
SavePlan planChanges(StoreSession& session, const SlotWriterFactory& makeWriter);

// A save refused because the database changed since its plan was shown: it
// would now take down the chain a grant the shown plan did not list.
// Nothing was written; the caller plans again and asks again (saveWithRetries,
// save_retry.h, does so a bounded number of times).
class ChainChanged : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How often a save walks over its changes, each time in a fresh snapshot,
// when each time another session changed the privileges it read meanwhile,
// before it gives up.
inline constexpr int MostWalks = 5;

// A save given up because other sessions kept changing the privileges it
// read while it ran. Nothing was written; its message says so and what to
// do, for the user as it stands.
class SaveGaveUp : public std::runtime_error {
public:
    SaveGaveUp();
};

// Writes the changed slots of the session's list to its database in one
// transaction in its SQL dialect and commits, moving the bar one step per
// changed slot and never back; the bar is left at 0. Then reads back the
// rows of every object it touched and brings the saved copy of those
// objects to what the database holds, and the current copy of the slots
// that were not pending with it. Returns the pending slots that did not
// reach what was asked: refused (by the server, or as beyond what the
// program writes), which leaves the database as it was for them, or
// answered otherwise (a warning instead of an effect, a grant the server
// kept). They stay pending; every other slot of those objects is saved.
//
// Throws, with nothing written and both copies as they were, when the
// transaction cannot be started, the connection is lost or the commit
// fails; a fault of the program (a std::logic_error such as a misused
// statement) also ends the save instead of counting as a refusal. A
// connection lost after the commit, while reading back, also leaves both
// copies as they were, though the database holds the save: load it again.
SlotFailures applyChanges(StoreSession& session, ProgressBar& bar);
// The same, refused with ChainChanged when the save would take down the
// chain a grant that the shown plan does not list.
SlotFailures applyChanges(StoreSession& session, ProgressBar& bar, const SavePlan& shown);
// With the writers that makeWriter gives instead of those of the server's
// write form, and the shown plan if there is one.
SlotFailures applyChanges(StoreSession& session, ProgressBar& bar,
                          const SlotWriterFactory& makeWriter, const SavePlan* shown = nullptr);

// A save written and read back whose outcome is not yet in the session's
// list: applyChanges in two steps, for a save written on one thread while
// another paints the list, which takeWrittenSave then brings up to date at
// once.
class WrittenSave {
public:
    WrittenSave();
    ~WrittenSave();
    WrittenSave(WrittenSave&&) noexcept;
    WrittenSave& operator=(WrittenSave&&) noexcept;

    // How many slots on the objects read back hold otherwise than the
    // list's saved copy and were not changed by the save itself: what other
    // sessions changed there since the list was loaded or last saved. Asked
    // of the session's list before takeWrittenSave brings it up to date.
    std::size_t changedElsewhere(const PrivList& list) const;

private:
    friend WrittenSave writeChanges(StoreSession&, ProgressBar&, const SlotWriterFactory&,
                                    const SavePlan*);
    friend SlotFailures takeWrittenSave(StoreSession&, WrittenSave);
    struct Content;
    std::unique_ptr<Content> m_content;
};
// Writes as applyChanges does, with the session's writers (or those of the
// server's write form), and reads back; the session's list is only read.
// Throws as applyChanges does, with nothing taken.
WrittenSave writeChanges(StoreSession& session, ProgressBar& bar, const SavePlan* shown = nullptr);
WrittenSave writeChanges(StoreSession& session, ProgressBar& bar,
                         const SlotWriterFactory& makeWriter, const SavePlan* shown);
// Brings the session's list to what the save wrote and read back, and
// returns the pending slots that did not reach what was asked.
SlotFailures takeWrittenSave(StoreSession& session, WrittenSave written);

} // namespace wdx::store
