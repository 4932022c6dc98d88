#include "cli/command_line.h"

#include "cli/commands.h"
#include "cli/terminal_prompt.h"
#include "db/errors.h"
#include "store/store_module.h"

#include <QCoreApplication>

#include <iostream>

namespace wdx::cli {

namespace {

int runParsed(const Options& options, const LoginEnvironment& environment,
              const PasswordPrompt& prompt, const Output& output) {
    // For effective and needs, -role is the examined login's: the connection names none.
    const bool examinedRole =
        options.subcommand == Subcommand::Effective || options.subcommand == Subcommand::Needs;
    const std::string loginRole = examinedRole ? std::string() : options.role;
    const LoginSettings login = resolveLogin(options.user, loginRole, environment, prompt);
    switch (options.subcommand) {
    case Subcommand::Grants:
        return runGrants(options, login, output);
    case Subcommand::Diff: {
        store::StoreModule store;
        return runDiff(options, login, store, output);
    }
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

const std::string& helpText() {
    static const std::string text =
        R"(Usage: wardex [DATABASE]
       wardex grants DATABASE [--grantee NAME]... [--object NAME]... [--kind KINDS]...
       wardex diff SOURCE TARGET [--apply [--yes]]
       wardex effective DATABASE USER [-role ROLE] [--through]
       wardex needs DATABASE [USER [-role ROLE]]
       wardex --help

Without a command, wardex opens its window (on DATABASE, when given).
The commands need no window and no display.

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
             SOURCE's on the objects and grantees that both have, as a save
             would run them on TARGET, and what only one of them has as
             comments. Nothing is printed when they agree.
             --apply  runs them on TARGET, in one transaction; what TARGET
                      refuses is reported. When a revoke would also take
                      away grants that a user passed on (down the chain),
                      or other grantors' grants of the same privilege, they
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
without --apply) or needs found (needs), 2 refused or failed; messages go
to the standard error.
)";
    return text;
}

int runCommand(const std::vector<std::string>& arguments, const LoginEnvironment& environment,
               const PasswordPrompt& prompt, std::ostream& out, std::ostream& err) {
    Options options;
    try {
        options = parseArguments(arguments);
    } catch (const UsageError& e) {
        err << "wardex: " << e.what() << "\nTry 'wardex --help'.\n";
        return Failed;
    }
    try {
        return runParsed(options, environment, prompt, {out, err});
    } catch (const db::ServerError& e) {
        err << "wardex: " << e.what();
        if (e.sqlCode() != 0)
            err << " (SQLCODE " << e.sqlCode() << ")";
        err << '\n';
    } catch (const std::exception& e) {
        err << "wardex: " << e.what() << '\n';
    }
    return Failed;
}

int runCommandLine(int argc, char* argv[]) {
    const QCoreApplication application(argc, argv);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return runCommand(arguments, LoginEnvironment::ofProcess(), askPasswordAtTerminal, std::cout,
                      std::cerr);
}

} // namespace wdx::cli
