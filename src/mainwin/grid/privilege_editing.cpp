/*
 * Turns grid cells into edits of privilege slots in the store. The public functions map a column
 * to a kind and a row to a grantee and an object, then hand them to an EditWalk made for that one
 * command. The walk checks the rules, writes the slot and counts the outcome in the caller's
 * tally, if there is one. It keeps the login and its last answer on the right to grant, so it must
 * not outlive the command. Whole-object edits pass through write, and edits on columns take a path
 * of their own, writeColumns, with the same order of rules.
 */
#include "mainwin/grid/privilege_editing.h"

#include <algorithm>
#include <optional>

namespace wdx::mainwin {

namespace {

using store::EditRefusal;
using store::Grantee;
using store::PrivSlot;

// The edits of one command: the login and the ticked grantees once, so
// that a command over many rows and many ticked users costs little more
// than the slot writes themselves.
class EditWalk {
public:
    // Refusals of kinds that do not apply are tallied only when `allRefusals`.
    EditWalk(const PrivilegeSlice& slice, const std::vector<Grantee>& tickedUsers,
             EditTally* tally = nullptr, bool allRefusals = true)
        : m_list(slice.privList())
        , m_login(slice.login())
        , m_byObject(slice.byObject())
        , m_tally(tally)
        , m_allRefusals(allRefusals) {
        // By object the list stays empty, which is how the ticks come to be ignored without a test
        // in the loops.
        if (!m_byObject)
            m_ticked = tickedUsers;
    }

    // The rules, then the write: granted and grant option as given, the
    // connected user as the grantor. Nobody chosen, or a name the store does
    // not list, is no edit.
    bool write(const Grantee& grantee, const store::ObjectRef& object, store::PrivilegeKind kind,
               bool granted, bool grantOption) const {
        if (grantee.name.empty())
            return false;
        // The slot is read only when its target takes the edit.
        const EditRefusal target = store::targetRefusal(m_login, grantee, object, kind);
        if (target != EditRefusal::None) {
            // The cheap test comes first, so a large rectangle does not look up the grantee for
            // refusals that would leave the tally as it is. A grantee the store does not list is
            // not counted as refused.
            if (talliesRefusal(target) && m_list.hasGrantee(grantee))
                tallyRefusal(target, grantee, object, kind, {});
            return false;
        }
        const PrivSlot written{granted, grantOption, m_login.user};
        // Handed to editCurrent, which supplies the current slot; the result is the slot to write,
        // or nothing when a rule refuses. The grantor rule comes before the right to grant, so its
        // reason is the one reported when both would refuse.
        const auto rule = [&](const PrivSlot& current) -> std::optional<PrivSlot> {
            EditRefusal refusal = store::grantorRefusal(m_login, grantee, current);
            if (refusal == EditRefusal::None)
                refusal = store::grantRefusal(mayGrant(object, kind), current, written);
            if (refusal != EditRefusal::None) {
                tallyRefusal(refusal, grantee, object, kind, current);
                return std::nullopt;
            }
            // A write that repeats what the slot holds still counts as allowed, but not as
            // changed.
            tallyWrite(written.differsFrom(current));
            return written;
        };
        return m_list.editCurrent(grantee, object, kind, rule);
    }

    bool writeColumns(const Grantee& grantee, const store::ObjectRef& object,
                      store::PrivilegeKind kind, const store::ColumnGrants& columns) const {
        // The grantee must already be listed and the kind must be one granted on columns;
        // otherwise nothing is written or tallied.
        if (grantee.name.empty() || !m_list.hasGrantee(grantee) || !store::kindInfo(kind).onColumns)
            return false;
        const PrivSlot current = m_list.current(grantee, object, kind);
        EditRefusal refusal = store::editRefusal(m_login, grantee, object, kind, current);
        // No columns means a revocation, which needs no right to grant, so the second rule is
        // skipped.
        if (refusal == EditRefusal::None && !columns.empty()) {
            // One column with the option is enough for the whole request to be judged as a grant
            // with option: A without and B with it is checked as {true, true}.
            const bool anyOption = std::any_of(columns.begin(), columns.end(),
                                               [](const auto& c) { return c.grantOption; });
            refusal = store::grantRefusal(mayGrant(object, kind), current,
                                          {true, anyOption, m_login.user});
        }
        if (refusal != EditRefusal::None) {
            tallyRefusal(refusal, grantee, object, kind, current);
            return false;
        }
        // The slot's columns are not compared here; the edit counts as changed when the store's
        // change count has moved.
        const int before = m_list.changeCount();
        m_list.setCurrentColumns(grantee, object, kind, columns, m_login.user);
        tallyWrite(m_list.changeCount() != before);
        return true;
    }

    const std::vector<Grantee>& ticked() const { return m_ticked; }

