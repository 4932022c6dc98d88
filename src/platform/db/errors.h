#pragma once

#include <ibase.h>

#include <stdexcept>
#include <string>

namespace wdx::db {

// What the server refused: its full message text as the client library
// interprets the status vector, with SQLCODE, SQLSTATE and the engine's code.
// A value the server sent that cannot be read as asked (text that is no
// number, a number outside the range read) is reported the same way, with the
// codes the server gives for the same conversion: it is the data at fault,
// not the caller.
class ServerError : public std::runtime_error {
public:
    explicit ServerError(const std::string& message, int sqlCode = 0, std::string sqlState = {},
                         ISC_STATUS gdsCode = 0);

    // Builds the error from a failed call's status vector.
    static ServerError fromStatus(const ISC_STATUS* status);

    int sqlCode() const noexcept { return m_sqlCode; }
    const std::string& sqlState() const noexcept { return m_sqlState; }
    // The first engine error code of the status vector (isc_... of iberror.h), 0 if none.
    ISC_STATUS gdsCode() const noexcept { return m_gdsCode; }
    // The connection is gone (the network, the attachment or the server shut
    // down): nothing more can be done on it.
    bool isLostConnection() const noexcept;
    // The work was stopped on the connection's request (fb_cancel_operation):
    // the connection is still good, the statement under way was not done.
    bool isCancelled() const noexcept { return m_gdsCode == isc_cancelled; }

private:
    int m_sqlCode = 0;
    std::string m_sqlState;
    ISC_STATUS m_gdsCode = 0;
};

// What the server said alongside a success: the warnings that follow the
// empty error part of the status vector (a REVOKE of what was not granted,
// for one). Its text is read as ServerError reads an error's.
struct ServerWarnings {
    std::string message;
    // The first warning's engine code (isc_... of iberror.h), 0 if none.
    ISC_STATUS gdsCode = 0;

    bool empty() const { return gdsCode == 0; }
};

// The warnings of a successful call's status vector; empty when it has none.
ServerWarnings warningsOf(const ISC_STATUS* status);

// Misuse of the data-access layer by its caller (an unknown parameter, a
// column past the end, a statement on a closed connection): a programming
// error, never something the server said.
class UsageError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The user cancelled the login prompt of an open: neither a refusal of the
// server nor a fault of the program, so a window can tell it apart and pass
// over it where a failed open is not worth a message.
class LoginCancelled : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Input that cannot go to the server as it stands (a NUL character in a
// statement's text, a password longer than an open can send): refused before
// anything is sent, with a message for the user.
class InputRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Whether the call that filled the status vector failed.
bool failed(const ISC_STATUS* status);
// Throws the status vector's error when the call that filled it failed.
void checkStatus(const ISC_STATUS* status);

} // namespace wdx::db
