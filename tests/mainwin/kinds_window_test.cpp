// Every kind of privilege through the main window, on a private copy of the
// access-model fixture: shown in the grid, changed by its gestures, saved,
// read back from RDB$USER_PRIVILEGES and shown again after a reload; and a
// holder of RDB$ADMIN who names the role at login, through the login dialog.
#include "window_fixture.h"

#include "../store/privilege_rows.h"

#include "login/login_dialog.h"
#include "mainwin/dialogs/columns_dialog.h"
#include "mainwin/grid/grid_model.h"
#include "mainwin/grid/row_icons.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

#include <set>
#include <tuple>

namespace wdx::mainwin::test {
namespace {

using store::ObjectType;
using store::PrivilegeKind;
// A row of a grantee on an object: privilege, grantor, option, grantee type.
using Row = std::tuple<std::string, std::string, int, int>;

// The tests below follow one path: openOnCopy connects, chooseUser picks whose cells cellOf reads,
// doubleClick or the menu edits them, F2 saves, and rows reads the result from the database rather
// than from the window.
class KindsWindowTest : public WindowTest {
protected:
    // The login prompt is set before connectTo, which needs it. A failed connect is an EXPECT
    // because an ASSERT cannot return from a function with a result, so the test goes on and fails
    // later too.
    MainWindow& openOnCopy(const db::LoginPrompt& login = wdx::test::sysdbaLogin()) {
        MainWindow& window = openWindow();
        window.setLoginPrompt(login);
        isc4Edit().clear();
        connectTo(copy.path());
        EXPECT_TRUE(window.database().isConnected()) << qPrintable(errors.join('\n'));
        return window;
    }
    // Gives the grid's row, which is the list's index plus one: the first object is row 1. A name
    // not in the list gives -1, and of equal names the first is taken.
    int rowOfObject(const QString& object) const {
        const auto found = objectList().findItems(object, Qt::MatchExactly);
        return found.isEmpty() ? -1 : objectList().row(found.front()) + 1;
    }
    // Grid columns are counted from 1 like the rows, while kindIndex and the model count from 0.
    static int column(PrivilegeKind kind) { return store::kindIndex(kind) + 1; }
    // The grid's cell of the current user on an object, as its model answers.
    CellValue cellOf(const QString& object, PrivilegeKind kind) const {
        // Takes one off both grid numbers to get the model's. The object must be in the list: a
        // missing one would ask for row -2.
        return m_window->gridModel().cell(rowOfObject(object) - 1, column(kind) - 1);
    }
    void doubleClick(const QString& object, PrivilegeKind kind) {
        const GridCoord cell{column(kind), rowOfObject(object)};
        // Leaves this helper but not the test, which runs on with the failure recorded.
        ASSERT_GT(cell.row, 0) << qPrintable(object);
        // Scrolled first, so that the cell lies in the viewport and the rectangle taken next is
        // where the clicks must land.
        grid().setTopRow(cell.row);
        const QPoint at = grid().cellRect(cell).center();
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid().viewport(), Qt::LeftButton, {}, at);
    }
    // Row has no column name, so grants on two columns that agree in the rest fold into one entry.
    // Being a set, the result does not depend on the order in which the rows are read.
    std::set<Row> rows(const std::string& grantee, const std::string& object) const {
        std::set<Row> found;
        for (const auto& r : wdx::test::readPrivilegeRows(copy.path()))
            if (r.user == grantee && r.object == object)
                found.insert({r.privilege, r.grantor, r.grantOption, r.userType});
        return found;
    }
    // The login dialog answered with a user, the test password and a role.
    static void answerLogin(const QString& user, const QString& role) {
        // Must be called before the connect that opens the dialog. User and role are captured by
        // value because the answer runs after this function has returned.
        answerModal<login::LoginDialog>([user, role](login::LoginDialog& dialog) {
            dialog.findChild<QLineEdit*>(QStringLiteral("userEdit"))->setText(user);
            dialog.findChild<QLineEdit*>(QStringLiteral("passwordEdit"))
                ->setText(QString::fromStdString(wdx::test::sysdbaPassword()));
            dialog.findChild<QLineEdit*>(QStringLiteral("roleEdit"))->setText(role);
            dialog.accept();
        });
    }

