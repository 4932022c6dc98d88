/*
 * Turns privilege rows and diff results into single lines of text. Rows go through rowText, which
 * picks the wording by privilege kind and object class, doubles quotes inside names and flattens
 * line breaks last. The two list builders put "-- " before each entry, so their lines can stand
 * between SQL statements, while statementLine hands the work to the store unchanged.
 */
#include "cli/diff_text.h"

#include "store/write/grant_statement.h"
#include "store/write/sql_names.h"

#include <algorithm>

namespace wdx::cli {

namespace {

// A name in double quotes, as SQL writes it, so that blanks and quotes show.
std::string quoted(const std::string& name) {
    // A quote inside the name is doubled: A"B comes out as "A""B".
    std::string text = "\"";
    for (char c : name)
        text += c == '"' ? std::string("\"\"") : std::string(1, c);
    return text + "\"";
}

std::string privilegeOn(store::PrivilegeKind kind, const store::ObjectRef& object) {
    // Membership is tested first because it reads as a role, not as a privilege on an object.
    if (kind == store::PrivilegeKind::Member)
        return "membership of role " + quoted(object.name);
    if (store::isDdlClass(object.type))
        return store::privilegeWords(kind, object);
    return std::string(store::kindInfo(kind).sqlWord) + " on " + quoted(object.name);
}

// A text on one line, so that a comment stays one.
std::string oneLine(std::string text) {
    // A name may hold a line break, and what follows it would otherwise fall outside the "--"
    // comment. CR LF becomes two blanks.
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    return text;
}

} // namespace

std::string rowText(const store::PrivilegeRow& row) {
    const store::SlotKey& slot = row.slot;
    std::string text = privilegeOn(slot.kind, slot.object);
    if (!slot.column.empty())
        text += " (column " + quoted(slot.column) + ")";
    text += " for " + quoted(slot.grantee.name);
    if (row.grantOption)
        text +=
            store::kindInfo(slot.kind).adminOption ? " with admin option" : " with grant option";
    if (!row.grantor.empty())
        text += ", granted by " + quoted(row.grantor);
    return oneLine(text);
}

std::vector<std::string> oneSidedLines(const store::GrantDiff& diff) {
    std::vector<std::string> lines;
    for (const store::OneSidedItem& item : diff.oneSided)
        lines.push_back(oneLine("-- " + item.text));
    return lines;
}

std::vector<std::string> chainLines(const store::GrantDiff& diff) {
    std::vector<std::string> lines;
    // No oneLine here: rowText has already flattened its result.
    for (const store::ChainRemoval& r : diff.chain)
        lines.push_back("-- also removed down the chain, then granted again: " + rowText(r));
    return lines;
}

std::string statementLine(const store::GrantStatement& statement, const store::SqlNames& names) {
    return store::statementText(statement, names);
}

} // namespace wdx::cli
