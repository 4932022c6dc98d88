// The main window with its parts named, for the README: the real window,
// connected as SYSDBA to a copy of the employee-like fixture (opened with the
// embedded engine), rendered with a call-out per part in the margins.
//
//   wardex_window_parts <output PNG>
//
// The fixtures are built by a test run; without them it says so and writes
// nothing.
#include "look/classic_look.h"
#include "mainwin/grid/draw_grid.h"
#include "mainwin/main_window.h"
#include "support/test_env.h"
#include "window_pictures.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

using wdx::test::settle;

enum class Side { Left, Right };

// A part of the window, named by its widget, and where on it the line ends
// (0 to 1 across and down the widget).
struct Callout {
    const char* widget;
    const char* text;
    Side side;
    QPointF at{0.5, 0.5};
};

const Callout callouts[] = {
    {"databaseStrip", "connected or not; F3 connects, F4 disconnects", Side::Left, {0.3, 0.5}},
    {"aliasFrame", "a database by its alias", Side::Left},
    {"modeLabel", "by user or by object, and whose privileges the grid shows", Side::Left},
    {"nameColumnButton", "a click (or F1) shows the legend of the grid", Side::Left, {0.3, 0.5}},
    {"privilegeGrid", "the objects by user, the grantees by object", Side::Left, {0.15, 0.3}},
    {"statusLine", "what the last edit, save or connect did, or why not", Side::Left, {0.1, 0.5}},
    {"selectionStrip", "select all (Ctrl+A), deselect (Ctrl+C)", Side::Left},
    {"grantStrip", "grant (F5), revoke (F6), with the grant option or not", Side::Left, {0.2, 0.5}},
    {"saveStrip", "save (F2), cancel (F7) the changes not yet saved", Side::Left, {0.3, 0.5}},
    {"securityStrip",
     "the security database; empty: the server's own accounts",
     Side::Right,
     {0.6, 0.5}},
    {"databasePathEdit",
     "the database's path; ... browses, >> the recent ones",
     Side::Right,
     {0.7, 0.5}},
    {"selectColumnButton",
     "a column per kind of privilege, S I U D R X M G C L O (their "
     "words in a wider window); a click grants the column",
     Side::Right},
    {"privilegeGrid",
     "a cell: a privilege of the user on the object; its hint says who "
     "granted it; a double-click turns it over",
     Side::Right,
     {0.56, 0.3}},
    {"modeGroup", "view by user (Alt+U) or by object (Alt+O)", Side::Right},
    {"groupStrip", "tick the users of a group", Side::Right, {0.9, 0.5}},
    {"userList",
     "users, roles, PUBLIC, procedures, triggers, views; an edit goes to the "
     "ticked ones too",
     Side::Right,
     {0.7, 0.3}},
    {"aboutStrip", "about", Side::Right, {0.7, 0.5}},
    {"userButtons",
     "add a user, new account, edit it, drop her privileges, copy them to the "
     "ticked, delete the account",
     Side::Right,
     {0.25, 0.5}},
    {"userFilter", "filter the list", Side::Right, {0.6, 0.5}},
};

constexpr int SideMargin = 250;
constexpr int TopMargin = 16;
constexpr int BottomMargin = 70;
constexpr int LabelGap = 6;
constexpr int LabelInset = 10;
const QColor lineColor(200, 0, 0);

QPoint targetOf(QWidget& window, const Callout& c) {
    auto* part = window.findChild<QWidget*>(QLatin1String(c.widget));
    if (!part)
        return {-1, -1};
    const QPoint at(static_cast<int>(part->width() * c.at.x()),
                    static_cast<int>(part->height() * c.at.y()));
    return part->mapTo(&window, at);
}

