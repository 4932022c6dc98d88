// The main window in daily use, driven by mouse and key events on its real
// widgets against a private copy of the fixture: the hints and texts that
// tell the administrator what the window holds and what it does.
#include "editing_fixture.h"

#include "controls/decorated_panel.h"
#include "mainwin/dialogs/columns_dialog.h"
#include "mainwin/dialogs/prompts.h"
#include "mainwin/dialogs/script_file.h"
#include "mainwin/grid/grid_legend.h"
#include "mainwin/grid/privilege_cells.h"
#include "mainwin/lists/list_filter.h"
#include "mainwin/status_line.h"
#include "mainwin/window_placement.h"
#include "markup/about_window.h"

#include "dialog_answers.h"
#include "grid_pixels.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>

#include <algorithm>

namespace wdx::mainwin::test {
namespace {

using store::PrivilegeKind;

class DailyUseTest : public EditingWindowTest {
protected:
    // The hint of a grid cell, as hovering it shows.
    QString cellHint(GridCoord cell) {
        const QPoint at = centreOf(cell);
        QHelpEvent help(QEvent::ToolTip, at, grid().viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid().viewport(), &help);
        const QString text = QToolTip::text();
        QToolTip::hideText();
        return text;
    }
    StatusLine& statusLine() const { return widget<StatusLine>("statusLine"); }
    // The header's button of each data column, left to right.
    std::vector<controls::VButton*> columnHeaders() const {
        std::vector<controls::VButton*> buttons;
        for (auto* b : widget<QWidget>("columnHeader").findChildren<controls::VButton*>()) {
            if (b->objectName() != QLatin1String("nameColumnButton"))
                buttons.push_back(b);
        }
        std::sort(buttons.begin(), buttons.end(),
                  [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
        return buttons;
    }
    StatusNote note() const { return statusLine().note(); }
    // Whether the cell shows the mark of a pending change in its top-right
    // corner: read on the mark's second row, inside a focus frame.
    bool markedPending(GridCoord cell) {
        grid().setTopRow(std::min(cell.row, grid().topRow()));
        const QImage image = wdx::test::renderViewport(grid());
        const QRect r = grid().cellRect(cell);
        const auto at = [&](int fromRight) {
            return wdx::test::pixel(image, {r.right() - fromRight, r.top() + 1});
        };
        return at(1) == PendingMarkColor && at(PendingMarkSize - 2) == PendingMarkColor &&
               at(PendingMarkSize - 1) != PendingMarkColor;
    }
};

// ---- the status line ----

TEST_F(DailyUseTest, EditsTheRulesRefuseSayWhyOnTheStatusLine) {
    openOnCopy();
    chooseUser("DAVE");
    const int orders = rowOf("T_ORDERS");
    EXPECT_EQ(note().kind, NoteKind::Plain);
    EXPECT_TRUE(note().text.startsWith("connected as SYSDBA to ")) << qPrintable(note().text);

    // A cell whose kind does not apply to the object.
    doubleClickCell({6, orders});
    EXPECT_EQ(note(),
              (StatusNote{"EXECUTE does not apply to the relation T_ORDERS", NoteKind::Refused}));
    EXPECT_EQ(pending(), 0);
    // A change clears it.
    doubleClickCell({1, orders});
    EXPECT_EQ(note(), StatusNote{});

    // By object, the connected user's own row cannot be edited.
    key(Qt::Key_O, Qt::AltModifier);
    const auto sysdba = userList().findItems("SYSDBA", Qt::MatchExactly);
    ASSERT_EQ(sysdba.size(), 1);
    objectList().setCurrentItem(objectList().findItems("T_ORDERS", Qt::MatchExactly).front());
    doubleClickCell({2, userList().row(sysdba.front()) + 1});
    EXPECT_EQ(note().text, "these are your own privileges (SYSDBA): another administrator can "
                           "change them");
    // Cut to the strip, whole in its hint.
    EXPECT_EQ(statusLine().toolTip(), note().text);
    key(Qt::Key_U, Qt::AltModifier);

    // Ticked, SYSDBA's own slots are refused beside DAVE's change.
    chooseUser("DAVE");
    tickUser("SYSDBA");
    clickCell({2, orders});
    key(Qt::Key_F5);
    EXPECT_EQ(note().text, "1 changed, 1 refused: these are your own privileges (SYSDBA): "
                           "another administrator can change them");
    EXPECT_EQ(note().kind, NoteKind::Refused);
}

TEST_F(DailyUseTest, ADropThatDoesNothingSaysWhy) {
    MainWindow& window = openOnCopy();
    window.lists().addUserToList("NEWCOMER");
    click("dropUserButton");
    EXPECT_EQ(note(), (StatusNote{"nothing to drop: none of these privileges is granted",
                                  NoteKind::Plain}));
    // The connected user's own: every one refused.
    chooseUser("SYSDBA");
    click("dropUserButton");
    EXPECT_TRUE(note().text.endsWith(" changes refused, the first: these are your own "
                                     "privileges (SYSDBA): another administrator can change "
                                     "them"))
        << qPrintable(note().text);
    EXPECT_EQ(pending(), 0);
}

TEST_F(DailyUseTest, ASlotOfAnotherGrantorIsRefusedInWords) {
    openWindow();
    m_window->setLoginPrompt(wdx::test::loginAs("ALICE", wdx::test::sysdbaPassword()));
    isc4Edit().clear();
    connectTo(copy.path());
    ASSERT_TRUE(m_window->database().isConnected()) << qPrintable(errors.join('\n'));
    chooseUser("CAROL");
    // CAROL's INSERT on T_ORDERS is BOB's grant.
    doubleClickCell({2, rowOf("T_ORDERS")});
    EXPECT_EQ(note(),
              (StatusNote{"granted by BOB: only BOB, SYSDBA or a login with the role RDB$ADMIN "
                          "can change it",
                          NoteKind::Refused}));
    EXPECT_EQ(pending(), 0);
}

TEST_F(DailyUseTest, AGrantTheLoginCannotPassOnIsRefusedAtTheEdit) {
    openWindow();
    m_window->setLoginPrompt(wdx::test::loginAs("ALICE", wdx::test::sysdbaPassword()));
    isc4Edit().clear();
    connectTo(copy.path());
    ASSERT_TRUE(m_window->database().isConnected()) << qPrintable(errors.join('\n'));
    chooseUser("DAVE");
    // ALICE holds SELECT on T_ORDERS with the grant option, INSERT not at all.
    doubleClickCell({2, rowOf("T_ORDERS")});
    EXPECT_EQ(note(), (StatusNote{"you (ALICE) hold no grant option on INSERT of T_ORDERS: you "
                                  "cannot grant it",
                                  NoteKind::Refused}));
    EXPECT_EQ(pending(), 0);
    doubleClickCell({1, rowOf("T_ORDERS")});
    EXPECT_EQ(pending(), 1) << "what she may pass on she grants";
    EXPECT_EQ(slot("DAVE", "T_ORDERS", PrivilegeKind::Select),
              (store::PrivSlot{true, false, "ALICE"}));
}

TEST_F(DailyUseTest, ASaveCountsTheGrantsThatWentDownTheChainWithIt) {
    openOnCopy();
    confirmListAnswer = true;
    chooseUser("BOB");
    // BOB passed his INSERT on to CAROL.
    doubleClickCell({2, rowOf("T_ORDERS")});
    key(Qt::Key_F2);
    EXPECT_EQ(note(),
              (StatusNote{"1 change saved; 1 grant down the chain went with it", NoteKind::Done}));
    EXPECT_FALSE(slot("CAROL", "T_ORDERS", PrivilegeKind::Insert).granted);
}

TEST_F(DailyUseTest, ASaveCountsWhatOtherSessionsChangedOnItsObjectsSinceTheLoad) {
    openOnCopy();
    const QString reload = m_window->findChild<QAction*>(QStringLiteral("reloadDatabase"))
                               ->shortcut()
                               .toString(QKeySequence::NativeText);
    ASSERT_EQ(reload, QStringLiteral("Ctrl+R"));
    chooseUser("DAVE");
    const GridCoord insert{2, rowOf("T_ORDERS")};
    const GridCoord update{3, rowOf("T_ORDERS")};
    const GridCoord remove{4, rowOf("T_ORDERS")};
    const struct {
        GridCoord cell;
        std::vector<const char*> meanwhile;
        const char* note;
    } cases[] = {
        // Two grants and a revoke on the table the save touches; a grant on
        // another table is not read back, and not counted.
        {insert,
         {"grant delete on T_ORDERS to user ALICE", "grant update on T_ORDERS to user BOB",
          "revoke update (QTY, NOTE) on T_ORDERS from user ERIN",
          "grant select on T_UNGRANTED to user ALICE"},
         "1 change saved; 3 other grants changed since the load: Ctrl+R reloads"},
        // Counted since the last save read them back; an option given
        // counts as a change of the grant.
        {update,
         {"grant delete on T_ORDERS to user ALICE with grant option"},
         "1 change saved; 1 other grant changed since the load: Ctrl+R reloads"},
        {remove, {}, "1 change saved"},
    };
    for (const auto& c : cases) {
        doubleClickCell(c.cell);
        ASSERT_EQ(pending(), 1);
        for (const char* sql : c.meanwhile)
            runAsSysdba(sql);
        key(Qt::Key_F2);
        EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));
        EXPECT_EQ(note(), (StatusNote{c.note, NoteKind::Done})) << c.note;
        EXPECT_EQ(pending(), 0);
    }
    // What the read-back found is in the grid at once.
    EXPECT_TRUE(slot("ALICE", "T_ORDERS", PrivilegeKind::Delete).grantOption);
    EXPECT_FALSE(slot("ERIN", "T_ORDERS", PrivilegeKind::Update).granted);
}

TEST_F(DailyUseTest, NamesWithNumbersSortByTheirValueInBothLists) {
    openOnCopy();
    for (const char* sql : {"create table T10 (ID integer)", "create table T2 (ID integer)",
                            "grant select on T10 to user U10", "grant select on T10 to user U2",
                            "grant select on T2 to user U100"})
        runAsSysdba(sql);
    key(Qt::Key_F4);
    connectTo(copy.path());
    ASSERT_TRUE(m_window->database().isConnected()) << qPrintable(errors.join('\n'));
    const auto rowIn = [](const QListWidget& list, const char* name) {
        const QList<QListWidgetItem*> found = list.findItems(name, Qt::MatchExactly);
        return found.isEmpty() ? -1 : list.row(found.front());
    };
    EXPECT_LT(rowIn(userList(), "U2"), rowIn(userList(), "U10"));
    EXPECT_LT(rowIn(userList(), "U10"), rowIn(userList(), "U100"));
    EXPECT_GE(rowIn(userList(), "U2"), 0);
    EXPECT_LT(rowIn(objectList(), "T2"), rowIn(objectList(), "T10"));
    EXPECT_GE(rowIn(objectList(), "T2"), 0);
}

TEST_F(DailyUseTest, TheLegendShowsEveryMarkerAndEveryColumnInWords) {
    openOnCopy();
    EXPECT_NE(button("nameColumnButton").hint().indexOf("legend"), -1);
    key(Qt::Key_F1);
    auto* legend = m_window->findChild<GridLegend*>("gridLegend");
    ASSERT_NE(legend, nullptr);
    EXPECT_TRUE(legend->isVisible());
    // Every column's letter with its meaning in words, in its own colour.
    std::vector<QString> captions;
    for (const GridLegend::Entry& e : legend->entries()) {
        if (!e.caption.isEmpty())
            captions.push_back(e.caption);
        EXPECT_FALSE(e.meaning.isEmpty());
    }
    EXPECT_EQ(captions,
              (std::vector<QString>{"S", "I", "U", "D", "R", "X", "M", "G", "C", "L", "O"}));
    const auto meaningOf = [legend](const QString& caption) {
        for (const GridLegend::Entry& e : legend->entries())
            if (e.caption == caption)
                return e.meaning;
        return QString();
    };
    EXPECT_EQ(meaningOf("S"), "SELECT: read the rows");
    EXPECT_EQ(meaningOf("R"), "REFERENCES: refer to it in a foreign key");
    // The samples are drawn as the grid draws its cells.
    const QImage image = legend->grab().toImage();
    const auto entryMeaning = [legend](const char* start) {
        for (std::size_t i = 0; i < legend->entries().size(); ++i)
            if (legend->entries()[i].meaning.startsWith(start))
                return static_cast<int>(i);
        return -1;
    };
    const int option = entryMeaning("granted with the grant option");
    const int pending = entryMeaning("changed, not saved yet");
    const int foreign = entryMeaning("granted by another user");
    const int current = entryMeaning("the current cell");
    ASSERT_GE(std::min({option, pending, foreign, current}), 0);
    EXPECT_EQ(image.pixel(legend->sampleRect(option).center()), qRgb(0, 128, 0));
    const QRect p = legend->sampleRect(pending);
    EXPECT_EQ(image.pixel(p.right() - 1, p.top()), PendingMarkColor);
    EXPECT_EQ(image.pixel(legend->sampleRect(foreign).topLeft() + QPoint(1, 1)), ForeignBackground);
    EXPECT_EQ(image.pixel(legend->sampleRect(current).topLeft()), FocusFrameColor);
    QTest::keyClick(legend, Qt::Key_Escape);
    EXPECT_FALSE(legend->isVisible());
    // The name header's click opens it too.
    QTest::mouseClick(&button("nameColumnButton"), Qt::LeftButton);
    EXPECT_TRUE(legend->isVisible());
}

// The hint a real hover shows: the mouse moved onto the widget, then Qt's
// own wait for the tooltip.
QString hoverHint(QWidget& target) {
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 3000))
        return QString();
    QTest::mouseMove(target.window(), target.mapTo(target.window(), QPoint(1, 1)));
    QTest::mouseMove(target.window(), target.mapTo(target.window(), target.rect().center()));
    if (!QTest::qWaitFor([] { return QToolTip::isVisible(); }, 3000))
        return QString();
    return QToolTip::text();
}

