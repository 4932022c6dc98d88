#pragma once

// A privilege slice over a small store built in memory, for the grid's
// tests and the gallery: what the main window hands the grid's model,
// without it.
#include "mainwin/grid/privilege_slice.h"
#include "store/privilege.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace wdx::test {

class SmallSlice : public mainwin::PrivilegeSlice {
public:
    bool byObject() const override { return m_byObject; }
    store::Grantee currentUser() const override { return granteeNamed(user); }
    store::ObjectRef currentObject() const override { return objectNamed(object); }
    int rowCount() const override { return static_cast<int>(rows().size()); }
    store::Grantee rowGrantee(int index) const override {
        return granteeNamed(users[static_cast<std::size_t>(index)]);
    }
    store::ObjectRef rowObject(int index) const override {
        return objectNamed(objects[static_cast<std::size_t>(index)]);
    }
    std::vector<store::Grantee> tickedUsers() const override {
        std::vector<store::Grantee> grantees;
        for (const std::string& name : ticked)
            grantees.push_back(granteeNamed(name));
        return grantees;
    }
    store::Login login() const override { return {connected, role}; }
    store::PrivList& privList() const override { return m_privList; }
    const store::ObjectCatalogue& objectCatalogue() const override { return catalogue; }

    // By object the rows are the users, by user the objects.
    void showByObject(bool byObject) { m_byObject = byObject; }
    const std::vector<std::string>& rows() const { return m_byObject ? users : objects; }

    std::string user;
    std::string object;
    std::string connected = "SYSDBA";
    std::string role;
    std::vector<std::string> objects; // the object list, in catalogue order
    std::vector<std::string> users;   // the user list, sorted
    std::vector<std::string> ticked;  // the ticked users, in list order
    // Grantees of other kinds than users, by name.
    std::map<std::string, store::ObjectType> granteeTypes;
    store::ObjectCatalogue catalogue;

    // A grantee by its name in the lists: a user unless listed otherwise.
    store::Grantee granteeNamed(const std::string& name) const {
        const auto type = granteeTypes.find(name);
        return {name, type == granteeTypes.end() ? store::ObjectType::User : type->second};
    }
    // An object by its name: the catalogue's first of that name; one the
    // catalogue lacks is of no type that holds privileges.
    store::ObjectRef objectNamed(const std::string& name) const {
        if (const store::CatalogueEntry* entry = catalogue.find(name))
            return entry->ref();
        return {name, store::ObjectType::UserMarker};
    }

    // An object in the catalogue and the object list.
    void addObject(const std::string& name, store::ObjectType type) {
        catalogue.add(name, type);
        objects.push_back(name);
    }
    void addUser(const std::string& name, store::ObjectType type = store::ObjectType::User) {
        users.push_back(name);
        if (type != store::ObjectType::User)
            granteeTypes[name] = type;
        m_privList.ensureGrantee({name, type});
    }
    void grant(const std::string& u, const std::string& o, char letter, bool option,
               const std::string& grantor) {
        const store::Grantee grantee = granteeNamed(u);
        const store::ObjectRef ref = objectNamed(o);
        store::GrantRow row;
        row.user = grantee.name;
        row.userType = grantee.type;
        row.object = ref.name;
        row.objectType = ref.type;
        row.letter = letter;
        row.grantOption = option ? 1 : 0;
        row.grantor = grantor;
        m_privList.put(row);
    }
    store::PrivSlot slot(const std::string& u, const std::string& o,
                         store::PrivilegeKind kind) const {
        return m_privList.current(granteeNamed(u), objectNamed(o), kind);
    }
    void setSlot(const std::string& u, const std::string& o, store::PrivilegeKind kind,
                 const store::PrivSlot& value) {
        m_privList.setCurrent(granteeNamed(u), objectNamed(o), kind, value);
    }
    // The slot granted on those columns only, as loaded.
    void grantOnColumns(const std::string& u, const std::string& o, store::PrivilegeKind kind,
                        const std::vector<std::string>& columns) {
        store::ColumnGrants grants;
        for (const std::string& c : columns)
            store::addColumnGrant(grants, c, false);
        m_privList.replaceColumnGrants(granteeNamed(u), objectNamed(o), kind, &grants);
    }

private:
    bool m_byObject = false;
    mutable store::PrivList m_privList;
};

// The users of the icon table, and objects of each kind the grid knows:
// BOB's privileges on T_ONE show every kind of slot.
inline void fillSmallStore(SmallSlice& slice) {
    using store::ObjectType;
    for (const char* name : {"A", "BOB", "MANAGER", "OLGA", "OPER", "SYSDBA"})
        slice.addUser(name);
    slice.addObject("T_ONE", ObjectType::Relation);
    slice.addObject("P_RUN", ObjectType::Procedure);
    slice.addObject("GEN_X", ObjectType::Generator);
    slice.objects.push_back("NOT_IN_CATALOGUE");
    slice.grant("BOB", "T_ONE", 'S', false, "SYSDBA");
    slice.grant("BOB", "T_ONE", 'I', true, "SYSDBA");
    slice.grant("BOB", "T_ONE", 'U', false, "JOHN"); // another grantor
    slice.grant("BOB", "T_ONE", 'D', false, "-");    // loaded without a grantor
    // Not granted, but holding the grant option.
    slice.setSlot("BOB", "T_ONE", store::PrivilegeKind::Reference, {false, true, ""});
    slice.grant("BOB", "P_RUN", 'X', true, "SYSDBA");
    slice.grant("OLGA", "T_ONE", 'S', true, "SYSDBA");
    slice.grant("SYSDBA", "T_ONE", 'S', true, "SYSDBA");
}

} // namespace wdx::test
