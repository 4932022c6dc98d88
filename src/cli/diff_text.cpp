#include "cli/diff_text.h"

#include "store/write/grant_statement.h"

#include <algorithm>

namespace wdx::cli {

namespace {

// A name in double quotes, as SQL writes it, so that blanks and quotes show.
std::string quoted(const std::string& name) {
    std::string text = "\"";
    for (char c : name)
        text += c == '"' ? std::string("\"\"") : std::string(1, c);
    return text + "\"";
}

std::string privilegeOn(store::PrivilegeKind kind, const store::ObjectRef& object) {
    if (kind == store::PrivilegeKind::Member)
        return "membership of role " + quoted(object.name);
    if (store::isDdlClass(object.type))
        return store::privilegeWords(kind, object);
    return std::string(store::kindInfo(kind).sqlWord) + " on " + quoted(object.name);
}

// A text on one line, so that a comment stays one.
std::string oneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    return text;
}

std::string what(store::ObjectType type, const std::string& name) {
    return store::objectTypeName(type) + " " + quoted(name);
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

namespace {

// A role that only one side defines is listed as an object; not again as a grantee.
void dropListedRoles(std::vector<store::Grantee>& grantees,
                     const std::vector<store::ObjectRef>& objects) {
    std::erase_if(grantees, [&objects](const store::Grantee& g) {
        return g.type == store::ObjectType::Role &&
               std::find(objects.begin(), objects.end(),
                         store::ObjectRef{g.name, store::ObjectType::Role}) != objects.end();
    });
}

} // namespace

store::OneSided grantableOnly(store::OneSided apart) {
    std::erase_if(apart.sourceObjects,
                  [](const store::ObjectRef& r) { return !store::holdsAnyKind(r.type); });
    std::erase_if(apart.targetObjects,
                  [](const store::ObjectRef& r) { return !store::holdsAnyKind(r.type); });
    dropListedRoles(apart.sourceGrantees, apart.sourceObjects);
    dropListedRoles(apart.targetGrantees, apart.targetObjects);
    return apart;
}

std::vector<std::string> oneSidedLines(const store::OneSided& apart) {
    std::vector<std::string> lines;
    const auto objects = [&](const std::vector<store::ObjectRef>& refs, const char* side) {
        for (const store::ObjectRef& r : refs)
            lines.push_back(
                oneLine(std::string("-- only in ") + side + ": " + what(r.type, r.name)));
    };
    const auto grantees = [&](const std::vector<store::Grantee>& list, const char* side) {
        for (const store::Grantee& g : list)
            lines.push_back(
                oneLine(std::string("-- only in ") + side + ": grantee " + what(g.type, g.name)));
    };
    objects(apart.sourceObjects, "SOURCE");
    grantees(apart.sourceGrantees, "SOURCE");
    objects(apart.targetObjects, "TARGET");
    grantees(apart.targetGrantees, "TARGET");
    return lines;
}

std::vector<std::string> takenAlongLines(const store::SavePlan& plan) {
    std::vector<std::string> lines;
    for (const store::ChainRemoval& r : plan.chain)
        lines.push_back("-- also removed down the chain: " + rowText(r));
    for (const store::PrivilegeRow& r : plan.otherGrantors)
        lines.push_back("-- also revoked, of another grantor: " + rowText(r));
    return lines;
}

std::vector<std::string> planLines(const store::SavePlan& plan) {
    std::vector<std::string> lines;
    bool runs = false;
    for (const store::PlannedSlot& s : plan.changes) {
        if (!s.refusal.empty()) {
            lines.push_back(oneLine("-- refused: " + privilegeOn(s.slot.kind, s.slot.object) +
                                    " for " + quoted(s.slot.grantee.name) + ": " + s.refusal));
            continue;
        }
        for (const std::string& statement : s.statements) {
            lines.push_back(statement + ";");
            runs = true;
        }
    }
    if (runs)
        lines.push_back("COMMIT;");
    return lines;
}

} // namespace wdx::cli
