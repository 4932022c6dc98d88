#include "cli/commands.h"

#include "db/connection.h"
#include "effective/access_index.h"
#include "effective/access_reader.h"
#include "effective/reach.h"
#include "effective/reach_text.h"
#include "effective/uses_reader.h"

#include <ostream>

namespace wdx::cli {

int runNeeds(const Options& options, const LoginSettings& login, const Output& output) {
    db::Connection connection;
    openWithLogin(connection, options.databases.front(), login);
    const effective::AccessIndex index(effective::readAccessInput(connection));
    const effective::ObjectUses uses = effective::readObjectUses(connection);
    connection.close();
    const effective::ReachIndex reach(index, uses);
    std::vector<effective::Need> needs;
    if (options.effectiveUser.empty()) {
        needs = effective::needsOf(reach);
    } else {
        const effective::Login examined =
            options.role.empty() ? effective::Login::withoutRole(options.effectiveUser)
                                 : effective::Login::withRole(options.effectiveUser, options.role);
        needs = effective::needsOf(effective::reachOf(reach, examined));
    }
    output.out << effective::needsListing(needs) << std::flush;
    if (!output.out) {
        output.err << "wardex: the listing could not be written to the standard output\n";
        return Failed;
    }
    return needs.empty() ? Done : NeedsFound;
}

} // namespace wdx::cli
