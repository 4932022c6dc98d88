/*
 * Turns the program's arguments into an Options value, or throws UsageError with a message ready
 * to print. The first argument picks the subcommand; the rest are split in one pass into options,
 * stored at once, and operands, collected in order. The operand count and the fit of the options
 * to the subcommand are checked after that pass, because options and operands may come in any
 * order. Role, grantee, object and examined user names go through storedName to match the server's
 * spelling; the -user name and the databases stay as typed.
 */
#include "cli/arguments.h"

#include "common/ascii_text.h"

#include <algorithm>

namespace wdx::cli {

namespace {

// The whole argument must match, so --HELP or --help=x after a command is no help flag and ends as
// an unknown option.
bool isHelpFlag(std::string_view argument) {
    return argument == "--help" || argument == "-help" || argument == "-h" || argument == "-?";
}

// An option's name without its dashes, in lower case; none for an operand.
std::optional<std::string> optionName(std::string_view argument) {
    // A lone - stays an operand, since diff takes it as SOURCE for the standard input.
    if (argument.size() < 2 || argument.front() != '-')
        return std::nullopt;
    // One dash or two make no difference: -user and --user both give user. A bare -- gives an
    // empty name rather than none, so parseArguments gets to its test for the end of the options.
    argument.remove_prefix(argument[1] == '-' ? 2 : 1);
    std::string name(argument.substr(0, argument.find('=')));
    // Only A to Z are lowered, by their ASCII distance of 32 ('A' 65 to 'a' 97), so the locale has
    // no say.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return name;
}

// -p, -pas, -password ...: the abbreviations Firebird's tools take for a password.
bool isPasswordOption(const std::string& name) {
    // The name must be a beginning of the word: pas matches, path differs from pass, and passwords
    // is longer than the word itself. The empty name of a bare -- would match too, hence the first
    // test.
    return !name.empty() && std::string_view("password").substr(0, name.size()) == name;
}

// The word of a kind on the command line: its letter, or the first word
// of its SQL ("ALTER" for ALTER ANY), MEMBER for a membership.
std::optional<store::PrivilegeKind> kindOfWord(std::string_view word) {
    const std::string upper = common::upperAscii(common::trimText(word));
    for (int i = 0; i < store::KindCount; ++i) {
        const store::KindInfo& info = store::kindInfo(store::kindAt(i));
        // Without a space find gives npos, and substr then keeps the whole SQL word.
        const std::string_view sql = info.sqlWord.substr(0, info.sqlWord.find(' '));
        if (upper == std::string(1, info.letter) || (!sql.empty() && upper == sql) ||
            upper == info.sqlWord ||
            (info.kind == store::PrivilegeKind::Member &&
             (upper == "MEMBER" || upper == "MEMBERSHIP")))
            return info.kind;
    }
    return std::nullopt;
}

void addKinds(std::set<store::PrivilegeKind>& kinds, std::string_view list) {
    // With S,I (size 3) the words start at 0 and 2; the last one ends at 3, so start becomes 4 and
    // the loop stops.
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t end = std::min(list.find(',', start), list.size());
        const std::string_view word = list.substr(start, end - start);
        const auto kind = kindOfWord(word);
        if (!kind)
            throw UsageError("unknown kind of privilege \"" + std::string(word) +
                             "\": give a letter of SIUDRXMGCLO or SELECT, INSERT, UPDATE, "
                             "DELETE, REFERENCES, EXECUTE, MEMBER, USAGE, CREATE, ALTER, DROP");
        // A set, so a kind given by letter and again by word counts once, and a repeated --kind
        // adds to the earlier ones.
        kinds.insert(*kind);
        start = end + 1;
    }
}

Subcommand subcommandOf(std::string_view word) {
    if (word == "grants")
        return Subcommand::Grants;
    if (word == "diff")
        return Subcommand::Diff;
    if (word == "effective")
        return Subcommand::Effective;
    if (word == "needs")
        return Subcommand::Needs;
    if (word == "help" || isHelpFlag(word))
        return Subcommand::Help;
    // The true makes runChecked print the usage after the message; the other errors thrown here
    // leave it out.
    throw UsageError("unknown command \"" + std::string(word) + "\"", true);
}

void requireOperands(Subcommand subcommand, const std::vector<std::string>& operands) {
    const auto expect = [&](std::size_t count, const char* usage) {
        // Completes the sentence in usage, as in "grants takes one DATABASE, not 2 arguments".
        if (operands.size() != count)
            throw UsageError(std::string(usage) + ", not " + std::to_string(operands.size()) +
                             (operands.size() == 1 ? " argument" : " arguments"));
    };
    switch (subcommand) {
    case Subcommand::Grants:
        expect(1, "grants takes one DATABASE");
        break;
    case Subcommand::Diff:
        expect(2, "diff takes SOURCE and TARGET");
        break;
    case Subcommand::Effective:
        expect(2, "effective takes DATABASE and USER");
        break;
    case Subcommand::Needs:
        // Two operands are let through here, so expect accepts one and refuses the rest: none, or
        // three and more.
        if (operands.size() != 2)
            expect(1, "needs takes DATABASE and, if you like, USER");
        break;
    case Subcommand::Help:
        break;
    }
}

void requireFitting(const Options& options, bool hasFilter) {
    if (hasFilter && options.subcommand != Subcommand::Grants)
        throw UsageError("--grantee, --object and --kind go with grants only");
    if (options.apply && options.subcommand != Subcommand::Diff)
        throw UsageError("--apply goes with diff only");
    // --apply has just been held to diff, so testing for --apply is enough to hold --yes to it as
    // well.
    if (options.yes && !options.apply)
        throw UsageError("--yes goes with diff --apply only");
    if (options.through && options.subcommand != Subcommand::Effective)
        throw UsageError("--through goes with effective only");
}

} // namespace

