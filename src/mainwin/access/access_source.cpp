#include "mainwin/access/access_source.h"

#include "mainwin/grid/privilege_slice.h"

namespace wdx::mainwin {

AccessSource::AccessSource(const PrivilegeSlice& slice, ObjectReader readObjects)
    : m_slice(slice)
    , m_readObjects(std::move(readObjects)) {}

std::shared_ptr<const store_access::StoreRows>
AccessSource::rows(const store_access::AccessScope& scope) {
    if (!m_objects)
        m_objects = std::make_shared<const effective::AccessInput>(m_readObjects());
    // Pending grants are made in the name of the connected user.
    return std::make_shared<const store_access::StoreRows>(m_slice.privList(), m_objects,
                                                           m_slice.login().user, scope);
}

store_access::AccessIndexes AccessSource::indexes(const store_access::AccessScope& scope) {
    return rows(scope)->indexes();
}

} // namespace wdx::mainwin
