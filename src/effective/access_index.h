#pragma once

#include "effective/access_input.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace wdx::effective {

// An object or a grantee: a name and its type.
struct NameKey {
    std::string_view name;
    ObjectType type = ObjectType::Relation;
    friend bool operator==(const NameKey&, const NameKey&) = default;
};

struct NameKeyHash {
    std::size_t operator()(const NameKey& key) const noexcept;
};

// The hash of a holding's or holder's key: two names, a type, a kind.
std::size_t keyHash(std::string_view name, std::string_view column, ObjectType type,
                    PrivilegeKind p) noexcept;

// The input, owned, with the lookups the computation needs: the rows of
// each grantee and on each object, the objects of each owner. Built once;
// every question after that reads only what concerns it.
class AccessIndex {
public:
    explicit AccessIndex(AccessInput input);
    AccessIndex(const AccessIndex&) = delete;
    AccessIndex& operator=(const AccessIndex&) = delete;

    const GrantRow& row(std::uint32_t index) const { return m_input.grants[index]; }
    std::span<const std::uint32_t> rowsOf(NameKey grantee) const;
    std::span<const std::uint32_t> rowsOn(NameKey object) const;

    // The input's objects followed by every metadata class.
    std::span<const DbObject> objects() const { return m_input.objects; }
    const DbObject* object(NameKey key) const;
    std::span<const std::uint32_t> objectsOwnedBy(std::string_view user) const;
    // Empty when the object is not listed.
    std::string_view ownerOf(NameKey object) const;
    const std::string& databaseOwner() const { return m_input.databaseOwner; }

    // The membership rows by which a user may name a role: her own and
    // PUBLIC's, in the order of the input.
    std::vector<std::uint32_t> membershipRows(std::string_view user, std::string_view role) const;
    bool isMember(std::string_view user, std::string_view role) const;
    // Every role she may name, each once, in name order.
    std::vector<std::string_view> rolesOf(std::string_view user) const;

    // SYSDBA and the database's owner may do everything, without a role.
    bool isAdministrator(std::string_view user) const;

private:
    using RowMap = std::unordered_map<NameKey, std::vector<std::uint32_t>, NameKeyHash>;

    AccessInput m_input;
    RowMap m_byGrantee;
    RowMap m_byObject;
    std::unordered_map<NameKey, std::uint32_t, NameKeyHash> m_objects;
    std::unordered_map<std::string_view, std::vector<std::uint32_t>> m_owned;
};

} // namespace wdx::effective