    // The cell's own grantee, then by user every ticked one.
    void writeAll(const CellTarget& target, store::PrivilegeKind kind, bool granted,
                  bool grantOption) const {
        // The cell's own grantee goes first, so its refusal is the one the tally puts into words.
        // An empty name makes this write do nothing, and the ticked grantees still follow.
        write(target.grantee, target.object, kind, granted, grantOption);
        for (const Grantee& ticked : m_ticked)
            write(ticked, target.object, kind, granted, grantOption);
    }

private:
    // Whether the login may grant the kind on the object; the last answer is
    // kept, since a command asks it of every ticked user in turn.
    bool mayGrant(const store::ObjectRef& object, store::PrivilegeKind kind) const {
        // An administrator is never looked up in the list.
        if (m_administrator)
            return true;
        // One answer is kept, for one object and kind. writeAll holds both fixed, so a cell with
        // 50 ticked users asks the store at most once; the next row or column replaces the answer.
        if (!m_mayGrant || m_mayGrantObject != object || m_mayGrantKind != kind) {
            m_mayGrantObject = object;
            m_mayGrantKind = kind;
            m_mayGrant = store::loginMayGrant(m_list, m_login, object, kind);
        }
        return *m_mayGrant;
    }
    // These two refusals come from the kind itself and not from who granted the slot or who is
    // logged in.
    static bool appliesAtAll(EditRefusal refusal) {
        return refusal != EditRefusal::KindDoesNotApply && refusal != EditRefusal::NotGrantable;
    }
    // Whether a refusal would change the tally: after the first, refusals of
    // kinds that do not apply change nothing unless all are counted.
    bool talliesRefusal(EditRefusal refusal) const {
        if (!m_tally)
            return false;
        return appliesAtAll(refusal) || m_allRefusals || m_tally->firstNotApplying.empty();
    }
    void tallyWrite(bool changed) const {
        if (!m_tally)
            return;
        ++m_tally->allowed;
        m_tally->changed += changed ? 1 : 0;
    }
    void tallyRefusal(EditRefusal refusal, const Grantee& grantee, const store::ObjectRef& object,
                      store::PrivilegeKind kind, const PrivSlot& current) const {
        if (!m_tally)
            return;
        // In a rectangle such a refusal leaves the refused count alone and keeps just the first
        // text, for a command that did nothing else.
        if (!appliesAtAll(refusal) && !m_allRefusals) {
            if (m_tally->firstNotApplying.empty())
                m_tally->firstNotApplying =
                    store::refusalText(refusal, m_login, grantee, object, kind, current);
            return;
        }
        // The old count is tested, so the text is built for the first refusal and later ones only
        // add to the number.
        if (m_tally->refused++ == 0)
            m_tally->firstRefusal =
                store::refusalText(refusal, m_login, grantee, object, kind, current);
    }

