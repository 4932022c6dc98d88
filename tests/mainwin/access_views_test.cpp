// The effective views driven through the real widgets, on the
// effective-privileges fixture: opened from the user list, the object list
// and a grid cell; the role named at login; the why and the sentence of the
// current cell; pending edits shown as what will hold after saving, beside
// what holds now.
#include "window_fixture.h"

#include "grid_pixels.h"

#include "../store/attachment_probe.h"

#include "controls/drop_down_list.h"
#include "jobs/session_worker.h"
#include "mainwin/access/access_views.h"
#include "mainwin/access/object_access_window.h"
#include "mainwin/access/user_access_window.h"
#include "mainwin/grid/privilege_cells.h"
#include "mainwin/work_strip.h"
#include "support/typing.h"

#include <QAbstractItemView>
#include <QMenu>

namespace wdx::mainwin::test {
namespace {

using store::PrivilegeKind;
using wdx::test::entryPoint;

// The menu captions end in the single character U+2026, not in three full stops, and they are
// compared as whole strings, so a caption built with "..." would not match.
const QString Ellipsis = QStringLiteral("\u2026");

// Each test opens its own window and drives it by mouse and key; the helpers turn names into rows
// and points. Two countings meet here: a view's model counts rows and kinds from 0, while its grid
// has a heading row and a heading column, so a model cell (row, kind) is the grid cell {kind + 1,
// row + 1}, column first.
class AccessViewsTest : public WindowTest {
protected:
    // The function is void because ASSERT_TRUE returns from the function it stands in. A failed
    // connection therefore ends this helper and not the test that called it; the tests' own ASSERT
    // on the first view they open stops them there.
    void openOnFixture() {
        openWindow();
        isc4Edit().clear(); // no server check
        connectTo(wdx::test::serverDatabase("effective.fdb"));
        // The messages the window collected are printed with the failure, since they hold the
        // reason the connection did not come about.
        ASSERT_TRUE(m_window->database().isConnected()) << qPrintable(errors.join('\n'));
    }

    // The grid row of an object by user.
    int rowOf(const QString& object) const {
        // The whole name must match, so ORDERS does not find V_ORDERS. The list counts from 0 and
        // the grid's row 0 is the heading, so the first object is grid row 1; -1 means that the
        // list has no such object.
        const auto found = objectList().findItems(object, Qt::MatchExactly);
        return found.isEmpty() ? -1 : objectList().row(found.front()) + 1;
    }
    QPoint cellPoint(DrawGrid& g, GridCoord cell) {
        // Scrolled first, because cellRect depends on the top row: a rectangle taken before the
        // scroll would point at another row, or at none in sight. A point returned from here holds
        // only until the grid is scrolled again.
        g.setTopRow(cell.row);
        return g.cellRect(cell).center();
    }

    // Picks the open windows of one kind out of the common list. The pointers are borrowed: they
    // are good only while the window stays open, so ask again after anything that may close views.
    template <class View> std::vector<View*> views() const {
        std::vector<View*> found;
        for (AccessWindow* w : m_window->accessViews().openViews()) {
            if (auto* view = dynamic_cast<View*>(w))
                found.push_back(view);
        }
        return found;
    }
    // Looks among the windows open now and gives nullptr if there is none for this user. The view
    // for everyone is found under PUBLIC, not under its title.
    UserAccessWindow* userView(const std::string& user) const {
        for (UserAccessWindow* v : views<UserAccessWindow>()) {
            if (v->user() == user)
                return v;
        }
        return nullptr;
    }
    // Compares the name alone and not the object's type, which is enough as long as a test does
    // not open two objects of the same name.
    ObjectAccessWindow* objectView(const std::string& object) const {
        for (ObjectAccessWindow* v : views<ObjectAccessWindow>()) {
            if (v->object().name == object)
                return v;
        }
        return nullptr;
    }

    UserAccessWindow* openUserViewFromList(const QString& user) {
        // PUBLIC goes by two names: the list entry and the view keep "PUBLIC", while the menu
        // caption says "everyone". Only the caption is translated here.
        const QString name = user == QLatin1String("PUBLIC") ? QStringLiteral("everyone") : user;
        clickPopupEntry(*userList().viewport(), "userListMenu",
                        QStringLiteral("Effective privileges of ") + name + Ellipsis,
                        entryPoint(userList(), user));
        // Looked up afresh after the click, so the result is nullptr when the entry opened
        // nothing, and the window already there when it was merely brought forward.
        return userView(user.toStdString());
    }

