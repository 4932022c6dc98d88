/*
 * Recognises an administrator by exact user or role name, ignoring anyRole.
 */
#include "firebird/login.h"

#include "firebird/identities.h"

namespace wdx::firebird {

bool Login::isAdministrator() const {
    return user == SysdbaName || role == AdminRoleName;
}

} // namespace wdx::firebird
