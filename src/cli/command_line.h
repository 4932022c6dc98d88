#pragma once

#include "cli/login.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace wdx::cli {

// The text of wardex --help, and its first lines, the usage.
const std::string& helpText();
const std::string& usageText();

// Runs the command line of the arguments (without the program's name):
// parses them, logs in as the environment and the prompt allow, runs the
// command and reports on err what refused or failed it. Returns the exit
// code (ExitCode).
// Output that cannot be written fails the run (Failed). A diff's SOURCE "-"
// is read from in (std::cin when not given).
int runCommand(const std::vector<std::string>& arguments, const LoginEnvironment& environment,
               const PasswordPrompt& prompt, std::ostream& out, std::ostream& err);
int runCommand(const std::vector<std::string>& arguments, const LoginEnvironment& environment,
               const PasswordPrompt& prompt, std::ostream& out, std::ostream& err,
               std::istream& in);

// The program's command line, in a process with no window: Qt Core only,
// the process's environment, the terminal's password prompt, the standard
// streams.
int runCommandLine(int argc, char* argv[]);

} // namespace wdx::cli
