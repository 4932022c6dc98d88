#pragma once

// A privilege slice over a small store built in memory, for the grid's
// tests and the gallery: what the main window hands the grid's model,
// without it.
#include "mainwin/privilege_slice.h"
#include "store/privilege.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace wdx::test {

class SmallSlice : public mainwin::PrivilegeSlice {
public:
    bool byObject() const override { return m_byObject; }
    std::string currentUser() const override { return user; }
    std::string currentObject() const override { return object; }
    int rowNameCount() const override { return static_cast<int>(rows().size()); }
    std::string rowName(int index) const override {
        return rows()[static_cast<std::size_t>(index)];
    }
    std::vector<std::string> tickedUsers() const override { return ticked; }
    std::string connectedUser() const override { return connected; }
    store::PrivList& privList() const override { return m_privList; }
    const store::ObjectCatalogue& objectCatalogue() const override { return catalogue; }
    std::vector<std::string> slotColumns(const std::string& u, const std::string& o,
                                         store::SlotIndex slot) const override {
        const auto found = columns.find({u, o, slot});
        return found == columns.end() ? std::vector<std::string>{} : found->second;
    }

    // By object the rows are the users, by user the objects.
    void showByObject(bool byObject) { m_byObject = byObject; }
    const std::vector<std::string>& rows() const { return m_byObject ? users : objects; }

    std::string user;
    std::string object;
    std::string connected = "SYSDBA";
    std::vector<std::string> objects; // the object list, in catalogue order
    std::vector<std::string> users;   // the user list, sorted
    std::vector<std::string> ticked;  // the ticked users, in list order
    store::ObjectCatalogue catalogue;
    std::map<std::tuple<std::string, std::string, store::SlotIndex>, std::vector<std::string>>
        columns;

    // An object in the catalogue and the object list, with a record for every user.
    void addObject(const std::string& name, store::ObjectType type) {
        catalogue.append(name, type);
        objects.push_back(name);
        for (const std::string& u : users)
            m_privList.put(u, name, store::NoPrivilegeLetter, false, {});
    }
    void addUser(const std::string& name) {
        users.push_back(name);
        for (const store::CatalogueEntry& e : catalogue.entries())
            m_privList.put(name, e.name, store::NoPrivilegeLetter, false, {});
    }
    void grant(const std::string& u, const std::string& o, char letter, bool option,
               const std::string& grantor) {
        m_privList.put(u, o, letter, option, grantor);
    }
    store::PrivSlot& slot(const std::string& u, const std::string& o, store::SlotIndex s) {
        return m_privList.findPrivilege(u, o)->current[s];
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
    slice.slot("BOB", "T_ONE", store::SlotIndex::Reference).grantOption = true;
    slice.grant("BOB", "P_RUN", 'X', true, "SYSDBA");
    slice.grant("OLGA", "T_ONE", 'S', true, "SYSDBA");
    slice.grant("SYSDBA", "T_ONE", 'S', true, "SYSDBA");
}

} // namespace wdx::test
