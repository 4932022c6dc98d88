/*
 * Caches the database's objects and their uses, and joins them with the slice's privileges into
 * rows for a scope. A question takes the cached value, else waits for a running background read,
 * else reads on the spot. A generation number ties each background answer to the database it was
 * started for.
 */
#include "mainwin/access/access_source.h"

#include "mainwin/grid/privilege_slice.h"

namespace wdx::mainwin {

AccessSource::AccessSource(const PrivilegeSlice& slice, ObjectReader readObjects,
                           UsesReader readUses)
    : m_slice(slice)
    , m_readObjects(std::move(readObjects))
    , m_readUses(std::move(readUses)) {}

// Clearing the flag lets a read for the next database start while the old one still runs; the
// raised generation makes the old answer fall away.
void AccessSource::forgetObjects() {
    m_objects.reset();
    m_uses.reset();
    ++m_generation;
    m_readingInBackground = false;
}

void AccessSource::setBackgroundReader(BackgroundReader read, std::function<void()> await) {
    m_readInBackground = std::move(read);
    m_awaitBackground = std::move(await);
}

void AccessSource::readInBackground() {
    if (!m_readInBackground || m_readingInBackground || (m_objects && m_uses))
        return;
    // Copied into the callback, to be compared with the generation current when the read ends.
    const std::uint64_t generation = m_generation;
    m_readingInBackground = m_readInBackground([this, generation](const Prepared& prepared) {
        if (generation == m_generation)
            adopt(prepared);
    });
}

// Fills only what is still missing. A null part of a failed read leaves its pointer empty, so the
// next question reads it directly.
void AccessSource::adopt(const Prepared& prepared) {
    m_readingInBackground = false;
    if (!m_objects)
        m_objects = prepared.objects;
    if (!m_uses && m_readUses)
        m_uses = prepared.uses;
}

void AccessSource::awaitBackground() {
    if (m_readingInBackground && m_awaitBackground)
        m_awaitBackground();
}

std::shared_ptr<const effective::AccessInput> AccessSource::objects() {
    if (!m_objects)
        awaitBackground();
    // Tested again, as the wait may have brought the objects or not. If the reader throws, nothing
    // is stored and the next call tries anew.
    if (!m_objects)
        m_objects = std::make_shared<const effective::AccessInput>(m_readObjects());
    return m_objects;
}

std::shared_ptr<const effective::ObjectUses> AccessSource::uses() {
    if (!m_uses)
        awaitBackground();
    // Without a reader an empty result is stored, so later calls need not come here again.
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
