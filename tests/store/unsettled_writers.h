#pragma once

// Writers of the server's statement form for a database that never holds
// still while a save runs: as if another session committed a change to the
// privileges read before every commit, or, for a stale plan, took along one
// more grant down the chain every time it is written.
#include "store/write/grant_writer.h"
#include "store/write/write.h"

#include <memory>
#include <string>

namespace wdx::test {

// Counts what the writers it makes were asked.
struct Unsettled {
    // The re-check before the commit never holds.
    bool recheckFails = true;
    // Every writer also takes down the chain a grant no plan listed before.
    bool chainGrows = false;
    int writersMade = 0;
    int rechecks = 0;

    store::SlotWriterFactory writers() {
        return [this](const store::WriteTarget& target) -> std::unique_ptr<store::SlotWriter> {
            return std::make_unique<Writer>(target, *this, ++writersMade);
        };
    }

private:
    class Writer : public store::GrantWriter {
    public:
        Writer(const store::WriteTarget& target, Unsettled& counts, int number)
            : GrantWriter(target)
            , m_counts(counts)
            , m_number(number) {}

        std::string writeSlot(const store::SlotKey& slot, const store::AskedSlot& asked) override {
            std::string warnings = GrantWriter::writeSlot(slot, asked);
            if (m_counts.chainGrows) {
                store::ChainRemoval removal;
                removal.slot = {{"SOMEONE_ELSE"}, slot.object, slot.kind, {}};
                removal.grantor = "GRANTOR_" + std::to_string(m_number);
                addChainRemovals({removal});
            }
            return warnings;
        }
        bool readStillHolds() override {
            ++m_counts.rechecks;
            return !m_counts.recheckFails && GrantWriter::readStillHolds();
        }

    private:
        Unsettled& m_counts;
        int m_number;
    };
};

} // namespace wdx::test
