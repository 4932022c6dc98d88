#pragma once

#include "mainwin/privilege_slice.h"

namespace wdx::mainwin {

class MainWindow;

// The slice of the matrix that the main window's grid shows, read from the
// window's state and the store at every call.
class WindowSlice : public PrivilegeSlice {
public:
    explicit WindowSlice(const MainWindow& window)
        : m_window(window) {}

    bool byObject() const override;
    std::string currentUser() const override;
    std::string currentObject() const override;
    int rowNameCount() const override;
    std::string rowName(int index) const override;
    std::string connectedUser() const override;
    store::PrivList& privList() const override;
    const store::ObjectCatalogue& objectCatalogue() const override;
    std::vector<std::string> slotColumns(const std::string& user, const std::string& object,
                                         store::SlotIndex slot) const override;

private:
    const MainWindow& m_window;
};

} // namespace wdx::mainwin
