#include "store_access/saving_forecast.h"

#include "store/privilege_list.h"
#include "store/write/grant_model.h"

#include <algorithm>
#include <set>

namespace wdx::store_access {

namespace {

using store::GrantStatement;
using Action = GrantStatement::Action;

constexpr std::string_view EveryLetter = "SIUDRXMGCLO";

GrantStatement statementOf(Action action, const store::SlotKey& slot, std::string column,
                           bool withOption = false, std::string grantedBy = {}) {
    GrantStatement s;
    s.action = action;
    s.withOption = withOption;
    s.slot = slot;
    s.slot.column = std::move(column);
    s.grantedBy = std::move(grantedBy);
    return s;
}

class Forecast {
public:
    Forecast(const RowsByObject& rows, std::string_view connectedUser)
        : m_user(connectedUser) {
        for (const auto& [object, objectRows] : rows)
            m_model.addRows(object, EveryLetter, objectRows);
    }

    void apply(const GrantStatement& s) {
        const store::GrantModel::Effect effect = m_model.apply(s, m_user);
        m_chained.insert(m_chained.end(), effect.chained.begin(), effect.chained.end());
    }
    const store::PrivilegeRows& chained() const { return m_chained; }
    store::PrivilegeRows rowsOf(const store::SlotKey& slot) const {
        return m_model.rowsOf(slot.object, slot.grantee, slot.kind);
    }
    store::PrivilegeRows rowsOn(const store::ObjectRef& object) const {
        return m_model.rowsOn(object);
    }

    // Every row of the slot goes, whoever granted it.
    void revokeAll(const store::SlotKey& slot) {
        std::set<std::string> grantors;
        // The engine's own rows name no grantor; no statement reaches them.
        for (const store::PrivilegeRow& r : rowsOf(slot)) {
            if (!r.grantor.empty())
                grantors.insert(r.grantor);
        }
        for (const std::string& grantor : grantors)
            apply(statementOf(Action::Revoke, slot, {}, false, grantor));
    }

    // The rows of the slot that carry the option keep the privilege only.
    void revokeOptions(const store::SlotKey& slot, std::string_view column, bool anyColumn) {
        for (const store::PrivilegeRow& r : rowsOf(slot)) {
            if (r.grantOption && (anyColumn || r.slot.column == column))
                apply(statementOf(Action::RevokeOption, slot, r.slot.column, false, r.grantor));
        }
    }

    // The slot asked on single columns: the rows on other columns (or on
    // the whole object) go, each asked column is held with its option.
    void askColumns(const store::SlotKey& slot, const store::ColumnGrants& asked) {
        const auto isAsked = [&asked](const std::string& column) {
            return std::any_of(asked.begin(), asked.end(), [&column](const store::ColumnGrant& c) {
                return c.column == column;
            });
        };
        for (const store::PrivilegeRow& r : rowsOf(slot)) {
            if (r.slot.column.empty() || !isAsked(r.slot.column))
                apply(statementOf(Action::Revoke, slot, r.slot.column, false, r.grantor));
        }
        for (const store::ColumnGrant& c : asked)
            askHeld(slot, c.column, c.grantOption);
    }

    // The slot held (on the column, or the whole object) with the option asked.
    void askHeld(const store::SlotKey& slot, const std::string& column, bool option) {
        bool held = false;
        bool withOption = false;
        for (const store::PrivilegeRow& r : rowsOf(slot)) {
            if (r.slot.column == column) {
                held = true;
                withOption = withOption || r.grantOption;
            }
        }
        if (!held || (option && !withOption))
            apply(statementOf(Action::Grant, slot, column, option));
        else if (!option && withOption)
            revokeOptions(slot, column, column.empty());
    }

private:
    store::GrantModel m_model;
    std::string m_user;
    store::PrivilegeRows m_chained;
};

} // namespace

SavingForecast rowsAfterSaving(const store::PrivList& list, RowsByObject rowsNow,
                               std::string_view connectedUser) {
    Forecast forecast(rowsNow, connectedUser);
    for (const store::SlotKey& slot : list.changedSlots()) {
        const store::PrivSlot current = list.current(slot.grantee, slot.object, slot.kind);
        if (!current.granted) {
            forecast.revokeAll(slot);
        } else if (const store::ColumnGrants* asked =
                       list.askedColumns(slot.grantee, slot.object, slot.kind)) {
            forecast.askColumns(slot, *asked);
        } else if (const store::ColumnGrants* columns =
                       list.columnGrants(slot.grantee, slot.object, slot.kind);
                   columns && list.saved(slot.grantee, slot.object, slot.kind).granted) {
            // Only the option changes: on the columns it is granted on.
            for (const store::ColumnGrant& c : *columns)
                forecast.askHeld(slot, c.column, current.grantOption);
        } else {
            forecast.askHeld(slot, {}, current.grantOption);
        }
    }
    SavingForecast after;
    for (const auto& entry : rowsNow)
        after.rows[entry.first] = forecast.rowsOn(entry.first);
    after.chained = forecast.chained();
    return after;
}

} // namespace wdx::store_access
