#pragma once

#include "cli/login.h"

namespace wdx::cli {

// Asks at the process's terminal (/dev/tty, as getpass does, so that it
// works while standard input and output are pipes), with echo off and put
// back however the prompt ends, an interrupt included. None without a
// terminal.
std::optional<common::Secret> askPasswordAtTerminal(const std::string& user);

} // namespace wdx::cli