    // A reference: the writes go straight to the slice's list, which must live as long as the
    // walk.
    store::PrivList& m_list;
    store::Login m_login;
    bool m_byObject;
    EditTally* m_tally;
    bool m_allRefusals;
    std::vector<Grantee> m_ticked;
    // Initialised from m_login, so it must stay declared after it.
    bool m_administrator = m_login.isAdministrator();
    // Empty until first asked. Mutable, like the two keys below, because the const write methods
    // fill them.
    mutable std::optional<bool> m_mayGrant;
    mutable store::ObjectRef m_mayGrantObject;
    mutable store::PrivilegeKind m_mayGrantKind = store::PrivilegeKind::Select;
};

template <typename Visit> void visitInEditOrder(const GridRect& rect, Visit&& visit) {
    for (int column = rect.left; column <= rect.right; ++column) {
        for (int row = rect.top; row <= rect.bottom; ++row)
            visit(GridCoord{column, row});
    }
}

} // namespace

EditRefusal cellRefusal(const PrivilegeSlice& slice, int column, int row) {
    const auto kind = columnKind(column);
    const CellTarget target = cellTarget(slice, row);
    // Without a kind or a full target there is no slot to read, so the test must come before
    // current().
    if (!kind || !target.valid())
        return EditRefusal::KindDoesNotApply;
    return store::editRefusal(slice.login(), target.grantee, target.object, *kind,
                              slice.privList().current(target.grantee, target.object, *kind));
}

bool cellEditable(const PrivilegeSlice& slice, int column, int row) {
    return cellRefusal(slice, column, row) == EditRefusal::None;
}

bool cellGranted(const PrivilegeSlice& slice, int column, int row) {
    const auto kind = columnKind(column);
    const CellTarget target = cellTarget(slice, row);
    return kind && target.valid() &&
           slice.privList().current(target.grantee, target.object, *kind).granted;
}

bool setCellSlot(const PrivilegeSlice& slice, int column, int row, bool granted, bool grantOption) {
    const auto kind = columnKind(column);
    const CellTarget target = cellTarget(slice, row);
    if (!kind || !target.valid())
        return false;
    // No ticked users are passed, so the edit stays with the cell's own grantee.
    return EditWalk(slice, {}).write(target.grantee, target.object, *kind, granted, grantOption);
}

int grantSlot(const PrivilegeSlice& slice, const Grantee& grantee, const store::ObjectRef& object,
              store::PrivilegeKind kind, EditTally* tally) {
    store::PrivList& list = slice.privList();
    // Checked before the grantee is listed, so a refused grant does not add a grantee to the
    // store. The refusal is tallied here because write would pass over a grantee not yet listed.
    const EditRefusal target = store::targetRefusal(slice.login(), grantee, object, kind);
    if (target != EditRefusal::None) {
        if (tally && tally->refused++ == 0)
            tally->firstRefusal =
                store::refusalText(target, slice.login(), grantee, object, kind, {});
        return list.changeCount();
    }
    // Must come before the write, which does nothing for a grantee the store does not list.
    list.ensureGrantee(grantee);
    EditWalk(slice, {}, tally).write(grantee, object, kind, true, false);
    return list.changeCount();
}

int applyCellEdit(const PrivilegeSlice& slice, const std::vector<Grantee>& tickedUsers, int column,
                  int row, bool granted, bool grantOption, EditTally* tally) {
    const auto kind = columnKind(column);
    const CellTarget target = cellTarget(slice, row);
    // With nobody chosen by user the ticked grantees still change.
    if (kind && !target.object.name.empty())
        EditWalk(slice, tickedUsers, tally).writeAll(target, *kind, granted, grantOption);
    return slice.privList().changeCount();
}

int applyColumnsEdit(const PrivilegeSlice& slice, const std::vector<Grantee>& tickedUsers,
                     int column, int row, const store::ColumnGrants& columns) {
    const auto kind = columnKind(column);
    const CellTarget target = cellTarget(slice, row);
    if (kind && !target.object.name.empty()) {
        // One walk serves all grantees, so the right to grant is looked up once for the object and
        // kind.
        const EditWalk walk(slice, tickedUsers);
        walk.writeColumns(target.grantee, target.object, *kind, columns);
        for (const Grantee& ticked : walk.ticked())
            walk.writeColumns(ticked, target.object, *kind, columns);
    }
    return slice.privList().changeCount();
}

store::ColumnGrants cellColumns(const PrivilegeSlice& slice, int column, int row) {
    const auto kind = columnKind(column);
    const CellTarget target = cellTarget(slice, row);
    if (!kind || !target.valid())
        return {};
    const store::PrivList& list = slice.privList();
    // Columns asked for in an edit win over those held, even when the set asked for is empty.
    if (const store::ColumnGrants* asked = list.askedColumns(target.grantee, target.object, *kind))
        return *asked;
    // A slot no longer granted shows no columns, whatever columnGrants may still hold for it.
    if (!list.current(target.grantee, target.object, *kind).granted)
        return {};
    const store::ColumnGrants* held = list.columnGrants(target.grantee, target.object, *kind);
    return held ? *held : store::ColumnGrants{};
}

// Shares its visitor with editCells, so the list and the edits cannot differ in order.
std::vector<GridCoord> cellsInEditOrder(const GridRect& rect) {
    std::vector<GridCoord> cells;
    visitInEditOrder(rect, [&cells](GridCoord cell) { cells.push_back(cell); });
    return cells;
}

int editCells(const PrivilegeSlice& slice, const std::vector<Grantee>& tickedUsers,
              const GridRect& rect, SelectionEdit edit, bool grantOption, EditTally* tally) {
    // The rectangle is in grid coordinates and is cut to the data cells: one from column 0, row 0
    // to column 3, row 3 starts at column 1, row 1.
    const GridRect data{std::max(rect.left, 1), std::max(rect.top, 1),
                        std::min(rect.right, store::KindCount),
                        std::min(rect.bottom, slice.rowCount())};
    // Also keeps the row count below positive, since it is turned into an unsigned size.
    if (data.left > data.right || data.top > data.bottom)
        return slice.privList().changeCount();
    // The last argument, false, keeps kinds that do not apply out of the refused count.
    const EditWalk walk(slice, tickedUsers, tally, false);
    // Each row's target once, for all the columns.
    std::vector<CellTarget> rows;
    rows.reserve(static_cast<std::size_t>(data.bottom - data.top + 1));
    for (int row = data.top; row <= data.bottom; ++row)
        rows.push_back(cellTarget(slice, row));
    visitInEditOrder(data, [&](GridCoord cell) {
        // The list starts at the first row edited: with data.top 3, row 5 is entry 2.
        const CellTarget& target = rows[static_cast<std::size_t>(cell.row - data.top)];
        const store::PrivilegeKind kind = store::kindAt(cell.column - 1);
        if (target.object.name.empty())
            return;
        bool granted = edit == SelectionEdit::Grant;
        // The granted flag is read from the cell's own slot before anything is written, and
        // writeAll then gives that same flag to the ticked grantees too. This is what lets a
        // GrantOption edit copy one user's privileges.
        if (edit == SelectionEdit::GrantOption)
            granted = slice.privList().current(target.grantee, target.object, kind).granted;
        walk.writeAll(target, kind, granted, grantOption);
    });
    return slice.privList().changeCount();
}

} // namespace wdx::mainwin
