#pragma once

// The main window connected to a private copy of the fixture database on
// the tests' server, with the gestures of editing: cells clicked, dragged
// and double-clicked, users ticked, and what the copy holds read back.
#include "window_fixture.h"

#include "../store/privilege_rows.h"

#include "db/statement.h"
#include "db/transaction.h"

#include <set>
#include <string>
#include <tuple>

namespace wdx::mainwin::test {

class EditingWindowTest : public WindowTest {
protected:
    // The window connected to the test's own copy of the fixture.
    MainWindow& openOnCopy() {
        MainWindow& window = openWindow();
        isc4Edit().clear(); // no server check
        connectTo(copy.path());
        EXPECT_TRUE(window.database().isConnected()) << qPrintable(errors.join('\n'));
        return window;
    }

    void tickUser(const QString& name) {
        const auto found = userList().findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << qPrintable(name);
        found.front()->setCheckState(Qt::Checked);
    }
    // The grid row of an object by user.
    int rowOf(const QString& object) const {
        const auto found = objectList().findItems(object, Qt::MatchExactly);
        return found.isEmpty() ? -1 : objectList().row(found.front()) + 1;
    }
    QPoint centreOf(GridCoord cell) {
        grid().setTopRow(cell.row);
        return grid().cellRect(cell).center();
    }
    void clickCell(GridCoord cell) {
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, centreOf(cell));
    }
    // A double-click as the mouse makes it: a click, then the double-click.
    void doubleClickCell(GridCoord cell) {
        const QPoint at = centreOf(cell);
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid().viewport(), Qt::LeftButton, {}, at);
    }
    void dragCells(GridCoord from, GridCoord to) {
        const QPoint start = centreOf(from);
        QTest::mousePress(grid().viewport(), Qt::LeftButton, {}, start);
        QTest::mouseMove(grid().viewport(), grid().cellRect(to).center());
        QTest::mouseRelease(grid().viewport(), Qt::LeftButton, {}, grid().cellRect(to).center());
    }

    // A user's slot on the catalogue's first object of that name.
    store::PrivSlot slot(const char* user, const char* object, store::PrivilegeKind kind) const {
        const store::CatalogueEntry* entry = m_store->objectCatalogue.find(object);
        EXPECT_NE(entry, nullptr) << object;
        return entry ? m_store->privList.current({user}, entry->ref(), kind) : store::PrivSlot{};
    }
    int pending() const { return m_store->privList.changeCount(); }
    bool saveAndCancelEnabled() {
        EXPECT_EQ(button("saveButton").isEnabled(), button("cancelButton").isEnabled());
        return button("saveButton").isEnabled();
    }
    // What RDB$USER_PRIVILEGES holds of a user on an object: privilege,
    // grantor and grant option.
    std::set<std::tuple<std::string, std::string, int>> rows(const std::string& user,
                                                             const std::string& object) {
        std::set<std::tuple<std::string, std::string, int>> found;
        for (const auto& r : wdx::test::readPrivilegeRows(copy.path()))
            if (r.user == user && r.object == object)
                found.insert({r.privilege, r.grantor, r.grantOption});
        return found;
    }
    Matrix matrix() const { return currentMatrix(m_store->privList, m_store->objectCatalogue); }
    void runAsSysdba(const char* sql) {
        db::Connection other;
        wdx::test::openAsSysdba(other, copy.path());
        db::Transaction t(other);
        db::TransactionScope scope(t);
        (void)db::Statement::executeImmediate(t, sql, 3);
        scope.commit();
    }

    wdx::test::WritableDatabase copy{
        ::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

} // namespace wdx::mainwin::test
