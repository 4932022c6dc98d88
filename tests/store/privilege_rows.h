// Every row of RDB$USER_PRIVILEGES, read through a connection of its own
// and without the store; names lose only the padding of their CHAR columns.
#pragma once

#include <string>
#include <tuple>
#include <vector>

namespace wdx::test {

struct PrivilegeRow {
    std::string user;
    std::string object;
    std::string privilege;
    std::string grantor;
    int grantOption = 0;
    std::string field;
    int userType = 0;
    int objectType = 0;

    auto tie() const {
        return std::tie(user, object, privilege, grantor, grantOption, field, userType, objectType);
    }
    bool operator<(const PrivilegeRow& other) const { return tie() < other.tie(); }
    bool operator==(const PrivilegeRow& other) const { return tie() == other.tie(); }
};

std::vector<PrivilegeRow> readPrivilegeRows(const std::string& database);

} // namespace wdx::test
