/*
 * Ties the store module's life to the recent paths: read on creation, written back on destruction.
 */
#include "store/u_wdx_state.h"

#include "store/u_wdx_settings.h"

#include <cassert>

namespace wdx {

namespace {
StoreModule* liveModule = nullptr;
}

StoreModule::StoreModule() {
    assert(!liveModule && "one store module at a time");
    // Set before the read, since ReadPathLists reaches the lists through Store().
    liveModule = this;
    ReadPathLists();
}

StoreModule::~StoreModule() {
    // Written while Store() still finds the module.
    WritePathLists();
    ConnectedUser.clear();
    liveModule = nullptr;
}

StoreModule& Store() {
    assert(liveModule && "the store module is not created");
    return *liveModule;
}

} // namespace wdx
