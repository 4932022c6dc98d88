/*
 * Takes the unsaved edits out of one privilege list and makes them again on another, freshly
 * loaded one. pendingEditsOf records what each changed slot asks for; carryEdits checks each edit
 * against the catalogue, the grantees and the edit rules before setting it. Edits that fail a
 * check come back with a reason, while those already fulfilled vanish silently.
 */
#include "store/load/carry_edits.h"

#include "store/catalogue.h"
#include "store/privilege_list.h"

namespace wdx::store {

namespace {

// A grantee other than a user exists while it holds something or is an
// object of the database (a role, a procedure, a view ...).
bool granteeExists(const Grantee& grantee, const PrivList& list, const ObjectCatalogue& catalogue) {
    // Users pass without a lookup, as they need not appear in the list or the catalogue.
    if (grantee.type == ObjectType::User || list.hasGrantee(grantee))
        return true;
    // Views are catalogued as relations, so the view flag must be tested too: a table that now
    // bears the name is not the grantee.
    if (grantee.type == ObjectType::View) {
        const CatalogueEntry* relation =
            catalogue.find(ObjectRef{grantee.name, ObjectType::Relation});
        return relation && relation->view;
    }
    return catalogue.find(ObjectRef{grantee.name, grantee.type}) != nullptr;
}

} // namespace

PendingEditList pendingEditsOf(const PrivList& list) {
    PendingEditList edits;
    for (const SlotKey& slot : list.changedSlots()) {
        const PrivSlot asked = list.current(slot.grantee, slot.object, slot.kind);
        PendingEdit edit{slot, asked.granted, asked.grantOption, {}};
        // Null leaves the columns empty, which carryEdits takes as an edit on the whole object.
        if (const ColumnGrants* columns = list.askedColumns(slot.grantee, slot.object, slot.kind))
            edit.columns = *columns;
        edits.push_back(std::move(edit));
    }
    return edits;
}

SlotFailures carryEdits(const PendingEditList& edits, PrivList& to,
                        const ObjectCatalogue& catalogue, const Login& login) {
    SlotFailures dropped;
    for (const PendingEdit& edit : edits) {
        const SlotKey& slot = edit.slot;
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
        // Read from the target list, so the tests below see what the database holds now, not what
        // held when the edit was made.
        const PrivSlot held = to.current(slot.grantee, slot.object, slot.kind);
        const bool onColumns = !edit.columns.empty();
        // If the edit asks for a plain grant and someone has since given exactly that on the whole
        // object, nothing is left to do. Edits or grants on columns don't take this way out,
        // because the two flags don't tell which columns are meant.
        if (!onColumns && edit.granted == held.granted && edit.grantOption == held.grantOption &&
            !held.onColumns)
            continue; // done meanwhile, whoever granted it
        const EditRefusal refusal = editRefusal(login, slot.grantee, slot.object, slot.kind, held);
        if (refusal != EditRefusal::None) {
            drop(refusalText(refusal, login, slot.grantee, slot.object, slot.kind, held));
            continue;
        }
        // The login's user becomes the grantor in both cases.
        if (onColumns)
            to.setCurrentColumns(slot.grantee, slot.object, slot.kind, edit.columns, login.user);
        else
            to.setCurrent(slot.grantee, slot.object, slot.kind,
                          {edit.granted, edit.grantOption, login.user});
    }
    return dropped;
}

SlotFailures carryEdits(const PrivList& from, PrivList& to, const ObjectCatalogue& catalogue,
                        const Login& login) {
    return carryEdits(pendingEditsOf(from), to, catalogue, login);
}

} // namespace wdx::store
