#include "mainwin/access/access_source.h"

#include "mainwin/grid/privilege_slice.h"

namespace wdx::mainwin {

AccessSource::AccessSource(const PrivilegeSlice& slice, ObjectReader readObjects,
                           UsesReader readUses)
    : m_slice(slice)
    , m_readObjects(std::move(readObjects))
    , m_readUses(std::move(readUses)) {}

std::shared_ptr<const effective::AccessInput> AccessSource::objects() {
    if (!m_objects)
        m_objects = std::make_shared<const effective::AccessInput>(m_readObjects());
    return m_objects;
}

std::shared_ptr<const effective::ObjectUses> AccessSource::uses() {
    if (!m_uses)
        m_uses = std::make_shared<const effective::ObjectUses>(
            m_readUses ? m_readUses() : effective::ObjectUses{});
    return m_uses;
}

std::shared_ptr<const store_access::StoreRows>
AccessSource::rows(const store_access::AccessScope& scope) {
    // Pending grants are made in the name of the connected user.
    return std::make_shared<const store_access::StoreRows>(m_slice.privList(), objects(),
                                                           m_slice.login().user, scope);
}

store_access::AccessIndexes AccessSource::indexes(const store_access::AccessScope& scope) {
    return rows(scope)->indexes();
}

} // namespace wdx::mainwin
