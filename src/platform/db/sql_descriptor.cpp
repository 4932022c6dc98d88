/*
 * Lays out an XSQLDA and its value buffers in vectors of max_align_t, which keeps them aligned for
 * the types read from them. allocateBuffers relies on sqld and the lengths that a describe or
 * prepare call has filled in after resize.
 */
#include "db/sql_descriptor.h"

namespace wdx::db {

namespace {

constexpr std::size_t alignUp(std::size_t n) {
    return (n + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) *
           alignof(std::max_align_t);
}

std::size_t slotsFor(std::size_t bytes) {
    return (bytes + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
}

std::size_t dataSize(const XSQLVAR& v) {
    const std::size_t length = static_cast<std::size_t>(v.sqllen);
    // A VARCHAR value is led by a two-byte length that sqllen leaves out: sqllen 10 needs 12
    // bytes.
    return (v.sqltype & ~1) == SQL_VARYING ? length + sizeof(short) : length;
}

} // namespace

void SqlDescriptor::resize(int n) {
    m_area.assign(slotsFor(XSQLDA_LENGTH(n)), std::max_align_t{});
    XSQLDA* d = get();
    d->version = SQLDA_VERSION1;
    d->sqln = static_cast<ISC_SHORT>(n);
    d->sqld = 0;
}

void SqlDescriptor::allocateBuffers() {
    std::size_t total = 0;
    for (int i = 0; i < count(); ++i)
        total += alignUp(dataSize(var(i))) + alignUp(sizeof(ISC_SHORT));
    m_data.assign(slotsFor(total), std::max_align_t{});

    auto* base = reinterpret_cast<char*>(m_data.data());
    std::size_t offset = 0;
    for (int i = 0; i < count(); ++i) {
        XSQLVAR& v = var(i);
        v.sqldata = base + offset;
        // These steps must match the sum above. With an alignment of 16, a 12-byte value and its
        // indicator take 16 bytes each.
        offset += alignUp(dataSize(v));
        v.sqlind = reinterpret_cast<ISC_SHORT*>(base + offset);
        offset += alignUp(sizeof(ISC_SHORT));
        *v.sqlind = 0;
    }
}

} // namespace wdx::db
