// Test main for widget tests: a QApplication on the offscreen platform, and
// the program's state folder (recovery files of pending edits) beside the
// tests' settings, never the user's own.
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    if (qEnvironmentVariableIsEmpty("XDG_STATE_HOME") && !config.isEmpty())
        qputenv("XDG_STATE_HOME", config + "-state");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
