#pragma once

#include "store/catalogue.h"
#include "store/edit_rules.h"
#include "store/load/catalogue_reads.h"
#include "store/privilege_list.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace wdx::db {
class TransactionScope;
}

namespace wdx::store {

class StoreSession;

// A load in two steps, for a window that shows its first view before every
// row is in. All of it reads in one snapshot transaction of the session's,
// so that the two steps see the database as one load would.
//
// 1. The constructor reads the login and the outline: every grantee and
//    every object the rows name (one row of each name, found through the
//    table's indexes), with the roles, classes and flags of the catalogue.
//    The session then holds that outline: every grantee without a row, the
//    outline's catalogue. readFirstRows reads the rows of the grantee or of
//    the object that the first view shows, by name, into the session's
//    list: that view is then exact. What only the whole load lists is a
//    name that the rows give two types (a role and a user of one name).
// 2. readRest reads every other row into a list of its own, together with
//    the first rows, and makes the catalogue of them all: the list and the
//    catalogue that one load makes (loadStore). It touches nothing of the
//    session but its connection and transaction, so it may run on another
//    thread while the session's list is shown (one thread at a time on the
//    connection). finish() then gives the session the whole load.
//
// Until finish() the session's list lacks rows: it is to be shown, not
// edited or saved. A load that ends without finish() (a failure, a
// cancel) gives the session back what it held before, pending edits and
// login included.
class StagedLoad {
public:
    // Rows read so far, from time to time while readRest reads.
    using Progress = std::function<void(std::size_t rowsRead)>;

    // Throws what the database throws, the session left as it was; an
    // active transaction of the session's is a programming error
    // (std::logic_error).
    explicit StagedLoad(StoreSession& session);
    ~StagedLoad();
    StagedLoad(const StagedLoad&) = delete;
    StagedLoad& operator=(const StagedLoad&) = delete;

    // Step one: every row whose grantee (of any type) or whose object (of
    // any type) has that name. At most one of them, once, before readRest.
    void readRowsOfGrantee(const std::string& name);
    void readRowsOnObject(const std::string& name);

    // Step two. Ends the transaction: committed when every row is in, else
    // rolled back before the server's error reaches the caller.
    void readRest(const Progress& progress = {});
    // The session takes the whole list and catalogue; only after readRest.
    void finish();

    // The rows read so far, in either step.
    std::size_t rowsRead() const { return m_rowsRead; }

private:
    // A row as read, owned: step two puts the first rows again.
    struct OwnedRow {
        std::string user;
        ObjectType userType = ObjectType::User;
        std::string object;
        ObjectType objectType = ObjectType::Relation;
        char letter = ' ';
        int grantOption = 0;
        std::string grantor;
        std::string field;
    };
    enum class First { None, Grantee, Object };

    void readFirstRows(First which, const std::string& name);
    // Whether a row of step two was read in step one already.
    bool readFirst(const GrantRow& row) const;
    void restore();

    StoreSession& m_session;
    std::unique_ptr<db::TransactionScope> m_transaction;
    CatalogueFacts m_facts;
    First m_first = First::None;
    std::string m_firstName;
    std::vector<OwnedRow> m_firstRows;
    std::size_t m_rowsRead = 0;
    // What the session held before; given back unless the load finishes.
    struct Held {
        PrivList list;
        ObjectCatalogue catalogue;
        Login login;
    };
    Held m_before;
    // Step two's.
    PrivList m_whole;
    ObjectCatalogue m_wholeCatalogue;
    bool m_restRead = false;
    bool m_finished = false;
};

} // namespace wdx::store
