#include "db/errors.h"

namespace wdx::db {

ServerError::ServerError(const std::string& message, int sqlCode, std::string sqlState)
    : std::runtime_error(message)
    , m_sqlCode(sqlCode)
    , m_sqlState(std::move(sqlState)) {}

ServerError ServerError::fromStatus(const ISC_STATUS* status) {
    std::string text;
    const ISC_STATUS* cursor = status;
    char line[1024];
    while (fb_interpret(line, sizeof line, &cursor) > 0) {
        if (!text.empty())
            text += '\n';
        text += line;
    }
    if (text.empty())
        text = "Unknown database error";

    char state[6] = {};
    fb_sqlstate(state, status);

    ServerError error(text, static_cast<int>(isc_sqlcode(status)), std::string(state));
    if (status[0] == isc_arg_gds)
        error.m_gdsCode = status[1];
    return error;
}

void checkStatus(const ISC_STATUS* status) {
    if (status[0] == isc_arg_gds && status[1] != 0)
        throw ServerError::fromStatus(status);
}

} // namespace wdx::db
