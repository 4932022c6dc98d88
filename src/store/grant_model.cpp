#include "store/grant_model.h"

#include <stdexcept>

namespace wdx::store {

namespace {

using Row = GrantModel::Row;

bool holdsAny(const std::vector<Row>& rows, const std::string& user, char letter) {
    for (const Row& row : rows) {
        if (row.user == user && row.letter == letter)
            return true;
    }
    return false;
}

bool sameRow(const Row& a, const Row& b) {
    return a.user == b.user && a.userType == b.userType && a.letter == b.letter &&
           a.grantor == b.grantor && a.column == b.column;
}

} // namespace

bool GrantModel::knows(std::string_view object) const {
    return m_objects.find(object) != m_objects.end();
}

void GrantModel::addObject(std::string_view object, std::vector<Row> rows) {
    m_objects.insert_or_assign(std::string(object), std::move(rows));
}

std::vector<Row> GrantModel::rowsOf(std::string_view object, std::string_view user,
                                    ObjectType userType, char letter) const {
    std::vector<Row> found;
    const auto rows = m_objects.find(object);
    if (rows == m_objects.end())
        return found;
    for (const Row& row : rows->second) {
        if (row.user == user && row.userType == userType && row.letter == letter)
            found.push_back(row);
    }
    return found;
}

GrantModel::Effect GrantModel::apply(const GrantStatement& s, std::string_view connectedUser) {
    const auto object = m_objects.find(s.objectName);
    if (object == m_objects.end())
        throw std::logic_error("The rows of \"" + s.objectName + "\" were not read");
    Rows& rows = object->second;
    const char letter = PrivilegeLetters[static_cast<std::size_t>(s.slot)];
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
    const Row erased = rows[index];
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(index));
    if (erased.grantOption && !holdsAny(rows, erased.user, erased.letter))
        removeGrantsOf(rows, erased.user, erased.letter, object, effect);
}

void GrantModel::removeGrantsOf(Rows& rows, const std::string& user, char letter,
                                std::string_view object, Effect& effect) {
    for (;;) {
        std::size_t i = 0;
        while (i < rows.size() && !(rows[i].grantor == user && rows[i].letter == letter))
            ++i;
        if (i == rows.size())
            return;
        const Row& row = rows[i];
        effect.chained.push_back(ChainRemoval{row.user, row.userType, std::string(object),
                                              row.letter, row.grantor, row.column,
                                              row.grantOption});
        erase(rows, i, object, effect);
    }
}

} // namespace wdx::store
