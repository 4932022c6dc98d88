#pragma once

#include "store/name_table.h"
#include "store/privilege_list.h"
#include "store/script/grant_script.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace wdx::store {

// The rows a grants script is made of, each name held once in a table of
// names, so that the script of a million rows costs little beyond reading
// them: the rows are small, and the rows of each object's kind are found
// by numbers rather than by names.
class ScriptRows {
public:
    explicit ScriptRows(const ScriptFilter& filter)
        : m_filter(filter) {}

    // Keeps the row unless the filter leaves it out, its letter is of no
    // kind, or the database made it itself: a row without grantor (the
    // engine's) or an owner's grant to itself (grantor and grantee the same
    // user).
    void add(const GrantRow& row);
    void add(const PrivilegeRow& row);

    // The statements in the order of grantScript.
    std::vector<ScriptLine> script(const SqlNames& names) const;

    // The filter's grantee and object names that no row added names.
    std::vector<std::string> unmatchedGrantees() const;
    std::vector<std::string> unmatchedObjects() const;

private:
    struct Row {
        NameId grantee;
        NameId object;
        NameId column;
        NameId grantor;
        ObjectType granteeType;
        ObjectType objectType;
        PrivilegeKind kind;
        bool grantOption;
    };
    using Refs = std::vector<const Row*>;
    using Layered = std::vector<std::pair<const Row*, int>>;

    bool takes(const GrantRow& row, PrivilegeKind kind) const;
    // The name's number; rows in a row mostly name the same object and
    // grantor, which are then not looked up again.
    NameId intern(std::string_view name, NameId& last);
    // Memberships first, then by object name, object type and kind.
    bool groupLess(const Row& a, const Row& b) const;
    // As the rows themselves compare: by grantee, column, option, grantor.
    bool rowLess(const Row& a, const Row& b) const;
    Layered chainOrder(Refs rows) const;
    // The rows of each object's kind, the groups in script order.
    std::vector<Refs> objectKindGroups() const;
    bool isPackageGrant(const Row& row) const;
    template <class Entries> bool breaksAcl(const Entries& entries) const;
    std::string describe(const Row& row) const;
    // The statement of the row and the privileges of `ranks` beside it.
    ScriptLine line(const Row* row, std::uint32_t ranks, const SqlNames& names,
                    std::string& text) const;

    void noteNames(const GrantRow& row);

    const ScriptFilter& m_filter;
    std::set<std::string> m_grantees;
    std::set<std::string> m_objects;
    NameTable m_names;
    std::vector<Row> m_rows;
    NameId m_lastGrantee = EmptyName;
    NameId m_lastObject = EmptyName;
    NameId m_lastColumn = EmptyName;
    NameId m_lastGrantor = EmptyName;
};

} // namespace wdx::store
