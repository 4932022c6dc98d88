/*
 * Turns answers of the access computation into lines of text that a test can compare with one
 * equality check. The three canonical overloads share the helpers for sources and columns, which
 * write the raw fields beside the readable text. What is sorted here does not count as a
 * difference, and what is left in place does. loginsOf supplies the logins for which the tests ask
 * those answers.
 */
#include "canonical.h"

#include "effective/access_text.h"

#include <algorithm>

namespace wdx::store_access::checks {

using namespace effective;

namespace {

// The fields in brackets tell apart two sources that might read the same as a sentence but differ
// in kind, role, grantor, option or column.
std::string sourceLine(const Source& s) {
    return sourceText(s) + " [" + std::to_string(static_cast<int>(s.kind)) + " " + s.role + " " +
           s.grantor + " " + std::to_string(s.grantOption) + " " + s.column + "]";
}

// Sorting drops the order but keeps duplicates, so a source counted twice still differs.
std::string sourcesLine(const std::vector<Source>& sources) {
    std::vector<std::string> lines;
    for (const Source& s : sources)
        lines.push_back(sourceLine(s));
    std::sort(lines.begin(), lines.end());
    std::string text;
    for (const std::string& l : lines)
        text += " {" + l + "}";
    return text;
}

// Not sorted: the order of the grantable columns is part of the answer.
std::string columnsLine(const std::vector<std::string>& columns) {
    std::string text;
    for (const std::string& c : columns)
        text += " " + c;
    return text;
}

} // namespace

// The holdings keep their order, unlike the holders of an object below, so two views that list
// them differently are unequal.
std::vector<std::string> canonical(const UserPrivileges& view) {
    std::vector<std::string> lines{"role " + view.activeRole};
    for (const Holding& h : view.holdings)
        lines.push_back(h.object + " " + std::to_string(typeCode(h.objectType)) + " " +
                        kindInfo(h.privilege).letter + " (" + h.column + ")" +
                        (h.held ? " held" : "") + (h.grantable ? " grantable" : "") +
                        columnsLine(h.grantableColumns) + sourcesLine(h.sources));
    return lines;
}

// Sorted by the finished line, which starts with the grantee, so the order in which holders were
// found does not matter.
std::vector<std::string> canonical(const ObjectAccess& access) {
    std::vector<std::string> lines;
    for (const Holding& h : access.holders)
        lines.push_back(h.grantee + " " + std::to_string(typeCode(h.granteeType)) + " " +
                        kindInfo(h.privilege).letter + " (" + h.column + ")" +
                        (h.held ? " held" : "") + (h.grantable ? " grantable" : "") +
                        columnsLine(h.grantableColumns) + sourcesLine(h.sources));
    std::sort(lines.begin(), lines.end());
    return lines;
}

std::vector<std::string> canonical(const std::vector<Explanation>& explanations) {
    std::vector<std::string> lines;
    for (const Explanation& e : explanations)
        lines.push_back(sourceLine(e.source) + "\n" + explanationText(e));
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The roles come from the index given, so pass the one whose memberships are to be trusted as
// complete.
std::vector<Login> loginsOf(const AccessIndex& index, const std::string& user) {
    std::vector<Login> logins{Login::withoutRole(user), Login::withAnyRole(user)};
    for (std::string_view role : index.rolesOf(user))
        logins.push_back(Login::withRole(user, std::string(role)));
    // A role she is not a member of gives none.
    logins.push_back(Login::withRole(user, "IDLE"));
    return logins;
}

} // namespace wdx::store_access::checks
