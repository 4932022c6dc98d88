#include "mainwin/access_source.h"

#include "mainwin/privilege_slice.h"

namespace wdx::mainwin {

AccessSource::AccessSource(const PrivilegeSlice& slice, ObjectReader readObjects)
    : m_slice(slice)
    , m_readObjects(std::move(readObjects)) {}

store_access::AccessIndexes AccessSource::indexes(const store_access::AccessScope& scope) {
    if (!m_objects)
        m_objects = m_readObjects();
    // Pending grants are made in the name of the connected user.
    return store_access::storeAccessIndexes(m_slice.privList(), *m_objects, m_slice.login().user,
                                            scope);
}

} // namespace wdx::mainwin
