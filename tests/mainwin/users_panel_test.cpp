// The users and groups panel of the main window, driven by mouse and key
// events on its real widgets: users of the security database brought into
// the user list, accounts made in the user editor, the users of a group
// ticked, and the grid-wide drop and copy of privileges. The security
// database is the InterBase-layout fixture or the server's own accounts.
#include "window_fixture.h"

#include "../accounts/security_fixture.h"
#include "../store/attachment_probe.h"
#include "dialog_answers.h"
#include "paint_counter.h"
#include "support/typing.h"

#include "common/ascii_text.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "store/object_type.h"

#include "db/sql_text.h"
#include "mainwin/lists/account_commands.h"
#include "mainwin/lists/account_marks.h"
#include "mainwin/lists/users_objects_panel.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <functional>
#include <map>
#include <set>
#include <tuple>

namespace wdx::mainwin::test {
namespace {

using accounts::test::isc4Database;
using accounts::test::serverAccountsDatabase;
using store::PrivilegeKind;

// Answers the next user editor: the name, and the password twice unless
// none is given, then saves with F2.
void saveInNextEditor(const QString& name, const QString& password, QString* shownName = nullptr) {
    // The handler runs later, when the dialog shows, so the name and password are captured by
    // copy. Only the pointer shownName is copied, and its target must live until the editor is
    // answered. Call this before the click that opens the editor.
    wdx::test::answerNextDialog([=](QWidget& dialog) {
        if (shownName) {
            // Read before anything is typed, so shownName holds what the editor opened with. If
            // there is no such combo box, the placeholder text makes the caller's comparison fail
            // readably instead of dereferencing null.
            auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("userCombo"));
            *shownName = combo ? combo->currentText() : QStringLiteral("<no name field>");
        }
        wdx::test::typeInto(dialog, "userCombo", name);
        // With an empty password both password fields are left untouched, as in the rename of ERIN
        // to ERIN2.
        if (!password.isEmpty()) {
            wdx::test::typeInto(dialog, "passwordEdit", password);
            wdx::test::typeInto(dialog, "confirmEdit", password);
        }
        // The key goes to the dialog's window rather than to one of its fields, so Qt routes it on
        // from there as it would a key typed by a user.
        QTest::keyClick(dialog.windowHandle(), Qt::Key_F2);
    });
}

// Rejects every modal dialog that shows while it lives, counting them: a
// command that must not open one cannot hang the test.
class UnexpectedDialogs {
public:
    // A modal dialog opened by a click runs its own event loop, in which this timer still fires.
    // That is what lets the guard end a dialog while the click that opened it has not yet
    // returned. The lambda captures this, and the timer is a member, so the connection ends with
    // the object.
    UnexpectedDialogs() {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // With no modal widget the cast gets null and gives null, so an idle tick does
            // nothing. A modal widget that is not a QDialog is left alone.
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ++count;
                dialog->reject();
            }
        });
        // The timer repeats, so a second dialog is caught as well as the first. A test declares
        // the guard before its clicks and reads count after them.
        m_timer.start(5);
    }
    int count = 0;

private:
    QTimer m_timer;
};

// Shared steps for the tests below. They drive the real widgets through the list buttons, read the
// outcome from the widgets and from m_store, and compare a snapshot of the slots taken before a
// command with one taken after it.
class UsersPanelTest : public WindowTest {
protected:
    // The window with the security path set, connected to the privilege
    // fixture; the question before the security database opens is answered yes.
    MainWindow& openWith(const std::string& securityDatabase,
                         const std::string& database = fixture()) {
        MainWindow& window = openWindow();
        // The path is in its field before connectTo runs, so the connect already sees it. An empty
        // string stands for the accounts of the connected server itself, reached without a second
        // connection.
        isc4Edit().setText(QString::fromStdString(securityDatabase));
        connectTo(database);
        // These are EXPECT and not ASSERT because the method returns a reference: the ASSERT
        // macros contain a plain return and compile only in void functions. A failed connect
        // therefore shows here and the test still goes on.
        EXPECT_TRUE(window.database().isConnected()) << qPrintable(errors.join('\n'));
        EXPECT_EQ(messages, QStringList{}) << "same server, so no server check message";
        confirmAnswer = true;
        return window;
    }

    QComboBox& addableUsers() const { return widget<QComboBox>("addableUserList"); }
    QComboBox& groups() const { return widget<QComboBox>("groupList"); }

