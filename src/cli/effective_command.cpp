#include "cli/commands.h"

#include "db/connection.h"
#include "effective/access_index.h"
#include "effective/access_reader.h"
#include "effective/access_text.h"
#include "effective/effective_privileges.h"
#include "effective/reach.h"
#include "effective/reach_text.h"
#include "effective/uses_reader.h"

#include <ostream>

namespace wdx::cli {

int runEffective(const Options& options, const LoginSettings& login, const Output& output) {
    db::Connection connection;
    openWithLogin(connection, options.databases.front(), login);
    const effective::AccessIndex index(effective::readAccessInput(connection));
    effective::ObjectUses uses;
    if (options.through)
        uses = effective::readObjectUses(connection);
    connection.close();
    const effective::Login examined =
        options.role.empty() ? effective::Login::withoutRole(options.effectiveUser)
                             : effective::Login::withRole(options.effectiveUser, options.role);
    const effective::UserPrivileges view = effective::effectivePrivileges(index, examined);
    if (!options.role.empty() && view.activeRole.empty())
        output.err << "wardex: " << options.effectiveUser << " is not a member of " << options.role
                   << ": a login naming that role gets no role, and this lists what it gets\n";
    output.out << effective::listing(view);
    if (options.through)
        output.out << effective::throughListing(
            effective::reachOf(effective::ReachIndex(index, uses), view));
    output.out << std::flush;
    if (!output.out) {
        output.err << "wardex: the listing could not be written to the standard output\n";
        return Failed;
    }
    return Done;
}

} // namespace wdx::cli