    // Named after the running test, so that tests which save do not change each other's database.
    wdx::test::WritableDatabase copy{
        ::testing::UnitTest::GetInstance()->current_test_info()->name(), "kinds-template.fdb"};
};

TEST_F(KindsWindowTest, EveryKindIsShownChangedSavedAndShownAgain) {
    openOnCopy();
    chooseUser("ALICE");
    // As loaded: her membership of R_CLERK with admin option, usage of the
    // exception, CREATE TABLE.
    const struct {
        const char* object;
        PrivilegeKind kind;
        bool option;
    } loaded[] = {{"R_CLERK", PrivilegeKind::Member, true},
                  {"E_STOCK", PrivilegeKind::Usage, false},
                  {"SQL$TABLES", PrivilegeKind::Create, false}};
    for (const auto& l : loaded) {
        const CellValue cell = cellOf(l.object, l.kind);
        EXPECT_TRUE(!cell.notApplicable && cell.granted) << l.object;
        EXPECT_EQ(cell.grantOption, l.option) << l.object;
    }
    // Not applicable is a different answer from not granted, which is why the loop above tests
    // both flags.
    EXPECT_TRUE(cellOf("R_CLERK", PrivilegeKind::Select).notApplicable) << "a role takes no select";

    // A double-click of each kind: grants where nothing was, revokes where
    // something was.
    const struct {
        const char* object;
        PrivilegeKind kind;
    } edits[] = {{"R_EMPTY", PrivilegeKind::Member},        {"SEQ_STOCK", PrivilegeKind::Usage},
                 {"E_STOCK", PrivilegeKind::Usage},         {"F_TAX", PrivilegeKind::Execute},
                 {"PK_BILLING", PrivilegeKind::Execute},    {"SQL$TABLES", PrivilegeKind::Create},
                 {"SQL$DATABASE", PrivilegeKind::AlterAny}, {"SQL$VIEWS", PrivilegeKind::DropAny}};
    // Eight edits, still pending until F2: E_STOCK and SQL$TABLES were held as loaded and are
    // revoked, the other six are granted.
    for (const auto& e : edits)
        doubleClick(e.object, e.kind);
    key(Qt::Key_F2);
    ASSERT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));
    ASSERT_TRUE(lists.isEmpty()) << qPrintable(lists.join('\n'));

    // Part of the expected rows, so that a grant saved to a role instead of a user would not
    // match.
    const int user = store::typeCode(ObjectType::User);
    // The sets are compared whole, so a second row left beside the expected one fails too. The
    // grantor is SYSDBA, the default login of openOnCopy, and the 0 says that a double-click
    // grants without the option.
    EXPECT_EQ(rows("ALICE", "R_EMPTY"), (std::set<Row>{{"M", "SYSDBA", 0, user}}));
    EXPECT_EQ(rows("ALICE", "SEQ_STOCK"), (std::set<Row>{{"G", "SYSDBA", 0, user}}));
    EXPECT_TRUE(rows("ALICE", "E_STOCK").empty());
    EXPECT_EQ(rows("ALICE", "F_TAX"), (std::set<Row>{{"X", "SYSDBA", 0, user}}));
    EXPECT_EQ(rows("ALICE", "PK_BILLING"), (std::set<Row>{{"X", "SYSDBA", 0, user}}));
    EXPECT_TRUE(rows("ALICE", "SQL$TABLES").empty());
    EXPECT_EQ(rows("ALICE", "SQL$DATABASE"), (std::set<Row>{{"L", "SYSDBA", 0, user}}));
    EXPECT_EQ(rows("ALICE", "SQL$VIEWS"), (std::set<Row>{{"O", "SYSDBA", 0, user}}));

    // A reload shows what was saved.
    key(Qt::Key_F4);
    key(Qt::Key_F3);
    ASSERT_TRUE(m_window->database().isConnected());
    // Chosen again because cellOf answers for the current user.
    chooseUser("ALICE");
    for (const auto& e : edits) {
        // Compared as std::string, since == on two const char* would compare addresses.
        const bool revoked =
            std::string(e.object) == "E_STOCK" || std::string(e.object) == "SQL$TABLES";
        EXPECT_EQ(cellOf(e.object, e.kind).granted, !revoked) << e.object;
    }
}