    static QStringList entries(const QComboBox& list) {
        QStringList texts;
        for (int i = 0; i < list.count(); ++i)
            texts << list.itemText(i);
        return texts;
    }
    // Opens a list with its button and gives its entries, closing it again.
    QStringList dropDown(const char* listButton, const char* list) {
        // The entries are read after the click, because the button's command is what fills the
        // list. Hiding the popup afterwards leaves the entries in the combo box, where entries()
        // can still read them. Whether the popup opened is not checked here.
        auto& combo = widget<QComboBox>(list);
        click(listButton);
        const QStringList texts = entries(combo);
        combo.hidePopup();
        return texts;
    }
    // Opens the list with its button and clicks its entry of that row.
    void chooseRow(const char* listButton, const char* list, int row) {
        // The row is fixed beforehand, so this suits lists whose content the test knows exactly,
        // such as the rows of the InterBase-layout fixture.
        chooseIn(listButton, list, [row](const QComboBox&) { return row; });
    }
    // By name: the server's accounts are read anew each time the list opens,
    // and other tests add theirs meanwhile.
    void chooseNamed(const char* listButton, const char* list, const QString& name) {
        // Capturing the name by reference is enough, since chooseIn calls the function before it
        // returns. The match respects case, so "HEIDI" does not pick "heidi"; a name not found
        // gives -1, which chooseIn reports as a failure.
        chooseIn(listButton, list, [&name](const QComboBox& combo) {
            return combo.findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
        });
    }
    // Common path of the choose methods: click the button, let rowOf find the row in the list as
    // it is now, then click that row in the popup. An ASSERT that fails here leaves only this
    // method, so the calling test continues and its own checks must notice that nothing was
    // chosen.
    void chooseIn(const char* listButton, const char* list,
                  const std::function<int(const QComboBox&)>& rowOf) {
        auto& combo = widget<QComboBox>(list);
        click(listButton);
        // Asked after the click and not before, because opening may replace the entries and with
        // them the row numbers.
        const int row = rowOf(combo);
        ASSERT_GE(row, 0);
        QAbstractItemView* view = combo.view();
        ASSERT_TRUE(view->isVisible());
        ASSERT_LT(row, combo.count());
        // visualRect gives the place of the row at the current scroll position. Without scrolling
        // first, a row further down would have its centre outside the viewport and the click would
        // miss it.
        view->scrollTo(combo.model()->index(row, 0));
        const QRect item = view->visualRect(combo.model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
        QApplication::processEvents();
        // The popup is a window of its own. The main window is made active again, and waited for,
        // so that key presses and focus checks after the choice go to it.
        m_window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    }
    void chooseGroup(const QString& group) {
        // Found as the list opens: tests running beside add groups meanwhile.
        chooseIn("groupButton", "groupList", [&group](const QComboBox& combo) {
            // The comparison is exact and respects case: "sales" does not stop at "Sales", and ""
            // finds the empty entry. If no entry matches, -1 makes chooseIn fail.
            for (int row = 0; row < combo.count(); ++row) {
                if (combo.itemText(row) == group)
                    return row;
            }
            return -1;
        });
    }

    // Names in the order of the list, rows hidden by a filter included. A role and a user of the
    // same name give the name twice, which is why some tests count a name instead of asking
    // whether it is there.
    QStringList listed() const {
        QStringList names;
        for (int row = 0; row < userList().count(); ++row)
            names << userList().item(row)->text();
        return names;
    }
    // Ticks are separate from the selection: the selected user appears here only if its box is
    // checked too. The names come in list order, not in the order of ticking.
    QStringList ticked() const {
        QStringList names;
        for (int row = 0; row < userList().count(); ++row)
            if (userList().item(row)->checkState() == Qt::Checked)
                names << userList().item(row)->text();
        return names;
    }
    void tickUsers(const QStringList& names) {
        for (const QString& name : names) {
            // Exactly one match is required, so an unlisted name fails, and so does a name held by
            // both a role and a user, where it would be unclear which entry to tick. Ticks already
            // set on other users stay.
            const auto found = userList().findItems(name, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << qPrintable(name);
            found.front()->setCheckState(Qt::Checked);
        }
    }

    // Gives a copy of the current slots, so a matrix taken before a command keeps its values while
    // the store changes.
    Matrix matrix() const { return currentMatrix(m_store->privList, m_store->objectCatalogue); }
    // Whether the edit rules let the connected user change the slot.
    bool changeable(const SlotKey& key, const SlotValue& value) const {
        // Asks the store's own edit rules, so the matrix tests check that a command follows those
        // rules, not that the rules are right. Pass the value from before the command, because the
        // answer may depend on the slot's content. SlotValue holds granted, grant option and
        // grantor, in that order.
        const auto& [user, object, slot] = key;
        const store::PrivSlot current{std::get<0>(value), std::get<1>(value), std::get<2>(value)};
        return store::editRefusal(m_store->login, {user}, object, store::kindAt(slot), current) ==
               store::EditRefusal::None;
    }
    // The objects of the object list: by user the grid's rows, on which the
    // grid-wide commands act (system objects are hidden by default).
    std::set<store::ObjectRef> listedObjects() const {
        // The type is kept next to the name, read back from the item's user data, so the result
        // can be matched against the object part of a slot key.
        std::set<store::ObjectRef> objects;
        for (int row = 0; row < objectList().count(); ++row) {
            const QListWidgetItem* item = objectList().item(row);
            objects.insert({item->text().toStdString(),
                            static_cast<store::ObjectType>(item->data(Qt::UserRole).toInt())});
        }
        return objects;
    }
    int pending() const { return m_store->privList.changeCount(); }
    bool saveEnabled() const { return button("saveButton").isEnabled(); }
};

// Compares every slot of two matrices; `expected` gives the slot that each
// should now hold.
void expectMatrix(const Matrix& before, const Matrix& after,
                  const std::function<SlotValue(const SlotKey&, const SlotValue&)>& expected) {
    // Equal sizes are needed first: the loop walks the keys of `before` only, so an extra slot in
    // `after` would otherwise go unnoticed. A key that is absent from `after` makes at() throw.
    // Where `expected` returns the value it was given, the slot must not have changed.
    ASSERT_EQ(before.size(), after.size());
    int wrong = 0;
    for (const auto& [key, value] : before) {
        const SlotValue want = expected(key, value);
        const SlotValue& got = after.at(key);
        // The counter rises only on a mismatch, and just the first ten are printed. With 25 wrong
        // slots there are ten detailed failures, and the check after the loop reports 25.
        if (got != want && ++wrong <= 10)
            ADD_FAILURE() << std::get<0>(key) << " " << std::get<1>(key).name << " slot "
                          << std::get<2>(key) << ": granted " << std::get<0>(got) << " option "
                          << std::get<1>(got) << " grantor " << std::get<2>(got) << ", expected "
                          << std::get<0>(want) << " " << std::get<1>(want) << " "
                          << std::get<2>(want);
    }
    EXPECT_EQ(wrong, 0);
}

// ---- users of the security database ----

TEST_F(UsersPanelTest, AddOffersOnlyUnlistedUsersWhateverTheCaseAndListsTheChosenOne) {
    MainWindow& window = openWith(isc4Database());
    const QStringList before = listed();
    // The fixture's CAROL and DAVE are Carol and dave in USERS.
    ASSERT_TRUE(before.contains("CAROL") && before.contains("DAVE") && before.contains("ERIN"))
        << qPrintable(before.join(", "));

    // Carol and dave are users of the security database but stay out of the offer, because CAROL
    // and DAVE are listed already. On this layout the comparison ignores case.
    EXPECT_EQ(dropDown("addUserButton", "addableUserList"),
              (QStringList{"Frank", "GRACE", "heidi"}));
    EXPECT_EQ(questions.size(), 1) << "the security database was offered once";
    EXPECT_TRUE(window.securityDatabase().isConnected());

    // Row 1 of Frank, GRACE, heidi is GRACE.
    chooseRow("addUserButton", "addableUserList", 1);
    EXPECT_EQ(errors, QStringList{});
    QStringList expected = before;
    // Inserting at the index of JÖRG puts GRACE directly before it and moves the rest down. The
    // check thus covers the place of the new entry and that the other entries kept their order.
    expected.insert(expected.indexOf("JÖRG"), "GRACE");
    EXPECT_EQ(listed(), expected) << "in its sorted place";
    ASSERT_NE(userList().currentItem(), nullptr);
    EXPECT_EQ(userList().currentItem()->text(), "GRACE");
    EXPECT_EQ(userList().currentItem()->checkState(), Qt::Unchecked);
    EXPECT_EQ(window.currentUser(), "GRACE");
    EXPECT_EQ(button("selectionPlate").caption(), "GRACE");

    // Empty slots on every object, none of them pending.
    ASSERT_TRUE(m_store->privList.hasGrantee({"GRACE"}));
    // Walks the whole catalogue and not just the grid's rows, so system objects that the grid
    // hides are covered too.
    for (const store::CatalogueEntry& entry : m_store->objectCatalogue.entries())
        for (const store::PrivSlot& s : m_store->privList.record({"GRACE"}, entry.ref()).current)
            EXPECT_FALSE(s.granted || s.grantOption) << entry.name;
    // Listing a user is not a change to the database: there is nothing to save until a slot is
    // edited.
    EXPECT_EQ(pending(), 0);
    EXPECT_FALSE(saveEnabled());

    // Its privileges can be edited as anyone's, and are only in the store.
    grid().setCurrentCell({1, 1});
    // F5 acts on the one selected cell, so exactly one slot becomes pending. The edit is never
    // saved.
    key(Qt::Key_F5);
    EXPECT_EQ(pending(), 1);

    // GRACE is listed now and has left the offer, which shows that the list is worked out again at
    // each opening.
    EXPECT_EQ(dropDown("addUserButton", "addableUserList"), (QStringList{"Frank", "heidi"}));
    EXPECT_EQ(questions.size(), 1) << "connected now: no more questions";
}

TEST_F(UsersPanelTest, TheAddableUsersOpenWithinTheScreenNearItsBottom) {
    MainWindow& window = openWith(isc4Database());
    const QRect screen = window.screen()->availableGeometry();
    auto& combo = widget<QComboBox>("addableUserList");
    // The window low on the screen, its user strip a few rows above the bottom.
    const int stripBottom = combo.mapTo(&window, QPoint(0, combo.height())).y();
    // Places the lower edge of the strip about 4 pixels above the bottom of the usable screen, a
    // window frame aside. With a screen bottom of 1079 and a strip bottom of 600 the window goes
    // to y 475, so the strip ends at 1075 and a popup opening downwards would not fit.
    window.move(screen.left() + 10, screen.bottom() - stripBottom - 4);
    QCoreApplication::processEvents();
    click("addUserButton");
    QWidget* popup = combo.view()->window();
    ASSERT_TRUE(popup->isVisible());
    // The geometry is copied while the popup is showing, since it is closed before the checks run.
    const QRect placed = popup->geometry();
    combo.hidePopup();
    const auto text = [](const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    EXPECT_TRUE(screen.contains(placed)) << qPrintable(text(placed) + " in " + text(screen));
    // Above the list, as it has no room below.
    EXPECT_LE(placed.bottom(), combo.mapToGlobal(QPoint(0, combo.height())).y())
        << qPrintable(text(placed));
}

TEST_F(UsersPanelTest, AUserOfTheNameOfARoleIsAddedAsAUserBesideIt) {
    MainWindow& window = openWith(isc4Database());
    ASSERT_EQ(listed().count("R_AUDIT"), 1);
    // A Grantee built from a name alone means a user. The entry already listed under this name
    // belongs to the role, so the store has no such user yet.
    ASSERT_FALSE(m_store->privList.hasGrantee({"R_AUDIT"})) << "a role, not a user";

    // Names are the server's: a name that differs in case is another user.
    window.lists().addUserToList("r_audit");
    EXPECT_EQ(listed().count("r_audit"), 1);
    EXPECT_TRUE(m_store->privList.hasGrantee({"r_audit"}));

    window.lists().addUserToList("R_AUDIT");
    EXPECT_EQ(listed().count("R_AUDIT"), 2) << "the role and the user, each an entry";
    EXPECT_EQ(window.currentUser(), "R_AUDIT");
    // window.currentUser() gives just the text, which is the same for both entries. The type is
    // what shows that the user's entry was selected and not the role's.
    EXPECT_EQ(window.lists().currentUser().type, store::ObjectType::User);
    ASSERT_TRUE(m_store->privList.hasGrantee({"R_AUDIT"}));
    // Edits of that entry reach the user, and the role keeps its grants.
    grid().setCurrentCell({1, 1});
    key(Qt::Key_F5);
    EXPECT_EQ(pending(), 1);
    // The changed slot must belong to the user. Had the edit been filed under the role, its
    // grantee would differ in type although the name is equal.
    for (const store::SlotKey& slot : m_store->privList.changedSlots())
        EXPECT_EQ(slot.grantee, (store::Grantee{"R_AUDIT"}));
}

TEST_F(UsersPanelTest, DecliningTheSecurityDatabaseLeavesTheListsAndAGroupOnlyUnticks) {
    MainWindow& window = openWith(isc4Database());
    // Choosing a group opens the security database, which is the first question of this test, and
    // fills the group list that the later steps rely on.
    chooseGroup("staff");
    ASSERT_EQ(ticked(), (QStringList{"CAROL", "DAVE"}));
    const QStringList groupEntries = entries(groups());
    const QString selected = window.currentUser();

    // Closed behind the panel's back, so each of the next four clicks finds no connection and has
    // to ask again.
    window.securityDatabase().close();
    confirmAnswer = false;
    const UnexpectedDialogs dialogs;
    click("addUserButton");
    EXPECT_FALSE(addableUsers().view()->isVisible());
    EXPECT_EQ(addableUsers().count(), 0);
    click("newUserButton");
    click("editUserButton");
    click("groupButton");
    EXPECT_FALSE(groups().view()->isVisible());
    // Gives the guard's timer a chance to run, so a dialog that was opened without blocking would
    // be counted as well.
    QApplication::processEvents();
    EXPECT_EQ(dialogs.count, 0) << "no editor without the security database";
    // One question from choosing staff and one for each of the four declined clicks: add, new,
    // edit and group.
    EXPECT_EQ(questions.size(), 5);

    // The group list opened by its own arrow still offers what it had.
    groups().showPopup();
    ASSERT_TRUE(groups().view()->isVisible());
    EXPECT_EQ(entries(groups()), groupEntries);
    // The row is looked up in the entries read earlier. That is valid because the check above
    // showed the list to be unchanged.
    const int sales = static_cast<int>(groupEntries.indexOf("sales"));
    ASSERT_GE(sales, 0);
    QTest::mouseClick(groups().view()->viewport(), Qt::LeftButton, {},
                      groups().view()->visualRect(groups().model()->index(sales, 0)).center());
    // Without a connection the users of sales cannot be read. The ticks of staff are cleared all
    // the same, so the list does not show one group's users under another group's name; the
    // selection stays where it was.
    EXPECT_EQ(ticked(), QStringList{});
    EXPECT_EQ(window.currentUser(), selected);
    EXPECT_FALSE(window.securityDatabase().isConnected());
    EXPECT_EQ(errors, QStringList{});
}

// ---- groups ----

TEST_F(UsersPanelTest, AGroupTicksExactlyItsListedUsers) {
    MainWindow& window = openWith(isc4Database());
    const int listedUsers = userList().count();
    // Empty, blank and NULL groups are no entries; one empty entry comes
    // first, and names that differ in case only follow each other.
    QStringList groupEntries = dropDown("groupButton", "groupList");
    ASSERT_FALSE(groupEntries.isEmpty());
    EXPECT_EQ(groupEntries.front(), "");
    // The order between "Sales" and "sales" is left open, so the two are compared in lower case.
    // Only their place right after the empty entry is fixed.
    EXPECT_EQ(groupEntries.mid(1, 2).join(' ').toLower(), "sales sales");
    // Sorted to compare the exact spellings regardless of that open order. The default sort
    // respects case and puts capitals first, which gives "", Sales, sales, staff.
    groupEntries.sort();
    EXPECT_EQ(groupEntries, (QStringList{"", "Sales", "sales", "staff"}));

    struct Case {
        const char* group;
        QStringList ticked;
    } const cases[] = {
        {"staff", {"CAROL", "DAVE"}}, // Carol and dave in USERS
        {"sales", {"ALICE", "BOB"}},  // not GRACE, whose group is Sales
        {"", {"ERIN"}},               // the empty string, not NULL
        {"Sales", {}},                // GRACE is not listed
    };
    // The cases share one window, so the ticks of the group before are still set when the next one
    // is chosen and must go as well.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        chooseUser("SYSDBA");
        // PUBLIC is in none of the expected lists. Its tick shows that a group replaces the ticks
        // instead of adding to them.
        tickUsers({"PUBLIC"});
        chooseGroup(QString::fromLatin1(c.group));
        EXPECT_EQ(ticked(), c.ticked);
        if (c.ticked.isEmpty())
            EXPECT_EQ(window.currentUser(), "SYSDBA") << "the selection stays";
        else
            EXPECT_TRUE(c.ticked.contains(window.currentUser()))
                << qPrintable(window.currentUser());
        EXPECT_EQ(button("selectionPlate").caption(), window.currentUser());
        EXPECT_EQ(window.focusWidget(), &userList()) << "the user list is the active control";
        EXPECT_EQ(userList().count(), listedUsers) << "a group adds no users";
        EXPECT_EQ(groups().currentText(), QString::fromLatin1(c.group));
    }
    EXPECT_EQ(errors, QStringList{});
    // Four groups chosen and one question: the security database stays open from one command to
    // the next.
    EXPECT_EQ(questions.size(), 1);
}

// A group's name reaches the server as a value: quotes in it are no syntax.
TEST_F(UsersPanelTest, AGroupNameWithQuotesIsAValue) {
    accounts::test::WritableIsc4 security("UsersPanelQuotedGroup");
    {
        // The block ends the transaction and closes this connection before the window opens the
        // same database. The commit comes first, as the window reads in a transaction of its own
        // and would not see an uncommitted name.
        db::Connection c;
        wdx::test::openAsSysdba(c, security.path());
        db::Transaction t(c);
        db::TransactionScope scope(t);
        (void)db::Statement::executeImmediate(
            t, "update USERS set GROUP_NAME = 'o''hara'' or ''x''=''x' where USER_NAME = 'BOB'", 1);
        scope.commit();
    }
    openWith(security.path());
    // This is the stored value once the doubled quotes of the SQL literal are undone. Pasted
    // unescaped into a statement, its first quote would end the literal after the o.
    chooseGroup("o'hara' or 'x'='x");
    // Exactly BOB is ticked: the whole text was compared with GROUP_NAME as one value.
    EXPECT_EQ(ticked(), QStringList{"BOB"});
    EXPECT_EQ(errors, QStringList{});
}

// ---- failures ----

TEST_F(UsersPanelTest, FailingStatementsAreShownAndTheListsKeepWhatTheyHad) {
    MainWindow& window = openWith(isc4Database());
    // Fills the list with three names first, so that the later count of 0 shows it was emptied by
    // the failure and had not been empty from the start.
    EXPECT_EQ(dropDown("addUserButton", "addableUserList").size(), 3);
    const QStringList groupEntries = dropDown("groupButton", "groupList");
    chooseGroup("staff");
    ASSERT_EQ(ticked().size(), 2);

    // ALICE may log in but not read USERS; logged in to the database as
    // ALICE, the security database takes her login.
    window.securityDatabase().close();
    // The prompt is replaced before the reconnect, F4 to disconnect and F3 to connect, so that the
    // new login is ALICE's.
    window.setLoginPrompt(wdx::test::loginAs("ALICE", wdx::test::sysdbaPassword()));
    key(Qt::Key_F4);
    key(Qt::Key_F3);
    ASSERT_EQ(m_store->login.user, "ALICE");
    click("addUserButton");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().contains("no permission")) << qPrintable(errors.front());
    EXPECT_TRUE(errors.front().contains("SQLCODE")) << qPrintable(errors.front());
    // The two lists fail differently. The addable users are emptied and the popup stays shut,
    // while the group list opens with its former entries.
    EXPECT_EQ(addableUsers().count(), 0);
    EXPECT_FALSE(addableUsers().view()->isVisible());

    click("groupButton");
    EXPECT_EQ(errors.size(), 2);
    ASSERT_TRUE(groups().view()->isVisible()) << "the list opens with what it had";
    EXPECT_EQ(entries(groups()), groupEntries);
    const int sales = static_cast<int>(groupEntries.indexOf("sales"));
    QTest::mouseClick(groups().view()->viewport(), Qt::LeftButton, {},
                      groups().view()->visualRect(groups().model()->index(sales, 0)).center());
    // The third error comes from choosing: reading the users of the group is a statement of its
    // own and is refused too. The old ticks are removed nevertheless.
    EXPECT_EQ(errors.size(), 3);
    EXPECT_EQ(ticked(), QStringList{});
    // One question before the close and one after it. The group button did not ask again, so a
    // refused statement leaves the security connection open, unlike the lost connection in the
    // next test.
    EXPECT_EQ(questions.size(), 2);
}

// A security database whose attachment the server cut is closed when the
// failure shows, so that the next command offers to open it again; the
// database stays connected.
TEST_F(UsersPanelTest, ALostSecurityConnectionIsOfferedAgain) {
    MainWindow& window = openWith(isc4Database());
    ASSERT_EQ(dropDown("addUserButton", "addableUserList").size(), 3);
    ASSERT_EQ(questions.size(), 1);
    // The id is read from the window's own security connection, so that attachment is cut and the
    // window's database connection is not.
    wdx::test::killAttachment(isc4Database(), wdx::test::attachmentId(window.securityDatabase()));

    click("addUserButton");
    // The window still takes itself as connected at this click, so the loss shows as an error from
    // the statement and not as a question. The number of questions checked further down confirms
    // it.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_FALSE(window.securityDatabase().isConnected());
    EXPECT_TRUE(window.database().isConnected());
    EXPECT_EQ(status(), QStringLiteral("connected"));

    EXPECT_EQ(dropDown("addUserButton", "addableUserList").size(), 3);
    EXPECT_EQ(questions.size(), 2) << "offered again";
    EXPECT_EQ(errors.size(), 1);
}

// ---- accounts made in the user editor ----

TEST_F(UsersPanelTest, NewAccountsAreListedAndEditedOnesAreNot) {
    accounts::test::WritableIsc4 security("UsersPanelEditor");
    MainWindow& window = openWith(security.path());
    const int listedUsers = userList().count();

    // The answer is set up before the click, because the click does not return until the modal
    // editor has closed.
    saveInNextEditor("NEWBIE", "pw1");
    click("newUserButton");
    EXPECT_EQ(errors, QStringList{});
    const auto newbie = accounts::test::usersRow(security.path(), "NEWBIE");
    ASSERT_TRUE(newbie.has_value());
    EXPECT_EQ(newbie->passwd.size(), 11u);
    EXPECT_TRUE(listed().contains("NEWBIE"));
    EXPECT_EQ(window.currentUser(), "NEWBIE");
    EXPECT_TRUE(m_store->privList.hasGrantee({"NEWBIE"}));

    // A rename leaves the old name listed.
    chooseUser("ERIN");
    QString shown;
    // `shown` is a local that outlives the click below, during which the handler writes to it. The
    // empty password leaves the password fields alone.
    saveInNextEditor("ERIN2", QString(), &shown);
    click("editUserButton");
    EXPECT_EQ(shown, "ERIN") << "the editor opens on the selected user";
    EXPECT_TRUE(accounts::test::usersRow(security.path(), "ERIN2").has_value());
    EXPECT_FALSE(accounts::test::usersRow(security.path(), "ERIN").has_value());
    EXPECT_TRUE(listed().contains("ERIN"));
    // The list follows grantees, not accounts: renaming the account moves no privileges, so the
    // old name remains and the new one is not added.
    EXPECT_FALSE(listed().contains("ERIN2"));
    EXPECT_EQ(window.currentUser(), "ERIN");

    // With no user selected the editor makes a new account, not listed.
    userList().setCurrentRow(-1);
    ASSERT_TRUE(window.currentUser().isEmpty());
    saveInNextEditor("LONER", "pw2", &shown);
    click("editUserButton");
    EXPECT_EQ(shown, "");
    EXPECT_TRUE(accounts::test::usersRow(security.path(), "LONER").has_value());
    EXPECT_FALSE(listed().contains("LONER"));
    // NEWBIE is the one addition. Neither the rename nor the account made through the edit button
    // has added an entry.
    EXPECT_EQ(userList().count(), listedUsers + 1);

    // A cancelled editor adds nothing.
    wdx::test::answerNextDialog([](QWidget& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    click("newUserButton");
    EXPECT_EQ(userList().count(), listedUsers + 1);
    EXPECT_EQ(errors, QStringList{});
    EXPECT_EQ(questions.size(), 1);
}

// ---- the server's own accounts ----

TEST_F(UsersPanelTest, OnTheServersAccountsUsersGroupsAndNewAccountsWork) {
    using accounts::test::uniqueUserName;
    accounts::test::ServerAccountsCleanup cleanup;
    const std::string group = uniqueUserName("panel group");
    // Each name is handed to cleanup before its account is made, so cleanup knows it even if a
    // later step of the test fails. add() gives the name back, which lets the declaration do both.
    const std::string present = cleanup.add(uniqueUserName("PANEL_IN"));
    const std::string missing = cleanup.add(uniqueUserName("PANEL_OUT"));
    const std::string created = cleanup.add(uniqueUserName("PANEL_NEW"));
    accounts::test::createServerAccount(present, "pw-in", group);
    accounts::test::createServerAccount(missing, "pw-out", group);

    MainWindow& window = openWith(serverAccountsDatabase());
    const QStringList offered = dropDown("addUserButton", "addableUserList");
    EXPECT_TRUE(offered.contains(QString::fromStdString(present)));
    EXPECT_TRUE(offered.contains(QString::fromStdString(missing)));
    // Compares with exact case, as the server's account names do. The offer as a whole is checked
    // this way because the server may hold accounts that this test did not make.
    for (const QString& name : offered)
        EXPECT_FALSE(listed().contains(name)) << qPrintable(name);
    EXPECT_FALSE(offered.contains("SYSDBA")) << "listed already";

    chooseNamed("addUserButton", "addableUserList", QString::fromStdString(present));
    EXPECT_EQ(window.currentUser().toStdString(), present);

    const QString groupEntry = QString::fromStdString(group);
    EXPECT_TRUE(dropDown("groupButton", "groupList").contains(groupEntry));
    chooseGroup(groupEntry);
    // Both accounts are in the group, but the one not listed can have no tick, and choosing the
    // group does not list it.
    EXPECT_EQ(ticked(), QStringList{QString::fromStdString(present)}) << "only the listed user";
    EXPECT_FALSE(listed().contains(QString::fromStdString(missing)));

    saveInNextEditor(QString::fromStdString(created), "pw-new");
    click("newUserButton");
    EXPECT_EQ(errors, QStringList{});
    // Logging in proves that the password typed in the editor reached the server, which the
    // presence of the account alone would not.
    EXPECT_TRUE(accounts::test::canLogIn(created, "pw-new"));
    EXPECT_TRUE(listed().contains(QString::fromStdString(created)));
    EXPECT_EQ(window.currentUser().toStdString(), created);
}

// The security database on the database's server opens with the database's
// login; the login is asked only when the server refuses that one.
TEST_F(UsersPanelTest, TheSecurityDatabaseOfTheSameServerTakesTheDatabasesLogin) {
    MainWindow& window = openWith(isc4Database());
    // Connecting to the database took one login. The same count after the security database has
    // opened shows that its login was reused.
    ASSERT_EQ(logins, 1);
    EXPECT_EQ(dropDown("addUserButton", "addableUserList").size(), 3);
    EXPECT_EQ(questions.size(), 1);
    EXPECT_TRUE(window.securityDatabase().isConnected());
    EXPECT_EQ(logins, 1) << "no second login";
    EXPECT_EQ(window.securityDatabase().params().value("USER_NAME"), "SYSDBA");
    closeWindow();

    // The password changes after the database's login: the server refuses it
    // for the security database, and the login is asked.
    using accounts::test::uniqueUserName;
    accounts::test::ServerAccountsCleanup cleanup;
    const std::string user = cleanup.add(uniqueUserName("PANEL_LOGIN"));
    accounts::test::createServerAccount(user, "first", "");
    // The window is opened by hand and not with openWith, because the login prompt has to be
    // replaced before the connect.
    openWindow();
    m_window->setLoginPrompt(countedLogin(wdx::test::loginAs(user, "first")));
    isc4Edit().setText(QString::fromStdString(isc4Database()));
    connectTo(fixture());
    ASSERT_TRUE(m_window->database().isConnected()) << qPrintable(errors.join('\n'));
    {
        // The password is changed over a separate connection and committed, while the window keeps
        // its attachment and the login it was made with.
        db::Connection admin;
        wdx::test::openAsSysdba(admin, fixture());
        db::Transaction t(admin);
        db::TransactionScope scope(t);
        (void)db::Statement::executeImmediate(t, "ALTER USER " + user + " PASSWORD 'second'", 3);
        scope.commit();
    }
    // The window still holds the password "first", and the prompt now answers "second". The first
    // attempt must therefore be refused, and only a prompt that is really asked can make the
    // connection succeed.
    m_window->setLoginPrompt(countedLogin(wdx::test::loginAs(user, "second")));
    const int before = logins;
    EXPECT_TRUE(m_window->connections().askSecurityConnection());
    EXPECT_EQ(logins, before + 1);
    // Names the database the last login was asked for: the prompt was for the security database
    // and not for the fixture.
    EXPECT_EQ(loginDatabase, isc4Database());
    EXPECT_TRUE(m_window->securityDatabase().isConnected());
    EXPECT_EQ(errors, QStringList{});
}

// With the security path empty the accounts are those of the connected
// server, reached through the database's own connection: no question, no
// second login, no server check; a USERS table of the database, even one of
// the InterBase layout, is none of them.
TEST_F(UsersPanelTest, WithNoSecurityPathTheAccountsAreTheConnectedServersOwn) {
    using accounts::test::uniqueUserName;
    accounts::test::ServerAccountsCleanup cleanup;
    const std::string created = cleanup.add(uniqueUserName("PANEL_OWN"));
    MainWindow& window = openWith("");
    ASSERT_EQ(logins, 1);

    saveInNextEditor(QString::fromStdString(created), "pw-own");
    click("newUserButton");
    EXPECT_EQ(errors, QStringList{});
    EXPECT_TRUE(accounts::test::canLogIn(created, "pw-own"));
    EXPECT_EQ(window.currentUser().toStdString(), created);
    const QStringList offered = dropDown("addUserButton", "addableUserList");
    EXPECT_TRUE(offered.contains("OWEN")) << qPrintable(offered.join(','));
    EXPECT_EQ(questions, QStringList{});
    EXPECT_EQ(logins, 1);
    // The account was created and the list filled although this connection never opened; both went
    // through the database's own connection.
    EXPECT_FALSE(window.securityDatabase().isConnected());
    closeWindow();

    // Here the connected database is itself one with a USERS table that holds Frank. With the path
    // empty that table must not be taken for the account list, although its layout would fit.
    openWith("", isc4Database());
    const QStringList ofTheServer = dropDown("addUserButton", "addableUserList");
    EXPECT_TRUE(ofTheServer.contains("OWEN")) << qPrintable(ofTheServer.join(','));
    EXPECT_FALSE(ofTheServer.contains("Frank")) << "a row of the database's USERS table";
    EXPECT_EQ(errors, QStringList{});

    // Disconnected, there are no accounts to reach: it says what to do.
    key(Qt::Key_F4);
    click("groupButton");
    ASSERT_EQ(messages.size(), 1);
    // The message names the key that connects. It is a message and not an error, and no question
    // comes before it.
    EXPECT_TRUE(messages[0].contains("(F3)")) << qPrintable(messages[0]);
    EXPECT_EQ(questions, QStringList{});
}

// The user strip deletes the selected user's account once the question
// that names it is answered yes, on both kinds of security database; the
// user's privileges stay listed. SYSDBA and the connected user are refused.
TEST_F(UsersPanelTest, TheSelectedUsersAccountIsDeletedAfterAQuestionThatNamesIt) {
    accounts::test::WritableIsc4 security("UsersPanelDelete");
    MainWindow& window = openWith(security.path());
    auto& remove = button("deleteAccountButton");
    EXPECT_EQ(remove.hint(), QStringLiteral("delete account"));
    EXPECT_EQ(remove.parentWidget(), button("copyPrivilegesButton").parentWidget());
    // Same size and row as the copy button, 16 pixels to its right. The comparison needs both to
    // share a parent, which the line above checks, since a geometry is relative to the parent.
    EXPECT_EQ(remove.geometry(), button("copyPrivilegesButton").geometry().translated(16, 0));

    // CAROL is Carol in USERS: the question names the account as kept.
    ASSERT_TRUE(window.connections().askSecurityConnection());
    chooseUser("CAROL");
    confirmAnswer = false;
    click("deleteAccountButton");
    // The first question was for opening the security database, the second is the one about the
    // account.
    ASSERT_EQ(questions.size(), 2);
    EXPECT_EQ(questions[1],
              QStringLiteral("Delete the account \"Carol\"? It can no longer log in. What the "
                             "database grants to Carol stays until it is revoked."));
    EXPECT_TRUE(accounts::test::usersRow(security.path(), "Carol").has_value()) << "no: kept";

    confirmAnswer = true;
    click("deleteAccountButton");
    // Asked anew after the earlier no; the answer is not remembered.
    EXPECT_EQ(questions.size(), 3);
    EXPECT_FALSE(accounts::test::usersRow(security.path(), "Carol").has_value());
    EXPECT_TRUE(listed().contains("CAROL")) << "the privileges stay, and so does the entry";
    EXPECT_EQ(errors, QStringList{});

    // SYSDBA, also the connected user here: refused without a question.
    chooseUser("SYSDBA");
    click("deleteAccountButton");
    EXPECT_EQ(questions.size(), 3);
    // SYSDBA is refused with an error, while PUBLIC further down gets a message, since there is
    // simply nothing to delete.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("never deleted")) << qPrintable(errors[0]);
    // A grantee without an account: nothing to delete.
    chooseUser("PUBLIC");
    click("deleteAccountButton");
    EXPECT_EQ(questions.size(), 3);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("no account")) << qPrintable(messages[0]);
    // Neither refusal closes the security database.
    EXPECT_TRUE(window.securityDatabase().isConnected());
}

TEST_F(UsersPanelTest, OnTheServersAccountsAnAccountIsDeletedButNotTheConnectedUsers) {
    using accounts::test::uniqueUserName;
    accounts::test::ServerAccountsCleanup cleanup;
    const QString doomed = QString::fromStdString(cleanup.add(uniqueUserName("PANEL_GONE")));
    accounts::test::createServerAccount(doomed.toStdString(), "pw", "");
    MainWindow& window = openWith("");
    // Adding the name also selects it, so the delete button that follows acts on this account.
    window.lists().addUserToList(doomed);
    click("deleteAccountButton");
    // With an empty path no security database is opened, so the question about opening one does
    // not come up.
    ASSERT_EQ(questions.size(), 1) << "only the question that names it";
    EXPECT_TRUE(questions[0].contains("\"" + doomed + "\"")) << qPrintable(questions[0]);
    EXPECT_FALSE(accounts::test::serverAccount(doomed.toStdString()));
    EXPECT_EQ(errors, QStringList{});
    closeWindow();

    // Logged in as ALICE, who has no admin flag: refused before anything.
    questions.clear();
    openWindow();
    // The prompt is set between opening the window and connecting, because the connect is what
    // asks it.
    m_window->setLoginPrompt(wdx::test::loginAs("ALICE", wdx::test::sysdbaPassword()));
    connectTo(fixture());
    ASSERT_TRUE(m_window->database().isConnected()) << qPrintable(errors.join('\n'));
    confirmAnswer = true;
    chooseUser("ALICE");
    click("deleteAccountButton");
    EXPECT_EQ(questions, QStringList{});
    // ALICE is the connected user and also lacks the admin flag. The flag is what the answer
    // speaks of, and it comes as a message with no question and no error.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Only an account with the admin flag may delete accounts"))
        << qPrintable(messages[0]);
    EXPECT_EQ(errors, QStringList{});
    EXPECT_TRUE(accounts::test::serverAccount("ALICE"));
}

// The server tells "heidi" and "HEIDI" apart, and so does the panel: each is
// offered while the other is listed, each gets an entry of its own, and a
// group ticks exactly its own.
TEST_F(UsersPanelTest, OnTheServersAccountsNamesThatDifferInCaseAreTwoUsers) {
    using accounts::test::uniqueUserName;
    accounts::test::ServerAccountsCleanup cleanup;
    const QString upper = QString::fromStdString(cleanup.add(uniqueUserName("HEIDI")));
    const QString lower = QString::fromStdString(cleanup.add(uniqueUserName("heidi")));
    const std::string group = uniqueUserName("case group");
    // Only the upper-case account is in the group. A comparison that ignored case would tick the
    // lower-case one too.
    accounts::test::createServerAccount(upper.toStdString(), "pw-upper", group);
    accounts::test::createServerAccount(lower.toStdString(), "pw-lower", "");

    MainWindow& window = openWith(serverAccountsDatabase());
    QStringList offered = dropDown("addUserButton", "addableUserList");
    ASSERT_TRUE(offered.contains(upper) && offered.contains(lower))
        << qPrintable(offered.join(','));
    chooseNamed("addUserButton", "addableUserList", upper);
    EXPECT_EQ(window.currentUser(), upper);

    // The list is opened again to see the effect of the choice: the chosen name is gone, and the
    // other spelling remains.
    offered = dropDown("addUserButton", "addableUserList");
    EXPECT_FALSE(offered.contains(upper));
    ASSERT_TRUE(offered.contains(lower)) << "another account, though its upper case is listed";
    chooseNamed("addUserButton", "addableUserList", lower);
    EXPECT_EQ(window.currentUser(), lower);
    EXPECT_EQ(listed().count(upper), 1);
    EXPECT_EQ(listed().count(lower), 1);
    EXPECT_TRUE(m_store->privList.hasGrantee({upper.toStdString()}));
    EXPECT_TRUE(m_store->privList.hasGrantee({lower.toStdString()}));

    chooseGroup(QString::fromStdString(group));
    EXPECT_EQ(ticked(), QStringList{upper});
    EXPECT_EQ(window.currentUser(), upper);
    EXPECT_EQ(errors, QStringList{});
}

// ---- the grid-wide commands ----

TEST_F(UsersPanelTest, DropRevokesEverySlotOfTheSelectedAndTickedUsersThatTheRulesAllow) {
    openWith("");
    chooseUser("BOB");
    // The command acts on the selected user and the ticked ones, so BOB needs no tick of his own.
    tickUsers({"CAROL", "ERIN"});
    grid().setSelection({1, 1, 1, 1}); // the command ignores the selection
    const Matrix before = matrix();
    // Lets paints still waiting from the ticks and the selection happen before the counter starts;
    // otherwise they would be counted as the command's.
    QApplication::processEvents();
    wdx::test::PaintCounter paints(*grid().viewport());

    click("dropUserButton");
    QApplication::processEvents();
    // Three users and many slots change, yet the grid is painted once. Repainting after each slot
    // or user would raise the count.
    EXPECT_EQ(paints.paints, 1);
    const std::set<std::string> edited{"BOB", "CAROL", "ERIN"};
    const std::set<store::ObjectRef> rows = listedObjects();
    // Requires that some objects are hidden. Without them the check that hidden objects keep their
    // grants would compare nothing.
    ASSERT_LT(rows.size(), m_store->objectCatalogue.entries().size()) << "system objects hidden";
    // Slots of other users, of hidden objects and those the rules protect must stay as they were.
    // The others end up without grant and option and with SYSDBA as grantor, and that includes
    // slots that were empty before.
    expectMatrix(before, matrix(), [&](const SlotKey& key, const SlotValue& value) {
        if (!edited.contains(std::get<0>(key)) || !rows.contains(std::get<1>(key)) ||
            !changeable(key, value))
            return value;
        return SlotValue{false, false, "SYSDBA"};
    });
    // CAROL's select on T_ORDERS was granted by ALICE and BOB: SYSDBA revokes it too.
    EXPECT_FALSE(m_store->privList.current({"CAROL"}, {"T_ORDERS"}, PrivilegeKind::Select).granted);
    EXPECT_FALSE(m_store->privList.current({"BOB"}, {"T_ORDERS"}, PrivilegeKind::Select).granted);
    EXPECT_GT(pending(), 0);
    EXPECT_TRUE(saveEnabled());
    EXPECT_TRUE(button("cancelButton").isEnabled());
}

TEST_F(UsersPanelTest, DroppingTheConnectedUsersPrivilegesStillRevokesForTheTickedOnes) {
    openWith("");
    chooseUser("SYSDBA");
    tickUsers({"ALICE"});
    const Matrix before = matrix();
    const std::set<store::ObjectRef> rows = listedObjects();
    click("dropUserButton");
    // SYSDBA's own slots fall under "unchanged" here, although SYSDBA is the selected user. The
    // command must skip them without giving up on ALICE.
    expectMatrix(before, matrix(), [&](const SlotKey& key, const SlotValue& value) {
        if (std::get<0>(key) != "ALICE" || !rows.contains(std::get<1>(key)) ||
            !changeable(key, value))
            return value;
        return SlotValue{false, false, "SYSDBA"};
    });
    EXPECT_FALSE(m_store->privList.current({"ALICE"}, {"T_ORDERS"}, PrivilegeKind::Select).granted);
    EXPECT_TRUE(saveEnabled());
}

TEST_F(UsersPanelTest, CopyGivesTheTickedUsersTheSelectedUsersFlagsWithoutGrantOption) {
    openWith("");
    chooseUser("BOB");
    tickUsers({"CAROL", "ERIN"});
    const Matrix before = matrix();
    QApplication::processEvents();
    wdx::test::PaintCounter paints(*grid().viewport());

    click("copyPrivilegesButton");
    QApplication::processEvents();
    EXPECT_EQ(paints.paints, 1);
    const std::set<std::string> edited{"BOB", "CAROL", "ERIN"};
    const std::set<store::ObjectRef> rows = listedObjects();
    // BOB is among the edited users although he is the source. His grants are written back to him
    // without their option, as theirs are to CAROL and ERIN.
    expectMatrix(before, matrix(), [&](const SlotKey& key, const SlotValue& value) {
        const auto& [user, object, slot] = key;
        if (!edited.contains(user) || !rows.contains(object) || !changeable(key, value))
            return value;
        // Read from the snapshot for the same object and slot, so the expectation rests on what
        // BOB held before the command. A privilege he lacked becomes false for the others, which
        // is how ERIN loses her update.
        const bool bobs = std::get<0>(before.at({"BOB", object, slot}));
        return SlotValue{bobs, false, "SYSDBA"};
    });
    const auto current = [this](const char* user, const char* object, PrivilegeKind slot) {
        return m_store->privList.current({user}, {object}, slot);
    };
    // BOB keeps select and insert but not their grant option; ERIN gets
    // them and loses her update; CAROL's grants by others lose their option.
    EXPECT_TRUE(current("BOB", "T_ORDERS", PrivilegeKind::Select).granted);
    EXPECT_FALSE(current("BOB", "T_ORDERS", PrivilegeKind::Select).grantOption);
    EXPECT_TRUE(current("ERIN", "T_ORDERS", PrivilegeKind::Insert).granted);
    EXPECT_FALSE(current("ERIN", "T_ORDERS", PrivilegeKind::Update).granted);
    EXPECT_TRUE(current("CAROL", "T_ORDERS", PrivilegeKind::Insert).granted);
    EXPECT_FALSE(current("CAROL", "T_ORDERS", PrivilegeKind::Insert).grantOption);
    EXPECT_TRUE(saveEnabled());
}

TEST_F(UsersPanelTest, CopyWithNobodyTickedOnlyClearsTheSelectedUsersGrantOptions) {
    openWith("");
    chooseUser("BOB");
    const Matrix before = matrix();
    // Counts BOB's changeable slots that have the grant option. The two found are what the command
    // should alter, and the pending count at the end is compared with this number.
    int options = 0;
    for (const auto& [key, value] : before)
        if (std::get<0>(key) == "BOB" && std::get<1>(value) && changeable(key, value))
            ++options;
    ASSERT_EQ(options, 2) << "select and insert on T_ORDERS";

    const std::set<store::ObjectRef> rows = listedObjects();
    click("copyPrivilegesButton");
    // The granted flag is carried over from before, so a copy with nobody ticked takes no
    // privilege away from BOB; it removes the option.
    expectMatrix(before, matrix(), [&](const SlotKey& key, const SlotValue& value) {
        if (std::get<0>(key) != "BOB" || !rows.contains(std::get<1>(key)) ||
            !changeable(key, value))
            return value;
        return SlotValue{std::get<0>(value), false, "SYSDBA"};
    });
    // BOB's other slots on the listed objects keep their flags and are not counted as changes,
    // although the command covers them as well.
    EXPECT_EQ(pending(), options);
}

} // namespace
} // namespace wdx::mainwin::test

