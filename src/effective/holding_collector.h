#pragma once

#include "effective/effective_privileges.h"

#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace wdx::effective {

// Gathers the sources of one user's holdings, one holding per object, kind
// and column, then hands them over in order.
class HoldingCollector {
public:
    explicit HoldingCollector(const AccessIndex& index)
        : m_index(index) {}
    // Gathers only what concerns that object.
    HoldingCollector(const AccessIndex& index, NameKey only)
        : m_index(index)
        , m_only(only) {}

    void add(std::string_view object, ObjectType type, PrivilegeKind p, std::string_view column,
             Source source);
    // Every kind on every object: an administrator's.
    void addEverything(const Source& source);
    // Every kind on what the user owns.
    void addOwnedBy(std::string_view user);
    // The rows granted to a grantee, each as a source like the given one
    // with the row's grantor, option and field.
    void addRowsOf(NameKey grantee, const Source& like);

    // The holdings in order, held and grantable set from their sources (and
    // from the bases of views, for what the user may grant).
    std::vector<Holding> take(std::string_view user);

private:
    struct Key {
        std::string_view object;
        ObjectType type;
        PrivilegeKind privilege;
        std::string_view column;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const noexcept;
    };

    bool isView(std::string_view relation) const;
    void addRow(std::uint32_t index, const Source& like);
    // In the order of object, type, kind and column.
    static std::vector<Holding> inOrder(std::vector<Holding> holdings);

    const AccessIndex& m_index;
    std::optional<NameKey> m_only;
    std::unordered_map<Key, std::size_t, KeyHash> m_positions;
    std::vector<Holding> m_holdings;
};

} // namespace wdx::effective
