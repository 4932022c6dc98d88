/*
 * Takes a command line from its arguments to an exit code. runCommand clears errno, has runChecked
 * do the work, then flushes the output and turns a failed write into Failed. runChecked parses the
 * arguments and turns exceptions into messages on the error stream; runParsed resolves the login
 * and hands over to the command's function. Streams, environment and prompt are passed in, so that
 * only runCommandLine and the shorter runCommand reach for the process's own.
 */
#include "cli/command_line.h"

#include "cli/commands.h"
#include "cli/terminal_prompt.h"
#include "db/errors.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>
#include <iostream>

namespace wdx::cli {

namespace {

// The options must come from parseArguments, which checks the operands: runDiff, for one, reads
// databases[0] and databases[1] without testing the size.
int runParsed(const Options& options, const LoginEnvironment& environment,
              const PasswordPrompt& prompt, const Output& output) {
    // For effective and needs, -role is the examined login's: the connection names none.
    const bool examinedRole =
        options.subcommand == Subcommand::Effective || options.subcommand == Subcommand::Needs;
    const std::string loginRole = examinedRole ? std::string() : options.role;
    // One login serves the whole command, so diff opens SOURCE and TARGET with the same one. What
    // is thrown here is reported by runChecked.
    const LoginSettings login = resolveLogin(options.user, loginRole, environment, prompt);
    // There is no default case, so a compiler can warn when a new Subcommand is not handled here.
    switch (options.subcommand) {
    case Subcommand::Grants:
        return runGrants(options, login, output);
    case Subcommand::Diff:
        return runDiff(options, login, output);
    case Subcommand::Effective:
        return runEffective(options, login, output);
    case Subcommand::Needs:
        return runNeeds(options, login, output);
    case Subcommand::Help:
        break;
    }
    output.out << helpText();
    return Done;
}

} // namespace

// Built at the first call and kept until the program ends, so the returned reference stays valid.
const std::string& usageText() {
    static const std::string text =
        R"(Usage: wardex [DATABASE]
       wardex grants DATABASE [--grantee NAME]... [--object NAME]... [--kind KINDS]...
       wardex diff SOURCE TARGET [--apply [--yes]]
       wardex effective DATABASE USER [-role ROLE] [--through]
       wardex needs DATABASE [USER [-role ROLE]]
       wardex --help
)";
    return text;
}

// Starts with usageText(), so the usage lines are written in one place. The exit codes below
// repeat ExitCode in commands.h, and the kind letters repeat those in the message of addKinds: a
// change to one has to be made in the other.
const std::string& helpText() {
    static const std::string text = usageText() + R"(
Without a command, or with a DATABASE path, wardex opens its window (on
DATABASE, when given). The commands need no window and no display.

  grants     Prints the SQL script that recreates the grants of DATABASE
             exactly, and nothing else, so that
               wardex grants DB | isql-fb OTHER_DB
             copies them onto a database made from the same DDL.
             --grantee NAME  only the grants to NAME (a user, role, ...)
             --object NAME   only the grants on NAME
             --kind KINDS    only these kinds, letters or words separated by
                             commas: S SELECT, I INSERT, U UPDATE, D DELETE,
                             R REFERENCES, X EXECUTE, M MEMBER, G USAGE,
                             C CREATE, L ALTER, O DROP
             Each filter may be given again; grants taken by any of its
             values are printed.
  diff       Prints the statements that make TARGET's grants equal
             SOURCE's, grant by grant: grantee, object, privilege, columns,
             option and grantor (a grant of another grantor is revoked and
             granted again GRANTED BY it). SOURCE is a database, or a grants
             script: a file ending in .sql, or - for the standard input (the
             script wardex grants writes, the GRANTs of an isql-fb -x
             extract, or GRANT and REVOKE statements of one's own; the other
             statements are skipped). What cannot be granted in TARGET (an
             object, role, procedure ... it lacks) is listed as comments.
             Nothing is printed when they agree.
             --apply  runs them on TARGET, in one transaction, and prints
                      what it committed; what TARGET refuses is reported.
                      When a revoke would also take away, down the chain,
                      grants that SOURCE holds (to grant them again), they
                      are printed and nothing is changed, unless
             --yes    is given too.
  effective  Lists what USER may do in DATABASE when logged in with ROLE
             (without -role: with no role): a header line
               object<TAB>privilege<TAB>column<TAB>source
             then one line per privilege held; the column is empty for the
             whole object.
             --through  adds a line for each privilege USER gets through a
                        view, procedure, function, package or trigger,
                        with the source "through view NAME" (the nearest
                        object on the way)
  needs      Lists what the views, procedures, functions, packages and
             triggers of DATABASE use without holding it: a header line
               object<TAB>type<TAB>privilege<TAB>on
             then one line per need; with USER (and ROLE), only those that
             make her statements fail. Exit code 1 when there are any.

Names are read as SQL reads them: in upper case, unless written in double
quotes ('"Mixed"'), which keep them exactly.

Login, as Firebird's tools do it:
  -user NAME  the user name; without it, ISC_USER
  -role NAME  the role named at login (for effective and needs: USER's role)
  The password is ISC_PASSWORD; without it, it is asked at the terminal,
  without echo. It is never taken from the command line.

Exit codes: 0 done (diff: no differences), 1 differences found (diff
without --apply) or needs found (needs), 3 nothing to run but what one
side has alone (diff without --apply), 2 refused or failed, 4 diff --apply
committed its changes but could not read them back; messages go to the
standard error.
)";
    return text;
}