// Draws the labels of one side, top to bottom in the order of their
// targets, none over another, each joined to its part by a line.
void drawSide(QPainter& painter, QWidget& window, Side side, const QPoint& origin) {
    struct Placed {
        QPoint target;
        QString text;
    };
    std::vector<Placed> placed;
    for (const Callout& c : callouts) {
        const QPoint target = targetOf(window, c);
        if (c.side == side && target.x() >= 0)
            placed.push_back({target + origin, QString::fromUtf8(c.text)});
    }
    std::sort(placed.begin(), placed.end(),
              [](const Placed& a, const Placed& b) { return a.target.y() < b.target.y(); });
    const QFontMetrics metrics(painter.font());
    const int width = SideMargin - 2 * LabelInset;
    const int left = side == Side::Left ? LabelInset : origin.x() + window.width() + LabelInset;
    // Each label beside its target where it can be: pushed down below the
    // one above it, then up above the one below it and the picture's end.
    std::vector<QRect> boxes;
    int nextTop = 4;
    for (const Placed& p : placed) {
        const QRect bounds =
            metrics.boundingRect(QRect(0, 0, width, 1000), Qt::TextWordWrap, p.text);
        const int top = std::max(nextTop, p.target.y() - bounds.height() / 2);
        boxes.emplace_back(left, top, width, bounds.height());
        nextTop = boxes.back().bottom() + LabelGap;
    }
    int nextBottom = painter.device()->height() - 4;
    for (auto box = boxes.rbegin(); box != boxes.rend(); ++box) {
        if (box->bottom() > nextBottom)
            box->moveBottom(nextBottom);
        nextBottom = box->top() - LabelGap;
    }
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Placed& p = placed[i];
        const QRect& box = boxes[i];
        const int top = box.top();
        painter.setPen(Qt::black);
        painter.drawText(
            box, Qt::TextWordWrap | (side == Side::Left ? Qt::AlignRight : Qt::AlignLeft), p.text);
        const QPoint from(side == Side::Left ? box.right() + 4 : box.left() - 4,
                          top + metrics.height() / 2);
        painter.setPen(QPen(lineColor, 1));
        painter.drawLine(from, p.target);
        painter.setBrush(lineColor);
        painter.drawEllipse(p.target, 3, 3);
        painter.setBrush(Qt::NoBrush);
    }
}

QImage namedParts(wdx::mainwin::MainWindow& window) {
    const QPoint origin(SideMargin, TopMargin);
    QImage image(window.width() + 2 * SideMargin, window.height() + TopMargin + BottomMargin,
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawImage(origin, wdx::test::windowWithTitle(window));
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    painter.setFont(font);
    // The window's parts lie below its title bar.
    const QPoint partsOrigin = origin + QPoint(0, wdx::test::TitleBarHeight);
    drawSide(painter, window, Side::Left, partsOrigin);
    drawSide(painter, window, Side::Right, partsOrigin);
    return image;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: wardex_window_parts <output PNG>\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir work;
    // Settings, audit log and lock files of its own: the picture shows a first start.
    qputenv("XDG_CONFIG_HOME", work.path().toLocal8Bit());
    qputenv("XDG_STATE_HOME", work.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
        qputenv("FIREBIRD_LOCK", work.path().toLocal8Bit());
    if (!wdx::test::privateEngineRoot(QDir(work.path()), WARDEX_TEST_SERVER_DIR)) {
        std::printf("main_window_parts.png skipped: no security database of the tests' server "
                    "in %s (a test run makes it)\n",
                    WARDEX_TEST_SERVER_DIR);
        return 0;
    }
    QApplication app(argc, argv);
    wdx::look::installClassicStyle(app);

    const std::string fixture = wdx::test::fixtureDir() + "/reach-template.fdb";
    if (!std::filesystem::exists(fixture)) {
        std::printf("main_window_parts.png skipped: no fixtures in %s (a test run builds them)\n",
                    wdx::test::fixtureDir().c_str());
        return 0;
    }
    // Opened by a short name in its own folder, so that the picture shows
    // the same path on every machine.
    const QString output = QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[1]));
    const QString file = work.filePath(QStringLiteral("employee.fdb"));
    std::filesystem::copy_file(fixture, file.toStdString());
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QDir::setCurrent(work.path());

    bool ok = true;
    {
        wdx::test::GalleryWindow shown;
        if (!shown.open(QStringLiteral("employee.fdb"), "main_window_parts.png"))
            return 1;
        wdx::mainwin::MainWindow& window = shown.window;
        auto* users = window.findChild<QListWidget*>(QStringLiteral("userList"));
        const auto kim = users->findItems(QStringLiteral("KIM"), Qt::MatchExactly);
        if (!kim.isEmpty())
            users->setCurrentItem(kim.first());
        settle();
        const QImage image = namedParts(window);
        ok = image.save(output);
        std::printf("%s%s\n", ok ? "" : "cannot write ", qPrintable(output));
    }
    return ok ? 0 : 1;
}
