/*
 * Puts thin functions between the benchmarks and the privilege store: they fill and empty a
 * session's store, size and scan it, and count what the two effective views find. Both view
 * functions take their objects as an argument, so one result of readObjects can serve many calls
 * of either.
 */
#include "store_calls.h"

#include "effective/access_reader.h"
#include "effective/object_access.h"
#include "store/load/load.h"
#include "store/store_session.h"
#include "store_access/store_input.h"

namespace wdx::bench {

void loadStore(store::StoreSession& session) {
    store::loadStore(session);
}

// Only the privilege list and the catalogue are cleared; the session's connection is not touched,
// so loadStore can follow on it directly, as measureWindow does.
void emptyStore(store::StoreSession& session) {
    session.privList.clear();
    session.objectCatalogue.clear();
}

StoreSize storeSize(const store::StoreSession& session) {
    StoreSize size;
    size.grantees = static_cast<long>(session.privList.grantees().size());
    size.objects = session.objectCatalogue.count();
    size.records = static_cast<long>(session.privList.recordCount());
    return size;
}

std::size_t scanStore(const store::StoreSession& session) {
    std::size_t taken = 0;
    const store::PrivList& list = session.privList;
    list.forEachRecordIn({}, [&taken](const store::Grantee&, const store::ObjectRef&,
                                      const store::Privilege&) { ++taken; });
    return list.recordCount() + taken;
}

effective::AccessInput readObjects(store::StoreSession& session) {
    return effective::readAccessObjects(session.database());
}

std::size_t userViewFromStore(const store::StoreSession& session,
                              const effective::AccessInput& objects, const std::string& user) {
    // The indexes are built anew on each call, for this user's scope only, so a timing of this
    // function covers building them as well as the view.
    const store_access::AccessIndexes indexes = store_access::storeAccessIndexes(
        session.privList, objects, session.login.user, store_access::AccessScope::ofUser(user));
    return effective::effectivePrivileges(*indexes.afterSaving, effective::Login::withAnyRole(user))
        .holdings.size();
}

std::size_t objectViewFromStore(const store::StoreSession& session,
                                const effective::AccessInput& objects,
                                const std::string& relation) {
    // The relation is named twice, as a store type for the scope and as an effective type for the
    // question; both must mean the same object.
    const store_access::AccessIndexes indexes = store_access::storeAccessIndexes(
        session.privList, objects, session.login.user,
        store_access::AccessScope::ofObject({relation, store::ObjectType::Relation}));
    return effective::whoMay(*indexes.afterSaving, {relation, effective::ObjectType::Relation})
        .holders.size();
}

} // namespace wdx::bench
