// Renders the main window into PNG files for a person to look at:
//   main_window.png            as it starts, not connected
//   main_window_first_view.png the first view of a connect, painted once
//                              the first user's grants are in, while the
//                              rest of the rows are still to be read
//   main_window_connected.png  connected to the given database as SYSDBA,
//                              by user, a user with grants selected
//   main_window_pending.png    then edits waiting for F2, each cell marked,
//                              and the status line saying why the last
//                              double-click changed nothing
//   main_window_saved.png      then saved with F2: the status line says so
//   main_window_by_object.png  then by object, the objects filtered by "ord"
//   main_window_wide.png       then by user, wider and taller, the users
//                              filtered by "a"
//   grid_legend.png            the legend of the grid (F1)
//   main_window_maximised.png  on a copy of the employee-like fixture (that
//                              of the reach), maximised on a screen of
//                              1920 x 1080, under its title
//   main_window_chain_saved.png then a revoke of NIA's SELECT saved, which
//                              took the two grants she had made along
//   main_window_identity.png   KIM logged in with the role HR_CLERK, under
//                              the title that names them
//   main_window_every_kind.png, main_window_role.png,
//   main_window_database_group.png
//                              on a copy of the access-model fixture, system
//                              objects hidden: a user who holds every kind
//                              of privilege, a role's own grants, and the
//                              metadata classes of the DDL privileges
//
//   wardex_window_gallery [output folder [database [user]]]
//
// Without a database the connected picture shows a copy of the privilege
// fixture, opened with the embedded engine (no server needed); the fixtures
// are built by a test run. Without them it is skipped with a line that says
// so.
#include "look/classic_look.h"
#include "mainwin/dialogs/prompts.h"
#include "mainwin/grid/draw_grid.h"
#include "mainwin/main_window.h"
#include "paths/recent_paths.h"
#include "store/store_session.h"
#include "support/test_env.h"
#include "window_pictures.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>

using wdx::test::settle;

namespace {

bool save(QWidget& window, const QDir& dir, const QString& name) {
    return wdx::test::saveWindowPicture(window, dir, name);
}

// Chooses the grantee of that name and type in the user list, and brings
// the object's row into view as the current cell.
void show(wdx::mainwin::MainWindow& window, const QString& grantee, wdx::store::ObjectType type,
          const QString& object) {
    auto* users = window.findChild<QListWidget*>(QStringLiteral("userList"));
    for (int row = 0; row < users->count(); ++row) {
        const QListWidgetItem* item = users->item(row);
        if (item->text() == grantee &&
            item->data(Qt::UserRole).toInt() == wdx::store::typeCode(type))
            users->setCurrentRow(row);
    }
    auto* objects = window.findChild<QListWidget*>(QStringLiteral("objectList"));
    const auto found = objects->findItems(object, Qt::MatchExactly);
    auto* grid = window.findChild<wdx::mainwin::DrawGrid*>(QStringLiteral("privilegeGrid"));
    if (!found.isEmpty()) {
        const int row = objects->row(found.first()) + 1;
        grid->setTopRow(std::max(1, row - 2));
        grid->setCurrentCell({1, row});
    }
    settle();
}

// The pictures of the access model, on a copy of its fixture.
bool kindsPictures(const QDir& dir) {
    if (!std::filesystem::exists(wdx::test::fixtureDir() + "/kinds-template.fdb")) {
        std::printf("main_window_every_kind.png skipped: no fixtures in %s\n",
                    wdx::test::fixtureDir().c_str());
        return true;
    }
    wdx::test::WritableDatabase copy("gallery-kinds", "kinds-template.fdb");
    wdx::test::GalleryWindow shown;
    if (!shown.open(QString::fromStdString(copy.file()), "main_window_every_kind.png"))
        return false;
    wdx::mainwin::MainWindow& window = shown.window;
    if (auto* hide = window.findChild<QAction*>(QStringLiteral("hideSystemObjects")); hide)
        hide->setChecked(true);
    using wdx::store::ObjectType;
    bool ok = true;
    show(window, QStringLiteral("ALICE"), ObjectType::User, QStringLiteral("E_STOCK"));
    ok &= save(window, dir, QStringLiteral("main_window_every_kind.png"));
    show(window, QStringLiteral("R_CLERK"), ObjectType::Role, QStringLiteral("T_STOCK"));
    ok &= save(window, dir, QStringLiteral("main_window_role.png"));
    show(window, QStringLiteral("KIM"), ObjectType::User, QStringLiteral("SQL$DATABASE"));
    ok &= save(window, dir, QStringLiteral("main_window_database_group.png"));
    return ok;
}

void doubleClick(wdx::mainwin::DrawGrid& grid, wdx::mainwin::GridCoord cell) {
    const QPoint at = grid.cellRect(cell).center();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, at);
}

