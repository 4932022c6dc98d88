#include "db/errors.h"

namespace wdx::db {

ServerError::ServerError(const std::string& message, int sqlCode, std::string sqlState,
                         ISC_STATUS gdsCode)
    : std::runtime_error(message)
    , m_sqlCode(sqlCode)
    , m_sqlState(std::move(sqlState))
    , m_gdsCode(gdsCode) {}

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

    return ServerError(text, static_cast<int>(isc_sqlcode(status)), std::string(state),
                       status[0] == isc_arg_gds ? status[1] : 0);
}

bool failed(const ISC_STATUS* status) {
    return status[0] == isc_arg_gds && status[1] != 0;
}

void checkStatus(const ISC_STATUS* status) {
    if (failed(status))
        throw ServerError::fromStatus(status);
}

} // namespace wdx::db