    // Chooses the entry of the role list in its popup, as the mouse does.
    void chooseRole(UserAccessWindow& view, const QString& role) {
        controls::DropDownList& list = view.roleList();
        const int row = list.findText(role);
        // findText gives -1 for a role that is not offered; stopping here keeps the click below
        // from going to the rectangle of an invalid index.
        ASSERT_GE(row, 0) << qPrintable(role);
        // The popup has to be shown before its entry's rectangle is asked for, as the click needs
        // the place where the entry really lies on the screen.
        list.showPopup();
        QAbstractItemView* popup = list.view();
        ASSERT_TRUE(popup->isVisible());
        QTest::mouseClick(popup->viewport(), Qt::LeftButton, {},
                          popup->visualRect(list.model()->index(row, 0)).center());
        // Lets whatever the choice has queued run, so that the callers can read the view's cells
        // straight after this.
        QApplication::processEvents();
        EXPECT_EQ(list.currentText(), role);
    }

    // The entries keep the order of the list, so a comparison checks the order as well as the
    // names.
    static QStringList roles(const UserAccessWindow& view) {
        QStringList entries;
        for (int i = 0; i < view.roleList().count(); ++i)
            entries << view.roleList().itemText(i);
        return entries;
    }

    // The cell of the object's row and the kind's column of a user's view.
    static AccessCell cellOf(const UserAccessWindow& view, const char* object, PrivilegeKind kind) {
        const int row = view.model().rowOf({object, effective::ObjectType::Relation});
        // An ASSERT cannot be used in a function that returns a value, so a missing row is only
        // recorded here, with the object's name. Where a row is expected to be missing, the tests
        // ask rowOf for -1 instead of calling this.
        EXPECT_GE(row, 0) << object;
        // The kind's index is the model's column as it stands, without the grid's heading column:
        // SELECT is 0 here and column 1 in the grid, INSERT is 1 and 2.
        return view.model().accessCell(row, store::kindIndex(kind));
    }
    // Besides making the cell current, this scrolls the object's row to the top of the grid, so
    // rectangles taken earlier no longer hold.
    void clickUserCell(UserAccessWindow& view, const char* object, PrivilegeKind kind) {
        const int row = view.model().rowOf({object, effective::ObjectType::Relation});
        ASSERT_GE(row, 0) << object;
        QTest::mouseClick(view.grid().viewport(), Qt::LeftButton, {},
                          cellPoint(view.grid(), {store::kindIndex(kind) + 1, row + 1}));
    }
    static QStringList rowNames(const AccessGridModel& model) {
        QStringList names;
        for (int row = 0; row < model.rowCount(); ++row)
            names << model.rowHeading(row).text;
        return names;
    }
    // The name is the child's object name, not its caption. The result of findChild is used at
    // once, so the name must belong to a VButton of that view.
    static QString plate(const QWidget& view, const char* name) {
        return view.findChild<controls::VButton*>(QLatin1String(name))->caption();
    }
};

TEST_F(AccessViewsTest, TheUserListOpensHerViewOnceAndTheRoleNamedAtLoginCounts) {
    openOnFixture();
    UserAccessWindow* kim = openUserViewFromList(QStringLiteral("KIM"));
    ASSERT_NE(kim, nullptr);
    EXPECT_TRUE(kim->isVisible());
    EXPECT_EQ(kim->windowTitle(), QStringLiteral("Effective privileges of KIM"));
    EXPECT_EQ(plate(*kim, "title"), QStringLiteral("KIM"));
    // The two fixed choices come first, then the roles by name.
    EXPECT_EQ(roles(*kim), (QStringList{UserAccessWindow::AnyRole, UserAccessWindow::NoRole,
                                        QStringLiteral("AUDITOR"), QStringLiteral("CLERK"),
                                        // granted to PUBLIC: everyone may name it
                                        QStringLiteral("STAFF")}));

    // Any role: every source, each role marked.
    AccessCell insert = cellOf(*kim, "ORDERS", PrivilegeKind::Insert);
    EXPECT_TRUE(insert.afterSaving.held);
    EXPECT_EQ(insert.afterSaving.path, AccessPath::Role);
    EXPECT_EQ(insert.afterSaving.sources,
              std::vector<std::string>{"with role CLERK, granted by SYSDBA"});
    // Nothing has been edited, so what holds now and what will hold after saving are the same.
    EXPECT_FALSE(insert.pending());
    const AccessCell update = cellOf(*kim, "ORDERS", PrivilegeKind::Update);
    EXPECT_TRUE(update.afterSaving.someColumns);
    // The columns are joined from several sources: without a role only QTY is left further down,
    // so NOTE comes through a role. The path still says OwnGrant, as her own grant goes before a
    // role's when both give the privilege.
    EXPECT_EQ(update.afterSaving.columns, (std::vector<std::string>{"NOTE", "QTY"}));
    EXPECT_EQ(update.afterSaving.path, AccessPath::OwnGrant);
    EXPECT_EQ(cellOf(*kim, "LEE_ITEMS", PrivilegeKind::Select).afterSaving.path,
              AccessPath::OwnGrant);
    EXPECT_TRUE(cellOf(*kim, "LEE_ITEMS", PrivilegeKind::Select).afterSaving.grantable);

    // No role: only her own grants and PUBLIC's.
    chooseRole(*kim, UserAccessWindow::NoRole);
    EXPECT_FALSE(cellOf(*kim, "ORDERS", PrivilegeKind::Insert).afterSaving.held);
    EXPECT_EQ(cellOf(*kim, "ORDERS", PrivilegeKind::Update).afterSaving.columns,
              std::vector<std::string>{"QTY"});
    // An object on which nothing is held gets no row at all, rather than a row of empty cells.
    // SHIPMENTS comes with AUDITOR, so its row is missing here and with CLERK, and is back once
    // AUDITOR is chosen.
    EXPECT_EQ(kim->model().rowOf({"SHIPMENTS", effective::ObjectType::Relation}), -1);
    // One role: what it gives, without the other's.
    chooseRole(*kim, QStringLiteral("CLERK"));
    EXPECT_TRUE(cellOf(*kim, "ORDERS", PrivilegeKind::Insert).afterSaving.held);
    EXPECT_EQ(kim->model().rowOf({"SHIPMENTS", effective::ObjectType::Relation}), -1);
    chooseRole(*kim, QStringLiteral("AUDITOR"));
    EXPECT_FALSE(cellOf(*kim, "ORDERS", PrivilegeKind::Insert).afterSaving.held);
    EXPECT_TRUE(cellOf(*kim, "SHIPMENTS", PrivilegeKind::Delete).afterSaving.held);

    // Asked again, the same window comes forward.
    EXPECT_EQ(openUserViewFromList(QStringLiteral("KIM")), kim);
    // The same pointer alone would not rule out a second window for her; the count does.
    EXPECT_EQ(views<UserAccessWindow>().size(), 1u);
}

TEST_F(AccessViewsTest, ACellsColourTellsThePathAndItsMarkerWhatIsHeld) {
    openOnFixture();
    UserAccessWindow* kim = openUserViewFromList(QStringLiteral("KIM"));
    ASSERT_NE(kim, nullptr);
    // Puts the current cell on another row, so that none of the ORDERS cells examined below is the
    // current one.
    clickUserCell(*kim, "LEE_ITEMS", PrivilegeKind::Delete);
    const int orders = kim->model().rowOf({"ORDERS", effective::ObjectType::Relation}) + 1;
    // The click has scrolled to LEE_ITEMS, so ORDERS is brought back to the top before the picture
    // is taken; the rectangles used below belong to this scroll position.
    kim->grid().setTopRow(orders);
    const QImage image = wdx::test::renderViewport(kim->grid());
    // One pixel in from the cell's corner lies outside the marker, which begins at 5, so this
    // reads the background alone.
    const auto corner = [&](PrivilegeKind kind) {
        return wdx::test::pixel(
            image,
            kim->grid().cellRect({store::kindIndex(kind) + 1, orders}).topLeft() + QPoint(1, 1));
    };
    // INSERT comes with CLERK and takes the role's colour. UPDATE has a column from a role too,
    // but her own grant on QTY decides the path, so it keeps the plain background.
    EXPECT_EQ(corner(PrivilegeKind::Insert), RoleBackground);
    EXPECT_EQ(corner(PrivilegeKind::Update), DataBackground);
    EXPECT_EQ(corner(PrivilegeKind::Delete), DataBackground);
    // UPDATE on two columns: the marker's sides, no top.
    const QRect update =
        kim->grid().cellRect({store::kindIndex(PrivilegeKind::Update) + 1, orders});
    const QRgb fuchsia = 0xffff00ff;
    // The marker reaches from 5 to 11 in the cell: x 5 and x 11 at half height are its sides, and
    // (8, 5) is the middle of its top edge, which stays background when only some columns are
    // held.
    EXPECT_EQ(wdx::test::pixel(image, update.topLeft() + QPoint(5, 8)), fuchsia);
    EXPECT_EQ(wdx::test::pixel(image, update.topLeft() + QPoint(11, 8)), fuchsia);
    EXPECT_EQ(wdx::test::pixel(image, update.topLeft() + QPoint(8, 5)), DataBackground);
}

TEST_F(AccessViewsTest, AGridCellOpensTheReverseViewOfItsObjectAndTheViewOfItsUser) {
    openOnFixture();
    chooseUser(QStringLiteral("NIA"));
    const int orders = rowOf(QStringLiteral("ORDERS"));
    ASSERT_GT(orders, 0);
    // Grid column 1 is SELECT, but the caption names only the object of the row.
    clickPopupEntry(*grid().viewport(), "gridMenu", QStringLiteral("Who may use ORDERS") + Ellipsis,
                    cellPoint(grid(), {1, orders}));
    ObjectAccessWindow* who = objectView("ORDERS");
    ASSERT_NE(who, nullptr);
    EXPECT_EQ(plate(*who, "objectKind"), QStringLiteral("table"));
    // Everyone reads ORDERS through SYSDBA's view V_ORDERS, granted to PUBLIC.
    EXPECT_EQ(rowNames(who->model()), (QStringList{"everyone", "ADA", "KIM", "NIA", "OWEN", "PIA",
                                                   "SYSDBA", "TOM", "AUDITOR", "CLERK", "IDLE"}));

    // The why and the sentence follow the current cell.
    const int tom = who->model().rowOf({"TOM", effective::ObjectType::User});
    // By the list above TOM is model row 7, after everyone and six other names, so the click goes
    // to grid row 8; column 1 is SELECT.
    QTest::mouseClick(who->grid().viewport(), Qt::LeftButton, {},
                      cellPoint(who->grid(), {1, tom + 1}));
    // The text has three parts: the cell, its sources in short, and for each source the chain. The
    // chain climbs from TOM to PIA, to NIA and to SYSDBA, where it ends because SYSDBA needs no
    // grant.
    EXPECT_EQ(who->whyText(),
              QStringLiteral("SELECT on ORDERS, TOM\n\n"
                             "granted by PIA\n\n"
                             "granted by PIA:\n"
                             "  TOM was granted SELECT on ORDERS, granted by PIA\n"
                             "  PIA was granted SELECT on ORDERS, granted by NIA "
                             "with grant option\n"
                             "  NIA was granted SELECT on ORDERS, granted by SYSDBA "
                             "with grant option\n"
                             "  SYSDBA may grant anything"));
    EXPECT_EQ(who->sentenceText(),
              QStringLiteral("TOM can read and refer to ORDERS; TOM cannot add rows to, change or "
                             "delete rows of it."));
    const int clerk = who->model().rowOf({"CLERK", effective::ObjectType::Role});
    // CLERK is model row 9, hence grid row 10, and column 2 is INSERT. A role's sentence also
    // names the users who get it by naming the role at login.
    QTest::mouseClick(who->grid().viewport(), Qt::LeftButton, {},
                      cellPoint(who->grid(), {2, clerk + 1}));
    EXPECT_EQ(who->whyText(), QStringLiteral("INSERT on ORDERS, CLERK\n\n"
                                             "granted by SYSDBA\n\n"
                                             "granted by SYSDBA:\n"
                                             "  role CLERK was granted INSERT on ORDERS, granted "
                                             "by SYSDBA\n"
                                             "  SYSDBA may grant anything"));
    EXPECT_EQ(who->sentenceText(),
              QStringLiteral("Role CLERK can read, add rows to and refer to ORDERS, for KIM and "
                             "PIA when they name it at login."));

    // The cell's user, from the same popup.
    m_window->activateWindow();
    // The main window was brought forward first because the view opened above lies over it. The
    // user here is NIA, chosen at the start of the test, and not a name from the row.
    clickPopupEntry(*grid().viewport(), "gridMenu",
                    QStringLiteral("Effective privileges of NIA") + Ellipsis,
                    cellPoint(grid(), {1, orders}));
    ASSERT_NE(userView("NIA"), nullptr);
    // The view of ORDERS stays open beside the new one: one object view and one user view.
    EXPECT_EQ(m_window->accessViews().openViews().size(), 2u);
}

TEST_F(AccessViewsTest, TheObjectListOpensTheReverseViewWithEveryoneFirst) {
    openOnFixture();
    key(Qt::Key_O, Qt::AltModifier);
    clickPopupEntry(*objectList().viewport(), "objectListMenu",
                    QStringLiteral("Who may use V_ORDERS") + Ellipsis,
                    entryPoint(objectList(), QStringLiteral("V_ORDERS")));
    ObjectAccessWindow* who = objectView("V_ORDERS");
    ASSERT_NE(who, nullptr);
    EXPECT_EQ(plate(*who, "objectKind"), QStringLiteral("view"));
    ASSERT_GT(who->model().rowCount(), 0);
    EXPECT_EQ(who->model().rowHeading(0).text, QStringLiteral("everyone"));
    // Model cell (0, 0) is everyone's SELECT; the click that follows goes to the same cell in the
    // grid's counting, {1, 1}.
    EXPECT_EQ(who->model().accessCell(0, 0).afterSaving.path, AccessPath::Public);
    QTest::mouseClick(who->grid().viewport(), Qt::LeftButton, {}, cellPoint(who->grid(), {1, 1}));
    EXPECT_EQ(who->sentenceText(),
              QStringLiteral("Everyone can read V_ORDERS; nothing else is granted to everyone."));
    // Only the beginning is compared: the cell and its short source. The chain that follows is
    // left out.
    EXPECT_TRUE(who->whyText().startsWith(QStringLiteral("SELECT on V_ORDERS, everyone\n\n"
                                                         "PUBLIC, granted by SYSDBA with grant "
                                                         "option\n")))
        << qPrintable(who->whyText());
}

TEST_F(AccessViewsTest, AGranteeThatLogsInAsNobodyHasNoUserView) {
    openOnFixture();
    const QPoint clerk = entryPoint(userList(), QStringLiteral("CLERK"));
    // The popup is asked for by hand, as this test looks at its entries instead of choosing one.
    // The event takes the point twice, in the viewport and on the screen.
    QContextMenuEvent request(QContextMenuEvent::Mouse, clerk,
                              userList().viewport()->mapToGlobal(clerk));
    QApplication::sendEvent(userList().viewport(), &request);
    auto& menu = widget<QMenu>("userListMenu");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    // The view, and the list's plugin filter.
    ASSERT_EQ(menu.actions().size(), 2);
    // For a role the caption carries no name, and the entry is there but disabled.
    EXPECT_EQ(menu.actions().front()->text(), QStringLiteral("Effective privileges") + Ellipsis);
    EXPECT_FALSE(menu.actions().front()->isEnabled());
    ASSERT_NE(menu.actions().back()->menu(), nullptr);
    EXPECT_EQ(menu.actions().back()->menu()->objectName(), QStringLiteral("pluginFilterMenu"));
    // Closed before the same list is asked for its popup again below.
    menu.close();
    // Everyone has one.
    EXPECT_NE(openUserViewFromList(QStringLiteral("PUBLIC")), nullptr);
    EXPECT_EQ(plate(*userView("PUBLIC"), "title"), QStringLiteral("everyone"));
}

TEST_F(AccessViewsTest, PendingEditsShowWhatWillHoldAfterSavingBesideWhatHoldsNow) {
    openOnFixture();
    UserAccessWindow* tom = openUserViewFromList(QStringLiteral("TOM"));
    ASSERT_NE(tom, nullptr);
    chooseRole(*tom, UserAccessWindow::NoRole);
    clickUserCell(*tom, "ORDERS", PrivilegeKind::Select);
    // Read before the edit, to show that the text speaks of saving only while something is
    // pending.
    const QString whyNow = tom->whyText();
    EXPECT_FALSE(whyNow.contains(QStringLiteral("After saving")));
    EXPECT_TRUE(tom->pendingText().isEmpty());

    // PIA's SELECT on ORDERS revoked in the grid: TOM's, which she granted
    // him, goes down the chain when it is saved.
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    // The user is chosen first because the choice decides whose grants the grid shows; only then
    // are the row and the point taken.
    chooseUser(QStringLiteral("PIA"));
    const int orders = rowOf(QStringLiteral("ORDERS"));
    const QPoint at = cellPoint(grid(), {1, orders});
    // The click makes the cell current and the double click changes it. Both use one point, as the
    // grid is not scrolled in between.
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid().viewport(), Qt::LeftButton, {}, at);
    // Only PIA's revoke counts as an edit. TOM's loss follows from it and is not counted, which is
    // why his view says "1 edit" below.
    ASSERT_EQ(m_store->privList.changeCount(), 1);
    // Nobody refreshes TOM's view by hand: it follows the edit by itself once the waiting events
    // have run.
    QApplication::processEvents();

