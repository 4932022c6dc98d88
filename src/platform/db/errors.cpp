#include "db/errors.h"

#include "db/call_watch.h"

#include <algorithm>
#include <iterator>

namespace wdx::db {

ServerError::ServerError(const std::string& message, int sqlCode, std::string sqlState,
                         ISC_STATUS gdsCode)
    : std::runtime_error(message)
    , m_sqlCode(sqlCode)
    , m_sqlState(std::move(sqlState))
    , m_gdsCode(gdsCode) {}

bool ServerError::isLostConnection() const noexcept {
    static constexpr ISC_STATUS codes[] = {
        isc_network_error, isc_net_read_err,       isc_net_write_err, isc_conn_lost,
        isc_att_shutdown,  isc_lost_db_connection, isc_shutdown,      isc_bad_db_handle};
    return std::find(std::begin(codes), std::end(codes), m_gdsCode) != std::end(codes);
}

namespace {

// The messages of a run of status items, one line each.
std::string interpret(const ISC_STATUS* items) {
    std::string text;
    const ISC_STATUS* cursor = items;
    char line[1024];
    while (fb_interpret(line, sizeof line, &cursor) > 0) {
        if (!text.empty())
            text += '\n';
        text += line;
    }
    return text;
}

// The first warning item of a status vector, or null: the vector is a run
// of (type, value) pairs, strings and numbers as arguments, ended by isc_arg_end.
const ISC_STATUS* firstWarning(const ISC_STATUS* status) {
    const ISC_STATUS* item = status;
    for (int i = 0; i < ISC_STATUS_LENGTH - 1 && item[0] != isc_arg_end;) {
        if (item[0] == isc_arg_warning)
            return item;
        // isc_arg_cstring carries a length and a pointer, every other type one value.
        const int step = item[0] == isc_arg_cstring ? 3 : 2;
        item += step;
        i += step;
    }
    return nullptr;
}

} // namespace

ServerError ServerError::fromStatus(const ISC_STATUS* status) {
    std::string text = interpret(status);
    if (text.empty())
        text = "Unknown database error";

    char state[6] = {};
    fb_sqlstate(state, status);

    return ServerError(text, static_cast<int>(isc_sqlcode(status)), std::string(state),
                       status[0] == isc_arg_gds ? status[1] : 0);
}

ServerWarnings warningsOf(const ISC_STATUS* status) {
    const ISC_STATUS* warning = firstWarning(status);
    if (!warning || warning[1] == 0)
        return {};
    std::string text = interpret(warning);
    if (text.empty())
        text = "Unknown database warning";
    return {std::move(text), warning[1]};
}

bool failed(const ISC_STATUS* status) {
    // Every call's status is looked at once it returns: a sign of life.
    noteCallReturned();
    return status[0] == isc_arg_gds && status[1] != 0;
}

void checkStatus(const ISC_STATUS* status) {
    if (failed(status))
        throw ServerError::fromStatus(status);
}

} // namespace wdx::db
