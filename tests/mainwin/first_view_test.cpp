// A connect's first view: painted once the current entry's grants are in,
// before the rest of the rows are read, and what the whole load shows there.
#include "window_fixture.h"

#include "mainwin/grid/grid_model.h"

#include <set>
#include <vector>

namespace wdx::mainwin::test {
namespace {

// What the grid and the store showed when the first view was painted.
struct FirstView {
    bool painted = false;
    bool loading = false;
    QString user;
    QString object;
    std::vector<CellValue> cells;
    // The names of the grantees and of the objects of the records held.
    std::set<std::string> grantees;
    std::set<std::string> objects;
};

std::vector<CellValue> cellsOf(const GridModel& model) {
    std::vector<CellValue> cells;
    for (int row = 0; row < model.rowCount(); ++row)
        for (int column = 0; column < model.columnCount(); ++column)
            cells.push_back(model.cell(row, column));
    return cells;
}

int grantedCells(const std::vector<CellValue>& cells) {
    return static_cast<int>(
        std::count_if(cells.begin(), cells.end(), [](const CellValue& c) { return c.granted; }));
}

class FirstViewTest : public WindowTest {
protected:
    // Watches the window's next first view.
    void watch(MainWindow& window) {
        seen = {};
        QObject::connect(&window, &MainWindow::firstViewPainted, &window, [this, &window] {
            seen.painted = true;
            seen.loading = window.loadInProgress();
            seen.user = window.currentUser();
            seen.object = window.currentObject();
            seen.cells = cellsOf(window.gridModel());
            m_store->privList.forEachRecord([this](const store::Grantee& g,
                                                   const store::ObjectRef& o,
                                                   const store::Privilege&) {
                seen.grantees.insert(g.name);
                seen.objects.insert(o.name);
            });
        });
    }

    FirstView seen;
};

TEST_F(FirstViewTest, ByUserTheCurrentUsersGrantsArePaintedBeforeTheRestIsRead) {
    MainWindow& window = openWindow();
    watch(window);
    connectTo(fixture());
    ASSERT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));
    ASSERT_TRUE(seen.painted);
    EXPECT_TRUE(seen.loading);
    // Only the current user's rows were in, and the grid showed them.
    EXPECT_EQ(seen.grantees, std::set<std::string>{seen.user.toStdString()});
    EXPECT_GT(grantedCells(seen.cells), 0);

    // Once the whole load is in, the same user and the same cells.
    EXPECT_FALSE(window.loadInProgress());
    EXPECT_EQ(window.currentUser(), seen.user);
    EXPECT_EQ(cellsOf(window.gridModel()), seen.cells);
    EXPECT_GT(m_store->privList.grantees().size(), 1u);
    EXPECT_EQ(userList().count(), static_cast<int>(m_store->privList.grantees().size()));
    EXPECT_TRUE(widget<QWidget>("workStrip").isHidden());
}

TEST_F(FirstViewTest, ByObjectEveryGranteesGrantsOnTheCurrentObjectArePaintedFirst) {
    MainWindow& window = openWindow();
    connectTo(fixture());
    key(Qt::Key_O, Qt::AltModifier);
    ASSERT_TRUE(window.byObject());
    key(Qt::Key_F4);
    watch(window);
    key(Qt::Key_F3);
    ASSERT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));
    ASSERT_TRUE(seen.painted);
    EXPECT_TRUE(seen.loading);
    EXPECT_EQ(seen.objects, std::set<std::string>{seen.object.toStdString()});
    EXPECT_GT(seen.grantees.size(), 1u);
    EXPECT_GT(grantedCells(seen.cells), 0);

    EXPECT_TRUE(window.byObject());
    EXPECT_EQ(window.currentObject(), seen.object);
    EXPECT_EQ(cellsOf(window.gridModel()), seen.cells);
}

} // namespace
} // namespace wdx::mainwin::test