    const AccessCell select = cellOf(*tom, "ORDERS", PrivilegeKind::Select);
    EXPECT_TRUE(select.pending());
    // Held and reached are told apart: the grant to TOM holds now and is gone after saving, while
    // the way through the view remains and does not make the cell held.
    EXPECT_TRUE(select.now.held);
    EXPECT_FALSE(select.afterSaving.held);
    EXPECT_EQ(tom->pendingText(), QStringLiteral("after saving 1 edit"));
    // He still reads ORDERS through V_ORDERS, which everyone may read.
    EXPECT_TRUE(select.afterSaving.reached());
    EXPECT_EQ(tom->sentenceText(),
              QStringLiteral("After saving: TOM cannot read, add rows to, change, delete rows of "
                             "or refer to ORDERS. Through other objects: SELECT on ORDERS through "
                             "view V_ORDERS.\nNow: TOM can read and refer to ORDERS; TOM "
                             "cannot add rows to, change or delete rows of it."));
    // Compared only up to the first line under "Now:". The lost grant is listed under "After
    // saving:" with the one who granted it, so a reader sees why it went.
    EXPECT_TRUE(tom->whyText().startsWith(QStringLiteral(
        "SELECT on ORDERS\n\nAfter saving:\nSELECT on ORDERS through view V_ORDERS\n\n"
        "SELECT on ORDERS through view V_ORDERS:\n  from SELECT on V_ORDERS: view V_ORDERS\n"
        "taken down the chain: SELECT on ORDERS to TOM, granted by PIA\n\nNow:\ngranted by "
        "PIA\n")))
        << qPrintable(tom->whyText());
    // The cell shows its red corner, what holds now in grey, and the dotted
    // frame of a reach over it, on the reach's colour.
    const int row = tom->model().rowOf({"ORDERS", effective::ObjectType::Relation}) + 1;
    // Moves the current cell from SELECT to DELETE, so that SELECT is drawn as an ordinary cell,
    // and leaves the ORDERS row at the top for the picture.
    clickUserCell(*tom, "ORDERS", PrivilegeKind::Delete);
    const QImage image = wdx::test::renderViewport(tom->grid());
    // Taken after the click above, which scrolled the grid; an earlier rectangle might not match
    // the picture.
    const QRect cell = tom->grid().cellRect({store::kindIndex(PrivilegeKind::Select) + 1, row});
    const QRgb green = 0xff008000;
    EXPECT_EQ(wdx::test::pixel(image, cell.topRight()), PendingMarkColor);
    // Two neighbouring pixels of the marker's top edge show both layers: at 5 a green dot of the
    // reach's frame, at 6 the gap between the dots, where the grey of what holds now shows
    // through. (2, 2) lies outside the marker and gives the background.
    EXPECT_EQ(wdx::test::pixel(image, cell.topLeft() + QPoint(5, 5)), green);
    EXPECT_EQ(wdx::test::pixel(image, cell.topLeft() + QPoint(6, 5)), FormerMarkColor);
    EXPECT_EQ(wdx::test::pixel(image, cell.topLeft() + QPoint(2, 2)), ReachBackground);

