/*
 * Turns account tags into editor lines and back. Parsing throws at the first bad line, so the
 * caller gets the whole list or nothing.
 */
#include "accounts/account_tags.h"

#include "accounts/account_store.h"
#include "common/ascii_text.h"

#include <algorithm>

namespace wdx::accounts {

std::string tagLines(const std::vector<AccountTag>& tags) {
    std::string text;
    for (const AccountTag& tag : tags)
        text += (text.empty() ? "" : "\n") + tag.key + " = " + tag.value;
    return text;
}

std::vector<AccountTag> parseTagLines(std::string_view text) {
    std::vector<AccountTag> tags;
    int number = 0;
    for (std::size_t begin = 0; begin <= text.size(); ++number) {
        const std::size_t end = std::min(text.find('\n', begin), text.size());
        const std::string_view line = text.substr(begin, end - begin);
        begin = end + 1;
        if (common::trimText(line).empty())
            continue;
        const std::string where = "Tag line " + std::to_string(number + 1) + ": ";
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            throw AccountRefused(where + "write a tag as KEY = value.");
        // Only the first "=" splits: "A = b = c" gives the key A and the value "b = c". An empty
        // value is accepted.
        AccountTag tag{std::string(common::trimText(line.substr(0, equals))),
                       std::string(common::trimText(line.substr(equals + 1)))};
        if (tag.key.empty())
            throw AccountRefused(where + "the tag has no key; write it as KEY = value.");
        // Keys are compared with their case: "Color" and "COLOR" are two tags.
        if (std::any_of(tags.begin(), tags.end(),
                        [&tag](const AccountTag& other) { return other.key == tag.key; }))
            throw AccountRefused(where + "the key " + tag.key + " is given twice.");
        tags.push_back(std::move(tag));
    }
    return tags;
}

} // namespace wdx::accounts