TEST_F(KindsWindowTest, ARoleAndAUserOfOneNameAreTwoRows) {
    openOnCopy();
    // The role KIM and the user KIM: two entries, each its own grants.
    EXPECT_EQ(userList().findItems(QStringLiteral("KIM"), Qt::MatchExactly).size(), 2);
    // Turns the grid round: its rows are now the grantees of the chosen object, so KIM is looked
    // for among the row headings.
    key(Qt::Key_O, Qt::AltModifier);
    const auto stock = objectList().findItems(QStringLiteral("T_STOCK"), Qt::MatchExactly);
    ASSERT_EQ(stock.size(), 1);
    objectList().setCurrentItem(stock.front());
    const GridModel* model = &m_window->gridModel();
    std::set<std::pair<int, std::string>> shown;
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->rowHeading(row).text != QStringLiteral("KIM"))
            continue;
        std::string held;
        for (PrivilegeKind k : {PrivilegeKind::Select, PrivilegeKind::Update})
            if (model->cell(row, store::kindIndex(k)).granted)
                held += store::kindInfo(k).letter;
        // The icon tells the two KIMs apart, and the set makes their order irrelevant. If their
        // grants were mixed, a row would hold "SU" instead of "S" or "U".
        shown.insert({model->rowHeading(row).icon, held});
    }
    EXPECT_EQ(shown, (std::set<std::pair<int, std::string>>{{iconIndex(Icon::Role), "S"},
                                                            {userIcon("KIM"), "U"}}));
}

TEST_F(KindsWindowTest, AnRdbAdminHolderWhoNamesTheRoleMayRevokeAnotherGrantorsGrant) {
    // DAVE's membership of R_CLERK was granted by ALICE.
    MainWindow& window = openWindow();
    window.setLoginPrompt(login::loginDialogPrompt(&window));
    isc4Edit().clear();
    answerLogin(QStringLiteral("BOB"), QString());
    connectTo(copy.path());
    ASSERT_TRUE(window.database().isConnected()) << qPrintable(errors.join('\n'));
    EXPECT_EQ(m_store->login.user, "BOB");
    chooseUser("DAVE");
    // The same cell is edited further down with the role named, so the role is the one difference
    // between the two logins.
    EXPECT_FALSE(m_window->gridModel().isEditable(rowOfObject("R_CLERK") - 1,
                                                  store::kindIndex(PrivilegeKind::Member)))
        << "without the role, ALICE's grant is not BOB's to change";
    // Disconnects, so that the next connectTo asks for a login again.
    key(Qt::Key_F4);

    answerLogin(QStringLiteral("BOB"), QStringLiteral("RDB$ADMIN"));
    connectTo(copy.path());
    ASSERT_TRUE(window.database().isConnected()) << qPrintable(errors.join('\n'));
    EXPECT_EQ(m_store->login.role, "RDB$ADMIN");
    chooseUser("DAVE");
    // An ASSERT, because a double-click on an empty cell would grant instead of revoke.
    ASSERT_TRUE(cellOf("R_CLERK", PrivilegeKind::Member).granted);
    doubleClick("R_CLERK", PrivilegeKind::Member);
    EXPECT_FALSE(cellOf("R_CLERK", PrivilegeKind::Member).granted);
    key(Qt::Key_F2);
    ASSERT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));
    EXPECT_TRUE(lists.isEmpty()) << qPrintable(lists.join('\n'));
    // The row that ALICE granted is gone from the database, although BOB saved.
    EXPECT_TRUE(rows("DAVE", "R_CLERK").empty());

    // The role is remembered with the path: the next login starts with it.
    key(Qt::Key_F4);
    QString roleShown;
    answerModal<login::LoginDialog>([&roleShown](login::LoginDialog& dialog) {
        // Read before the dialog is touched, so it is the role the dialog opened with. Rejecting
        // it then leaves the window unconnected.
        roleShown = dialog.roleName();
        dialog.reject();
    });
    connectTo(copy.path());
    EXPECT_EQ(roleShown, QStringLiteral("RDB$ADMIN"));
}