TEST_F(DailyUseTest, TheUserStripAndTheColumnHeadersSayWhatTheyAreFromTheFirstHover) {
    openOnCopy();
    const std::pair<const char*, const char*> buttons[] = {
        {"addUserButton", "add existing user"},
        {"newUserButton", "create new user"},
        {"editUserButton", "edit existing user"},
        {"dropUserButton", "drop user privileges"},
        {"copyPrivilegesButton", "set privileges for checked users as for selected user"},
        {"deleteAccountButton", "delete account"},
    };
    for (const auto& [name, words] : buttons)
        EXPECT_TRUE(hoverHint(button(name)).startsWith(QLatin1String(words))) << name;
    // The headers by their letters, in the strip over the grid.
    QWidget* strip = button("selectColumnButton").parentWidget();
    const std::pair<const char*, const char*> headers[] = {
        {"S", "S: SELECT \u2014 read the rows"},
        {"U", "U: UPDATE \u2014 change rows"},
        {"R", "R: REFERENCES \u2014 refer to it in a foreign key"},
        {"M", "M: MEMBER of the role"},
        {"O", "O: DROP ANY \u2014 drop any object"},
    };
    for (const auto& [letter, words] : headers) {
        controls::VButton* header = nullptr;
        for (auto* b : strip->findChildren<controls::VButton*>(Qt::FindDirectChildrenOnly))
            if (b->caption() == QLatin1String(letter))
                header = b;
        ASSERT_NE(header, nullptr) << letter;
        const QString hint = hoverHint(*header);
        EXPECT_TRUE(hint.startsWith(QString::fromUtf8(words))) << letter << qPrintable(hint);
    }
}

