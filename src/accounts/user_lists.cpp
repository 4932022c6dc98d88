/*
 * Works on name lists already in memory, without touching the database. Names are trimmed on both
 * sides and compared through namesMatch, under the NameMatch rule that nameMatchOf gives for a
 * kind of store; group values are filtered and sorted apart from that rule.
 */
#include "accounts/user_lists.h"

#include "common/ascii_text.h"

#include <algorithm>

namespace wdx::accounts {

namespace {

// Trims the listed entries only, so the caller passes `name` already trimmed.
bool holds(const std::vector<std::string>& listed, std::string_view name, NameMatch match) {
    return std::any_of(listed.begin(), listed.end(), [&](const std::string& entry) {
        return namesMatch(common::trimText(entry), name, match);
    });
}

} // namespace

NameMatch nameMatchOf(AccountStoreKind kind) {
    return kind == AccountStoreKind::UsersTable ? NameMatch::IgnoringAsciiCase : NameMatch::Exact;
}

bool namesMatch(std::string_view a, std::string_view b, NameMatch match) {
    return match == NameMatch::Exact ? a == b : common::equalIgnoringAsciiCase(a, b);
}

std::vector<std::string> listUnlistedUsers(const std::vector<std::string>& securityUsers,
                                           const std::vector<std::string>& listed,
                                           NameMatch match) {
    std::vector<std::string> unlisted;
    for (const std::string& user : securityUsers) {
        const std::string_view name = common::trimText(user);
        // The look into `unlisted` drops repeats: ignoring case, "Bob" followed by "BOB " adds
        // just "Bob", the spelling read first.
        if (!holds(listed, name, match) && !holds(unlisted, name, match))
            unlisted.emplace_back(name);
    }
    return unlisted;
}

std::vector<std::string> groupEntries(const std::vector<std::string>& groupValues) {
    std::vector<std::string> entries{std::string()};
    for (const std::string& value : groupValues) {
        // Blank values are left out because the one empty entry put in above stands for them all;
        // the others keep their untrimmed text.
        if (!common::trimText(value).empty())
            entries.push_back(value);
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const std::string& a, const std::string& b) {
                         return common::compareNatural(a, b, true) < 0;
                     });
    return entries;
}

std::vector<std::size_t> entriesToTick(const std::vector<std::string>& groupUsers,
                                       const std::vector<std::string>& listed, NameMatch match) {
    std::vector<std::size_t> entries;
    for (const std::string& user : groupUsers) {
        const std::string_view name = common::trimText(user);
        const auto entry = std::find_if(listed.begin(), listed.end(), [&](const std::string& e) {
            return namesMatch(common::trimText(e), name, match);
        });
        // Gives the first matching position; two group users that match the same entry give that
        // position twice.
        if (entry != listed.end())
            entries.push_back(static_cast<std::size_t>(entry - listed.begin()));
    }
    return entries;
}

} // namespace wdx::accounts