// ---- the server's rules on accounts, and the marks of the list ----

namespace wdx::mainwin::test {
namespace {

using accounts::test::AdminRoleDatabase;
using accounts::test::runAsSysdba;
using accounts::test::uniqueUserName;

// Makes a prompt that logs the account in with the role RDB$ADMIN, Firebird's administrator role.
// The name is captured by copy because the prompt is kept by the window and asked later. The
// password must match the one in the CREATE USER statements of the tests that use it.
db::LoginPrompt loginWithAdminRole(const std::string& user) {
    return [user](db::LoginRequest& request) {
        request.userName = user;
        request.password = common::Secret(std::string_view("pw"));
        request.roleName = "RDB$ADMIN";
        return true;
    };
}

// Takes over the helpers above, but its tests can connect as an account they have made and not as
// SYSDBA, so that the server's rules on ordinary and admin accounts apply.
class AccountRulesTest : public UsersPanelTest {
protected:
    // Unlike openWith, this sets neither the security path nor confirmAnswer; a test that needs a
    // yes sets it itself. The prompt has to be in place before connectTo.
    void connectAs(const std::string& user, const std::string& database) {
        openWindow();
        m_window->setLoginPrompt(loginWithAdminRole(user));
        connectTo(database);
        ASSERT_TRUE(m_window->database().isConnected()) << qPrintable(errors.join('\n'));
    }
};

} // namespace

TEST_F(AccountRulesTest, AnAdminFlagAccountWithRdbAdminCreatesChangesAndDeletesThroughTheWindow) {
    accounts::test::ServerAccountsCleanup cleanup;
    const std::string admin = cleanup.add(uniqueUserName("WDX_WIN_ADMIN"));
    const QString made = QString::fromStdString(cleanup.add(uniqueUserName("WDX_WIN_MADE")));
    runAsSysdba("CREATE USER " + db::quoteIdentifier(admin) + " PASSWORD 'pw' GRANT ADMIN ROLE");
    AdminRoleDatabase database("AccountRules_admin", {admin});
    connectAs(admin, database.path());

    saveInNextEditor(made, "pw-made");
    click("newUserButton");
    EXPECT_EQ(errors, QStringList{});
    EXPECT_EQ(messages, QStringList{});
    EXPECT_TRUE(listed().contains(made));
    // The new account exists in one plugin, Srp, and the questions and hints that follow name that
    // plugin.
    ASSERT_EQ(accounts::test::pluginsOf(made.toStdString()), std::vector<std::string>{"Srp"});

    chooseUser(made);
    wdx::test::answerNextDialog([](QWidget& dialog) {
        wdx::test::typeInto(dialog, "firstNameEdit", QStringLiteral("Changed"));
        QTest::keyClick(dialog.windowHandle(), Qt::Key_F2);
    });
    click("editUserButton");
    EXPECT_EQ(errors, QStringList{});
    // The editor was saved with just the first name typed, so this also shows that an existing
    // account can be changed without giving a password again.
    EXPECT_EQ(accounts::test::serverAccountIn(made.toStdString(), "Srp")->firstName, "Changed");

    // The question names the account and its plugin, and defaults to No.
    tickUsers({made});
    confirmAnswer = true;
    click("deleteAccountButton");
    ASSERT_EQ(destructiveQuestions.size(), 1);
    EXPECT_EQ(destructiveQuestions[0],
              QStringLiteral("Delete the account \"%1\" of the plugin Srp? It can no longer log "
                             "in. What the database grants to %1 stays until it is revoked.")
                  .arg(made));
    EXPECT_TRUE(accounts::test::pluginsOf(made.toStdString()).empty());
    // Compare CAROL in the earlier test, who stays listed after her account is deleted because she
    // still holds privileges.
    EXPECT_FALSE(listed().contains(made)) << "it held nothing: it leaves the list at once";
    EXPECT_FALSE(ticked().contains(made));
    EXPECT_EQ(errors, QStringList{});

    // Its own account it may not delete.
    m_window->lists().addUserToList(QString::fromStdString(admin));
    click("deleteAccountButton");
    // The count is still that of the deletion before: the refusal comes ahead of the question.
    EXPECT_EQ(destructiveQuestions.size(), 1);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("connected as")) << qPrintable(errors[0]);
    EXPECT_EQ(accounts::test::pluginsOf(admin), std::vector<std::string>{"Srp"});
}