    // Cancelled, it holds again as it does now.
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    key(Qt::Key_F7);
    QApplication::processEvents();
    EXPECT_FALSE(cellOf(*tom, "ORDERS", PrivilegeKind::Select).pending());
    EXPECT_TRUE(tom->pendingText().isEmpty());
    // With nothing pending the sentence is the "Now" half from above, without its prefix.
    EXPECT_EQ(tom->sentenceText(),
              QStringLiteral("TOM can read and refer to ORDERS; TOM cannot add rows to, change or "
                             "delete rows of it."));
}

// Once the load is shown, the objects and what they use are read as a quiet
// job: the window takes clicks meanwhile, and the first view takes what the
// read brought instead of reading again.
TEST_F(AccessViewsTest, TheObjectsAreReadAheadWhileTheWindowTakesClicks) {
    // The steps of openOnFixture are written out here, because the signals have to be connected
    // after the window exists and before it connects to the database.
    openWindow();
    isc4Edit().clear();
    QStringList jobs;
    QObject::connect(&m_window->worker(), &jobs::SessionWorker::started, m_window.get(),
                     [&jobs](const QString& title) { jobs << title; });
    bool quietAtLoad = false;
    QString chosen;
    QString strip;
    QObject::connect(m_window.get(), &MainWindow::wholeLoadShown, m_window.get(), [&] {
        // Everything is sampled inside the handler, at the moment the load is shown; after
        // connectTo returns the read could already have ended, and the click would prove nothing.
        quietAtLoad = m_window->worker().quiet();
        QTest::mouseClick(userList().viewport(), Qt::LeftButton, {},
                          entryPoint(userList(), QStringLiteral("KIM")));
        chosen = m_window->currentUser();
        strip = m_window->workStrip().text();
    });
    connectTo(wdx::test::serverDatabase("effective.fdb"));
    ASSERT_TRUE(m_window->database().isConnected()) << qPrintable(errors.join('\n'));
    EXPECT_TRUE(quietAtLoad);
    // Stops the test on an empty list, on which last() must not be called.
    ASSERT_FALSE(jobs.isEmpty());
    EXPECT_EQ(jobs.last(), QStringLiteral("reading the objects"));
    EXPECT_EQ(chosen, QStringLiteral("KIM"));
    EXPECT_FALSE(strip.contains(QStringLiteral("busy"))) << qPrintable(strip);

    // The read gets up to ten seconds to end. Only then is the record of jobs cleared, so that
    // whatever stands in it afterwards was started by opening the view.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_window->worker().busy(); }, 10000));
    jobs.clear();
    UserAccessWindow* kim = openUserViewFromList(QStringLiteral("KIM"));
    ASSERT_NE(kim, nullptr);
    EXPECT_FALSE(m_window->worker().busy());
    // No job was started and the view has rows, so its objects came from the read that had ended.
    EXPECT_TRUE(jobs.isEmpty()) << qPrintable(jobs.join(QStringLiteral(", ")));
    EXPECT_GT(kim->model().rowCount(), 0);
}

TEST_F(AccessViewsTest, TheViewsCloseWhenTheDatabaseDoes) {
    openOnFixture();
    ASSERT_NE(openUserViewFromList(QStringLiteral("NIA")), nullptr);
    // NIA's view has come to the front, and the key is meant for the main window, so that one must
    // be active first.
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    key(Qt::Key_F4);
    QApplication::processEvents();
    EXPECT_TRUE(m_window->accessViews().openViews().empty());
}

// A view that meets a lost connection leaves the window disconnected, as
// any other command does, and says what to do.
TEST_F(AccessViewsTest, AViewThatFindsTheConnectionLostDisconnectsTheWindow) {
    openOnFixture();
    // The connection is the test's own once the read ahead has ended; as
    // after one that failed, the view reads the objects itself.
    m_window->worker().waitForQuiet();
    // Without this the view would be served from the objects already read and would not touch the
    // connection, so the loss would go unnoticed.
    m_window->accessViews().source().forgetObjects();
    // The attachment's number is asked over the window's own connection while that still works;
    // the arguments are evaluated before the call that ends it.
    wdx::test::killAttachment(wdx::test::serverDatabase("effective.fdb"),
                              wdx::test::attachmentId(m_window->database()));
    // openUserViewFromList is not used, since no view is expected to come of this; the entry is
    // that of the user already chosen.
    clickPopupEntry(*userList().viewport(), "userListMenu",
                    QStringLiteral("Effective privileges of ") + m_window->currentUser() +
                        Ellipsis);
    QApplication::processEvents();
    // One message and no more for one lost connection. The ASSERT also guards errors[0] below.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("connection to the database was lost")))
        << qPrintable(errors[0]);
    EXPECT_FALSE(m_window->database().isConnected());
    // The view that was asked for must not be left behind half open once the window has
    // disconnected.
    EXPECT_TRUE(m_window->accessViews().openViews().empty());
}

} // namespace
} // namespace wdx::mainwin::test
