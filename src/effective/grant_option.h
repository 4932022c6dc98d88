#pragma once

#include "effective/access_index.h"
#include "effective/effective_privileges.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace wdx::effective {

// Whether a user may grant a privilege, as the server checks it when the
// GRANT runs (measured on 3.0.11): by her own row with grant option (admin
// option for a membership) on the object, on the whole of it or on the
// column; not by PUBLIC's or a role's option, nor by owning the object once
// her own row is gone (the owner of a role is the exception: he may grant
// it without any row). On a view of her own she also needs the grant
// option on the base column of each view column concerned, and so on down
// through the views she owns; computed columns need none, and a grantee
// who does not own the view needs nothing of its bases. Administrators are
// not asked here: they may grant everything.
class GrantOptionCheck {
public:
    GrantOptionCheck(const AccessIndex& index, std::string_view user)
        : m_index(index)
        , m_user(user) {}

    // Whether a grant option of her own rows lets her grant at all: the
    // server refuses every grant a user of small letters ("hedy") makes by
    // her rows' option (measured on 3.0.11).
    bool passesOwnGrantsOn() const {
        return std::none_of(m_user.begin(), m_user.end(),
                            [](char c) { return c >= 'a' && c <= 'z'; });
    }
    // Her own row gives it with grant option, on the whole object or on the column.
    bool rowAllows(NameKey object, PrivilegeKind p, std::string_view column) const;
    // Her grant option on the view is as wide as the one on its bases.
    bool ownsView(const DbObject& object) const { return object.view && object.owner == m_user; }
    // The bases of a view of hers let her grant p on the column (empty: on
    // every column).
    bool basesAllow(const DbObject& view, PrivilegeKind p, std::string_view column) const;
    // The columns of a view on which the bases let her grant p.
    std::vector<std::string> columnsBasesAllow(const DbObject& view, PrivilegeKind p) const;

private:
    bool basesAllow(const DbObject& view, PrivilegeKind p, std::string_view column,
                    int depth) const;

    const AccessIndex& m_index;
    std::string_view m_user;
};

// Whether a user holding p on the object (or its column) through these
// sources may grant it; on a view, when not on the whole of it, the columns
// on which she may.
struct GrantAnswer {
    bool grantable = false;
    std::vector<std::string> columns;
};
GrantAnswer grantAnswer(const AccessIndex& index, const GrantOptionCheck& check, NameKey object,
                        PrivilegeKind p, std::string_view column,
                        const std::vector<Source>& sources);

} // namespace wdx::effective
