#pragma once

#include "accounts/account.h"
#include "db/forward.h"

#include <array>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace wdx::accounts {

// Where a security database keeps its accounts.
enum class AccountStoreKind {
    // The table USERS of a database laid out like the InterBase security
    // database; the program writes its rows and the password hashes itself.
    UsersTable,
    // The accounts of the Firebird 3 server that the database belongs to
    // (SEC$USERS, SEC$USER_ATTRIBUTES), managed by the server's own
    // statements; the server hashes the passwords.
    ServerAccounts,
};

// How the names of a security database are told apart.
enum class NameMatch {
    // The server's own accounts: "heidi" and "HEIDI" are two accounts, as
    // they are two grantees of the privilege store.
    Exact,
    // The InterBase layout, whose logins are upper-cased: a to z and A to Z
    // are the same letter there.
    IgnoringAsciiCase,
};

NameMatch nameMatchOf(AccountStoreKind kind);
bool namesMatch(std::string_view a, std::string_view b, NameMatch match);

// A write that the program refuses before anything is sent: the server could
// not do it, and the message says why.
class AccountRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One account as the lists show it: a name may have one in each user manager.
struct AccountSummary {
    std::string userName;
    std::string plugin; // empty on the InterBase layout
    bool active = true;
    bool admin = false;

    friend bool operator==(const AccountSummary&, const AccountSummary&) = default;
};

// What the login may do with the accounts, as the server lets it: SYSDBA,
// and a login with the admin flag that named the role RDB$ADMIN at login,
// manage every account; any other login changes only its own password,
// names, tags and description.
struct AccountRights {
    // The connected user's name as the server gives it.
    std::string login;
    bool manageAll = true;
    // Why not, when it may not: whether it has the admin flag, and whether
    // it named RDB$ADMIN at login (and holds it in the database).
    bool adminFlag = false;
    bool adminRole = false;

    // Whether the login may open the account of that name: any with
    // manageAll, else its own only.
    bool mayChange(std::string_view userName) const { return manageAll || userName == login; }
    // The refusal of `action` ("create accounts"), in words: what the login
    // lacks and how it gets it.
    std::string refusal(std::string_view action) const;
};

// The accounts of one security database, whichever its kind, for the user
// editor and the users panel. The lists start and commit the idle
// transaction given; the record operations run in the caller's active one,
// except that a kind whose server applies account changes only at commit
// commits one of its own, so that a refusal comes from the write itself.
// The program's refusals are AccountRefused, the server's db::ServerError.
class AccountStore {
public:
    virtual ~AccountStore() = default;

    virtual AccountStoreKind kind() const = 0;

    // Every user name, as read, in the order the server gives them.
    virtual std::vector<std::string> userNames(db::Transaction& transaction) const = 0;
    // Every distinct group value as read (empty and NULL ones included; NULL reads as empty).
    virtual std::vector<std::string> groupValues(db::Transaction& transaction) const = 0;
    // The user names whose group is exactly `group`.
    virtual std::vector<std::string> usersOfGroup(std::string_view group,
                                                  db::Transaction& transaction) const = 0;
    // The drop-down lists of the user editor: the distinct user names in
    // order, and the distinct groups in order without empty and NULL ones.
    virtual std::vector<std::string> userList(db::Transaction& transaction) const = 0;
    virtual std::vector<std::string> groupList(db::Transaction& transaction) const = 0;

    // The account whose name is exactly `userName` (case included); none if there is none.
    virtual std::optional<Account> findAccount(std::string_view userName,
                                               db::Transaction& transaction) const = 0;
    // Makes `password` (non-empty) the password the next write stores;
    // refuses one that no login could send (checkPassword).
    virtual void putPassword(Account& account, std::string_view password) const = 0;
    // Stores a new account; refuses a name no login carries (checkUserName).
    virtual void insertAccount(Account& account, db::Transaction& transaction) = 0;
    // Writes the account that was read under `oldUserName`; a changed name renames it.
    virtual void modifyAccount(std::string_view oldUserName, Account& account,
                               db::Transaction& transaction) = 0;
    // Deletes the account whose name is exactly `userName`; refuses SYSDBA's
    // (checkDeletable) and an account that is not there.
    virtual void deleteAccount(std::string_view userName, db::Transaction& transaction) = 0;

    // What only a server's accounts have, which the InterBase layout lacks.
    // Every account, one per name and user manager, in the order read.
    virtual std::vector<AccountSummary> accounts(db::Transaction& transaction) const;
    // The user managers the accounts may be kept in, the server's first first.
    virtual std::vector<std::string> plugins(db::Transaction& transaction) const;
    // What the connected login may do with the accounts.
    virtual AccountRights rights(db::Transaction& transaction) const;
    // The account of exactly that name in that user manager (empty: the first that has one).
    virtual std::optional<Account> findAccountIn(std::string_view userName, std::string_view plugin,
                                                 db::Transaction& transaction) const;
    // Deletes the account of that name in that user manager (empty: the first that has one).
    virtual void deleteAccountIn(std::string_view userName, std::string_view plugin,
                                 db::Transaction& transaction);
};

// What every kind refuses before anything is sent (AccountRefused): a user
// name that is empty or longer than a login carries (db::MaxUserNameBytes),
// a password longer than a connection sends (db::MaxPasswordBytes).
void checkUserName(std::string_view userName);
void checkPassword(std::string_view password);
// What no deletion may take (AccountRefused): SYSDBA's account, whatever the
// case of its letters, and the account of the connected user (connectedUser,
// matched as `match` says; none when empty).
void checkDeletable(std::string_view userName, std::string_view connectedUser, NameMatch match);

// The columns of USERS in a database laid out like the InterBase security
// database; FULL_NAME is computed from the three names.
inline constexpr std::array<std::string_view, 12> InterBaseUsersColumns = {
    "USER_NAME", "SYS_USER_NAME", "GROUP_NAME", "UID",         "GID",       "PASSWD",
    "PRIVILEGE", "COMMENT",       "FIRST_NAME", "MIDDLE_NAME", "LAST_NAME", "FULL_NAME"};

// The kind of a security database: its table USERS when it has every column
// of the InterBase layout (usersColumns: those it has, none without the
// table), else the server's own accounts where it offers them. Anything else
// is refused (AccountRefused): an application's own USERS table is never
// written as accounts.
AccountStoreKind chooseAccountStoreKind(const std::vector<std::string>& usersColumns,
                                        bool offersServerAccounts);

// The accounts of the database that `connection` has open, of the kind
// chooseAccountStoreKind gives; looks in a transaction of its own.
std::unique_ptr<AccountStore> openAccountStore(db::Connection& connection);
// The accounts of the server of the database that `connection` has open,
// whatever tables that database holds of its own.
std::unique_ptr<AccountStore> openServerAccountStore(db::Connection& connection);

} // namespace wdx::accounts