TEST_F(AccountRulesTest, ALoginWithoutTheFlagIsRefusedInWordsBeforeAnythingIsSent) {
    accounts::test::ServerAccountsCleanup cleanup;
    const std::string plain = cleanup.add(uniqueUserName("WDX_WIN_PLAIN"));
    const std::string other = cleanup.add(uniqueUserName("WDX_WIN_OTHER"));
    runAsSysdba("CREATE USER " + db::quoteIdentifier(plain) + " PASSWORD 'pw'");
    runAsSysdba("CREATE USER " + db::quoteIdentifier(other) + " PASSWORD 'pw'");
    AdminRoleDatabase database("AccountRules_plain", {plain});
    connectAs(plain, database.path());
    // The full text is built once and expected in two places: in the button's hint before a click,
    // and as the message after it.
    const QString refusal =
        QStringLiteral(
            "Only an account with the admin flag may create accounts; SYSDBA can give it with "
            "ALTER USER \"%1\" GRANT ADMIN ROLE.")
            .arg(QString::fromStdString(plain));
    EXPECT_TRUE(button("newUserButton").hint().contains(refusal))
        << qPrintable(button("newUserButton").hint());

    // Declared before the clicks, so that an editor opened against expectation is rejected and
    // counted instead of blocking the test.
    UnexpectedDialogs dialogs;
    click("newUserButton");
    ASSERT_EQ(messages, QStringList{refusal});
    m_window->lists().addUserToList(QString::fromStdString(other));
    click("deleteAccountButton");
    click("editUserButton");
    EXPECT_EQ(dialogs.count, 0) << "no editor, no question";
    EXPECT_EQ(questions, QStringList{});
    // One message for each click, in their order: create, delete, change.
    ASSERT_EQ(messages.size(), 3);
    EXPECT_TRUE(messages[1].startsWith("Only an account with the admin flag may delete accounts"));
    EXPECT_TRUE(messages[2].startsWith("Only an account with the admin flag may change other"));
    EXPECT_EQ(accounts::test::pluginsOf(other), std::vector<std::string>{"Srp"});
    EXPECT_EQ(errors, QStringList{});
}

