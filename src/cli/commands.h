#pragma once

#include "cli/arguments.h"
#include "cli/login.h"
#include "firebird/login.h"

#include <iosfwd>

namespace wdx::cli {

// How a run ends, as its exit code.
enum ExitCode : int {
    Done = 0,
    // diff without --apply: TARGET's grants differ from SOURCE's.
    DifferencesFound = 1,
    // needs: some object lacks what it uses.
    NeedsFound = 1,
    // Refused or failed: the reason is on the error stream.
    Failed = 2,
    // diff without --apply: no statement to run, but what one side has
    // alone (listed as comments).
    OneSidedOnly = 3,
    // diff --apply: the changes were committed, reading them back failed.
    CommittedUnread = 4,
};

// Where a run writes: the script or listing on out, messages on err.
struct Output {
    std::ostream& out;
    std::ostream& err;
    // A diff's SOURCE "-".
    std::istream& in;
};

// grants DATABASE: the script that recreates the rows the filter takes.
int runGrants(const Options& options, const LoginSettings& login, const Output& output);

// diff SOURCE TARGET [--apply [--yes]]: the statements that make TARGET's
// grants equal SOURCE's (a database, or a grants script: a file of SQL or
// "-" for the standard input), row by row, grantors included; what cannot
// be granted in TARGET as comments; run on TARGET in one transaction when
// asked.
int runDiff(const Options& options, const LoginSettings& login, const Output& output);

// effective DATABASE USER [-role ROLE]: what USER may do when logged in
// with ROLE (without: with no role), one line per privilege.
// With --through, then what she reaches through objects.
int runEffective(const Options& options, const LoginSettings& login, const Output& output);

// The login effective and needs examine: USER with ROLE, or with none.
firebird::Login examinedLogin(const Options& options);

// needs DATABASE [USER [-role ROLE]]: what the objects lack, or what makes
// USER's statements fail.
int runNeeds(const Options& options, const LoginSettings& login, const Output& output);

} // namespace wdx::cli
