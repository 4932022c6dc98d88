// The command line's arguments and login rules, without a server.
#include "cli/arguments.h"
#include "cli/login.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace wdx::cli;
using wdx::common::Secret;
using wdx::store::PrivilegeKind;

namespace {

using Args = std::vector<std::string>;

// The arguments begin with the subcommand; the program's own name is not among them.
struct Accepted {
    Args arguments;
    Options expected;
};

// Every other option keeps its default, so a case spells out just what its arguments change, and
// an option set by accident shows as a difference.
Options options(Subcommand subcommand, std::vector<std::string> databases) {
    Options o;
    o.subcommand = subcommand;
    o.databases = std::move(databases);
    return o;
}

// Compares field by field without stopping, so a failing case names each option that differs. A
// field added to Options has to be added here too, or the cases will not notice it.
void expectSame(const Options& a, const Options& b) {
    EXPECT_EQ(a.subcommand, b.subcommand);
    EXPECT_EQ(a.databases, b.databases);
    EXPECT_EQ(a.user, b.user);
    EXPECT_EQ(a.role, b.role);
    EXPECT_EQ(a.effectiveUser, b.effectiveUser);
    EXPECT_EQ(a.filter.grantees, b.filter.grantees);
    EXPECT_EQ(a.filter.objects, b.filter.objects);
    EXPECT_EQ(a.filter.kinds, b.filter.kinds);
    EXPECT_EQ(a.apply, b.apply);
    EXPECT_EQ(a.yes, b.yes);
    EXPECT_EQ(a.through, b.through);
}

} // namespace

TEST(CommandLine, TheWindowRunsUnlessACommandOrTheHelpComesFirst) {
    // No arguments at all open the window, as a database does. "./grants" shows how a file named
    // like a command can still be opened: the first argument has to be the bare word.
    EXPECT_FALSE(wantsCommandLine({}));
    EXPECT_FALSE(wantsCommandLine({"localhost:/data/employee.fdb"}));
    EXPECT_FALSE(wantsCommandLine({"./grants"}));
    for (const char* first : {"grants", "diff", "effective", "needs", "help", "--help", "-h"})
        EXPECT_TRUE(wantsCommandLine({first})) << first;
}

TEST(CommandLine, AcceptedArgumentsGiveTheirOptions) {
    // Here --grantee and --kind are given twice and their values add up, in the order given. Kinds
    // come as letters or words in either case, apart by commas: "s,member" and then "alter,G" make
    // the four kinds below. The object comes in the form with one dash and an equals sign.
    Options filtered = options(Subcommand::Grants, {"db.fdb"});
    filtered.filter.grantees = {"ALICE", "Mixed \"Case\""};
    filtered.filter.objects = {"T_ORDERS"};
    filtered.filter.kinds = {PrivilegeKind::Select, PrivilegeKind::Member, PrivilegeKind::AlterAny,
                             PrivilegeKind::Usage};
    // The user stays as typed, "sysdba", while the role is read as an SQL name and becomes
    // RDB$ADMIN.
    Options login = options(Subcommand::Grants, {"db.fdb"});
    login.user = "sysdba";
    login.role = "RDB$ADMIN";
    Options applied = options(Subcommand::Diff, {"a.fdb", "b.fdb"});
    applied.apply = applied.yes = true;
    Options effective = options(Subcommand::Effective, {"db.fdb"});
    effective.effectiveUser = "KIM";
    effective.role = "CLERK";
    // The database's name starts with a dash and is accepted because "--" ends the options before
    // it.
    Options dashed = options(Subcommand::Diff, {"-a.fdb", "b.fdb"});
    // Copied once effective is complete, so through and herNeeds differ from it in one field each.
    Options through = effective;
    through.through = true;
    Options needs = options(Subcommand::Needs, {"db.fdb"});
    Options herNeeds = effective;
    herNeeds.subcommand = Subcommand::Needs;

    // Options may stand before, between or after the databases. With --help the result is Help
    // alone: "grants db.fdb --help" keeps no database.
    const std::vector<Accepted> cases = {
        {{"grants", "db.fdb"}, options(Subcommand::Grants, {"db.fdb"})},
        {{"grants", "--grantee", "alice", "db.fdb", "-object=t_orders", "--grantee",
          "\"Mixed \"\"Case\"\"\"", "--kind", "s,member", "--KIND", "alter,G"},
         filtered},
        {{"grants", "db.fdb", "-user", "sysdba", "-ROLE", "rdb$admin"}, login},
        {{"diff", "--apply", "a.fdb", "--yes", "b.fdb"}, applied},
        {{"effective", "db.fdb", "kim", "-role", "clerk"}, effective},
        {{"effective", "db.fdb", "--through", "kim", "-role", "clerk"}, through},
        {{"needs", "db.fdb"}, needs},
        {{"needs", "db.fdb", "kim", "-role", "clerk"}, herNeeds},
        {{"diff", "--", "-a.fdb", "b.fdb"}, dashed},
        {{"grants", "db.fdb", "--help"}, options(Subcommand::Help, {})},
        {{"help"}, options(Subcommand::Help, {})},
    };
    for (const Accepted& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        expectSame(parseArguments(c.arguments), c.expected);
    }
}

