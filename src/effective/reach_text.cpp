/*
 * Turns reach results into short English phrases and tab-separated listings. The phrases are built
 * from one another: a failure's text ends in its need's text, and the "through" phrase serves both
 * the single line and the listing, so rewording one changes the others.
 */
#include "effective/reach_text.h"

namespace wdx::effective {

const char* kindWord(ObjectType type) {
    switch (type) {
    case ObjectType::View:
        return "view";
    case ObjectType::Trigger:
        return "trigger";
    case ObjectType::Procedure:
        return "procedure";
    case ObjectType::Function:
        return "function";
    case ObjectType::Package:
        return "package";
    case ObjectType::Generator:
        return "sequence";
    case ObjectType::Exception:
        return "exception";
    // Relations land here, and so does a type without a case of its own, such as a role.
    default:
        return "table";
    }
}

// The line's way must not be empty, because nearest() takes its last element.
std::string throughText(const ReachLine& line) {
    return std::string("through ") + kindWord(line.nearest().type) + " " + line.nearest().name;
}

std::string reachText(const ReachLine& line) {
    std::string text =
        sqlWords(line.privilege, line.objectType) + " on " + line.object + " " + throughText(line);
    if (!line.role.empty())
        text += ", with role " + line.role;
    return text;
}

std::string needText(const Need& need) {
    return std::string(kindWord(need.type)) + " " + need.object + " needs " +
           sqlWords(need.privilege, need.onType) + " on " + need.on;
}

std::string failureText(const FailingPrivilege& failure) {
    return sqlWords(failure.privilege, failure.objectType) + " on " + failure.object +
           " fails: " + needText(failure.need);
}

// The role joins the last column: "EMPLOYEE", "SELECT", an empty column, then "through view
// PHONE_LIST, with role CLERK".
std::string throughListing(const Reach& reach) {
    std::string text;
    for (const ReachLine& l : reach.lines)
        text += l.object + "\t" + sqlWords(l.privilege, l.objectType) + "\t\t" + throughText(l) +
                (l.role.empty() ? "" : ", with role " + l.role) + "\n";
    return text;
}

// An empty list still gives the header line.
std::string needsListing(const std::vector<Need>& needs) {
    std::string text = "object\ttype\tprivilege\ton\n";
    for (const Need& n : needs)
        text += n.object + "\t" + kindWord(n.type) + "\t" + sqlWords(n.privilege, n.onType) + "\t" +
                n.on + "\n";
    return text;
}

} // namespace wdx::effective
