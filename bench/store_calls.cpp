#include "store_calls.h"

#include "effective/access_reader.h"
#include "effective/object_access.h"
#include "store/load/load.h"
#include "store/store_module.h"
#include "store_access/store_input.h"

namespace wdx::bench {

void loadStore() {
    store::loadStore();
}

void emptyStore() {
    store::StoreModule& module = store::storeModule();
    module.privList.clear();
    module.objectCatalogue.clear();
}

StoreSize storeSize() {
    const store::StoreModule& module = store::storeModule();
    StoreSize size;
    size.grantees = static_cast<long>(module.privList.grantees().size());
    size.objects = module.objectCatalogue.count();
    size.records = static_cast<long>(module.privList.recordCount());
    return size;
}

std::size_t scanStore() {
    std::size_t taken = 0;
    const store::PrivList& list = store::storeModule().privList;
    list.forEachRecordIn({}, [&taken](const store::Grantee&, const store::ObjectRef&,
                                      const store::Privilege&) { ++taken; });
    return list.recordCount() + taken;
}

effective::AccessInput readObjects() {
    return effective::readAccessObjects(store::storeModule().database());
}

std::size_t userViewFromStore(const effective::AccessInput& objects, const std::string& user) {
    const store::StoreModule& module = store::storeModule();
    const store_access::AccessIndexes indexes = store_access::storeAccessIndexes(
        module.privList, objects, module.login.user, store_access::AccessScope::ofUser(user));
    return effective::effectivePrivileges(*indexes.afterSaving, effective::Login::withAnyRole(user))
        .holdings.size();
}

std::size_t objectViewFromStore(const effective::AccessInput& objects,
                                const std::string& relation) {
    const store::StoreModule& module = store::storeModule();
    const store_access::AccessIndexes indexes = store_access::storeAccessIndexes(
        module.privList, objects, module.login.user,
        store_access::AccessScope::ofObject({relation, store::ObjectType::Relation}));
    return effective::whoMay(*indexes.afterSaving, {relation, effective::ObjectType::Relation})
        .holders.size();
}

} // namespace wdx::bench
