#pragma once

#include "effective/access_input.h"
#include "effective/object_uses.h"
#include "store_access/store_input.h"

#include <functional>
#include <memory>

namespace wdx::mainwin {

class PrivilegeSlice;

// Where the effective views take their answers from: the store's
// privileges with their pending edits, and the database's objects (owners,
// columns, the bases of views) and what their bodies use, each read on the
// first question that needs it and kept while the same database stays
// connected.
class AccessSource {
public:
    using ObjectReader = std::function<effective::AccessInput()>;
    using UsesReader = std::function<effective::ObjectUses()>;

    // The slice must outlive the source. Without a uses reader nothing is
    // reached through other objects.
    AccessSource(const PrivilegeSlice& slice, ObjectReader readObjects, UsesReader readUses = {});

    // The rows the scope takes, and from them what holds now and after
    // saving. Throws what reading the objects throws.
    std::shared_ptr<const store_access::StoreRows> rows(const store_access::AccessScope& scope);
    store_access::AccessIndexes indexes(const store_access::AccessScope& scope);
    // The objects, read when first asked. Throws what reading them throws.
    std::shared_ptr<const effective::AccessInput> objects();
    // What the views, routines and triggers use, read when first asked;
    // none without a reader. Throws what reading them throws.
    std::shared_ptr<const effective::ObjectUses> uses();
    // Another database, or none: the objects are read anew when asked.
    void forgetObjects() {
        m_objects.reset();
        m_uses.reset();
    }

    const PrivilegeSlice& slice() const { return m_slice; }

private:
    const PrivilegeSlice& m_slice;
    ObjectReader m_readObjects;
    UsesReader m_readUses;
    std::shared_ptr<const effective::AccessInput> m_objects;
    std::shared_ptr<const effective::ObjectUses> m_uses;
};

} // namespace wdx::mainwin
