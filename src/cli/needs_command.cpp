/*
 * Lists needs, either those on the ways of one user or those of the whole database, depending on
 * whether a user was named. That choice is made twice, once for the rows read and once for the
 * computation, and both must agree. The connection is closed between the two, as the rest works on
 * rows in memory.
 */
#include "cli/commands.h"

#include "db/connection.h"
#include "effective/access_index.h"
#include "effective/reach.h"
#include "effective/reach_text.h"
#include "effective/scoped_reader.h"

#include <ostream>

namespace wdx::cli {

int runNeeds(const Options& options, const LoginSettings& login, const Output& output) {
    db::Connection connection;
    openWithLogin(connection, options.databases.front(), login);
    const bool ofUser = !options.effectiveUser.empty();
    const effective::Login examined = examinedLogin(options);
    // Only the rows the answer is made of.
    effective::ReachInput input = ofUser ? effective::readReachInput(connection, examined)
                                         : effective::readNeedsInput(connection);
    connection.close();
    // Only the access part is moved out; input.uses is still read on the next line.
    const effective::AccessIndex index(std::move(input.access));
    const effective::ReachIndex reach(index, input.uses);
    const std::vector<effective::Need> needs =
        ofUser ? effective::needsOf(effective::reachOf(reach, examined))
               : effective::needsOf(reach);
    output.out << effective::needsListing(needs) << std::flush;
    if (!output.out) {
        output.err << "wardex: the listing could not be written to the standard output\n";
        return Failed;
    }
    // The exit code carries the answer: Done for an empty list, NeedsFound otherwise. A listing
    // that could not be written has already returned Failed.
    return needs.empty() ? Done : NeedsFound;
}

} // namespace wdx::cli