TEST_F(KindsWindowTest, GrantOnColumnsAsksForTheColumnsAndSavesThem) {
    openOnCopy();
    chooseUser("ALICE");
    auto* menu = m_window->findChild<QMenu*>(QStringLiteral("gridMenu"));
    auto* action = m_window->findChild<QAction*>(QStringLiteral("grantOnColumns"));
    ASSERT_TRUE(menu && action);
    const int stock = rowOfObject(QStringLiteral("T_STOCK"));
    const auto offeredAt = [&](PrivilegeKind kind, int row) {
        grid().setCurrentCell({column(kind), row});
        // Sent by hand, so that the window can set the action for the current cell without the
        // menu opening and waiting for a choice.
        emit menu->aboutToShow();
        return action->isEnabled();
    };
    EXPECT_FALSE(offeredAt(PrivilegeKind::Select, stock)) << "SELECT is never on columns";
    EXPECT_FALSE(offeredAt(PrivilegeKind::Update, rowOfObject("SEQ_STOCK"))) << "no relation";
    EXPECT_TRUE(offeredAt(PrivilegeKind::Reference, stock));
    // Asked last on purpose: offeredAt leaves its cell current, and the action triggered below
    // works on that cell.
    ASSERT_TRUE(offeredAt(PrivilegeKind::Update, stock));

    // The dialog lists the table's columns in their order; two are ticked,
    // with the grant option.
    QStringList offered;
    // Prepares the answer to the next dialog, so it is called before the trigger. Names and option
    // are copied because tick has returned by then; offered is filled through a reference and read
    // afterwards.
    const auto tick = [&offered](const QStringList& names, bool option) {
        answerModal<ColumnsDialog>([&offered, names, option](ColumnsDialog& dialog) {
            auto* list = dialog.findChild<QListWidget*>(QStringLiteral("columnList"));
            offered.clear();
            for (int i = 0; i < list->count(); ++i) {
                QListWidgetItem* item = list->item(i);
                offered << item->text();
                // Sets the unnamed items too, so ticks the dialog started with are cleared and an
                // empty list of names leaves none.
                item->setCheckState(names.contains(item->text()) ? Qt::Checked : Qt::Unchecked);
            }
            dialog.findChild<QCheckBox*>(QStringLiteral("columnsGrantOption"))->setChecked(option);
            dialog.accept();
        });
    };
    tick({QStringLiteral("QTY"), QStringLiteral("NOTE")}, true);
    action->trigger();
    EXPECT_EQ(offered, (QStringList{"ID", "QTY", "NOTE"}));
    CellValue cell = cellOf("T_STOCK", PrivilegeKind::Update);
    // Before the save the cell already shows the grant, marked as pending.
    EXPECT_TRUE(cell.granted && cell.grantOption && cell.onSomeColumns && cell.pending);
    key(Qt::Key_F2);
    ASSERT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));
    // A tuple of its own with the column's name, which Row leaves out. ID was offered but not
    // ticked, so it must have no row.
    std::set<std::tuple<std::string, std::string, int>> held;
    for (const auto& r : wdx::test::readPrivilegeRows(copy.path()))
        if (r.user == "ALICE" && r.object == "T_STOCK")
            held.insert({r.privilege, r.field, r.grantOption});
    EXPECT_EQ(held, (std::set<std::tuple<std::string, std::string, int>>{{"U", "NOTE", 1},
                                                                         {"U", "QTY", 1}}));

    // After a reload the dialog starts from what is held; cancelled, it
    // changes nothing; with no column ticked, it revokes.
    key(Qt::Key_F4);
    key(Qt::Key_F3);
    chooseUser("ALICE");
    cell = cellOf("T_STOCK", PrivilegeKind::Update);
    EXPECT_TRUE(cell.granted && cell.onSomeColumns && !cell.pending);
    QStringList ticked;
    answerModal<ColumnsDialog>([&ticked](ColumnsDialog& dialog) {
        // What chosen gives before anything is changed is what the dialog started from. NOTE comes
        // before QTY here, unlike in the dialog's list.
        for (const store::ColumnGrant& c : dialog.chosen())
            ticked << QString::fromStdString(c.column);
        dialog.reject();
    });
    // Makes the cell current again after the reload, for both triggers below.
    ASSERT_TRUE(offeredAt(PrivilegeKind::Update, stock));
    action->trigger();
    EXPECT_EQ(ticked, (QStringList{"NOTE", "QTY"}));
    EXPECT_FALSE(cellOf("T_STOCK", PrivilegeKind::Update).pending) << "cancelled";
    tick({}, false);
    action->trigger();
    EXPECT_FALSE(cellOf("T_STOCK", PrivilegeKind::Update).granted);
    key(Qt::Key_F2);
    ASSERT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));
    // Both column rows are gone, so the revoke took the whole grant and not one column of it.
    EXPECT_TRUE(rows("ALICE", "T_STOCK").empty());
}

} // namespace
} // namespace wdx::mainwin::test
