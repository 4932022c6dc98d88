#include "store/write/statement_groups.h"

#include <array>
#include <optional>
#include <string_view>

namespace wdx::store {

namespace {

// The privileges of a table that a statement may name together, in the
// order isql -x names them.
constexpr std::array<std::string_view, 5> TableWords = {"DELETE", "INSERT", "SELECT", "UPDATE",
                                                        "REFERENCES"};
// The beginnings of the statements that name them, longest first.
constexpr std::array<std::string_view, 3> Beginnings = {"REVOKE GRANT OPTION FOR ", "GRANT ",
                                                        "REVOKE "};

// A statement of one table privilege on a whole table: its beginning,
// the privilege (by its place in TableWords) and the rest from " ON ".
struct TableStatement {
    std::string_view beginning;
    std::size_t word = 0;
    std::string_view rest;
};

std::optional<TableStatement> tableStatement(std::string_view text) {
    for (const std::string_view beginning : Beginnings) {
        if (text.substr(0, beginning.size()) != beginning)
            continue;
        const std::string_view after = text.substr(beginning.size());
        for (std::size_t w = 0; w < TableWords.size(); ++w) {
            const std::string_view word = TableWords[w];
            if (after.substr(0, word.size()) == word && after.substr(word.size(), 4) == " ON ")
                return TableStatement{beginning, w, after.substr(word.size())};
        }
        return std::nullopt;
    }
    return std::nullopt;
}

// One statement for the privileges, by their places in TableWords.
std::string joined(const TableStatement& head, const std::array<bool, TableWords.size()>& words) {
    std::string text(head.beginning);
    bool first = true;
    for (std::size_t w = 0; w < TableWords.size(); ++w) {
        if (!words[w])
            continue;
        if (!first)
            text += ", ";
        text += TableWords[w];
        first = false;
    }
    text += head.rest;
    return text;
}

} // namespace

std::vector<std::string> groupedStatements(const std::vector<std::string>& statements) {
    std::vector<std::string> grouped;
    grouped.reserve(statements.size());
    std::size_t i = 0;
    while (i < statements.size()) {
        const std::optional<TableStatement> head = tableStatement(statements[i]);
        if (!head) {
            grouped.push_back(statements[i++]);
            continue;
        }
        std::array<bool, TableWords.size()> words{};
        words[head->word] = true;
        std::size_t next = i + 1;
        for (; next < statements.size(); ++next) {
            const std::optional<TableStatement> more = tableStatement(statements[next]);
            // The same statement twice is left as it is.
            if (!more || more->beginning != head->beginning || more->rest != head->rest ||
                words[more->word])
                break;
            words[more->word] = true;
        }
        grouped.push_back(next == i + 1 ? statements[i] : joined(*head, words));
        i = next;
    }
    return grouped;
}

} // namespace wdx::store
