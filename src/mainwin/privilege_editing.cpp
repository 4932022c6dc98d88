#include "mainwin/privilege_editing.h"

#include "store/catalogue.h"
#include "store/object_type.h"
#include "store/privilege_list.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace wdx::mainwin {

namespace {

using store::CatalogueEntry;
using store::ObjectType;
using store::Privilege;
using store::PrivSlot;

bool isDataColumn(int column) {
    return column >= 1 && column <= store::SlotCount;
}

PrivSlot& slotOf(Privilege& record, int column) {
    return record.current[static_cast<std::size_t>(column - 1)];
}

// One user's record of a cell, and whether that user is the connected one.
struct Target {
    Privilege* record = nullptr;
    bool connectedUser = false;
};

// What the edits of one row reach: the catalogue entry of the row's object,
// the record of the cell's own user first, then those of the ticked users.
struct RowTargets {
    const CatalogueEntry* entry = nullptr;
    std::vector<Target> targets;

    const Target& own() const { return targets.front(); }
};

// The catalogue entry of an object, remembered for the next row, which by
// object names the same one.
class EntryLookup {
public:
    explicit EntryLookup(const store::ObjectCatalogue& catalogue)
        : m_catalogue(catalogue) {}

    const CatalogueEntry* find(const std::string& name) {
        if (!m_looked || name != m_name) {
            m_entry = name.empty() ? nullptr : m_catalogue.find(name);
            m_name = name;
            m_looked = true;
        }
        return m_entry;
    }

private:
    const store::ObjectCatalogue& m_catalogue;
    std::string m_name;
    const CatalogueEntry* m_entry = nullptr;
    bool m_looked = false;
};

// The edits of one command. The users and the connected user are looked up
// once, each row's records once, so that a command over many rows and many
// ticked users costs little more than the slot writes themselves.
class EditWalk {
public:
    EditWalk(const PrivilegeSlice& slice, const std::vector<std::string>& tickedUsers)
        : m_slice(slice)
        , m_connectedUser(slice.connectedUser())
        , m_entries(slice.objectCatalogue()) {
        if (slice.byObject())
            return;
        m_ticked.reserve(tickedUsers.size());
        for (const std::string& name : tickedUsers)
            m_ticked.push_back({slice.privList().findUser(name), name == m_connectedUser});
    }

    RowTargets targetsOf(int row) {
        const CellNames names = cellNames(m_slice, row);
        RowTargets result;
        result.entry = m_entries.find(names.object);
        result.targets.reserve(1 + m_ticked.size());
        result.targets.push_back(
            {findCellPrivilege(m_slice, 1, row), names.user == m_connectedUser});
        for (const Ticked& t : m_ticked) {
            Privilege* record =
                t.user && !names.object.empty() ? t.user->findObject(names.object) : nullptr;
            result.targets.push_back({record, t.connectedUser});
        }
        return result;
    }

    bool mayWrite(const Target& target, const CatalogueEntry* entry, int column) const {
        if (!target.record || target.connectedUser || !kindApplies(entry, column))
            return false;
        const PrivSlot& slot = slotOf(*target.record, column);
        return slot.grantor.isEmpty() || slot.grantor.view() == m_connectedUser;
    }

    // The rules, then the write: granted and grant option as given, the
    // connected user as the grantor.
    bool write(const Target& target, const CatalogueEntry* entry, int column, bool granted,
               bool grantOption) const {
        if (!mayWrite(target, entry, column))
            return false;
        PrivSlot& slot = slotOf(*target.record, column);
        slot.granted = granted;
        slot.grantOption = grantOption;
        slot.grantor.assign(m_connectedUser);
        return true;
    }

    void writeAll(const RowTargets& row, int column, bool granted, bool grantOption) const {
        for (const Target& target : row.targets)
            write(target, row.entry, column, granted, grantOption);
    }

private:
    struct Ticked {
        store::UserPriv* user = nullptr;
        bool connectedUser = false;
    };

    const PrivilegeSlice& m_slice;
    std::string m_connectedUser;
    EntryLookup m_entries;
    std::vector<Ticked> m_ticked;
};

bool grantedOf(const Target& target, int column) {
    return target.record && slotOf(*target.record, column).granted;
}

template <typename Visit> void visitInEditOrder(const GridRect& rect, Visit&& visit) {
    for (int column = rect.left; column <= rect.right; ++column) {
        for (int row = rect.top; row <= rect.bottom; ++row)
            visit(GridCoord{column, row});
    }
}

} // namespace

// Only the kinds that a save can write have columns that change.
bool kindApplies(const CatalogueEntry* entry, int column) {
    if (!entry)
        return false;
    switch (entry->type) {
    case ObjectType::Procedure:
        return column == ExecuteColumn;
    case ObjectType::Relation:
        return column >= 1 && column < ExecuteColumn;
    default:
        return false;
    }
}

bool cellGranted(const PrivilegeSlice& slice, int column, int row) {
    if (!isDataColumn(column))
        return false;
    const Privilege* record = findCellPrivilege(slice, column, row);
    return record && record->current[static_cast<std::size_t>(column - 1)].granted;
}

bool cellEditable(const PrivilegeSlice& slice, int column, int row) {
    if (!isDataColumn(column) || row < 1)
        return false;
    EditWalk walk(slice, {});
    const RowTargets targets = walk.targetsOf(row);
    return walk.mayWrite(targets.own(), targets.entry, column);
}

bool setCellSlot(const PrivilegeSlice& slice, int column, int row, bool granted, bool grantOption) {
    if (!isDataColumn(column) || row < 1)
        return false;
    EditWalk walk(slice, {});
    const RowTargets targets = walk.targetsOf(row);
    return walk.write(targets.own(), targets.entry, column, granted, grantOption);
}

int applyCellEdit(const PrivilegeSlice& slice, const std::vector<std::string>& tickedUsers,
                  int column, int row, bool granted, bool grantOption) {
    if (isDataColumn(column) && row >= 1) {
        EditWalk walk(slice, tickedUsers);
        walk.writeAll(walk.targetsOf(row), column, granted, grantOption);
    }
    return slice.privList().changeCount();
}

std::vector<GridCoord> cellsInEditOrder(const GridRect& rect) {
    std::vector<GridCoord> cells;
    visitInEditOrder(rect, [&cells](GridCoord cell) { cells.push_back(cell); });
    return cells;
}

int editCells(const PrivilegeSlice& slice, const std::vector<std::string>& tickedUsers,
              const GridRect& rect, SelectionEdit edit, bool grantOption) {
    const GridRect data{std::max(rect.left, 1), std::max(rect.top, 1),
                        std::min(rect.right, store::SlotCount), rect.bottom};
    if (data.left > data.right || data.top > data.bottom)
        return slice.privList().changeCount();
    EditWalk walk(slice, tickedUsers);
    // Each row's records once, for all the columns.
    std::vector<RowTargets> rows;
    rows.reserve(static_cast<std::size_t>(data.bottom - data.top + 1));
    for (int row = data.top; row <= data.bottom; ++row)
        rows.push_back(walk.targetsOf(row));
    visitInEditOrder(data, [&](GridCoord cell) {
        const RowTargets& targets = rows[static_cast<std::size_t>(cell.row - data.top)];
        bool granted = edit == SelectionEdit::Grant;
        if (edit == SelectionEdit::GrantOption)
            granted = grantedOf(targets.own(), cell.column);
        walk.writeAll(targets, cell.column, granted, grantOption);
    });
    return slice.privList().changeCount();
}

} // namespace wdx::mainwin