// Questions answered yes, errors to stderr.
wdx::mainwin::Prompts agreeingPrompts() {
    wdx::mainwin::Prompts agreeing = wdx::mainwin::decliningPrompts(
        [](const QString& text) { std::fprintf(stderr, "error: %s\n", qPrintable(text)); });
    agreeing.confirmList = [](const QString&, const QString&, const QStringList&) { return true; };
    return agreeing;
}

// A login with a role, as the login dialog gives it.
wdx::db::LoginPrompt loginWithRole(std::string user, std::string role) {
    return [user = std::move(user), role = std::move(role)](wdx::db::LoginRequest& request) {
        request.userName = user;
        request.password = wdx::common::Secret(wdx::test::sysdbaPassword());
        request.roleName = role;
        return true;
    };
}

// The pictures of daily use on a copy of the fixture laid out like an
// employee database, where NIA passed her SELECT on EMPLOYEE on to two
// others: the window maximised, a revoke of NIA's grant saved with the
// chain it takes along, and the window of a user logged in with a role,
// each under its title.
bool employeePictures(const QDir& dir) {
    if (!std::filesystem::exists(wdx::test::fixtureDir() + "/reach-template.fdb")) {
        std::printf("main_window_maximised.png skipped: no fixtures in %s\n",
                    wdx::test::fixtureDir().c_str());
        return true;
    }
    wdx::test::WritableDatabase copy("gallery-employee", "reach-template.fdb");
    const wdx::test::ProcessRun chain =
        wdx::test::runIsql(copy.file(), "GRANT SELECT ON EMPLOYEE TO USER NIA WITH GRANT OPTION;\n"
                                        "COMMIT;\n"
                                        "GRANT SELECT ON EMPLOYEE TO USER LEE GRANTED BY NIA;\n"
                                        "GRANT SELECT ON EMPLOYEE TO USER PIA GRANTED BY NIA;\n"
                                        "COMMIT;\n");
    if (chain.exitCode != 0) {
        std::fprintf(stderr, "the chain of grants was not made: %s\n", chain.err.c_str());
        return false;
    }
    const QString database = QString::fromStdString(copy.file());
    bool ok = true;
    {
        wdx::test::GalleryWindow shown;
        if (!shown.open(database, "main_window_maximised.png"))
            return false;
        wdx::mainwin::MainWindow& window = shown.window;
        window.showMaximized();
        settle();
        using wdx::store::ObjectType;
        show(window, QStringLiteral("NIA"), ObjectType::User, QStringLiteral("EMPLOYEE"));
        ok &= wdx::test::saveImage(wdx::test::windowWithTitle(window), dir,
                                   QStringLiteral("main_window_maximised.png"));

        // At the first size, where the status line reads at a glance.
        window.showNormal();
        window.resize(window.smallestSize());
        show(window, QStringLiteral("NIA"), ObjectType::User, QStringLiteral("EMPLOYEE"));
        auto* grid = window.findChild<wdx::mainwin::DrawGrid*>(QStringLiteral("privilegeGrid"));
        doubleClick(*grid, grid->currentCell());
        window.setPrompts(agreeingPrompts());
        QTest::keyClick(window.windowHandle(), Qt::Key_F2);
        settle();
        ok &= save(window, dir, QStringLiteral("main_window_chain_saved.png"));
    }
    {
        wdx::test::GalleryWindow shown;
        if (!shown.open(database, "main_window_identity.png", loginWithRole("KIM", "HR_CLERK")))
            return false;
        wdx::mainwin::MainWindow& window = shown.window;
        window.showNormal();
        window.resize(window.smallestSize());
        show(window, QStringLiteral("KIM"), wdx::store::ObjectType::User,
             QStringLiteral("EMPLOYEE"));
        ok &= wdx::test::saveImage(wdx::test::windowWithTitle(window), dir,
                                   QStringLiteral("main_window_identity.png"));
    }
    return ok;
}

} // namespace

