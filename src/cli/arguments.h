#pragma once

#include "store/script/grant_script.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace wdx::cli {

enum class Subcommand { Help, Grants, Diff, Effective, Needs };

// A command line that makes no sense: the message says why, and the run
// ends with the usage.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const std::string& message, bool showsUsage = false)
        : std::runtime_error(message)
        , m_showsUsage(showsUsage) {}
    // The usage follows the message (an unknown command).
    bool showsUsage() const { return m_showsUsage; }

private:
    bool m_showsUsage;
};

// What the command line asks, its names as the server stores them.
struct Options {
    Subcommand subcommand = Subcommand::Help;
    // grants, effective: one; diff: SOURCE then TARGET.
    std::vector<std::string> databases;
    // -user: the login's user name; none when not given.
    std::optional<std::string> user;
    // -role: the role named at login; for effective, the role of USER.
    std::string role;
    // effective: whose privileges; needs: whose failing statements (empty:
    // every object's needs).
    std::string effectiveUser;
    // effective: also what USER reaches through objects.
    bool through = false;
    // grants: which rows.
    store::ScriptFilter filter;
    // diff: apply to TARGET, and also when a revoke takes grants down the chain.
    bool apply = false;
    bool yes = false;
};

// Whether the program's arguments (without the program's name) ask for the
// command line rather than the window: anything but none or a database's
// path (a word with "/", "\\", ":" or "." in it), so that an unknown
// command is told as one, with or without a display.
bool wantsCommandLine(const std::vector<std::string>& arguments);

// The arguments after the program's name; UsageError when they make no
// sense, and for a password, which is never taken from the command line.
Options parseArguments(const std::vector<std::string>& arguments);

// A name as the command line gives it, as the server stores it: in double
// quotes exactly as written between them (a doubled quote is one), else in
// upper case, as SQL reads a name.
std::string storedName(std::string_view argument);

} // namespace wdx::cli
