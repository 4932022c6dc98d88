// The real program under an X server of its own: started on the privilege
// fixture, logged in through its login dialog by keys an X client types,
// then read back from the screen: the status plate says "connected" in green
// and the grid shows the fixture's markers.
#include "support/test_env.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <signal.h>

namespace {

// Runs xdotool; its output, trimmed, or an empty text when it failed.
QString xdotool(const QStringList& arguments, const QByteArray& input = {}) {
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForStarted(5000))
        return {};
    if (!input.isEmpty())
        tool.write(input);
    tool.closeWriteChannel();
    if (!tool.waitForFinished(15000) || tool.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

// The id of the first window of that title, waiting for it to appear.
QString windowNamed(const QString& title) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 20000) {
        const QString ids = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                     QStringLiteral("--name"), QLatin1Char('^') + title + u'$'});
        if (!ids.isEmpty())
            return ids.section(u'\n', 0, 0);
        QTest::qWait(100);
    }
    return {};
}

QImage grab(const QString& windowId) {
    return QGuiApplication::primaryScreen()->grabWindow(windowId.toULongLong()).toImage();
}

int countColour(const QImage& image, const QRect& area, QColor colour) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == colour)
                ++n;
    return n;
}

// Grabs the window until the condition holds on its picture, for a while.
bool waitForPicture(const QString& windowId, const std::function<bool(const QImage&)>& holds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 20000) {
        if (holds(grab(windowId)))
            return true;
        QTest::qWait(100);
    }
    return false;
}

// Where a picture of a failure goes for a person to look at.
QString saved(const QImage& picture) {
    const QString path = QDir::temp().filePath(QStringLiteral("wardex-smoke-test.png"));
    picture.save(path);
    return path;
}

// Places in the window's client area: the status plate, and the cells of
// data columns S and I of grid row r (17 x 17 cells with one-pixel lines
// after a one-pixel frame; column 0 is 230 wide).
const QRect statusPlate(8 + 87, 8 + 1, 62, 19);
QRect cell(int column, int row) {
    return {12 + 1 + 230 + 1 + (column - 1) * 18, 92 + 1 + row * 18, 17, 17};
}

// The program on the fixture, with its settings in the folder given and its
// state folder in another; the security path lies on the fixture's server.
void startProgram(QProcess& program, const QString& configFolder, const QString& stateFolder) {
    const std::string database = wdx::test::serverDatabase("privs.fdb");
    QFile settings(QDir(configFolder).filePath(QStringLiteral("wardex.ini")));
    if (!settings.exists() && settings.open(QIODevice::WriteOnly)) {
        settings.write(
            "[General]\nISC4=" + QByteArray::fromStdString(database.substr(0, database.find(':'))) +
            ":/nowhere/isc4.gdb\n");
        settings.close();
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configFolder);
    environment.insert(QStringLiteral("XDG_STATE_HOME"), stateFolder);
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(WARDEX_PROGRAM), {QString::fromStdString(database)});
}

// Types the password into the login dialog.
bool logIn() {
    const QString login = windowNamed(QStringLiteral("Database Login"));
    if (login.isEmpty())
        return false;
    // The password goes to xdotool on its standard input, never as an argument.
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), login});
    xdotool({QStringLiteral("type"), QStringLiteral("--file"), QStringLiteral("-")},
            QByteArray::fromStdString(wdx::test::sysdbaPassword()));
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    return true;
}

// Ends the program with the signal; whether it ended within the time.
bool endWith(QProcess& program, int signalNumber, int withinMs) {
    ::kill(static_cast<pid_t>(program.processId()), signalNumber);
    const bool ended = program.waitForFinished(withinMs);
    if (!ended) {
        program.kill();
        program.waitForFinished(5000);
    }
    return ended;
}

const QColor green(0, 128, 0);
const QColor blue(0, 0, 255);
const QColor red(255, 0, 0);

