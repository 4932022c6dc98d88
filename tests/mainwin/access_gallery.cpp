// Renders the effective views into PNG files for a person to look at, on a
// copy of the effective-privileges fixture opened with the embedded engine:
//   effective_user.png     KIM's view with any role, her UPDATE on ORDERS
//   effective_object.png   who may use ORDERS, PIA's SELECT
//   effective_why.png      TOM's view without a role: the chain behind his
//                          SELECT on ORDERS
//   effective_pending.png  the same after PIA's SELECT on ORDERS was revoked
//                          and not yet saved: what will hold, and what holds
// and, on a copy of the reach fixture:
//   reach_user.png         KIM's view with any role: what she reaches through
//                          views, procedures and triggers, and her role's
//                          UPDATE on EMPLOYEE, which fails
//   reach_object.png       who may use EMPLOYEE: everyone and KIM reach it
//                          through views and a procedure, TOM's UPDATE fails
//   reach_object_list.png  the main window by object: the objects whose
//                          bodies (or triggers) lack a grant marked
//   reach_mended.png       the grant that mends the trigger's need, made from
//                          the object list and waiting for F2
//
//   wardex_access_gallery [output folder]
//
// The fixtures are built by a test run; without them the pictures are
// skipped with a line that says so.
#include "controls/drop_down_list.h"
#include "look/classic_look.h"
#include "mainwin/access/access_views.h"
#include "mainwin/access/need_marks.h"
#include "mainwin/access/object_access_window.h"
#include "mainwin/access/user_access_window.h"
#include "mainwin/grid/draw_grid.h"
#include "mainwin/main_window.h"
#include "paths/recent_paths.h"
#include "store/store_session.h"
#include "support/test_env.h"
#include "window_pictures.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>

#include <cstdio>
#include <filesystem>

using namespace wdx;
using effective::ObjectType;

namespace {

bool save(QWidget& window, const QDir& dir, const QString& name) {
    wdx::test::settle();
    return wdx::test::saveWindowPicture(window, dir, name);
}

// KIM's, TOM's and ORDERS' views on the effective-privileges fixture.
bool effectivePictures(const QDir& dir) {
    wdx::test::WritableDatabase copy("access-gallery", "effective-template.fdb");

    wdx::test::GalleryWindow shown;
    if (!shown.open(QString::fromStdString(copy.file()), "effective views"))
        return false;
    mainwin::MainWindow& window = shown.window;
    // The engine's tables, which PUBLIC may read, left out as the object list can.
    window.findChild<QAction*>(QStringLiteral("hideSystemObjects"))->setChecked(true);
    mainwin::AccessViews& views = window.accessViews();
    bool ok = true;

    mainwin::UserAccessWindow* kim = views.openUserView({"KIM"});
    if (!kim)
        return false;
    kim->showCell({"ORDERS", ObjectType::Relation}, store::PrivilegeKind::Update);
    ok &= save(*kim, dir, QStringLiteral("effective_user.png"));
    kim->close();

    mainwin::ObjectAccessWindow* orders =
        views.openObjectView({"ORDERS", store::ObjectType::Relation});
    if (!orders)
        return false;
    orders->showCell({"PIA", ObjectType::User}, store::PrivilegeKind::Select);
    ok &= save(*orders, dir, QStringLiteral("effective_object.png"));
    orders->close();

    mainwin::UserAccessWindow* tom = views.openUserView({"TOM"});
    if (!tom)
        return false;
    tom->roleList().setCurrentText(mainwin::UserAccessWindow::NoRole);
    tom->refresh();
    tom->showCell({"ORDERS", ObjectType::Relation}, store::PrivilegeKind::Select);
    ok &= save(*tom, dir, QStringLiteral("effective_why.png"));

    shown.window.session().privList.setCurrent({"PIA"}, {"ORDERS"}, store::PrivilegeKind::Select,
                                               {false, false, "SYSDBA"});
    tom->refresh();
    tom->showCell({"ORDERS", ObjectType::Relation}, store::PrivilegeKind::Select);
    ok &= save(*tom, dir, QStringLiteral("effective_pending.png"));
    shown.window.session().privList.restoreSaved();
    return ok;
}

bool reachPictures(const QDir& dir) {
    if (!std::filesystem::exists(wdx::test::fixtureDir() + "/reach-template.fdb")) {
        std::printf("reach pictures skipped: no reach fixture\n");
        return true;
    }
    wdx::test::WritableDatabase copy("reach-gallery", "reach-template.fdb");
    wdx::test::GalleryWindow shown;
    if (!shown.open(QString::fromStdString(copy.file()), "reach"))
        return false;
    mainwin::MainWindow& window = shown.window;
    window.findChild<QAction*>(QStringLiteral("hideSystemObjects"))->setChecked(true);
    bool ok = true;
    mainwin::UserAccessWindow* kim = window.accessViews().openUserView({"KIM"});
    if (!kim)
        return false;
    kim->showCell({"EMPLOYEE", ObjectType::Relation}, store::PrivilegeKind::Update);
    ok &= save(*kim, dir, QStringLiteral("reach_user.png"));
    kim->close();

    mainwin::ObjectAccessWindow* whoMay =
        window.accessViews().openObjectView({"EMPLOYEE", store::ObjectType::Relation});
    if (!whoMay)
        return false;
    whoMay->showCell({"TOM", ObjectType::User}, store::PrivilegeKind::Update);
    ok &= save(*whoMay, dir, QStringLiteral("reach_object.png"));
    whoMay->close();

    window.findChild<QRadioButton*>(QStringLiteral("byObjectRadio"))->click();
    wdx::test::settle();
    auto* objects = window.findChild<QListWidget*>(QStringLiteral("objectList"));
    const auto employee = objects->findItems(QStringLiteral("EMPLOYEE"), Qt::MatchExactly);
    if (!employee.isEmpty())
        objects->setCurrentItem(employee.front());
    ok &= save(window, dir, QStringLiteral("reach_object_list.png"));

    const std::vector<const mainwin::ObjectNeed*> needs =
        window.needMarks().of({"EMPLOYEE", store::ObjectType::Relation});
    if (needs.empty())
        return false;
    window.mendNeed(*needs.front());
    ok &= save(window, dir, QStringLiteral("reach_mended.png"));
    window.session().privList.restoreSaved();
    return ok;
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    // Its saves write their audit log and recovery files there too, not in the user's own.
    qputenv("XDG_STATE_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    look::installClassicStyle(app);
    const QDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(WARDEX_GALLERY_DIR));
    QDir().mkpath(dir.path());
    if (!std::filesystem::exists(wdx::test::fixtureDir() + "/effective-template.fdb")) {
        std::printf("effective views skipped: no fixtures in %s (a test run builds them)\n",
                    wdx::test::fixtureDir().c_str());
        return 0;
    }
    QTemporaryDir lock;
    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
        qputenv("FIREBIRD_LOCK", lock.path().toLocal8Bit());

    // One window at a time: the recent paths are the program's own.
    const bool effective = effectivePictures(dir);
    const bool reach = reachPictures(dir);
    return effective && reach ? 0 : 1;
}
