#pragma once

#include "store/privilege_list.h"
#include "store/slot_failure.h"
#include "store/slot_writer.h"

namespace wdx::store {

// The progress bar of a save: the store sets its maximum and position.
class ProgressBar {
public:
    virtual ~ProgressBar() = default;
    virtual void setMaximum(int maximum) = 0;
    virtual void setPosition(int position) = 0;
    virtual int position() const = 0;
};

// Writes the changed slots of the list to the store's database in one
// transaction and commits, moving the bar one step per changed slot; the
// bar is left at 0. Returns the slots that were refused (by the server, or
// as beyond what the program can write): they leave the database as it was.
// The two copies of the list are not changed.
//
// Throws, with nothing written, when the transaction cannot be started, the
// connection is lost or the commit fails; a fault of the program (a
// std::logic_error such as a misused statement) also ends the save instead
// of counting as a refusal.
SlotFailures applyChanges(const PrivList& list, ProgressBar& bar);
// The same with the writers that makeWriter gives instead of those of the
// server's write form.
SlotFailures applyChanges(const PrivList& list, ProgressBar& bar,
                          const SlotWriterFactory& makeWriter);

} // namespace wdx::store
