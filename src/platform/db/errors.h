#pragma once

#include <ibase.h>

#include <stdexcept>
#include <string>

namespace wdx::db {

// What the server refused: its full message text as
// the client library interprets the status vector, with SQLCODE and SQLSTATE.
class ServerError : public std::runtime_error {
public:
    explicit ServerError(const std::string& message, int sqlCode = 0, std::string sqlState = {});

    // Builds the error from a failed call's status vector.
    static ServerError fromStatus(const ISC_STATUS* status);

    int sqlCode() const noexcept { return m_sqlCode; }
    const std::string& sqlState() const noexcept { return m_sqlState; }
    // The first engine error code of the status vector (isc_... of iberror.h), 0 if none.
    ISC_STATUS gdsCode() const noexcept { return m_gdsCode; }

private:
    int m_sqlCode = 0;
    std::string m_sqlState;
    ISC_STATUS m_gdsCode = 0;
};

// Misuse of the data-access layer by its caller (an unknown parameter, a
// column past the end, a statement on a closed connection): a programming
// error, never something the server said.
class UsageError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Throws the status vector's error when the call that filled it failed.
void checkStatus(const ISC_STATUS* status);

} // namespace wdx::db
