#pragma once

#include "effective/access_input.h"
#include "effective/object_uses.h"
#include "store_access/store_input.h"

#include <cstdint>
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
    // What a read in the background brings: null where it failed.
    struct Prepared {
        std::shared_ptr<const effective::AccessInput> objects;
        std::shared_ptr<const effective::ObjectUses> uses;
    };
    using PreparedDone = std::function<void(const Prepared&)>;
    // Starts reading the objects and their uses in the background, done
    // called on this thread when it ends; false when it could not start.
    using BackgroundReader = std::function<bool(PreparedDone done)>;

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
    // Another database, or none: the objects are read anew when asked, and
    // what a read in the background brings back is dropped.
    void forgetObjects();

    // How the objects are read ahead of the first question: the reader,
    // and how to wait for it (a question asked meanwhile waits, then takes
    // what it brought).
    void setBackgroundReader(BackgroundReader read, std::function<void()> await);
    // Reads the objects and their uses in the background, unless they are
    // here already or no reader was set.
    void readInBackground();

    const PrivilegeSlice& slice() const { return m_slice; }

private:
    void awaitBackground();
    void adopt(const Prepared& prepared);

    const PrivilegeSlice& m_slice;
    ObjectReader m_readObjects;
    UsesReader m_readUses;
    std::shared_ptr<const effective::AccessInput> m_objects;
    std::shared_ptr<const effective::ObjectUses> m_uses;
    BackgroundReader m_readInBackground;
    std::function<void()> m_awaitBackground;
    // Counts the databases seen, so that a read's answer is taken only for
    // the one it was started for.
    std::uint64_t m_generation = 0;
    bool m_readingInBackground = false;
};

} // namespace wdx::mainwin