// For callers with no input stream of their own: a diff's SOURCE "-" then reads the process's
// standard input.
int runCommand(const std::vector<std::string>& arguments, const LoginEnvironment& environment,
               const PasswordPrompt& prompt, std::ostream& out, std::ostream& err) {
    return runCommand(arguments, environment, prompt, out, err, std::cin);
}

namespace {

// Keeps two failures apart: a command line that makes no sense gets a pointer to the help, a run
// that broke off gets its message alone. Both end in Failed. Parsing therefore has a try block of
// its own.
int runChecked(const std::vector<std::string>& arguments, const LoginEnvironment& environment,
               const PasswordPrompt& prompt, const Output& output) {
    Options options;
    try {
        options = parseArguments(arguments);
    } catch (const UsageError& e) {
        output.err << "wardex: " << e.what() << "\n";
        if (e.showsUsage())
            output.err << usageText();
        output.err << "Try 'wardex --help'.\n";
        return Failed;
    }
    try {
        // The command's own exit code passes through unchanged; an exception leads to the Failed
        // at the end.
        return runParsed(options, environment, prompt, output);
    } catch (const db::ServerError& e) {
        // Handlers are tried in order, so this one stands before the general one to add the
        // SQLCODE, which is left out when it is 0.
        output.err << "wardex: " << e.what();
        if (e.sqlCode() != 0)
            output.err << " (SQLCODE " << e.sqlCode() << ")";
        output.err << '\n';
    } catch (const std::exception& e) {
        output.err << "wardex: " << e.what() << '\n';
    }
    return Failed;
}

} // namespace

int runCommand(const std::vector<std::string>& arguments, const LoginEnvironment& environment,
               const PasswordPrompt& prompt, std::ostream& out, std::ostream& err,
               std::istream& in) {
    // Calls that succeed do not reset errno. Clearing it keeps an error from before the run out of
    // the reason given for a failed write, here and in diff's outputFailed.
    errno = 0;
    const int code = runChecked(arguments, environment, prompt, {out, err, in});
    // What could not be written fails the run, whatever the command: a cut
    // script or listing must not pass for a whole one.
    out.flush();
    // A stream's error state stays set, so one test after the flush also finds a write that failed
    // early in the run. A run that already ended in Failed is left alone: diff, for example, has
    // then reported its failed write itself.
    if (!out && code != Failed) {
        // Copied first, because writing to err may change errno.
        const int error = errno;
        err << "wardex: the standard output could not be written"
            << (error != 0 ? std::string(": ") + std::strerror(error) : std::string()) << '\n';
        return Failed;
    }
    return code;
}

int runCommandLine(int argc, char* argv[]) {
    // Qt keeps referring to argc and argv, so both must outlive this object; it is destroyed when
    // the run has returned its code.
    const QCoreApplication application(argc, argv);
    // argv[0] is the program's name, which parseArguments does not expect: it takes the first
    // element as the subcommand.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return runCommand(arguments, LoginEnvironment::ofProcess(), askPasswordAtTerminal, std::cout,
                      std::cerr);
}

} // namespace wdx::cli