// Whether a check box has room for its box, its spacing and its words.
void expectWordsWhole(const QCheckBox& box) {
    EXPECT_LE(box.sizeHint().width(), box.width()) << qPrintable(box.objectName());
}

TEST_F(DailyUseTest, TheGrantOptionBoxesAndTheColumnsDialogShowTheirWordsWhole) {
    openOnCopy();
    auto& option = widget<QCheckBox>("grantOptionCheckBox");
    expectWordsWhole(option);
    // Where it was, growing to the right within the strip's frame.
    EXPECT_EQ(option.geometry().topLeft(), QPoint(40, 2));
    EXPECT_EQ(option.height(), 17);
    const auto& strip = widget<controls::VPanel>("grantStrip");
    EXPECT_LE(option.geometry().right(), strip.innerRect().toQRect().right());

    ColumnsDialog dialog(QStringLiteral("UPDATE on T_ORDERS_OF_THE_LAST_QUARTER for DAVE"),
                         {QStringLiteral("ID"), QStringLiteral("QTY")}, {}, m_window.get());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    expectWordsWhole(*dialog.findChild<QCheckBox*>(QStringLiteral("columnsGrantOption")));
    // The message above the list, every line of it within the dialog.
    auto* message = dialog.findChild<QLabel*>();
    ASSERT_NE(message, nullptr);
    const QFontMetrics metrics(message->font());
    EXPECT_LE(message->geometry().right(), dialog.rect().right());
    EXPECT_GE(message->height(), message->heightForWidth(message->width()));
    for (const QString& word : message->text().split(QLatin1Char(' ')))
        EXPECT_LE(metrics.horizontalAdvance(word), message->contentsRect().width())
            << qPrintable(word);
}