TEST(Program, LogsInThroughItsDialogAndShowsTheFixture) {
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    // A security path on the fixture's server: no message box about it.
    const std::string database = wdx::test::serverDatabase("privs.fdb");
    QFile settings(config.filePath(QStringLiteral("wardex.ini")));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(
        "[General]\nISC4=" + QByteArray::fromStdString(database.substr(0, database.find(':'))) +
        ":/nowhere/isc4.gdb\n");
    settings.close();
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(WARDEX_PROGRAM), {QString::fromStdString(database)});
    ASSERT_TRUE(program.waitForStarted(10000));

    const QString login = windowNamed(QStringLiteral("Database Login"));
    ASSERT_FALSE(login.isEmpty()) << "no login dialog";
    const QString window = windowNamed(QStringLiteral("IB Wardex v2"));
    ASSERT_FALSE(window.isEmpty()) << "no main window";
    // Mapped is not yet painted: a slow start may show the window blank at first.
    EXPECT_TRUE(waitForPicture(window, [](const QImage& picture) {
        return countColour(picture, statusPlate, red) > 10;
    })) << "not \"inactive\" before";

    // The password goes to xdotool on its standard input, never as an argument.
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), login});
    xdotool({QStringLiteral("type"), QStringLiteral("--file"), QStringLiteral("-")},
            QByteArray::fromStdString(wdx::test::sysdbaPassword()));
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});

    EXPECT_TRUE(waitForPicture(window, [](const QImage& picture) {
        return countColour(picture, statusPlate, green) > 10 &&
               countColour(picture, statusPlate, red) == 0;
    })) << "the status does not read \"connected\"";

    // By object on T_ORDERS: the users' rows show their markers, SELECT in
    // green and INSERT in blue for BOB (row 3, after ABC... and ALICE).
    // With no window manager, the keyboard goes where it is sent.
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    xdotool({QStringLiteral("key"), QStringLiteral("alt+o")});
    QTest::qWait(500); // an accelerator clicks its button a moment later
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QStringLiteral("480"),
             QStringLiteral("200"), QStringLiteral("click"), QStringLiteral("1")});
    xdotool({QStringLiteral("type"), QStringLiteral("T_ORDERS")});
    EXPECT_TRUE(waitForPicture(window,
                               [](const QImage& picture) {
                                   return countColour(picture, cell(1, 2), green) > 0 &&
                                          countColour(picture, cell(1, 3), green) > 0 &&
                                          countColour(picture, cell(2, 3), blue) > 0 &&
                                          countColour(picture, cell(2, 1), blue) == 0;
                               }))
        << "the grid does not show the markers of T_ORDERS; the window is in "
        << qPrintable(saved(grab(window)));

    // Connected, SIGTERM still ends it, at once and by its own hand.
    program.terminate();
    const bool ended = program.waitForFinished(3000);
    EXPECT_TRUE(ended) << "SIGTERM did not end the connected program";
    if (!ended) {
        program.kill();
        program.waitForFinished(5000);
    }
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 128 + SIGTERM);
}

} // namespace

namespace {

// The recovery files in the state folder, by name.
QStringList recoveryFiles(const QString& stateFolder) {
    return QDir(stateFolder + QStringLiteral("/wardex/pending-edits"))
        .entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
}

// The lines of a recovery file that the program reads back, but for the
// header (which says when and by whom).
QStringList editLines(const QString& stateFolder, const QString& name) {
    QFile file(stateFolder + QStringLiteral("/wardex/pending-edits/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n'))
        if (line.startsWith(QStringLiteral("--@ ")) && !line.contains(QStringLiteral("\"format\"")))
            lines << line;
    return lines;
}

bool waitFor(const std::function<bool()>& holds, int withinMs = 20000) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < withinMs) {
        if (holds())
            return true;
        QTest::qWait(100);
    }
    return holds();
}

// The window ids of that title, in the order xdotool lists them.
QStringList windowsNamed(const QString& title) {
    return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                    QStringLiteral("--name"), QLatin1Char('^') + title + u'$'})
        .split(u'\n', Qt::SkipEmptyParts);
}

