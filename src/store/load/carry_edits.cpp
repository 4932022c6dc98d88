#include "store/load/carry_edits.h"

#include "store/catalogue.h"
#include "store/privilege_list.h"

namespace wdx::store {

namespace {

// A grantee other than a user exists while it holds something or is an
// object of the database (a role, a procedure, a view ...).
bool granteeExists(const Grantee& grantee, const PrivList& list, const ObjectCatalogue& catalogue) {
    if (grantee.type == ObjectType::User || list.hasGrantee(grantee))
        return true;
    if (grantee.type == ObjectType::View) {
        const CatalogueEntry* relation =
            catalogue.find(ObjectRef{grantee.name, ObjectType::Relation});
        return relation && relation->view;
    }
    return catalogue.find(ObjectRef{grantee.name, grantee.type}) != nullptr;
}

} // namespace

SlotFailures carryEdits(const PrivList& from, PrivList& to, const ObjectCatalogue& catalogue,
                        const Login& login) {
    SlotFailures dropped;
    for (const SlotKey& slot : from.changedSlots()) {
        const auto drop = [&](std::string why) { dropped.push_back({slot, std::move(why)}); };
        if (!catalogue.find(slot.object)) {
            drop("the " + objectTypeName(slot.object.type) + " " + slot.object.name +
                 " is no longer in the database");
            continue;
        }
        if (!granteeExists(slot.grantee, to, catalogue)) {
            drop("the " + objectTypeName(slot.grantee.type) + " " + slot.grantee.name +
                 " is no longer in the database");
            continue;
        }
        const PrivSlot held = to.current(slot.grantee, slot.object, slot.kind);
        const PrivSlot asked = from.current(slot.grantee, slot.object, slot.kind);
        const ColumnGrants* columns = from.askedColumns(slot.grantee, slot.object, slot.kind);
        if (!columns && !asked.differsFrom(held))
            continue; // done meanwhile, whoever granted it
        const EditRefusal refusal = editRefusal(login, slot.grantee, slot.object, slot.kind, held);
        if (refusal != EditRefusal::None) {
            drop(refusalText(refusal, login, slot.grantee, slot.object, slot.kind, held));
            continue;
        }
        if (columns)
            to.setCurrentColumns(slot.grantee, slot.object, slot.kind, *columns, login.user);
        else
            to.setCurrent(slot.grantee, slot.object, slot.kind,
                          {asked.granted, asked.grantOption, login.user});
    }
    return dropped;
}

} // namespace wdx::store
