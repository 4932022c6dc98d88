// What users reach through views, routines and triggers, and what those
// objects lack, as the main window shows it on the reach fixture: the reach
// rows and the failing privileges of the effective views, the marks and
// hints of the object list, and the grant that mends a need, made from the
// object list's popup and saved with F2; the server then lets through what
// it refused before.
#include "window_fixture.h"

#include "grid_pixels.h"

#include "controls/drop_down_list.h"
#include "db/errors.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "effective/access_reader.h"
#include "effective/reach_text.h"
#include "effective/uses_reader.h"
#include "jobs/session_worker.h"
#include "mainwin/access/access_legend.h"
#include "mainwin/access/access_views.h"
#include "mainwin/access/need_marks.h"
#include "mainwin/access/object_access_window.h"
#include "mainwin/access/user_access_window.h"
#include "mainwin/grid/privilege_cells.h"
#include "mainwin/lists/object_list_delegate.h"
#include "mainwin/status_line.h"
#include "support/typing.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QRadioButton>

#include <chrono>
#include <thread>

namespace wdx::mainwin::test {
namespace {

using effective::ObjectType;
using store::PrivilegeKind;
using wdx::test::entryPoint;

// The single character U+2026, appended to the captions of the popup entries that open a view;
// three full stops would be a different string.
const QString Ellipsis = QStringLiteral("\u2026");
// Kept as a plain ASCII string because the tests compare it with a cell's failure and also look
// for it, through QLatin1String, in the texts the views show.
const char* const SalaryFails = "UPDATE on EMPLOYEE fails: trigger SAVE_SALARY_CHANGE needs "
                                "INSERT on SALARY_HISTORY";

// Fixture of the reach tests. A test opens the window on a database with openOn, switches to the
// object list with showByObject where it needs it, and then reads the views and cells through the
// finders below. The finders only look things up; opening a view is left to the test.
class ReachWindowTest : public WindowTest {
protected:
    // The edit is cleared before connectTo, since connecting is what would make the check. The
    // helper returns void because ASSERT_TRUE needs that; on a failed connection it prints the
    // errors the window collected.
    void openOn(const std::string& database) {
        openWindow();
        isc4Edit().clear(); // no server check
        connectTo(database);
        ASSERT_TRUE(m_window->database().isConnected()) << qPrintable(errors.join('\n'));
    }

