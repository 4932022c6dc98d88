#include "accounts/user_lists.h"

#include "common/ascii_text.h"

#include <algorithm>
#include <optional>

namespace wdx::accounts {

namespace {

std::optional<std::size_t> entryOf(std::string_view name, const std::vector<std::string>& listed) {
    for (std::size_t i = 0; i < listed.size(); ++i) {
        if (common::equalIgnoringAsciiCase(common::trimText(listed[i]), name))
            return i;
    }
    return std::nullopt;
}

} // namespace

std::vector<std::string> listUnlistedUsers(const std::vector<std::string>& securityUsers,
                                           const std::vector<std::string>& listed) {
    std::vector<std::string> unlisted;
    for (const std::string& user : securityUsers) {
        const std::string_view name = common::trimText(user);
        if (!entryOf(name, listed) && !entryOf(name, unlisted))
            unlisted.emplace_back(name);
    }
    return unlisted;
}

std::vector<std::string> groupEntries(const std::vector<std::string>& groupValues) {
    std::vector<std::string> entries{std::string()};
    for (const std::string& value : groupValues) {
        if (!common::trimText(value).empty())
            entries.push_back(value);
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const std::string& a, const std::string& b) {
                         return common::compareIgnoringAsciiCase(a, b) < 0;
                     });
    return entries;
}

std::vector<std::size_t> entriesToTick(const std::vector<std::string>& groupUsers,
                                       const std::vector<std::string>& listed) {
    std::vector<std::size_t> entries;
    for (const std::string& user : groupUsers) {
        if (const auto entry = entryOf(common::trimText(user), listed))
            entries.push_back(*entry);
    }
    return entries;
}

} // namespace wdx::accounts
