#pragma once

#include "accounts/account.h"

#include <string>
#include <string_view>
#include <vector>

namespace wdx::accounts {

// The tags of an account as the user editor shows them: one line each,
// "KEY = value", in the order given.
std::string tagLines(const std::vector<AccountTag>& tags);
// The tags of such lines: each split at its first "=", key and value trimmed
// of blanks; empty lines are passed over. A line without "=" or without a
// key, and a key given twice, are refused (AccountRefused) with the line's
// number.
std::vector<AccountTag> parseTagLines(std::string_view text);

} // namespace wdx::accounts
