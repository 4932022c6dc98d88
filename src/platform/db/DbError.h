#pragma once

#include <ibase.h>

#include <stdexcept>
#include <string>

namespace wdx::db {

// The one error of the data-access layer: the server's full message text as
// the client library interprets the status vector, with SQLCODE and SQLSTATE.
class DbError : public std::runtime_error {
public:
    explicit DbError(const std::string& message, int sqlCode = 0, std::string sqlState = {});

    // Builds the error from a failed call's status vector.
    static DbError fromStatus(const ISC_STATUS* status);

    int sqlCode() const noexcept { return sqlCode_; }
    const std::string& sqlState() const noexcept { return sqlState_; }
    // The first engine error code of the status vector (isc_... of iberror.h), 0 if none.
    ISC_STATUS gdsCode() const noexcept { return gdsCode_; }

private:
    int sqlCode_ = 0;
    std::string sqlState_;
    ISC_STATUS gdsCode_ = 0;
};

// Throws the status vector's error when the call that filled it failed.
void checkStatus(const ISC_STATUS* status);

} // namespace wdx::db
