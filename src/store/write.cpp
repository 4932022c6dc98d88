#include "store/write.h"

#include "db/errors.h"
#include "db/transaction.h"
#include "store/store_module.h"
#include "store/write_form.h"

#include <ibase.h>

#include <algorithm>
#include <vector>

namespace wdx::store {

namespace {

// Errors after which the connection is gone: no later slot could be written,
// so they end the save instead of refusing one slot.
bool isLostConnection(const db::ServerError& e) {
    static constexpr ISC_STATUS codes[] = {
        isc_network_error, isc_net_read_err,       isc_net_write_err, isc_conn_lost,
        isc_att_shutdown,  isc_lost_db_connection, isc_shutdown,      isc_bad_db_handle};
    return std::find(std::begin(codes), std::end(codes), e.gdsCode()) != std::end(codes);
}

// The slots refused so far in one save, with their reasons.
class Refusals {
public:
    bool contains(const Privilege* record, int slot) const {
        return std::find(m_slots.begin(), m_slots.end(), Slot{record, slot}) != m_slots.end();
    }
    void add(const UserPriv& user, const Privilege& record, int slot, const char* reason) {
        m_slots.push_back({&record, slot});
        m_failures.push_back({user.userName, record.objectName,
                              PrivilegeLetters[static_cast<std::size_t>(slot)], reason});
    }
    const SlotFailures& failures() const { return m_failures; }

private:
    struct Slot {
        const Privilege* record;
        int slot;
        bool operator==(const Slot&) const = default;
    };
    std::vector<Slot> m_slots;
    SlotFailures m_failures;
};

// One walk over the changed slots in list order, each written unless it was
// refused before. Returns whether a slot refused on this walk had already
// changed something in the transaction.
bool writeChangedSlots(const PrivList& list, ProgressBar& bar, SlotWriter& writer,
                       Refusals& refusals) {
    bool halfWritten = false;
    bar.setPosition(0);
    for (const UserPriv* user : list) {
        for (const Privilege* record : *user) {
            for (int i = 0; i < SlotCount; ++i) {
                const PrivSlot current = record->current[static_cast<std::size_t>(i)];
                if (!current.differsFrom(record->saved[static_cast<std::size_t>(i)]))
                    continue;
                bar.setPosition(bar.position() + 1);
                if (refusals.contains(record, i))
                    continue;
                const auto refuse = [&](const std::exception& e) {
                    refusals.add(*user, *record, i, e.what());
                    halfWritten = halfWritten || writer.wroteSomething();
                };
                writer.beginSlot();
                try {
                    writer.writeSlot(*user, *record, i, current);
                } catch (const db::ServerError& e) {
                    if (isLostConnection(e))
                        throw;
                    refuse(e);
                } catch (const SlotRefusal& e) {
                    refuse(e);
                }
            }
        }
    }
    return halfWritten;
}

// Puts the bar back to 0 however the save ends.
struct BarReset {
    ProgressBar& bar;
    ~BarReset() { bar.setPosition(0); }
};

} // namespace

SlotFailures applyChanges(const PrivList& list, ProgressBar& bar) {
    return applyChanges(list, bar, slotWriterFactory(writeFormOf(storeModule().database())));
}

SlotFailures applyChanges(const PrivList& list, ProgressBar& bar,
                          const SlotWriterFactory& makeWriter) {
    bar.setMaximum(list.changeCount());
    bar.setPosition(0);
    BarReset reset{bar};
    const StoreModule& store = storeModule();
    const WriteTarget target{store.database(), store.idleTransaction(), store.objectCatalogue,
                             store.connectedUser};
    Refusals refusals;
    for (;;) {
        db::TransactionScope transaction(target.transaction);
        const std::unique_ptr<SlotWriter> writer = makeWriter(target);
        if (!writeChangedSlots(list, bar, *writer, refusals)) {
            transaction.commit();
            return refusals.failures();
        }
        // A refused slot had already changed part of what it stands for: undo
        // the whole transaction and write the others again without it, so that
        // a refused slot leaves the database as it was.
    }
}

} // namespace wdx::store
