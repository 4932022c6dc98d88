/*
 * Lists what one user, optionally with a role, may do in a database. Rows are read through the
 * connection, which is closed before the privileges are worked out in memory from an index over
 * them. The user's name is checked in between, since an unknown name would otherwise get a
 * plausible listing of PUBLIC's rights. Notes and errors go to the error stream, so the output
 * stream carries the listing alone.
 */
#include "cli/commands.h"

#include "db/connection.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "effective/access_index.h"
#include "effective/access_reader.h"
#include "effective/access_text.h"
#include "effective/effective_privileges.h"
#include "effective/reach.h"
#include "effective/reach_text.h"
#include "effective/scoped_reader.h"

#include <algorithm>
#include <ostream>

namespace wdx::cli {

namespace {

// Whether the server's security database has an account of exactly that name.
bool isServerAccount(db::Connection& connection, const std::string& user) {
    db::Transaction transaction(connection);
    db::TransactionScope scope(transaction);
    db::Statement statement(connection, transaction);
    // The name travels as a parameter, so quotes in it need no escaping. A count gives one row
    // even when nobody matches, so there is no empty result to handle.
    statement.addSql("select count(*) from SEC$USERS where SEC$USER_NAME = ?");
    statement.setParamText(0, user);
    statement.execute();
    const bool found = statement.fieldAsInt(0) > 0;
    statement.close();
    scope.commit();
    return found;
}

} // namespace

firebird::Login examinedLogin(const Options& options) {
    // An empty role means that none was asked for; runNeeds builds its login here too.
    return options.role.empty() ? firebird::Login::withoutRole(options.effectiveUser)
                                : firebird::Login::withRole(options.effectiveUser, options.role);
}

int runEffective(const Options& options, const LoginSettings& login, const Output& output) {
    db::Connection connection;
    openWithLogin(connection, options.databases.front(), login);
    const effective::Login examined = examinedLogin(options);
    // Only the rows her answer is made of; with --through, also those of the
    // objects on her ways.
    effective::ReachInput input;
    if (options.through)
        input = effective::readReachInput(connection, examined);
    else
        input.access = effective::readLoginInput(connection, examined);
    // A reference into input.access, which is moved from further down: use it only before that
    // move.
    const auto& grants = input.access.grants;
    const bool grantee =
        std::any_of(grants.begin(), grants.end(), [&](const effective::GrantRow& g) {
            // Both type and name must match, so a role or another grantee of the same name does
            // not count as the user. The name is compared exactly, case included.
            return g.granteeType == effective::ObjectType::User &&
                   g.grantee == options.effectiveUser;
        });
    if (!grantee) {
        // The server is asked only when no grant names the user. An account without grants still
        // gets a listing, with a note; a name found in neither place ends the run with Failed.
        if (!isServerAccount(connection, options.effectiveUser)) {
            output.err << "wardex: " << options.effectiveUser
                       << " is neither a user of the server nor a grantee of "
                       << options.databases.front() << "\n";
            return Failed;
        }
        output.err << "wardex: " << options.effectiveUser << " holds no grant in "
                   << options.databases.front() << ": this lists what PUBLIC may do\n";
    }
    connection.close();
    // Moves the rows into the index; input.uses is left intact for the --through part below.
    const effective::AccessIndex index(std::move(input.access));
    const effective::UserPrivileges view = effective::effectivePrivileges(index, examined);
    // A role was asked for but the computed view has none active. This is a note only: the listing
    // still follows and the run can end in Done.
    if (!options.role.empty() && view.activeRole.empty())
        output.err << "wardex: " << options.effectiveUser << " is not a member of " << options.role
                   << ": a login naming that role gets no role, and this lists what it gets\n";
    output.out << effective::listing(view);
    if (options.through)
        output.out << effective::throughListing(
            effective::reachOf(effective::ReachIndex(index, input.uses), view));
    // Flushed before the stream is tested, so that a failure to write buffered text, such as on a
    // full disk, is seen here and not lost after Done.
    output.out << std::flush;
    if (!output.out) {
        output.err << "wardex: the listing could not be written to the standard output\n";
        return Failed;
    }
    return Done;
}

} // namespace wdx::cli