TEST(Program, PendingEditsOutliveSigtermAndSigkillAndComeBackAtTheNextConnect) {
    QTemporaryDir config;
    QTemporaryDir state;
    ASSERT_TRUE(config.isValid() && state.isValid());
    const QString title = QStringLiteral("IB Wardex v2");

    // A first run makes an edit: BOB's DELETE on T_ORDERS, by object.
    QProcess first;
    startProgram(first, config.path(), state.path());
    ASSERT_TRUE(first.waitForStarted(10000));
    ASSERT_TRUE(logIn()) << "no login dialog";
    const QString window = windowNamed(title);
    ASSERT_FALSE(window.isEmpty());
    ASSERT_TRUE(waitForPicture(
        window, [](const QImage& p) { return countColour(p, statusPlate, green) > 10; }));
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    xdotool({QStringLiteral("key"), QStringLiteral("alt+o")});
    QTest::qWait(500);
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QStringLiteral("480"),
             QStringLiteral("200"), QStringLiteral("click"), QStringLiteral("1")});
    xdotool({QStringLiteral("type"), QStringLiteral("T_ORDERS")});
    QTest::qWait(300);
    const QPoint bobsDelete = cell(4, 3).center();
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window,
             QString::number(bobsDelete.x()), QString::number(bobsDelete.y()),
             QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
             QStringLiteral("1")});
    ASSERT_TRUE(waitFor([&] { return recoveryFiles(state.path()).size() == 1; }))
        << "no recovery file after the edit";
    const QString firstFile = recoveryFiles(state.path()).front();
    // Planned as the SQL a save runs, a moment later.
    ASSERT_TRUE(waitFor([&] {
        QFile file(state.path() + QStringLiteral("/wardex/pending-edits/") + firstFile);
        return file.open(QIODevice::ReadOnly) && file.readAll().contains("ON \"T_ORDERS\"");
    })) << "the recovery file has no SQL";
    const QStringList edits = editLines(state.path(), firstFile);
    ASSERT_EQ(edits.size(), 1);
    EXPECT_TRUE(edits.front().contains(QStringLiteral("\"BOB\""))) << qPrintable(edits.front());

    EXPECT_TRUE(endWith(first, SIGTERM, 3000)) << "SIGTERM did not end the program";
    EXPECT_EQ(recoveryFiles(state.path()), QStringList{firstFile}) << "the file went with it";

    // Each next run restores them at its connect (the question's first
    // choice), writes them to a file of its own and ends with SIGKILL, then
    // SIGTERM: the edits are there each time.
    QString previous = firstFile;
    for (const int signalNumber : {SIGKILL, SIGTERM}) {
        QProcess next;
        startProgram(next, config.path(), state.path());
        ASSERT_TRUE(next.waitForStarted(10000));
        ASSERT_TRUE(logIn());
        // The question has the program's title; the main window too until
        // it names who is connected where, which its first view may do first.
        ASSERT_TRUE(waitFor([&] {
            const bool named = !xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                         QStringLiteral("--name"), u'^' + title + " - "})
                                    .trimmed()
                                    .isEmpty();
            return windowsNamed(title).size() == (named ? 1 : 2);
        })) << "no question about the earlier run's edits";
        xdotool(
            {QStringLiteral("windowfocus"), QStringLiteral("--sync"), windowsNamed(title).back()});
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        ASSERT_TRUE(waitFor([&] {
            const QStringList files = recoveryFiles(state.path());
            return files.size() == 1 && files.front() != previous;
        })) << "the restored edits are not in the new run's file";
        previous = recoveryFiles(state.path()).front();
        EXPECT_EQ(editLines(state.path(), previous), edits);
        endWith(next, signalNumber, 3000);
        EXPECT_EQ(recoveryFiles(state.path()), QStringList{previous});
    }
}

} // namespace