bool wantsCommandLine(const std::vector<std::string>& arguments) {
    if (arguments.empty())
        return false;
    const std::string& first = arguments.front();
    // /db/emp, emp.fdb and host:emp open the window. A bare emp has none of these marks and goes
    // to parseArguments, which refuses it as an unknown command.
    const bool pathLike =
        !first.empty() && first.front() != '-' && first.find_first_of("/\\:.") != std::string::npos;
    return !pathLike;
}

std::string storedName(std::string_view argument) {
    if (argument.empty() || argument.front() != '"')
        return common::upperAscii(argument);
    // A quoted name: its quotes closed, an inner quote doubled.
    const auto unclosed = [&] {
        return UsageError("the quoted name " + std::string(argument) +
                          " is not closed: write a quote inside it twice, and end it with one");
    };
    if (argument.size() < 2 || argument.back() != '"')
        throw unclosed();
    std::string name;
    const std::string_view inner = argument.substr(1, argument.size() - 2);
    // Each inner quote must be followed by its double, and the pair yields one: "A""B" gives A"B.
    // In "AB"" the inner text ends in a single quote, so the last quote was half of a pair and the
    // name is not closed.
    for (std::size_t i = 0; i < inner.size(); ++i) {
        name += inner[i];
        if (inner[i] != '"')
            continue;
        if (i + 1 >= inner.size() || inner[i + 1] != '"')
            throw unclosed();
        ++i;
    }
    return name;
}

Options parseArguments(const std::vector<std::string>& arguments) {
    Options options;
    if (arguments.empty())
        throw UsageError("no command given");
    options.subcommand = subcommandOf(arguments.front());
    std::vector<std::string> operands;
    bool hasFilter = false;
    bool optionsEnd = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // After a bare -- nothing is read as an option, which lets an operand start with a dash.
        const auto name = optionsEnd ? std::nullopt : optionName(argument);
        if (!name) {
            operands.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnd = true;
            continue;
        }
        if (isPasswordOption(*name))
            throw UsageError("a password is never taken from the command line, where other "
                             "users of the machine can read it: set ISC_PASSWORD, or type it "
                             "when asked");
        // Ends the parse at once: later arguments are not read and the operands are not counted.
        if (isHelpFlag(argument)) {
            options.subcommand = Subcommand::Help;
            return options;
        }
        const std::size_t equals = argument.find('=');
        // Takes the text after the =, else the next argument, even one that starts with a dash.
        // Moving i past that argument keeps the loop from reading it again, so value() may run
        // only once per option.
        const auto value = [&]() -> std::string {
            if (equals != std::string::npos)
                return argument.substr(equals + 1);
            if (i + 1 >= arguments.size())
                throw UsageError("-" + *name + " needs a value");
            return arguments[++i];
        };
        const auto flag = [&](bool& target) {
            if (equals != std::string::npos)
                throw UsageError("--" + *name + " takes no value");
            target = true;
        };
        if (*name == "user") {
            options.user = value();
        } else if (*name == "role") {
            options.role = storedName(value());
        } else if (*name == "grantee") {
            options.filter.grantees.insert(storedName(value()));
            hasFilter = true;
        } else if (*name == "object") {
            options.filter.objects.insert(storedName(value()));
            hasFilter = true;
        } else if (*name == "kind") {
            addKinds(options.filter.kinds, value());
            hasFilter = true;
        } else if (*name == "apply") {
            flag(options.apply);
        } else if (*name == "yes") {
            flag(options.yes);
        } else if (*name == "through") {
            flag(options.through);
        } else {
            throw UsageError("unknown option " + argument.substr(0, equals));
        }
    }
    if (options.subcommand == Subcommand::Help)
        return options;
    requireOperands(options.subcommand, operands);
    requireFitting(options, hasFilter);
    // requireOperands has made sure of one or two operands here. For these subcommands -role
    // belongs to the examined USER, so needs without a USER has nobody to give it to.
    if (options.subcommand == Subcommand::Effective || options.subcommand == Subcommand::Needs) {
        options.databases = {operands[0]};
        if (operands.size() > 1)
            options.effectiveUser = storedName(operands[1]);
        else if (!options.role.empty())
            throw UsageError("needs takes -role with a USER only");
    } else {
        options.databases = operands;
    }
    return options;
}

} // namespace wdx::cli
