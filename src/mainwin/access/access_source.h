#pragma once

#include "effective/access_input.h"
#include "store_access/store_input.h"

#include <functional>
#include <memory>

namespace wdx::mainwin {

class PrivilegeSlice;

// Where the effective views take their answers from: the store's
// privileges with their pending edits, and the database's objects (owners,
// columns, the bases of views), read on the first question and kept while
// the same database stays connected.
class AccessSource {
public:
    using ObjectReader = std::function<effective::AccessInput()>;

    // The slice must outlive the source.
    AccessSource(const PrivilegeSlice& slice, ObjectReader readObjects);

    // The rows the scope takes, and from them what holds now and after
    // saving. Throws what reading the objects throws.
    std::shared_ptr<const store_access::StoreRows> rows(const store_access::AccessScope& scope);
    store_access::AccessIndexes indexes(const store_access::AccessScope& scope);
    // Another database, or none: the objects are read anew when asked.
    void forgetObjects() { m_objects.reset(); }

    const PrivilegeSlice& slice() const { return m_slice; }

private:
    const PrivilegeSlice& m_slice;
    ObjectReader m_readObjects;
    std::shared_ptr<const effective::AccessInput> m_objects;
};

} // namespace wdx::mainwin