TEST_F(DailyUseTest, TheSaveFileDialogShowsItsColumnsWhole) {
    const Prompts prompts = dialogPrompts(nullptr);
    QStringList cut;
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen = true;
        dialog->setViewMode(QFileDialog::Detail);
        QCoreApplication::processEvents();
        auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        QHeaderView* header = view->header();
        // Every column but the last, which takes the rest, has room for its title.
        for (int c = 0; c + 1 < header->count(); ++c) {
            if (header->isSectionHidden(c))
                continue;
            if (header->sectionSize(c) < header->sectionSizeHint(c))
                cut << view->model()->headerData(c, Qt::Horizontal).toString();
        }
        dialog->reject();
    });
    EXPECT_TRUE(prompts.saveFile(sqlScriptFiles(), QStringLiteral("grants.sql")).isEmpty());
    EXPECT_TRUE(seen);
    EXPECT_EQ(cut, QStringList{});
}

TEST_F(DailyUseTest, WhoIsConnectedIsInTheTitleAndAReconnectStartsTheStatusLineAnew) {
    openOnCopy();
    const QString path = QString::fromStdString(m_window->database().databaseName());
    EXPECT_EQ(m_window->windowTitle(), "IB Wardex v2 - SYSDBA on " + path);
    EXPECT_EQ(note().text, "connected as SYSDBA to " + path);
    chooseUser("DAVE");
    doubleClickCell({6, rowOf("T_ORDERS")});
    EXPECT_EQ(note().kind, NoteKind::Refused);
    key(Qt::Key_F4);
    EXPECT_EQ(m_window->windowTitle(), "IB Wardex v2");

    // ALICE with a role of hers, named at login.
    runAsSysdba("grant R_CLERK to ALICE");
    m_window->setLoginPrompt([](db::LoginRequest& request) {
        request.userName = "ALICE";
        request.password = common::Secret(wdx::test::sysdbaPassword());
        request.roleName = "R_CLERK";
        return true;
    });
    connectTo(copy.path());
    ASSERT_TRUE(m_window->database().isConnected()) << qPrintable(errors.join('\n'));
    const QString who = QStringLiteral("ALICE with the role R_CLERK");
    EXPECT_EQ(m_window->windowTitle(), "IB Wardex v2 - " + who + " on " + path);
    EXPECT_EQ(note(), (StatusNote{"connected as " + who + " to " + path, NoteKind::Plain}))
        << "nothing of the earlier connection is left";
}

TEST_F(DailyUseTest, SavesAndCancelsSayWhatTheyDidAndPendingCellsAreMarked) {
    openOnCopy();
    chooseUser("DAVE");
    const GridCoord select{1, rowOf("T_ORDERS")};
    const GridCoord insert{2, rowOf("T_ORDERS")};
    const GridCoord ungranted{1, rowOf("T_UNGRANTED")};
    EXPECT_FALSE(markedPending(insert));
    doubleClickCell(insert);
    doubleClickCell(select);
    doubleClickCell(select); // granted and revoked again: nothing to send
    EXPECT_TRUE(markedPending(insert));
    EXPECT_FALSE(markedPending(select));
    // A revoke is marked too, though the cell shows no marker.
    chooseUser("CAROL");
    doubleClickCell(select);
    EXPECT_FALSE(slot("CAROL", "T_ORDERS", PrivilegeKind::Select).granted);
    EXPECT_TRUE(markedPending(select));
    key(Qt::Key_F7);
    EXPECT_EQ(note(), (StatusNote{"2 changes cancelled", NoteKind::Done}));
    EXPECT_FALSE(markedPending(select));

    chooseUser("DAVE");
    doubleClickCell(insert);
    key(Qt::Key_F2);
    EXPECT_EQ(note(), (StatusNote{"1 change saved", NoteKind::Done}));
    EXPECT_FALSE(markedPending(insert));
    EXPECT_EQ(rows("DAVE", "T_ORDERS"),
              (std::set<std::tuple<std::string, std::string, int>>{{"I", "SYSDBA", 0}}));

    // Three changes, one of them on a table dropped meanwhile.
    doubleClickCell(select);
    doubleClickCell({4, insert.row});
    doubleClickCell(ungranted);
    runAsSysdba("drop table T_UNGRANTED");
    key(Qt::Key_F2);
    EXPECT_EQ(note(), (StatusNote{"2 saved, 1 refused: see the list", NoteKind::Refused}));
    ASSERT_EQ(lists.size(), 1);
    EXPECT_TRUE(markedPending(ungranted)) << "still pending";
    EXPECT_FALSE(markedPending(select));
}