TEST_F(AccountRulesTest, InactiveAccountsAndAdminsAreMarkedAndTheListFiltersByPlugin) {
    accounts::test::ServerAccountsCleanup cleanup;
    const QString inactive = QString::fromStdString(cleanup.add(uniqueUserName("WDX_MARK_OFF")));
    const QString admin = QString::fromStdString(cleanup.add(uniqueUserName("WDX_MARK_ADM")));
    const QString legacy = QString::fromStdString(cleanup.add(uniqueUserName("WDX_MARK_OLD")));
    runAsSysdba("CREATE USER " + db::quoteIdentifier(inactive.toStdString()) +
                " PASSWORD 'pw' INACTIVE");
    runAsSysdba("CREATE USER " + db::quoteIdentifier(admin.toStdString()) +
                " PASSWORD 'pw' GRANT ADMIN ROLE");
    runAsSysdba("CREATE USER " + db::quoteIdentifier(legacy.toStdString()) +
                " PASSWORD 'pw' USING PLUGIN Legacy_UserManager");
    MainWindow& window = openWith("");
    for (const QString& name : {inactive, admin, legacy})
        window.lists().addUserToList(name);
    // The marks come with every connect and account command; here after adding by hand.
    m_window->lists().markAccounts(window.accountCommands().reachableAccounts());

    // Finds the item anew at each call. A hidden row is found too, which the filter checks need; a
    // name not listed would make front() read an empty list.
    const auto item = [this](const QString& name) {
        return userList().findItems(name, Qt::MatchExactly).front();
    };
    EXPECT_EQ(item(inactive)->toolTip(), QStringLiteral("Srp: inactive: cannot log in"));
    EXPECT_TRUE(item(inactive)->font().italic());
    EXPECT_EQ(item(inactive)->foreground().color(), QColor(128, 128, 128));
    EXPECT_EQ(item(admin)->toolTip(), QStringLiteral("Srp: active, admin flag"));
    EXPECT_TRUE(item(admin)->font().bold());
    EXPECT_FALSE(item(legacy)->font().bold());
    // Compared as images, because QImage compares pixels and QPixmap offers no such comparison.
    EXPECT_NE(item(admin)->data(Qt::DecorationRole).value<QPixmap>().toImage(),
              item(legacy)->data(Qt::DecorationRole).value<QPixmap>().toImage())
        << "the admin's icon has its mark";

    // The gallery's picture of the list with an inactive account and an admin.
    userList().scrollToItem(item(inactive));
    QApplication::processEvents();
    // Saving a picture does not create folders, so the path is made first.
    QDir().mkpath(QStringLiteral(WARDEX_GALLERY_DIR));
    EXPECT_TRUE(m_window->grab().save(
        QDir(QStringLiteral(WARDEX_GALLERY_DIR)).filePath("users_panel_accounts.png")));
    const QPixmap list = userList().grab();
    EXPECT_TRUE(list.scaled(list.size() * 3)
                    .save(QDir(QStringLiteral(WARDEX_GALLERY_DIR))
                              .filePath("users_panel_accounts_list.png")));

    EXPECT_EQ(window.lists().filterPlugins(),
              (QStringList{QStringLiteral("Srp"), QStringLiteral("Legacy_UserManager")}));
    // Filtering hides rows and removes none, so the items can still be found and asked whether
    // they are hidden.
    window.lists().filterByPlugin(QStringLiteral("Legacy_UserManager"));
    EXPECT_FALSE(item(legacy)->isHidden());
    EXPECT_TRUE(item(admin)->isHidden());
    EXPECT_TRUE(item(QStringLiteral("BOB"))->isHidden()) << "no account of that plugin";
    // An empty plugin name lifts the filter.
    window.lists().filterByPlugin(QString());
    EXPECT_FALSE(item(admin)->isHidden());
    EXPECT_EQ(errors, QStringList{});
}

