#include "store_calls.h"

#include "store/load.h"
#include "store/store_module.h"

namespace wdx::bench {

void loadStore() {
    store::loadObjectCatalogue();
    store::loadPrivileges();
    store::completeMatrix();
}

void emptyStore() {
    store::StoreModule& module = store::storeModule();
    module.privList.clear();
    module.objectCatalogue.clear();
}

StoreSize storeSize() {
    const store::StoreModule& module = store::storeModule();
    StoreSize size;
    size.grantees = module.privList.count();
    size.objects = module.objectCatalogue.count();
    for (const store::UserPriv* user : module.privList)
        size.records += user->count();
    return size;
}

} // namespace wdx::bench