TEST(CommandLine, RefusedArgumentsSayWhy) {
    // Each text is a part of the message that must be found in it, so the rest of the wording is
    // free to change.
    const std::vector<std::pair<Args, std::string>> cases = {
        {{}, "no command"},
        {{"export", "db.fdb"}, "unknown command"},
        {{"grants"}, "grants takes one DATABASE"},
        {{"diff", "a.fdb"}, "diff takes SOURCE and TARGET"},
        {{"effective", "db.fdb"}, "effective takes DATABASE and USER"},
        {{"needs"}, "needs takes DATABASE and, if you like, USER"},
        {{"needs", "db.fdb", "kim", "x"}, "needs takes DATABASE and, if you like, USER"},
        {{"needs", "db.fdb", "-role", "clerk"}, "needs takes -role with a USER only"},
        {{"grants", "db.fdb", "--through"}, "--through goes with effective only"},
        {{"effective", "db.fdb", "kim", "--through=yes"}, "takes no value"},
        {{"grants", "db.fdb", "--frobnicate"}, "unknown option --frobnicate"},
        {{"grants", "db.fdb", "-user"}, "needs a value"},
        {{"grants", "db.fdb", "--kind", "S,Z"}, "unknown kind of privilege \"Z\""},
        {{"diff", "a", "b", "--kind", "S"}, "go with grants only"},
        {{"grants", "db.fdb", "--apply"}, "--apply goes with diff only"},
        {{"diff", "a", "b", "--yes"}, "--yes goes with diff --apply only"},
        {{"diff", "a", "b", "--apply=1"}, "takes no value"},
        // A password on the command line, in any of the forms Firebird's tools take.
        {{"grants", "db.fdb", "-password", "secret"}, "never taken from the command line"},
        {{"grants", "db.fdb", "-pass", "secret"}, "never taken from the command line"},
        {{"grants", "db.fdb", "-p", "secret"}, "never taken from the command line"},
        {{"diff", "a", "b", "--PASSWORD=secret"}, "never taken from the command line"},
    };
    for (const auto& [arguments, message] : cases) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        try {
            parseArguments(arguments);
            // Reached when parseArguments returns, which means that arguments to be refused were
            // taken.
            ADD_FAILURE() << "accepted";
        } catch (const UsageError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
            // The refused password must not be repeated in the message, not even for
            // "--PASSWORD=secret", where it is part of the same argument as the option's name.
            EXPECT_EQ(std::string(e.what()).find("secret"), std::string::npos) << e.what();
        }
    }
}

TEST(CommandLine, NamesAreReadAsSqlReadsThem) {
    // An unquoted name is upper-cased. A quoted one keeps its case and blanks, loses the outer
    // quotes and has each doubled quote made one, so "O""Neil" is stored as O"Neil.
    EXPECT_EQ(storedName("alice"), "ALICE");
    EXPECT_EQ(storedName("Rdb$Admin"), "RDB$ADMIN");
    EXPECT_EQ(storedName("\"Mary Ann\""), "Mary Ann");
    EXPECT_EQ(storedName("\"O\"\"Neil\""), "O\"Neil");
    // Only a to z have a case.
    EXPECT_EQ(storedName("jörg"), "JöRG");
    // A quoted name that is not closed is no name, never the upper-cased text.
    for (const char* broken : {"\"unterminated", "\"", "\"a\"b\"", "\"x\"\""})
        EXPECT_THROW(storedName(broken), UsageError) << broken;
}

namespace {

struct LoginCase {
    const char* what;
    // None when -user is not given, which lets the user of the environment count.
    std::optional<std::string> userOption;
    LoginEnvironment environment;
    // What the terminal answers; none: there is no terminal.
    std::optional<std::string> typed;
    std::string user;
    std::string password;
    // Whether the prompt must be called at all, with or without an answer.
    bool asked;
};

} // namespace

TEST(CommandLine, TheLoginComesFromTheOptionsTheEnvironmentOrTheTerminal) {
    const LoginEnvironment none;
    // The user comes first and the password second; either may be absent on its own.
    const LoginEnvironment userOnly{std::string("ENVUSER"), std::nullopt};
    const LoginEnvironment both{std::string("ENVUSER"), Secret("envpw")};
    // User and password are settled apart: "opt" from the option goes together with "envpw" from
    // the environment. The prompt is the last resort, and without a user it is not called, as
    // there would be nobody to ask for.
    const std::vector<LoginCase> cases = {
        {"ISC_USER and ISC_PASSWORD", std::nullopt, both, "typed", "ENVUSER", "envpw", false},
        {"-user beats ISC_USER, ISC_PASSWORD still counts", "opt", both, "typed", "opt", "envpw",
         false},
        {"no password: asked at the terminal", std::nullopt, userOnly, "typed", "ENVUSER", "typed",
         true},
        {"-user without password: asked", "opt", none, "typed", "opt", "typed", true},
        {"no terminal: no password", "opt", none, std::nullopt, "opt", "", true},
        {"no user: nothing asked", std::nullopt, none, "typed", "", "", false},
    };
    for (const LoginCase& c : cases) {
        SCOPED_TRACE(c.what);
        bool asked = false;
        std::string askedFor;
        // Stands in for the terminal and notes the call before it answers, so the case without a
        // terminal counts as asked although no password comes back.
        const PasswordPrompt prompt = [&](const std::string& user) -> std::optional<Secret> {
            asked = true;
            askedFor = user;
            if (!c.typed)
                return std::nullopt;
            return Secret(*c.typed);
        };
        const LoginSettings login = resolveLogin(c.userOption, "R1", c.environment, prompt);
        EXPECT_EQ(login.user, c.user);
        EXPECT_EQ(login.password.view(), c.password);
        EXPECT_EQ(login.role, "R1");
        // With a password in the environment the prompt must stay unused. Its answer "typed"
        // differs from "envpw", so a wrong choice shows in the password as well.
        EXPECT_EQ(asked, c.asked);
        if (c.asked) {
            // The prompt is given the user that was settled on, the option's before the
            // environment's.
            EXPECT_EQ(askedFor, c.user);
        }
    }
}