int main(int argc, char* argv[]) {
    // A screen of a usual desktop's size, which the maximised window fills.
    QTemporaryDir screens;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        QFile config(screens.filePath(QStringLiteral("screens.json")));
        if (config.open(QIODevice::WriteOnly))
            config.write(R"({"screens": [{"name": "gallery", "x": 0, "y": 0, "width": 1920,
                           "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        config.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
    }
    // A settings folder of its own: the pictures show a first start.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    // Its saves write their audit log and recovery files there too, not in the user's own.
    qputenv("XDG_STATE_HOME", config.path().toLocal8Bit());
    // Accounts from a copy of the tests' server's security database.
    wdx::test::privateEngineRoot(QDir(config.path()), WARDEX_TEST_SERVER_DIR);
    QApplication app(argc, argv);
    wdx::look::installClassicStyle(app);

    const QDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(WARDEX_GALLERY_DIR));
    QDir().mkpath(dir.path());
    bool ok = true;
    {
        wdx::paths::RecentPaths recentPaths;
        wdx::mainwin::MainWindow window;
        window.show();
        settle();
        ok &= save(window, dir, QStringLiteral("main_window.png"));
    }
    std::optional<wdx::test::WritableDatabase> copy;
    QTemporaryDir lock;
    QString database;
    if (argc > 2) {
        database = QString::fromLocal8Bit(argv[2]);
    } else if (std::filesystem::exists(wdx::test::fixtureDir() + "/privs-template.fdb")) {
        copy.emplace("gallery");
        // The embedded engine's lock files stay apart from any server's.
        if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
            qputenv("FIREBIRD_LOCK", lock.path().toLocal8Bit());
        database = QString::fromStdString(copy->file());
    } else {
        std::printf("main_window_connected.png skipped: no fixtures in %s (a test run builds "
                    "them) and no database given (wardex_window_gallery <folder> <database> "
                    "[user])\n",
                    wdx::test::fixtureDir().c_str());
        return ok ? 0 : 1;
    }
    {
        wdx::test::GalleryWindow shown;
        bool firstViewSaved = false;
        QObject::connect(&shown.window, &wdx::mainwin::MainWindow::firstViewPainted, [&] {
            firstViewSaved = save(shown.window, dir, QStringLiteral("main_window_first_view.png"));
        });
        if (!shown.open(database, "main_window_first_view.png"))
            return 1;
        ok &= firstViewSaved;
    }
    {
        wdx::test::GalleryWindow shown;
        if (!shown.open(database, "main_window_connected.png"))
            return 1;
        wdx::mainwin::MainWindow& window = shown.window;
        const QString user = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("BOB");
        auto* users = window.findChild<QListWidget*>(QStringLiteral("userList"));
        const auto found = users->findItems(user, Qt::MatchExactly);
        if (!found.isEmpty())
            users->setCurrentItem(found.first());
        // The first table that the user holds grants on, in view.
        auto* objects = window.findChild<QListWidget*>(QStringLiteral("objectList"));
        const auto table = objects->findItems(QStringLiteral("T_ORDERS"), Qt::MatchExactly);
        if (!table.isEmpty())
            window.findChild<wdx::mainwin::DrawGrid*>(QStringLiteral("privilegeGrid"))
                ->setCurrentCell({1, objects->row(table.first()) + 1});
        settle();
        ok &= save(window, dir, QStringLiteral("main_window_connected.png"));

        // Two edits by double-click, one on a cell whose kind does not apply.
        auto* grid = window.findChild<wdx::mainwin::DrawGrid*>(QStringLiteral("privilegeGrid"));
        const auto doubleClick = [grid](wdx::mainwin::GridCoord cell) {
            const QPoint at = grid->cellRect(cell).center();
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        };
        const int row = table.isEmpty() ? 1 : objects->row(table.first()) + 1;
        for (const int column : {3, 4, 6})
            doubleClick({column, row});
        settle();
        ok &= save(window, dir, QStringLiteral("main_window_pending.png"));

        QTest::keyClick(window.windowHandle(), Qt::Key_F2);
        settle();
        ok &= save(window, dir, QStringLiteral("main_window_saved.png"));

        window.findChild<QRadioButton*>(QStringLiteral("byObjectRadio"))->click();
        QTest::keyClicks(window.findChild<QLineEdit*>(QStringLiteral("objectFilter")),
                         QStringLiteral("ord"));
        settle();
        ok &= save(window, dir, QStringLiteral("main_window_by_object.png"));

        window.findChild<QRadioButton*>(QStringLiteral("byUserRadio"))->click();
        window.resize(window.width() + 260, window.height() + 140);
        QTest::keyClicks(window.findChild<QLineEdit*>(QStringLiteral("userFilter")),
                         QStringLiteral("a"));
        settle();
        ok &= save(window, dir, QStringLiteral("main_window_wide.png"));

        // The legend of the markers, as F1 shows it.
        QTest::keyClick(window.windowHandle(), Qt::Key_F1);
        settle();
        if (auto* legend = window.findChild<QWidget*>(QStringLiteral("gridLegend")))
            ok &= save(*legend, dir, QStringLiteral("grid_legend.png"));
        else
            ok = false;
    }
    if (argc <= 2) {
        ok &= kindsPictures(dir);
        ok &= employeePictures(dir);
    }
    return ok ? 0 : 1;
}
