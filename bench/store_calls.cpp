#include "store_calls.h"

#include "store/load.h"
#include "store/store_module.h"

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

} // namespace wdx::bench