    // Handles the waiting events after the click, so that what the switch has queued is done
    // before a test reads the object list.
    void showByObject() {
        QTest::mouseClick(&widget<QRadioButton>("byObjectRadio"), Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(m_window->session().privList.changeCount() >= 0);
    }

    // Matches the whole name and gives null when the list has no such entry. Most callers use the
    // result unchecked, so the name must be in the list. The tests ask again after a reload
    // instead of keeping the pointer.
    QListWidgetItem* objectEntry(const QString& name) const {
        const auto found = objectList().findItems(name, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.front();
    }

    // The open views are of both kinds, so the cast picks out the user views and the name decides
    // among them. Null means that no view of this user is open.
    UserAccessWindow* userView(const std::string& user) const {
        for (AccessWindow* w : m_window->accessViews().openViews()) {
            if (auto* v = dynamic_cast<UserAccessWindow*>(w); v && v->user() == user)
                return v;
        }
        return nullptr;
    }
    // Compares the name only, not the object's type: of two open views on objects with the same
    // name it gives the first.
    ObjectAccessWindow* objectView(const std::string& object) const {
        for (AccessWindow* w : m_window->accessViews().openViews()) {
            if (auto* v = dynamic_cast<ObjectAccessWindow*>(w); v && v->object().name == object)
                return v;
        }
        return nullptr;
    }

    // Uses the kind's index as the model's column. An object without a row is reported as a
    // failure and answered with an empty cell, so the model is never asked for a negative row. It
    // uses EXPECT because ASSERT cannot be used in a function that returns a value.
    static AccessCell cellOf(const UserAccessWindow& view, const char* object, PrivilegeKind kind,
                             ObjectType type = ObjectType::Relation) {
        const int row = view.model().rowOf({object, type});
        EXPECT_GE(row, 0) << object;
        return row < 0 ? AccessCell{} : view.model().accessCell(row, store::kindIndex(kind));
    }
    // The grid has a heading row and a heading column before the data, hence one more on both:
    // model row 4, kind index 0 is grid column 1, row 5. A missing object is not reported here, so
    // the tests look it up with cellOf first.
    static GridCoord gridCell(const UserAccessWindow& view, const char* object,
                              PrivilegeKind kind) {
        return {store::kindIndex(kind) + 1, view.model().rowOf({object, ObjectType::Relation}) + 1};
    }
    // Keeps the order of the ways, so comparing the result with a list checks their order and
    // number as well as their texts.
    static QStringList wayTexts(const CellAnswer& answer) {
        QStringList texts;
        for (const ReachWay& w : answer.ways)
            texts << QString::fromStdString(w.text);
        return texts;
    }

    // Whether the server lets the statement through for the user; the work
    // is rolled back.
    static bool serverAllows(const std::string& database, const std::string& user,
                             const std::string& sql) {
        // An empty result means that the server let the statement through. A refusal must speak of
        // a missing permission; otherwise a misspelt statement or an absent table would pass for
        // the refusal a test expects.
        const auto refusal = wdx::test::serverRefusal(database, user, std::string(), sql);
        if (refusal) {
            EXPECT_NE(refusal->find("no permission for"), std::string::npos) << *refusal;
        }
        return !refusal;
    }

    StatusLine& statusLine() const { return widget<StatusLine>("statusLine"); }
};

// Follows two cells of one row, SELECT and UPDATE on EMPLOYEE, from the model's answer through the
// why and the sentence to the pixels drawn, and then takes the role away to see which part of the
// answer depended on it.
TEST_F(ReachWindowTest, AUsersViewShowsWhatSheReachesThroughObjectsAndWhatFailsInTheirOwnLook) {
    openOn(wdx::test::serverDatabase("reach.fdb"));
    clickPopupEntry(*userList().viewport(), "userListMenu",
                    QStringLiteral("Effective privileges of KIM") + Ellipsis,
                    entryPoint(userList(), QStringLiteral("KIM")));
    UserAccessWindow* kim = userView("KIM");
    ASSERT_NE(kim, nullptr);

    // EMPLOYEE, granted her nowhere, has a row for what she reaches of it:
    // through the views everyone may use, and through her procedure.
    const AccessCell select = cellOf(*kim, "EMPLOYEE", PrivilegeKind::Select);
    // A privilege that is only reached does not count as held: the path tells of the reach while
    // held stays false.
    EXPECT_FALSE(select.afterSaving.held);
    EXPECT_EQ(select.afterSaving.path, AccessPath::Reach);
    EXPECT_EQ(wayTexts(select.afterSaving),
              (QStringList{"SELECT on EMPLOYEE through procedure GET_EMP_PHONE",
                           "SELECT on EMPLOYEE through view PHONE_LIST"}));
    EXPECT_FALSE(select.pending());
    // The trigger writes SALARY_HISTORY for her when she changes EMPLOYEE
    // through SYSDBA's view.
    EXPECT_EQ(wayTexts(cellOf(*kim, "SALARY_HISTORY", PrivilegeKind::Insert).afterSaving),
              QStringList{"INSERT on SALARY_HISTORY through trigger SAVE_SALARY_CHANGE"});
    // What she holds directly is no reach row.
    EXPECT_FALSE(cellOf(*kim, "SHORT_LIST", PrivilegeKind::Select).afterSaving.reached());

    // Her role's UPDATE of PHONE_EXT fails; the view's UPDATE goes through.
    const AccessCell update = cellOf(*kim, "EMPLOYEE", PrivilegeKind::Update);
    // Held, failing and reached are separate parts of one answer, and this cell has all three: the
    // role gives the privilege, its use fails, and the view offers another way.
    EXPECT_TRUE(update.afterSaving.held);
    EXPECT_EQ(update.afterSaving.failure, SalaryFails);
    EXPECT_EQ(wayTexts(update.afterSaving),
              QStringList{"UPDATE on EMPLOYEE through view PHONE_LIST"});

    // The why and the sentence of the cells, as the mouse chooses them.
    const GridCoord selectCell = gridCell(*kim, "EMPLOYEE", PrivilegeKind::Select);
    // The row has to be scrolled into sight first: a cell that is not shown has an empty
    // rectangle, and the click would miss it. The UPDATE and DELETE cells clicked later are in the
    // same row and need no scrolling.
    kim->grid().setTopRow(selectCell.row);
    QTest::mouseClick(kim->grid().viewport(), Qt::LeftButton, {},
                      kim->grid().cellRect(selectCell).center());
    // The why gives the way on one line, ended by a colon, and what it comes from on the next,
    // indented by two spaces.
    EXPECT_TRUE(kim->whyText().contains(QStringLiteral(
        "SELECT on EMPLOYEE through procedure GET_EMP_PHONE:\n  from EXECUTE on GET_EMP_PHONE: "
        "procedure GET_EMP_PHONE")))
        << qPrintable(kim->whyText());
    EXPECT_TRUE(kim->sentenceText().contains(
        QStringLiteral("Through other objects: SELECT on EMPLOYEE through procedure "
                       "GET_EMP_PHONE; SELECT on EMPLOYEE through view PHONE_LIST")))
        << qPrintable(kim->sentenceText());
    const GridCoord updateCell = gridCell(*kim, "EMPLOYEE", PrivilegeKind::Update);
    QTest::mouseClick(kim->grid().viewport(), Qt::LeftButton, {},
                      kim->grid().cellRect(updateCell).center());
    EXPECT_TRUE(kim->whyText().contains(QLatin1String(SalaryFails))) << qPrintable(kim->whyText());
    // The full stops on both sides check that the failure stands as a sentence of its own after
    // the others.
    EXPECT_TRUE(kim->sentenceText().contains(QStringLiteral(". ") + SalaryFails + '.'))
        << qPrintable(kim->sentenceText());

    // The reach's colour and dotted frame, the stroke across what fails.
    QTest::mouseClick(kim->grid().viewport(), Qt::LeftButton, {},
                      kim->grid()
                          .cellRect({store::kindIndex(PrivilegeKind::Delete) + 1, selectCell.row})
                          .center());
    // The click on DELETE just before took the current cell away from the two cells examined, so
    // neither of them is the current one in this image.
    const QImage image = wdx::test::renderViewport(kim->grid());
    const QRect reached = kim->grid().cellRect(selectCell);
    const QRgb green = 0xff008000;
    // Three points tell a dotted frame from a solid one: (2, 2) lies outside the frame and has the
    // background, (5, 5) is a dot, and (6, 5), its neighbour on the same line, is background
    // again. A solid frame would fail the third.
    EXPECT_EQ(wdx::test::pixel(image, reached.topLeft() + QPoint(2, 2)), ReachBackground);
    EXPECT_EQ(wdx::test::pixel(image, reached.topLeft() + QPoint(5, 5)), green);
    EXPECT_EQ(wdx::test::pixel(image, reached.topLeft() + QPoint(6, 5)), ReachBackground);
    // The point tested is near the lower left corner, 3 pixels in and 4 above the last pixel row,
    // where the stroke across the cell passes.
    const QRect failing = kim->grid().cellRect(updateCell);
    EXPECT_EQ(wdx::test::pixel(image, QPoint(failing.left() + 3, failing.bottom() - 4)),
              FailureMarkColor);
    // The key names both.
    EXPECT_TRUE(
        AccessLegend::captions().contains(QStringLiteral("through views, routines, triggers")));
    EXPECT_TRUE(AccessLegend::captions().contains(QStringLiteral("fails in use")));
    auto* legend = kim->findChild<AccessLegend*>(QStringLiteral("legend"));
    ASSERT_NE(legend, nullptr);
    // The captions wrap to the legend's width. If they take two lines there, the legend must be at
    // least twice LineHeight high, or the last line would be cut off.
    EXPECT_LE(legend->lineCount(legend->width()) * AccessLegend::LineHeight, legend->height());

    // Without her role nothing of hers fails, and the view's ways stay.
    kim->roleList().setCurrentText(UserAccessWindow::NoRole);
    // Refreshed before the cell is read again, so that the answer is the one for the new choice.
    // The earlier update cell is a copy and still tells the state with her role.
    kim->refresh();
    const AccessCell noRole = cellOf(*kim, "EMPLOYEE", PrivilegeKind::Update);
    EXPECT_FALSE(noRole.afterSaving.held);
    EXPECT_FALSE(noRole.afterSaving.fails());
    EXPECT_TRUE(noRole.afterSaving.reached());
}

// Asks the same questions from the object's side: the rows are now grantees, and the answers must
// agree with what the user's view tells of the same ways and the same failure.
TEST_F(ReachWindowTest, TheReverseViewTellsWhoReachesTheObjectThroughWhatAndWhoseUpdateFails) {
    openOn(wdx::test::serverDatabase("reach.fdb"));
    showByObject();
    clickPopupEntry(*objectList().viewport(), "objectListMenu",
                    QStringLiteral("Who may use EMPLOYEE") + Ellipsis,
                    entryPoint(objectList(), QStringLiteral("EMPLOYEE")));
    ObjectAccessWindow* who = objectView("EMPLOYEE");
    ASSERT_NE(who, nullptr);
    const ObjectAccessModel& model = who->model();
    // Finds the column by its kind instead of taking the kind's index for it, as cellOf does for
    // the user's view. A grantee without a row fails the check, and the row test in the loop then
    // leads to an empty answer instead of a read outside the model.
    const auto cell = [&](const char* grantee, PrivilegeKind kind) {
        const int row = model.rowOf({grantee, ObjectType::User});
        EXPECT_GE(row, 0) << grantee;
        for (int c = 0; row >= 0 && c < model.columnCount(); ++c) {
            if (model.columnKind(c) == kind)
                return model.accessCell(row, c).afterSaving;
        }
        return CellAnswer{};
    };
    // Everyone, through SYSDBA's view granted to PUBLIC.
    const CellAnswer everyone = cell("PUBLIC", PrivilegeKind::Select);
    // PUBLIC is looked up as a user and has a row of its own; the SELECT is the view owner's, so
    // PUBLIC reaches it without holding it.
    EXPECT_FALSE(everyone.held);
    EXPECT_EQ(everyone.path, AccessPath::Reach);
    EXPECT_EQ(wayTexts(everyone), QStringList{"SELECT on EMPLOYEE through view PHONE_LIST"});
    // KIM through her procedure too; TOM holds UPDATE, and it fails.
    EXPECT_TRUE(
        wayTexts(cell("KIM", PrivilegeKind::Select))
            .contains(QStringLiteral("SELECT on EMPLOYEE through procedure GET_EMP_PHONE")));
    const CellAnswer tom = cell("TOM", PrivilegeKind::Update);
    EXPECT_TRUE(tom.held);
    EXPECT_EQ(tom.failure, SalaryFails);
    // The failure belongs to the one privilege whose use sets off the trigger, not to TOM's whole
    // row.
    EXPECT_FALSE(cell("TOM", PrivilegeKind::Select).fails());

    // Choosing the cell is what makes the sentence below speak of TOM's UPDATE, so the test stops
    // here if the cell cannot be shown.
    ASSERT_TRUE(who->showCell({"TOM", ObjectType::User}, PrivilegeKind::Update));
    EXPECT_TRUE(who->sentenceText().contains(QLatin1String(SalaryFails)))
        << qPrintable(who->sentenceText());
}

TEST_F(ReachWindowTest, TheObjectListMarksWhatLacksAGrantAndItsHintSaysWhat) {
    openOn(wdx::test::serverDatabase("reach.fdb"));
    showByObject();
    QApplication::processEvents();
    QStringList marked;
    // An entry that carries no value for the role gives false and counts as unmarked. The names
    // are gathered from top to bottom, so the comparison below also checks the list's order.
    for (int row = 0; row < objectList().count(); ++row) {
        if (objectList().item(row)->data(ObjectNeedsRole).toBool())
            marked << objectList().item(row)->text();
    }
    // A trigger's needs mark its table; those of a view mark the view.
    EXPECT_EQ(marked, (QStringList{"EMPLOYEE", "LEE_BUDGETS", "LEE_PROJECTS", "DEPT_BUDGET",
                                   "BUDGET_TOTAL"}))
        << qPrintable(marked.join(' '));
    EXPECT_EQ(objectEntry(QStringLiteral("EMPLOYEE"))->toolTip(),
              QStringLiteral("trigger SAVE_SALARY_CHANGE needs INSERT on SALARY_HISTORY"));
    // An object with several needs has one line in the hint for each of them.
    EXPECT_EQ(objectEntry(QStringLiteral("LEE_PROJECTS"))->toolTip(),
              QStringLiteral("view LEE_PROJECTS needs SELECT on PROJECT\nview LEE_PROJECTS "
                             "needs INSERT on PROJECT\nview LEE_PROJECTS needs UPDATE on "
                             "PROJECT\nview LEE_PROJECTS needs DELETE on PROJECT"));
    EXPECT_TRUE(objectEntry(QStringLiteral("SALARY_HISTORY"))->toolTip().isEmpty());

    // The popup offers the grants that mend them; a view's go to its owner.
    const auto mendings = [&](const QString& name) {
        // Opens the popup at the entry as a right click would and reads the mending entries, known
        // by their object name and not by their caption. sendEvent delivers at once, so the menu
        // can be looked up right after it. The texts are copied before the menu is closed.
        const QPoint at = entryPoint(objectList(), name);
        QContextMenuEvent request(QContextMenuEvent::Mouse, at,
                                  objectList().viewport()->mapToGlobal(at));
        QApplication::sendEvent(objectList().viewport(), &request);
        auto* menu = m_window->findChild<QMenu*>(QStringLiteral("objectListMenu"));
        QStringList texts;
        for (const QAction* a : menu->actions()) {
            if (a->objectName() == QLatin1String("mendNeed"))
                texts << a->text();
        }
        menu->close();
        return texts;
    };
    EXPECT_EQ(mendings(QStringLiteral("LEE_BUDGETS")),
              (QStringList{"Grant INSERT on DEPARTMENT to LEE, owner of view LEE_BUDGETS",
                           "Grant UPDATE on DEPARTMENT to LEE, owner of view LEE_BUDGETS"}));
    // Unlike a view, whose owner needs the grant, a function is itself the grantee.
    EXPECT_EQ(mendings(QStringLiteral("BUDGET_TOTAL")),
              QStringList{"Grant SELECT on DEPARTMENT to function BUDGET_TOTAL"});
    // SALARY_HISTORY is the table another object needs a grant on; it lacks nothing itself, so its
    // popup offers nothing to mend.
    EXPECT_TRUE(mendings(QStringLiteral("SALARY_HISTORY")).isEmpty());

    // Read anew from the database, the marks come back with the list.
    m_window->findChild<QAction*>(QStringLiteral("reloadDatabase"))->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(objectEntry(QStringLiteral("EMPLOYEE"))->data(ObjectNeedsRole).toBool());
    // Connected anew by object, they are worked out once the load is in.
    connectTo(wdx::test::serverDatabase("reach.fdb"));
    ASSERT_TRUE(m_window->database().isConnected());
    QApplication::processEvents();
    // The load must have ended by now, since the marks are worked out only when the worker no
    // longer has the session.
    EXPECT_FALSE(m_window->worker().busy());
    EXPECT_TRUE(objectEntry(QStringLiteral("EMPLOYEE"))->data(ObjectNeedsRole).toBool());

    // The red mark after the name, where an entry without needs has none.
    const auto markAfter = [&](const QString& name) {
        // Looks for the mark's colour on one pixel line, 3 above the entry's middle, in the 12
        // pixels after the name. With the entry's left at 0 and a name 60 pixels wide, nameEnd is
        // 78 and the pixels 78 to 89 are tried, as far as the image reaches.
        QListWidgetItem* item = objectEntry(name);
        // Scrolled to first, because the grabbed image holds only the entries in sight.
        objectList().scrollToItem(item);
        const QImage shown = objectList().viewport()->grab().toImage();
        const QRect r = objectList().visualItemRect(item);
        const int nameEnd =
            r.left() + 18 + QFontMetrics(objectList().font()).horizontalAdvance(name);
        for (int x = nameEnd; x < nameEnd + 12 && x < shown.width(); ++x) {
            if (shown.pixel(x, r.center().y() - 3) == NeedMarkColor)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(markAfter(QStringLiteral("EMPLOYEE")));
    EXPECT_FALSE(markAfter(QStringLiteral("SALARY_HISTORY")));
}

// The worker's job has the session's connection and store: the needs asked
// for meanwhile are worked out once it has ended.
TEST_F(ReachWindowTest, TheNeedsWaitWhileTheWorkerHasTheSession) {
    openOn(wdx::test::serverDatabase("reach.fdb"));
    showByObject();
    QApplication::processEvents();
    std::vector<bool> busyWhenMarked;
    // Notes the worker's state at the moment of each signal; asked after the job, it would be idle
    // whatever had happened. Connected before the refresh, so that no signal is missed.
    QObject::connect(&m_window->needMarks(), &NeedMarks::marked, m_window.get(),
                     [&] { busyWhenMarked.push_back(m_window->worker().busy()); });
    m_window->needMarks().refresh();
    // The job leaves the store alone. Its 300 milliseconds keep the worker busy long enough for
    // the refresh asked for just before to fall due while it runs.
    m_window->worker().run(QStringLiteral("waiting"), QStringLiteral("steps"),
                           [](store::StoreSession&, jobs::JobProgress&) {
                               std::this_thread::sleep_for(std::chrono::milliseconds(300));
                               return 0;
                           });
    QApplication::processEvents();
    // Exactly one entry, and false: an empty list would mean that the needs were forgotten, true
    // that they were worked out during the job, and two entries that they were worked out twice.
    EXPECT_EQ(busyWhenMarked, std::vector<bool>{false});
    EXPECT_TRUE(objectEntry(QStringLiteral("EMPLOYEE"))->data(ObjectNeedsRole).toBool());
}

TEST_F(ReachWindowTest, AGrantThatMendsANeedIsMadeFromTheObjectListAndSavedWithF2) {
    // This test saves a grant, so it works on a copy of its own and leaves the database the other
    // tests read unchanged.
    wdx::test::WritableDatabase copy("reach-mend", "reach-template.fdb");
    const std::string update = "UPDATE EMPLOYEE SET SALARY = SALARY + 1 WHERE EMP_NO = 1";
    // The same statement is tried before the grant and after the save. Only the refusal here makes
    // the success at the end proof that the grant mended it; as serverAllows rolls back, trying it
    // changes nothing.
    ASSERT_FALSE(serverAllows(copy.path(), "TOM", update));
    openOn(copy.path());
    showByObject();
    QApplication::processEvents();
    // Without the mark at the start, its absence further down would prove nothing.
    ASSERT_TRUE(objectEntry(QStringLiteral("EMPLOYEE"))->data(ObjectNeedsRole).toBool());

    clickPopupEntry(*objectList().viewport(), "objectListMenu",
                    QStringLiteral("Grant INSERT on SALARY_HISTORY to trigger SAVE_SALARY_CHANGE"),
                    entryPoint(objectList(), QStringLiteral("EMPLOYEE")));
    QApplication::processEvents();
    // A pending edit like any other, shown where it is made.
    EXPECT_EQ(m_store->privList.changeCount(), 1);
    // The grant goes to the trigger and not to TOM. Here current() already tells the pending edit;
    // saved() is asked only after F2.
    const store::Grantee trigger{"SAVE_SALARY_CHANGE", ObjectType::Trigger};
    EXPECT_TRUE(
        m_store->privList.current(trigger, {"SALARY_HISTORY"}, PrivilegeKind::Insert).granted);
    // The popup was opened on EMPLOYEE, but the privilege is on SALARY_HISTORY, so the list has to
    // move there for the edited cell to be seen.
    EXPECT_EQ(objectList().currentItem()->text(), QStringLiteral("SALARY_HISTORY"));
    const GridCoord current = grid().currentCell();
    EXPECT_EQ(current.column, store::kindIndex(PrivilegeKind::Insert) + 1);
    // By object, the grid's rows are the entries of the user list, one further down because of the
    // heading: grid row 5 is entry 4. The model's cells are counted from 0 as well, hence the same
    // step back for both row and column below.
    EXPECT_EQ(userList().item(current.row - 1)->text(), QStringLiteral("SAVE_SALARY_CHANGE"));
    EXPECT_TRUE(m_window->gridModel().cell(current.row - 1, current.column - 1).pending);
    EXPECT_EQ(statusLine().text(), QStringLiteral("INSERT on SALARY_HISTORY granted to trigger "
                                                  "SAVE_SALARY_CHANGE, to be saved with F2"));
    // Mended once saved: the mark goes at once.
    EXPECT_FALSE(objectEntry(QStringLiteral("EMPLOYEE"))->data(ObjectNeedsRole).toBool());

    key(Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(m_store->privList.changeCount(), 0) << qPrintable(errors.join('\n'));
    // The grant has now passed from the pending edits to the saved state.
    EXPECT_TRUE(
        m_store->privList.saved(trigger, {"SALARY_HISTORY"}, PrivilegeKind::Insert).granted);
    EXPECT_FALSE(objectEntry(QStringLiteral("EMPLOYEE"))->data(ObjectNeedsRole).toBool());
    EXPECT_TRUE(serverAllows(copy.path(), "TOM", update));
}

TEST_F(ReachWindowTest, AMendingGrantTheLoginMayNotMakeIsRefusedWithTheReason) {
    // The steps of openOn are written out here because the login prompt has to be replaced after
    // the window is opened and before it connects.
    openWindow();
    m_window->setLoginPrompt(wdx::test::loginAs("LEE", wdx::test::sysdbaPassword()));
    isc4Edit().clear();
    connectTo(wdx::test::serverDatabase("reach.fdb"));
    ASSERT_TRUE(m_window->database().isConnected()) << qPrintable(errors.join('\n'));
    showByObject();
    QApplication::processEvents();
    clickPopupEntry(*objectList().viewport(), "objectListMenu",
                    QStringLiteral("Grant INSERT on SALARY_HISTORY to trigger SAVE_SALARY_CHANGE"),
                    entryPoint(objectList(), QStringLiteral("EMPLOYEE")));
    // The popup offers the grant to this login too; the refusal comes when it is chosen, and it
    // must leave no pending edit behind.
    EXPECT_EQ(m_store->privList.changeCount(), 0);
    EXPECT_EQ(statusLine().note().kind, NoteKind::Refused);
    EXPECT_EQ(statusLine().text(), QStringLiteral("you (LEE) hold no grant option on INSERT of "
                                                  "SALARY_HISTORY: you cannot grant it"));
    // Nothing was granted, so the need and its mark remain.
    EXPECT_TRUE(objectEntry(QStringLiteral("EMPLOYEE"))->data(ObjectNeedsRole).toBool());
}

// The views read only the rows their answers need; they answer what the
// whole database's rows answer.
TEST_F(ReachWindowTest, TheViewsAndTheMarksTellWhatTheWholeDatabaseTells) {
    const std::string database = wdx::test::serverDatabase("reach.fdb");
    // A connection apart from the window's reads every row and is closed before the window opens;
    // the expected answers below are worked out in memory from what it read.
    db::Connection connection;
    wdx::test::openAsSysdba(connection, database);
    const effective::AccessIndex whole(effective::readAccessInput(connection));
    const effective::ObjectUses uses = effective::readObjectUses(connection);
    connection.close();
    const effective::ReachIndex reach(whole, uses);
    // Turns a list of any kind into texts with the function given, so that a mismatch is printed
    // readably and order and duplicates count in the comparison.
    const auto texts = [](const auto& lines, const auto& text) {
        QStringList all;
        for (const auto& l : lines)
            all << QString::fromStdString(text(l));
        return all;
    };
    // The road is added to the text so that two lines with the same reach by different roads do
    // not pass for equal.
    const auto lineText = [](const effective::ReachLine& l) {
        return effective::reachText(l) + " | " + reachWay(l).road;
    };

    openOn(database);
    for (const char* user : {"KIM", "LEE", "NIA", "PIA", "TOM", "PUBLIC"}) {
        UserAccessWindow* view = m_window->accessViews().openUserView({user});
        ASSERT_NE(view, nullptr) << user;
        // The view is read as it opens, with no role chosen in it, and that has to match a login
        // with any of the user's roles.
        const effective::Reach expected =
            effective::reachOf(reach, effective::Login::withAnyRole(user));
        // A reference into the view's model, so the view is closed only after both comparisons.
        const effective::Reach& shown = view->model().reachNow();
        EXPECT_EQ(texts(shown.lines, lineText), texts(expected.lines, lineText)) << user;
        EXPECT_EQ(texts(shown.failing, effective::failureText),
                  texts(expected.failing, effective::failureText))
            << user;
        view->close();
    }
    showByObject();
    QApplication::processEvents();
    // Counts the lines expected over all objects. If the fixture gave no reach at all, every
    // comparison in the loop would hold between empty lists; the check after the loop rules that
    // out.
    std::size_t reached = 0;
    for (int row = 0; row < objectList().count(); ++row) {
        // The type is read from the entry's data, because the name alone does not tell a table
        // from a procedure.
        const store::ObjectRef object{
            objectList().item(row)->text().toStdString(),
            static_cast<ObjectType>(objectList().item(row)->data(ObjectTypeRole).toInt())};
        const ObjectType type = object.type;
        ObjectAccessWindow* view = m_window->accessViews().openObjectView({object.name, type});
        ASSERT_NE(view, nullptr) << object.name;
        QStringList expected;
        for (const effective::Reacher& r : effective::whoReaches(reach, {object.name, type}))
            expected << QString::fromStdString(r.grantee + ": " + lineText(r.line));
        QStringList shown;
        for (const effective::Reacher& r : view->model().reachNow().reachers)
            shown << QString::fromStdString(r.grantee + ": " + lineText(r.line));
        EXPECT_EQ(shown, expected) << object.name;
        reached += expected.size();
        view->close();
    }
    EXPECT_GT(reached, 0u);
    // The marks, too, are worked out by the window from its own reading, and must give the same
    // needs in the same order as the index of the whole database.
    QStringList needs;
    for (const ObjectNeed& n : m_window->needMarks().needs())
        needs << QString::fromStdString(effective::needText(n.need));
    EXPECT_EQ(needs, texts(effective::needsOf(reach), effective::needText));
}

} // namespace
} // namespace wdx::mainwin::test
