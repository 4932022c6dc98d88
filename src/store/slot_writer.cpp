/*
 * Helpers for slot writers: an object's type found by name, with a refusal of that slot alone when
 * the catalogue lacks it, and a privilege's letter.
 */
#include "store/slot_writer.h"

#include <cstddef>

namespace wdx::store {

void SlotWriter::readAhead(const ObjectLetters&) {}

std::string SlotWriter::writeSlotAgain(const UserPriv&, const Privilege&, int, const PrivSlot&) {
    return {};
}

ObjectType catalogueType(const ObjectCatalogue& catalogue, std::string_view objectName) {
    const CatalogueEntry* entry = catalogue.find(objectName);
    if (!entry)
        throw SlotRefusal("\"" + std::string(objectName) +
                          "\" is not in the object catalogue; load the database again");
    return entry->type;
}

std::string_view privilegeLetter(int slot) {
    // A negative slot turns into a huge position, so substr throws std::out_of_range; a slot equal
    // to the length gives an empty view.
    return PrivilegeLetters.substr(static_cast<std::size_t>(slot), 1);
}

} // namespace wdx::store
