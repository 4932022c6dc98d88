/*
 * Decides whether a user may pass a privilege on, and on a view of her own, for which columns if
 * not for the whole. Sources that carry the right by themselves settle it at once; her own grant
 * option is enough except on her view, where each base column must carry an option for her too.
 */
#include "effective/grant_option.h"

#include <algorithm>

namespace wdx::effective {

namespace {

// Views are built on views only so deep.
constexpr int MaxViewDepth = 64;

} // namespace

// With an empty column only a row on the whole object will do; with a column, either that or a row
// on the same column.
bool GrantOptionCheck::rowAllows(NameKey object, PrivilegeKind p, std::string_view column) const {
    const int needed = p == PrivilegeKind::Member ? 2 : 1;
    for (std::uint32_t i : m_index.rowsOn(object)) {
        const GrantRow& g = m_index.row(i);
        if (g.grantee == m_user && g.granteeType == ObjectType::User && g.kind == p &&
            g.grantOption >= needed && (g.field.empty() || g.field == column))
            return true;
    }
    return false;
}

bool GrantOptionCheck::basesAllow(const DbObject& view, PrivilegeKind p,
                                  std::string_view column) const {
    return basesAllow(view, p, column, 0);
}

bool GrantOptionCheck::basesAllow(const DbObject& view, PrivilegeKind p, std::string_view column,
                                  int depth) const {
    // Bounds the recursion if views refer to one another in a circle; too deep counts as no.
    if (depth > MaxViewDepth)
        return false;
    // An empty column checks every base column of the view. If no entry matches, nothing objects
    // and the answer is yes.
    for (const BaseColumn& b : view.bases) {
        if (!column.empty() && b.column != column)
            continue;
        const NameKey base{b.relation, ObjectType::Relation};
        if (!rowAllows(base, p, b.field))
            return false;
        const DbObject* inner = m_index.object(base);
        // A base that is itself her view needs more than her option on it: its own bases are
        // checked in turn.
        if (inner && ownsView(*inner) && !basesAllow(*inner, p, b.field, depth + 1))
            return false;
    }
    return true;
}

std::vector<std::string> GrantOptionCheck::columnsBasesAllow(const DbObject& view,
                                                             PrivilegeKind p) const {
    std::vector<std::string> columns;
    for (const std::string& c : view.columns) {
        if (basesAllow(view, p, c))
            columns.push_back(c);
    }
    return columns;
}

GrantAnswer grantAnswer(const AccessIndex& index, const GrantOptionCheck& check, NameKey object,
                        PrivilegeKind p, std::string_view column,
                        const std::vector<Source>& sources) {
    const auto any = [&](auto test) { return std::any_of(sources.begin(), sources.end(), test); };
    const bool unconditional =
        any([&](const Source& s) { return s.kind != SourceKind::Grant && s.allowsGrant(p); });
    if (unconditional)
        return {true, {}};
    if (!check.passesOwnGrantsOn() ||
        !any([&](const Source& s) { return s.kind == SourceKind::Grant && s.allowsGrant(p); }))
        return {false, {}};
    const DbObject* o = index.object(object);
    if (!o || !check.ownsView(*o))
        return {true, {}};
    if (!column.empty())
        return {check.basesAllow(*o, p, column), {}};
    if (check.basesAllow(*o, p, {}))
        return {true, {}};
    // If column A comes from X and B from Y, and she has the option for UPDATE on X only, the
    // whole view fails on B and the answer is no, with A listed.
    return {false,
            kindInfo(p).onColumns ? check.columnsBasesAllow(*o, p) : std::vector<std::string>()};
}

} // namespace wdx::effective