TEST(AccountMarks, TheHintTellsEachPluginsAccountAndTheInterBaseLayoutNone) {
    using accounts::AccountSummary;
    // Read against the result, the fields are name, plugin, active and admin flag: Srp with false
    // and true gives "inactive ... admin flag". There is one line per plugin in the order given,
    // joined by a line break with none at the end.
    EXPECT_EQ(accountHint({{"ANN", "Srp", false, true}, {"ANN", "Legacy_UserManager", true, true}}),
              QStringLiteral("Srp: inactive: cannot log in, admin flag\n"
                             "Legacy_UserManager: active, admin flag"));
    // An empty plugin name marks an account of the InterBase layout, for which there is nothing to
    // tell.
    EXPECT_EQ(accountHint({{"ANN", "", true, false}}), QString());
    EXPECT_EQ(accountHint({}), QString());
    QPixmap icon(12, 12);
    icon.fill(QColor(0, 0, 255));
    // The arguments after the icon are the admin flag and then inactive. With neither set the
    // picture comes back unchanged.
    EXPECT_EQ(markedDecoration(icon, false, false).toImage(), icon.toImage());
    const QImage greyed = markedDecoration(icon, false, true).toImage();
    // The icon is pure blue, so red is 0 and blue 255 in the source pixel. The two can be equal
    // only once the colour has been taken out.
    EXPECT_EQ(qRed(greyed.pixel(0, 0)), qBlue(greyed.pixel(0, 0))) << "grey";
    const QImage flagged = markedDecoration(icon, true, false).toImage();
    // Pixel (9, 9) of the 12 by 12 icon lies near the lower right corner, inside the dot. Pixel
    // (1, 1), checked next, lies outside it and keeps the icon's blue.
    EXPECT_EQ(QColor(flagged.pixel(9, 9)), QColor(255, 0, 0)) << "the red dot";
    EXPECT_EQ(QColor(flagged.pixel(1, 1)), QColor(0, 0, 255));
}

TEST(AccountQuestions, TheDeleteQuestionOfTheWindowDefaultsToNo) {
    // Uses the window's real dialogs instead of the answers that the window tests set in advance.
    const Prompts prompts = dialogPrompts(nullptr);
    QString defaultButton;
    // Set up before the question, because confirmDestructive does not return until the box has
    // been answered.
    wdx::test::answerNextDialog([&defaultButton](QWidget& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        ASSERT_NE(box, nullptr);
        // The caption is copied while the box still exists. Without a default button it stays
        // empty, and the last check fails.
        defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_FALSE(prompts.confirmDestructive(QStringLiteral("Delete?")))
        << "Return takes the default, No";
    // The ampersand that marks a keyboard shortcut is taken out first, so "&No" and "No" compare
    // alike.
    EXPECT_EQ(defaultButton.remove(u'&'), QStringLiteral("No"));
}

} // namespace wdx::mainwin::test
