/*
 * Neutral answers for writers without these steps, so the walk can call them on every writer.
 */
#include "store/write/slot_writer.h"

namespace wdx::store {

void SlotWriter::readAhead(const ObjectLetters&) {}

bool SlotWriter::readStillHolds() {
    return true;
}

std::string SlotWriter::writeSlotAgain(const SlotKey&, const AskedSlot&) {
    return {};
}

} // namespace wdx::store
