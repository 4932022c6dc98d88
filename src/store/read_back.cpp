#include "store/read_back.h"

#include "store/grant_row_reader.h"
#include "store/load.h"

#include "common/ascii_text.h"

#include <algorithm>

namespace wdx::store {

void readObjectRows(PrivList& rows, const std::vector<std::string>& objects,
                    db::Connection& connection, db::Transaction& transaction,
                    std::size_t objectCount) {
    GrantRowReader reader(connection, transaction, objectCount);
    reader.readAll(objects, [&rows](GrantRow row) {
        if (row.grantor.empty())
            row.grantor = NoGrantor;
        rows.put(row);
    });
}

namespace {

// Walks a grantee's records in their order, to the names asked for in that
// same order: one pass instead of a search per name.
class RecordCursor {
public:
    explicit RecordCursor(const UserPriv* user)
        : m_user(user) {}

    // The record of that name, or null; names come in the records' order.
    Privilege* seek(const std::string& name) {
        if (!m_user)
            return nullptr;
        while (m_next < m_user->count() &&
               common::compareNames(m_user->item(m_next)->objectName, name) < 0)
            ++m_next;
        if (m_next < m_user->count() && m_user->item(m_next)->objectName == name)
            return m_user->item(m_next);
        return nullptr;
    }

private:
    const UserPriv* m_user;
    int m_next = 0;
};

} // namespace

void takeSavedCopies(PrivList& list, const PrivList& rows, const std::vector<std::string>& objects,
                     const ObjectCatalogue& catalogue) {
    std::vector<const std::string*> names;
    for (const UserPriv* grantee : rows) {
        if (!list.findUser(grantee->userName, grantee->userType))
            completeRecords(list.ensureUser(grantee->userName, grantee->userType), catalogue,
                            names);
    }
    // In the order of every grantee's records.
    std::vector<std::string> sorted(objects);
    std::sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
        return common::compareNames(a, b) < 0;
    });
    // Without column lists on either side, none needs replacing.
    const bool columns = list.hasColumnGrants() || rows.hasColumnGrants();
    for (UserPriv* user : list) {
        RecordCursor records(user);
        RecordCursor held(rows.findUser(user->userName, user->userType));
        for (const std::string& object : sorted) {
            Privilege* record = records.seek(object);
            if (!record)
                continue;
            const Privilege* now = held.seek(object);
            const PrivSlots none{};
            const PrivSlots& saved = now ? now->saved : none;
            for (std::size_t i = 0; i < SlotCount; ++i) {
                if (!record->current[i].differsFrom(record->saved[i]))
                    record->current[i] = saved[i];
                record->saved[i] = saved[i];
                const int slot = static_cast<int>(i);
                if (columns)
                    list.replaceColumnGrants(*record, slot,
                                             now ? rows.columnGrants(*now, slot) : nullptr);
            }
        }
    }
}

} // namespace wdx::store