TEST_F(DailyUseTest, TheHintListsEveryGrantorAlsoAfterASave) {
    openOnCopy();
    chooseUser("CAROL");
    const GridCoord select{1, rowOf("T_ORDERS")};
    EXPECT_EQ(cellHint(select), "SELECT on T_ORDERS for CAROL\n"
                                "granted by ALICE\n"
                                "granted by BOB");

    // SYSDBA adds a grant of its own with grant option: read back, the
    // database holds three grantors' rows.
    clickCell(select);
    QTest::mouseClick(&widget<QCheckBox>("grantOptionCheckBox"), Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_EQ(cellHint(select), "SELECT on T_ORDERS for CAROL\n"
                                "granted by SYSDBA, with grant option\n"
                                "changed, not saved yet\n"
                                "in the database: granted by ALICE\n"
                                "in the database: granted by BOB");
    key(Qt::Key_F2);
    ASSERT_EQ(pending(), 0) << qPrintable(lists.join('\n'));
    EXPECT_EQ(rows("CAROL", "T_ORDERS"),
              (std::set<std::tuple<std::string, std::string, int>>{
                  {"I", "BOB", 1}, {"S", "ALICE", 0}, {"S", "BOB", 0}, {"S", "SYSDBA", 1}}));
    EXPECT_EQ(cellHint(select), "SELECT on T_ORDERS for CAROL\n"
                                "granted by ALICE\n"
                                "granted by BOB\n"
                                "granted by SYSDBA, with grant option");
}

// ---- filters ----

TEST(ListFilter, CountsTheShownOfAllWithTheWordWhereItFits) {
    QListWidget list;
    FilterField field;
    field.resize(300, 17);
    field.show();
    const ListFilter filter(list, field, "user", "users");
    EXPECT_EQ(field.count(), "") << "nothing to count";
    for (int i = 0; i < 1000; ++i)
        list.addItem(QStringLiteral("USER_%1").arg(i, 4, 10, QLatin1Char('0')));
    EXPECT_EQ(field.count(), "1,000 users");
    QTest::keyClicks(&field, "r_00");
    EXPECT_EQ(filter.shownCount(), 100);
    EXPECT_EQ(field.count(), "100 of 1,000 users");
    QTest::keyClicks(&field, "42");
    EXPECT_EQ(field.count(), "1 of 1,000 users");
    EXPECT_EQ(filter.firstShownRow(), 42);
    // Too narrow for the word and room to type: the numbers alone.
    field.resize(100, 17);
    EXPECT_EQ(field.count(), "1 of 1,000");
    // Entries that come later are filtered as they come.
    list.addItem("USER_0042_COPY");
    list.addItem("OTHER");
    EXPECT_FALSE(list.item(1000)->isHidden());
    EXPECT_TRUE(list.item(1001)->isHidden());
    EXPECT_EQ(field.count(), "2 of 1,002");
    EXPECT_EQ(ListFilter::number(10437), "10,437");
}

TEST_F(DailyUseTest, FiltersKeepTicksAndTheCurrentEntryWhileItIsShown) {
    MainWindow& window = openOnCopy();
    auto& users = widget<FilterField>("userFilter");
    const int all = userList().count();
    EXPECT_EQ(users.count(), QString("%1 users").arg(all));
    tickUser("CAROL");
    tickUser("ERIN");
    chooseUser("DAVE");

    // A part of the name, letter case aside: DAVE and Dave stay, DAVE current.
    users.setFocus();
    QTest::keyClicks(&users, "aV");
    QStringList shown;
    for (int row = 0; row < userList().count(); ++row)
        if (!userList().isRowHidden(row))
            shown << userList().item(row)->text();
    EXPECT_EQ(shown, (QStringList{"DAVE", "Dave"}));
    // The user strip's field, beside the account buttons, is too narrow for the word.
    EXPECT_EQ(users.count(), QString("2 of %1").arg(all));
    EXPECT_EQ(window.currentUser(), "DAVE");
    EXPECT_EQ(userList().currentItem()->text(), "DAVE");
    // Hidden, the ticked users keep their ticks and still take the edits.
    EXPECT_EQ(window.lists().tickedUsers(), (std::vector<store::Grantee>{{"CAROL"}, {"ERIN"}}));
    clickCell({4, rowOf("T_ORDERS")});
    key(Qt::Key_F5);
    for (const char* user : {"DAVE", "CAROL", "ERIN"})
        EXPECT_TRUE(slot(user, "T_ORDERS", PrivilegeKind::Delete).granted) << user;

    // Nothing shown: the current user stays.
    users.setFocus();
    QTest::keyClicks(&users, "zz");
    EXPECT_EQ(users.count(), QString("0 of %1").arg(all));
    EXPECT_EQ(window.currentUser(), "DAVE");
    // The current user hidden: the first shown becomes current, and the grid shows it.
    users.clear();
    QTest::keyClicks(&users, "lic");
    EXPECT_EQ(window.currentUser(), "ALICE");
    EXPECT_EQ(button("selectionPlate").caption(), "ALICE");
    // Emptied, every entry is back, ticks as they were.
    users.clear();
    EXPECT_EQ(users.count(), QString("%1 users").arg(all));
    for (int row = 0; row < userList().count(); ++row)
        EXPECT_FALSE(userList().isRowHidden(row));
    EXPECT_EQ(window.lists().tickedUsers(), (std::vector<store::Grantee>{{"CAROL"}, {"ERIN"}}));
    EXPECT_EQ(window.currentUser(), "ALICE");

    // A user added while the filter hides him is shown: the filter empties.
    QTest::keyClicks(&users, "dav");
    window.lists().addUserToList("NEWCOMER");
    EXPECT_TRUE(users.text().isEmpty());
    EXPECT_EQ(window.currentUser(), "NEWCOMER");
}

// The filters find an entry in their list; the grid shows all its rows
// whatever the other list's filter hides, and the commands over the whole
// grid reach them all.
TEST_F(DailyUseTest, TheGridShowsEveryRowWhateverTheFilters) {
    MainWindow& window = openOnCopy();
    auto& users = widget<FilterField>("userFilter");
    auto& objects = widget<FilterField>("objectFilter");
    QTest::keyClicks(&users, "dave");
    ASSERT_EQ(users.count(), QString("2 of %1").arg(userList().count()));

    key(Qt::Key_O, Qt::AltModifier);
    EXPECT_TRUE(objects.isVisible());
    EXPECT_FALSE(users.isVisible());
    EXPECT_EQ(grid().rowCount(), userList().count() + 1) << "every user, not the two shown";
    const int allObjects = objectList().count();
    EXPECT_EQ(objects.count(), QString("%1 objects").arg(allObjects));
    objectList().setCurrentItem(objectList().findItems("T_ORDERS", Qt::MatchExactly).front());
    QTest::keyClicks(&objects, "ord");
    EXPECT_EQ(window.currentObject(), "T_ORDERS") << "still shown";
    EXPECT_TRUE(objects.count().endsWith(QString(" of %1 objects").arg(allObjects)))
        << qPrintable(objects.count());

    key(Qt::Key_U, Qt::AltModifier);
    EXPECT_EQ(grid().rowCount(), allObjects + 1) << "every object, not those shown by object";
    EXPECT_EQ(users.text(), "dave") << "each list keeps its filter";
    EXPECT_EQ(objects.text(), "ord");
    // Disconnected, the lists and their filters are empty.
    key(Qt::Key_F4);
    EXPECT_TRUE(users.text().isEmpty());
    EXPECT_TRUE(objects.text().isEmpty());
    EXPECT_EQ(users.count(), "");
}

// ---- size and place ----

TEST(WindowPlacement, AStoredPlaceIsBroughtWithinTheScreen) {
    const QSize smallest(681, 420);
    const QRect screen(0, 0, 1280, 800);
    const struct {
        QRect stored;
        QRect placed;
        const char* what;
    } cases[] = {
        {{100, 50, 900, 600}, {100, 50, 900, 600}, "inside: as it was"},
        {{100, 50, 300, 200}, {100, 50, 681, 420}, "smaller than the smallest size"},
        {{1000, 700, 900, 600}, {380, 200, 900, 600}, "off the right and the bottom"},
        {{-500, -80, 900, 600}, {0, 0, 900, 600}, "off the left and the top"},
        {{10, 10, 3000, 2000}, {0, 0, 1280, 800}, "larger than the screen"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(placeWithin(c.stored, smallest, screen), c.placed) << c.what;
    // A screen smaller than the smallest size: the smallest size at its corner.
    EXPECT_EQ(placeWithin({50, 50, 900, 600}, smallest, {0, 0, 640, 400}), QRect(0, 0, 681, 420));
    // On a second screen beside the first.
    EXPECT_EQ(placeWithin({3000, 100, 800, 500}, smallest, {1280, 0, 1920, 1080}),
              QRect(2400, 100, 800, 500));
}

TEST_F(DailyUseTest, SizeAndPlaceAreRememberedAndRestoredWithinTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    MainWindow& first = openWindow();
    // No place stored: the smallest size, centred.
    EXPECT_EQ(first.size(), first.smallestSize());
    // Centred, give or take the frame.
    EXPECT_LE((first.geometry().center() - screen.center()).manhattanLength(), 6);

    const QRect moved(screen.x() + 20, screen.y() + 30, first.smallestSize().width() + 60,
                      first.smallestSize().height() + 40);
    first.setGeometry(moved);
    QApplication::processEvents();
    closeWindow();
    EXPECT_EQ(readWindowPlace(), (WindowPlace{moved, false}));
    EXPECT_EQ(openWindow().geometry(), moved);

    // Maximised, it opens maximised and keeps its normal place for later.
    m_window->showMaximized();
    QApplication::processEvents();
    closeWindow();
    EXPECT_EQ(readWindowPlace(), (WindowPlace{moved, true}));
    MainWindow& maximized = openWindow();
    EXPECT_TRUE(maximized.isMaximized());
    maximized.showNormal();
    QApplication::processEvents();
    EXPECT_EQ(maximized.geometry(), moved);
    closeWindow();

    // A place off the screen (another screen, since gone) comes back onto it.
    writeWindowPlace({QRect(screen.right() + 500, screen.bottom() + 300, 700, 450), false});
    const QRect back = openWindow().geometry();
    EXPECT_TRUE(screen.contains(back)) << back.x() << "," << back.y();
    EXPECT_EQ(back.size(), QSize(700, 450));
}

// The first design's places of the window's parts, in a window of its six
// privilege columns; at the smallest size the parts right of the grid lie
// further right, and the strips across are wider, by the columns beyond them.
constexpr QSize firstDesignSize{591, 420};
struct Place {
    const char* name;
    QRect place;
    int moves; // by the columns beyond the six
    int grows;
    bool byObject = false; // shown by object, else by user
};
constexpr Place firstDesignPlaces[] = {
    {"databaseStrip", {8, 8, 193, 21}, 0, 0},
    {"securityStrip", {204, 8, 373, 25}, 0, 1},
    {"pathStrip", {9, 32, 568, 29}, 0, 1},
    {"gridTitleStrip", {12, 68, 365, 21}, 0, 1},
    {"privilegeGrid", {12, 92, 365, 281}, 0, 1},
    {"progressStrip", {12, 372, 293, 13}, 0, 1},
    {"selectionStrip", {12, 384, 41, 21}, 0, 0},
    {"grantStrip", {72, 384, 145, 21}, 0, 0},
    {"saveStrip", {232, 384, 73, 21}, 0, 0},
    {"aboutStrip", {304, 384, 73, 21}, 1, 0},
    {"sideTitleStrip", {384, 68, 193, 21}, 1, 0},
    {"groupStrip", {384, 92, 193, 25}, 1, 0},
    {"userList", {384, 116, 193, 265}, 1, 0},
    {"userStrip", {384, 380, 193, 25}, 1, 0},
    // By object the object list is shorter than first drawn by the strip of
    // its filter, which hangs under it where the user strip is by user.
    {"objectList", {384, 92, 193, 289}, 1, 0, true},
    {"objectStrip", {384, 380, 193, 25}, 1, 0, true},
};

TEST_F(DailyUseTest, AtTheSmallestSizeEveryPartIsWhereTheFirstDesignHasIt) {
    MainWindow& window = openOnCopy();
    ASSERT_EQ(window.size(), window.smallestSize());
    const int columns = window.smallestSize().width() - firstDesignSize.width();
    ASSERT_EQ(columns, 19 + 17 + 19 + 17 + 19);
    ASSERT_EQ(window.smallestSize().height(), firstDesignSize.height());
    const auto expectPlaces = [&](bool byObject) {
        for (const Place& p : firstDesignPlaces) {
            if (p.byObject != byObject)
                continue;
            const QRect expected =
                p.place.adjusted(p.moves * columns, 0, (p.moves + p.grows) * columns, 0);
            EXPECT_EQ(widget<QWidget>(p.name).geometry(), expected) << p.name;
        }
    };
    expectPlaces(false);
    EXPECT_EQ(grid().columnWidth(0), MainWindow::NameColumnWidth);
    // The header as first drawn: a letter over each column of 17, the
    // buttons alternately 19 and 17 wide.
    EXPECT_EQ(widget<QWidget>("columnHeader").geometry(),
              QRect(12, 92, 231 + 6 * 19 + 5 * 17 + 1, 19));
    EXPECT_EQ(button("nameColumnButton").geometry(), QRect(0, 0, 231, 19));
    const std::vector<controls::VButton*> headers = columnHeaders();
    ASSERT_EQ(static_cast<int>(headers.size()), window.gridModel().columnCount());
    int left = 231;
    for (int c = 0; c < static_cast<int>(headers.size()); ++c) {
        const int width = c % 2 == 0 ? 19 : 17;
        EXPECT_EQ(headers[c]->geometry(), QRect(left, 0, width, 19)) << c;
        EXPECT_EQ(headers[c]->caption(), window.gridModel().columnHeading(c).caption) << c;
        EXPECT_EQ(grid().columnWidth(c + 1), DrawGrid::DefaultCellSize) << c;
        left += width;
    }
    // Nothing but the first design's strips: the status line names who connected.
    EXPECT_TRUE(widget<StatusLine>("statusLine").text().startsWith("connected as "));
    key(Qt::Key_O, Qt::AltModifier);
    expectPlaces(true);
}

TEST_F(DailyUseTest, AGrownWindowWidensThePrivilegeColumnsAndShowsTheirWordsWhereTheyFit) {
    MainWindow& window = openOnCopy();
    const QSize first = window.size();
    const QRect firstUsers = userList().geometry();
    // Right of the last column to the scroll bar's place, shown or not.
    const auto gapRightOfColumns = [this] {
        const int bar = grid().style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        return grid().viewport()->width() - (grid().verticalScrollBar()->isVisible() ? 0 : bar) -
               grid().cellRect({11, 1}).right();
    };
    const int firstGap = gapRightOfColumns();
    const GridModel& model = window.gridModel();
    // Wider by what a laptop, a desktop screen and a wide one give a maximised window.
    struct Grown {
        int across;
        int wordsAtLeast; // headers that show their word
        int wordsAtMost;
    };
    for (const Grown g : {Grown{700, 1, 10}, Grown{1250, 11, 11}, Grown{2500, 11, 11}}) {
        SCOPED_TRACE(g.across);
        window.resize(first + QSize(g.across, 300));
        QApplication::processEvents();

        // The columns alike, far wider than first drawn, and the room they
        // leave in the grid as it was: no gap opens right of them.
        const int width = grid().columnWidth(1);
        EXPECT_GE(width, 50);
        for (int c = 1; c <= model.columnCount(); ++c)
            EXPECT_EQ(grid().columnWidth(c), width) << c;
        EXPECT_GE(grid().columnWidth(0), MainWindow::NameColumnWidth);
        EXPECT_EQ(gapRightOfColumns(), firstGap);

        // Each header over its column, as first drawn: from the line before
        // it to the line after it, every other one a pixel further right;
        // its word where it fits whole.
        const std::vector<controls::VButton*> headers = columnHeaders();
        int words = 0;
        for (int c = 0; c < model.columnCount(); ++c) {
            const controls::VButton& header = *headers[c];
            const QRect over(header.mapTo(&window, QPoint(0, 0)), header.size());
            const QRect cell = grid()
                                   .cellRect({c + 1, 1})
                                   .translated(grid().viewport()->mapTo(&window, QPoint(0, 0)));
            EXPECT_EQ(over.left() - cell.left(), c % 2 - 1) << c;
            EXPECT_EQ(over.right() - cell.right(), (c + 1) % 2) << c;
            const ColumnHeading heading = model.columnHeading(c);
            if (header.caption() == heading.word) {
                ++words;
                const int drawn =
                    QFontMetrics(header.captionFont().face).horizontalAdvance(heading.word);
                EXPECT_LE(drawn + 4, header.width()) << qPrintable(heading.word);
            } else {
                EXPECT_EQ(header.caption(), heading.caption) << c;
            }
        }
        EXPECT_GE(words, g.wordsAtLeast);
        EXPECT_LE(words, g.wordsAtMost);

        // The lists wider, but not by much, and the side column still at
        // the window's right edge; the strips under the grid follow it down.
        EXPECT_GT(userList().width(), firstUsers.width());
        EXPECT_LE(userList().width(), 320);
        EXPECT_EQ(window.width() - userList().geometry().right(),
                  first.width() - firstUsers.right());
        EXPECT_EQ(userList().height(), firstUsers.height() + 300);
    }
    // A mid size: the short words fit before the long ones.
    window.resize(first + QSize(700, 0));
    QApplication::processEvents();
    const std::vector<controls::VButton*> headers = columnHeaders();
    EXPECT_EQ(headers[0]->caption(), "SELECT");
    EXPECT_EQ(headers[4]->caption(), "R");

    // Back at the first size, everything where it was.
    window.resize(first);
    QApplication::processEvents();
    EXPECT_EQ(userList().geometry(), firstUsers);
    EXPECT_EQ(grid().columnWidth(0), MainWindow::NameColumnWidth);
    for (int c = 0; c < model.columnCount(); ++c) {
        EXPECT_EQ(grid().columnWidth(c + 1), DrawGrid::DefaultCellSize);
        EXPECT_EQ(headers[c]->caption(), model.columnHeading(c).caption);
    }
}

// ---- texts ----

TEST_F(DailyUseTest, OneColumnIsTheColumnInTheHint) {
    runAsSysdba("GRANT UPDATE (NOTE) ON T_ORDERS TO DAVE");
    openOnCopy();
    chooseUser("DAVE");
    EXPECT_EQ(cellHint({3, rowOf("T_ORDERS")}), "UPDATE on T_ORDERS for DAVE\n"
                                                "granted by SYSDBA\n"
                                                "on the column NOTE only");
    chooseUser("ERIN");
    EXPECT_TRUE(cellHint({3, rowOf("T_ORDERS")}).endsWith("on the columns NOTE, QTY only"));
}

TEST_F(DailyUseTest, ALongNameInTheGridTitleIsCutFromTheLeft) {
    MainWindow& window = openOnCopy();
    const QString name = QStringLiteral("A_VERY_LONG_USER_NAME_THAT_DOES_NOT_FIT");
    window.lists().addUserToList(name);
    controls::VButton& plate = button("selectionPlate");
    const QString shown = plate.caption();
    EXPECT_TRUE(shown.startsWith(QChar(0x2026))) << qPrintable(shown);
    EXPECT_TRUE(name.endsWith(shown.mid(1))) << qPrintable(shown);
    EXPECT_GT(shown.size(), 10);
    EXPECT_EQ(plate.hint(), name);
    // Drawn whole within the plate, right-aligned as any name.
    const int drawn = QFontMetrics(plate.captionFont().face).horizontalAdvance(shown);
    EXPECT_LE(drawn + 4, plate.width());

    // A wider window gives the name room; a short name needs no hint.
    window.resize(window.width() + 300, window.height());
    QApplication::processEvents();
    EXPECT_EQ(plate.caption(), name);
    EXPECT_TRUE(plate.hint().isEmpty());
    chooseUser("BOB");
    EXPECT_EQ(plate.caption(), "BOB");
}

TEST_F(DailyUseTest, TheQuestionBeforeClosingAgreesWithTheCount) {
    openOnCopy();
    m_window->setPrompts(dialogPrompts(m_window.get()));
    chooseUser("DAVE");
    clickCell({1, rowOf("T_ORDERS")});
    key(Qt::Key_F5);
    ASSERT_EQ(pending(), 1);
    for (const int count : {1, 2}) {
        if (count == 2) {
            clickCell({2, rowOf("T_ORDERS")});
            key(Qt::Key_F5);
            ASSERT_EQ(pending(), 2);
        }
        QString text;
        QString question;
        wdx::test::answerNextDialog([&](QWidget& dialog) {
            auto& box = static_cast<QMessageBox&>(dialog);
            text = box.text();
            question = box.informativeText();
            box.button(QMessageBox::Cancel)->click();
        });
        EXPECT_FALSE(m_window->close()) << "cancel keeps the window";
        EXPECT_EQ(text, count == 1 ? "One privilege change has not been saved."
                                   : "2 privilege changes have not been saved.");
        EXPECT_EQ(question, count == 1 ? "Save it before going on?" : "Save them before going on?");
    }
}

TEST_F(DailyUseTest, AboutShowsTheVersionsAndEscapeClosesIt) {
    MainWindow& window = openWindow();
    markup::AboutWindow about;
    window.setAboutWindow(&about);
    QString shown;
    bool wasVisible = false;
    QTimer::singleShot(0, &about, [&] {
        wasVisible = about.isVisible();
        shown = about.versionText();
        QTest::keyClick(about.windowHandle(), Qt::Key_Escape);
    });
    click("aboutButton");
    EXPECT_TRUE(wasVisible);
    EXPECT_FALSE(about.isVisible()) << "Escape closed it";
    EXPECT_TRUE(shown.startsWith(WARDEX_TITLE " (" WARDEX_VERSION "), client library "))
        << qPrintable(shown);
    // The client library names its version: "LI-V3.0.11.33703 Firebird 3.0".
    EXPECT_TRUE(shown.contains("Firebird")) << qPrintable(shown);
}

} // namespace
} // namespace wdx::mainwin::test
