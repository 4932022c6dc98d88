#pragma once

#include <ibase.h>

#include <cstddef>
#include <vector>

namespace wdx::db {

// An XSQLDA of the client library with the buffers its variables point into.
class SqlDescriptor {
public:
    SqlDescriptor() { resize(1); }

    XSQLDA* get() { return reinterpret_cast<XSQLDA*>(m_area.data()); }
    const XSQLDA* get() const { return reinterpret_cast<const XSQLDA*>(m_area.data()); }
    int count() const { return get()->sqld; }
    XSQLVAR& var(int i) { return get()->sqlvar[i]; }
    const XSQLVAR& var(int i) const { return get()->sqlvar[i]; }

    // Room for n variables; the variables' contents are lost.
    void resize(int n);
    // Gives every described variable a data buffer and a null indicator of its own.
    void allocateBuffers();

private:
    std::vector<std::max_align_t> m_area;
    std::vector<std::max_align_t> m_data;
};

} // namespace wdx::db
