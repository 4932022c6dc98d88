/*
 * Replays GRANT and REVOKE on an in-memory copy of privilege rows, so that later statements can be
 * planned against the result of earlier ones. Rows enter through addRows, per object and privilege
 * letter, and apply accepts a statement only for a kind loaded that way. A grant adds or upgrades
 * a row; a revoke goes through erase, which calls removeGrantsOf when the grantee has lost its
 * last row of the kind, and the two recurse until the chain ends. What was revoked and what fell
 * with it is collected in an Effect.
 */
#include "store/write/grant_model.h"

#include <stdexcept>

namespace wdx::store {

namespace {

using Row = GrantModel::Row;

// A grantor is a user: its own rows are those of its name as a user.
bool holdsAny(const std::vector<Row>& rows, const std::string& user, PrivilegeKind kind) {
    for (const Row& row : rows) {
        if (row.slot.grantee.name == user && row.slot.kind == kind)
            return true;
    }
    return false;
}

// Leaves the grant option out, so that a repeated grant finds the existing row whether or not that
// row has the option.
bool sameRow(const Row& a, const Row& b) {
    return a.slot == b.slot && a.grantor == b.grantor;
}

} // namespace

// A kind that was read but has no rows is still known, since addRows records the letter either
// way.
bool GrantModel::knows(const ObjectRef& object, PrivilegeKind kind) const {
    const auto known = m_objects.find(object);
    return known != m_objects.end() &&
           known->second.letters.find(kindInfo(kind).letter) != std::string::npos;
}

// Kinds already known are skipped, because apply may have changed their rows and loading them
// again would duplicate rows or bring back revoked ones. With "S" held, the letters "SII" add only
// "I", leaving "SI".
void GrantModel::addRows(const ObjectRef& object, std::string_view letters, const Rows& rows) {
    ObjectRows& objectRows = m_objects[object];
    std::string added;
    for (const char letter : letters) {
        if (objectRows.letters.find(letter) == std::string::npos &&
            added.find(letter) == std::string::npos)
            added.push_back(letter);
    }
    for (const Row& row : rows) {
        if (row.slot.object == object && added.find(row.slot.letter()) != std::string::npos)
            objectRows.rows.push_back(row);
    }
    objectRows.letters += added;
}

GrantModel::Rows GrantModel::rowsOf(const ObjectRef& object, const Grantee& grantee,
                                    PrivilegeKind kind) const {
    Rows found;
    const auto rows = m_objects.find(object);
    if (rows == m_objects.end())
        return found;
    for (const Row& row : rows->second.rows) {
        if (row.slot.grantee == grantee && row.slot.kind == kind)
            found.push_back(row);
    }
    return found;
}

GrantModel::Rows GrantModel::rowsOn(const ObjectRef& object) const {
    const auto rows = m_objects.find(object);
    return rows == m_objects.end() ? Rows() : rows->second.rows;
}

const GrantModel::Rows& GrantModel::rowsHeldOn(const ObjectRef& object) const {
    static const Rows none;
    const auto rows = m_objects.find(object);
    return rows == m_objects.end() ? none : rows->second.rows;
}

GrantModel::Effect GrantModel::apply(const GrantStatement& s, std::string_view connectedUser) {
    const SlotKey& slot = s.slot;
    // A logic_error and not a refusal: the caller has to load the rows first, and an unread kind
    // would look like one without grants.
    if (!knows(slot.object, slot.kind))
        throw std::logic_error("The rows of " + std::string(1, slot.letter()) + " on \"" +
                               slot.object.name + "\" were not read");
    Rows& rows = m_objects.find(slot.object)->second.rows;
    const std::string grantor(s.grantedBy.empty() ? connectedUser : s.grantedBy);
    Effect effect;

    if (s.action == GrantStatement::Action::Grant) {
        const Row granted{slot, s.withOption, grantor};
        for (Row& row : rows) {
            if (sameRow(row, granted)) {
                // An existing grant only ever gains the option; the row it
                // replaces had none, so nothing goes down the chain.
                row.grantOption = row.grantOption || s.withOption;
                return effect;
            }
        }
        rows.push_back(granted);
        return effect;
    }

    // Copies, because erase shifts the elements of rows. An empty column in the statement matches
    // the grantor's rows on every column, a named one only its own.
    std::vector<Row> matched;
    for (const Row& row : rows) {
        if (row.slot.grantee == slot.grantee && row.slot.kind == slot.kind &&
            !row.grantor.empty() && row.grantor == grantor &&
            (slot.column.empty() || row.slot.column == slot.column))
            matched.push_back(row);
    }
    effect.matchedNothing = matched.empty();
    effect.revoked = matched;
    for (const Row& target : matched) {
        // A row may have gone down the chain of one handled before.
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (!sameRow(rows[i], target))
                continue;
            // For RevokeOption the row is put back only after the erase, so the chain is judged as
            // if it were gone. If A granted B with the option and B granted C, taking B's option
            // removes C's row and then stores B's again without it.
            erase(rows, i, effect);
            if (s.action == GrantStatement::Action::RevokeOption) {
                Row kept = target;
                kept.grantOption = false;
                rows.push_back(std::move(kept));
            }
            break;
        }
    }
    return effect;
}

// Copies the row before removing it, and removes it before asking holdsAny, so that it does not
// count as a remaining row of its grantee.
void GrantModel::erase(Rows& rows, std::size_t index, Effect& effect) {
    const Row erased = rows[index];
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(index));
    if (erased.grantOption && !holdsAny(rows, erased.slot.grantee.name, erased.slot.kind))
        removeGrantsOf(rows, erased.slot.grantee.name, erased.slot.kind, effect);
}

// Searches from the start after each removal, since the nested erase may have removed rows
// anywhere. Each round removes at least one row, so users who granted to each other in a circle
// cannot keep it running. A row is noted before those that depend on it.
void GrantModel::removeGrantsOf(Rows& rows, const std::string& grantor, PrivilegeKind kind,
                                Effect& effect) {
    for (;;) {
        std::size_t i = 0;
        while (i < rows.size() && !(rows[i].grantor == grantor && rows[i].slot.kind == kind))
            ++i;
        if (i == rows.size())
            return;
        effect.chained.push_back(rows[i]);
        erase(rows, i, effect);
    }
}

} // namespace wdx::store
