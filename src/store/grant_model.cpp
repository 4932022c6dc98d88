/*
 * Simulates in memory what GRANT and REVOKE statements do to the privilege rows of an object. Rows
 * have to be loaded with addRows before apply may touch their object and letter. apply then adds,
 * upgrades or erases rows, and erase and removeGrantsOf call each other to follow the grants that
 * fall with a lost option. The statements must be applied in the order they will run, since each
 * works on the rows the one before left.
 */
#include "store/grant_model.h"

#include <stdexcept>

namespace wdx::store {

namespace {

using Row = GrantModel::Row;

// Rows without the grant option count too, and so do those of other grantors or on single columns:
// one such row is enough to keep the user's own grants alive.
bool holdsAny(const std::vector<Row>& rows, const std::string& user, char letter) {
    for (const Row& row : rows) {
        if (row.user == user && row.letter == letter)
            return true;
    }
    return false;
}

// The grant option is left out of the identity, so a grant with the option finds the plain row it
// upgrades.
bool sameRow(const Row& a, const Row& b) {
    return a.user == b.user && a.userType == b.userType && a.letter == b.letter &&
           a.grantor == b.grantor && a.column == b.column;
}

} // namespace

bool GrantModel::knows(std::string_view object, char letter) const {
    const auto known = m_objects.find(object);
    return known != m_objects.end() && known->second.letters.find(letter) != std::string::npos;
}

void GrantModel::addRows(std::string_view object, std::string_view letters,
                         const std::vector<Row>& rows) {
    auto known = m_objects.find(object);
    if (known == m_objects.end())
        known = m_objects.emplace(std::string(object), ObjectRows{}).first;
    ObjectRows& objectRows = known->second;
    std::string added;
    for (const char letter : letters) {
        // With "S" known and "SII" asked for, added becomes "I": rows of S already held are not
        // stored twice, and a repeated letter counts once.
        if (objectRows.letters.find(letter) == std::string::npos &&
            added.find(letter) == std::string::npos)
            added.push_back(letter);
    }
    for (const Row& row : rows) {
        if (added.find(row.letter) != std::string::npos)
            objectRows.rows.push_back(row);
    }
    // Letters are noted even when no row came with them, so that "read and empty" differs from
    // "not read" in knows.
    objectRows.letters += added;
}

std::vector<Row> GrantModel::rowsOf(std::string_view object, std::string_view user,
                                    ObjectType userType, char letter) const {
    std::vector<Row> found;
    const auto rows = m_objects.find(object);
    // An object that was not read gives the same empty result as one without grants; knows tells
    // the two apart.
    if (rows == m_objects.end())
        return found;
    for (const Row& row : rows->second.rows) {
        if (row.user == user && row.userType == userType && row.letter == letter)
            found.push_back(row);
    }
    return found;
}

GrantModel::Effect GrantModel::apply(const GrantStatement& s, std::string_view connectedUser) {
    const char letter = PrivilegeLetters[static_cast<std::size_t>(s.slot)];
    // Working on unread rows would make a revoke look as if it matched nothing, so this is an
    // error of the caller and not an empty effect.
    if (!knows(s.objectName, letter))
        throw std::logic_error("The rows of " + std::string(1, letter) + " on \"" + s.objectName +
                               "\" were not read");
    Rows& rows = m_objects.find(s.objectName)->second.rows;
    const std::string grantor(s.grantedBy.empty() ? connectedUser : s.grantedBy);
    Effect effect;

    if (s.action == GrantStatement::Action::Grant) {
        const Row granted{s.grantee, s.granteeType, letter, s.withGrantOption, grantor, s.column};
        for (Row& row : rows) {
            if (sameRow(row, granted)) {
                // An existing grant only ever gains the option; the row it
                // replaces had none, so nothing goes down the chain.
                row.grantOption = row.grantOption || s.withGrantOption;
                return effect;
            }
        }
        rows.push_back(granted);
        return effect;
    }

    // Copies, because erase shifts the rows and may remove several at once. A revoke without a
    // column takes the grantor's whole-object row and the column rows alike; one with a column
    // takes that column's row only.
    std::vector<Row> matched;
    for (const Row& row : rows) {
        if (row.user == s.grantee && row.userType == s.granteeType && row.letter == letter &&
            !row.grantor.empty() && row.grantor == grantor &&
            (s.column.empty() || row.column == s.column))
            matched.push_back(row);
    }
    effect.matchedNothing = matched.empty();
    for (const Row& target : matched) {
        // A row may have gone down the chain of one handled before.
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (!sameRow(rows[i], target))
                continue;
            // The row goes before its plain copy is stored, so the chain is followed while the
            // user may hold nothing. If A granted B with the option and B granted C, revoking B's
            // option removes C's row, though B keeps the privilege.
            erase(rows, i, s.objectName, effect);
            if (s.action == GrantStatement::Action::RevokeGrantOption) {
                Row kept = target;
                kept.grantOption = false;
                rows.push_back(std::move(kept));
            }
            break;
        }
    }
    return effect;
}

void GrantModel::erase(Rows& rows, std::size_t index, std::string_view object, Effect& effect) {
    // A copy, since its name and letter are still needed after the row has left the vector.
    const Row erased = rows[index];
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(index));
    if (erased.grantOption && !holdsAny(rows, erased.user, erased.letter))
        removeGrantsOf(rows, erased.user, erased.letter, object, effect);
}

void GrantModel::removeGrantsOf(Rows& rows, const std::string& user, char letter,
                                std::string_view object, Effect& effect) {
    // The search starts again from the front after each removal, because the nested erase may have
    // taken rows anywhere. Each round removes at least one row, so grants that form a cycle come
    // to an end as well.
    for (;;) {
        std::size_t i = 0;
        while (i < rows.size() && !(rows[i].grantor == user && rows[i].letter == letter))
            ++i;
        if (i == rows.size())
            return;
        const Row& row = rows[i];
        // Recorded before the erase, which invalidates the reference to the row. The list thus
        // names a grant ahead of those that fall because of it.
        effect.chained.push_back(ChainRemoval{row.user, row.userType, std::string(object),
                                              row.letter, row.grantor, row.column,
                                              row.grantOption});
        erase(rows, i, object, effect);
    }
}

} // namespace wdx::store
