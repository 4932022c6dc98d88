// Recent path lists and stored values in the settings file of the running program.
#include "paths/recent_paths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <optional>

using namespace wdx::paths;
namespace settings = wdx::settings;

namespace {

// Points the configuration folder at a fresh temporary folder for one test.
class SettingsTest : public ::testing::Test {
protected:
    // The old value is saved before it is replaced; the other way round, TearDown would restore
    // the temporary folder.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_saved = qgetenv("XDG_CONFIG_HOME");
        // qgetenv returns an empty array both for an unset variable and for an empty one, so this
        // flag is needed to put back the right state.
        m_hadSaved = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        useConfigFolder(m_dir.path());
    }
    void TearDown() override {
        if (m_hadSaved)
            qputenv("XDG_CONFIG_HOME", m_saved);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }

    static void useConfigFolder(const QString& folder) {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder));
    }

    // Asked for afresh on each call, so it follows a change of the configuration folder within a
    // test.
    QString settingsPath() const { return settings::SettingsFile::defaultPath(); }

    // Call this before a RecentPaths object is made, since the lists are read when it is
    // constructed.
    void writeSettingsText(const QByteArray& text) const {
        QFile file(settingsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // What the file holds, read past the program's own layer.
    QStringList storedKeys() const {
        QSettings settings(settingsPath(), QSettings::IniFormat);
        QStringList keys = settings.allKeys();
        // Sorted like valueNames, so that the two can be compared whatever order the file has.
        keys.sort();
        return keys;
    }
    QString storedValue(const QString& name) const {
        return QSettings(settingsPath(), QSettings::IniFormat).value(name).toString();
    }

    QTemporaryDir m_dir;

private:
    QByteArray m_saved;
    bool m_hadSaved = false;
};

// Thirty names: a database path, a security path and a role for each digit from 0 to 9.
QStringList valueNames() {
    QStringList names;
    for (int n = 0; n < 10; ++n)
        names << QStringLiteral("DB_PATHS_%1").arg(n) << QStringLiteral("ISC_PATHS_%1").arg(n)
              << QStringLiteral("DB_ROLES_%1").arg(n);
    names.sort();
    return names;
}

} // namespace

TEST_F(SettingsTest, TheFileIsNamedAfterTheProgramFileInTheConfigurationFolder) {
    // The name comes from the test's own executable, so renaming that program breaks this test.
    EXPECT_EQ(settings::SettingsFile::programFileName(), QStringLiteral("paths_test"));
    EXPECT_EQ(settingsPath(), m_dir.path() + QStringLiteral("/paths_test.ini"));
}

// The inner block matters here and in the tests below: the values are written when the lists are
// destroyed, so the file can be checked only after it.
TEST_F(SettingsTest, FirstRunStartsEmptyAndWritesEveryValueEmpty) {
    {
        RecentPaths lists;
        EXPECT_TRUE(lists.iscPaths.isEmpty());
        EXPECT_TRUE(lists.dbPaths.isEmpty());
    }
    EXPECT_EQ(storedKeys(), valueNames());
    for (const QString& name : valueNames())
        EXPECT_EQ(storedValue(name), QString()) << name.toStdString();
}

// Empty and missing values are skipped alike, so digits 1, 7 and 9 become entries 0, 1 and 2. The
// digit gives the order, not the path's name: b stays ahead of a.
TEST_F(SettingsTest, ReadingClosesGapsAndKeepsTheStoredOrder) {
    writeSettingsText("[General]\n"
                      "ISC_PATHS_0=\n"
                      "ISC_PATHS_3=srv:/sec/isc4.gdb\n"
                      "DB_PATHS_1=/data/b.fdb\n"
                      "DB_PATHS_7=/data/a.fdb\n"
                      "DB_PATHS_9=/data/c.fdb\n");
    {
        RecentPaths lists;
        EXPECT_EQ(lists.iscPaths, QStringList({"srv:/sec/isc4.gdb"}));
        EXPECT_EQ(lists.dbPaths, QStringList({"/data/b.fdb", "/data/a.fdb", "/data/c.fdb"}));
    }
    // Written back closed up, the rest empty.
    EXPECT_EQ(storedValue("ISC_PATHS_0"), "srv:/sec/isc4.gdb");
    for (int n = 1; n < 10; ++n)
        EXPECT_EQ(storedValue(QStringLiteral("ISC_PATHS_%1").arg(n)), QString()) << n;
    EXPECT_EQ(storedValue("DB_PATHS_0"), "/data/b.fdb");
    EXPECT_EQ(storedValue("DB_PATHS_1"), "/data/a.fdb");
    EXPECT_EQ(storedValue("DB_PATHS_2"), "/data/c.fdb");
    EXPECT_EQ(storedValue("DB_PATHS_3"), QString());
}

// New paths go to the front, so added[11] is entry 0. Storing keeps entries 0 to 9, where
// DB_PATHS_n is added[11 - n] and DB_PATHS_9 is added[2]. The two oldest, added[0] and added[1],
// are lost only at the restart.
TEST_F(SettingsTest, TwelvePathsStayInMemoryAndTheLastTenAddedAreStored) {
    QStringList added;
    {
        RecentPaths lists;
        for (int i = 1; i <= 12; ++i) {
            added << QStringLiteral("srv:/data/db%1.fdb").arg(i);
            // No list is passed in: the path goes to the lists object alive at this moment, as the
            // size check below shows.
            addDbPath(added.last());
        }
        ASSERT_EQ(lists.dbPaths.size(), 12);
        EXPECT_EQ(lists.dbPaths.first(), added[11]);
        EXPECT_EQ(lists.dbPaths.last(), added[0]);
    }
    for (int n = 0; n < 10; ++n)
        EXPECT_EQ(storedValue(QStringLiteral("DB_PATHS_%1").arg(n)), added[11 - n]) << n;
    EXPECT_EQ(storedKeys(), valueNames());

    RecentPaths restarted;
    EXPECT_EQ(restarted.dbPaths.size(), 10);
    EXPECT_EQ(restarted.dbPaths.first(), added[11]);
    EXPECT_EQ(restarted.dbPaths.last(), added[2]);
}

// The third path equals the first apart from its case, so the list keeps the first spelling and
// its place at the end. Case is ignored beyond ASCII as well, which the umlauts check.
TEST_F(SettingsTest, APathUsedAgainInOtherLetterCaseIsNeitherAddedNorMoved) {
    RecentPaths lists;
    addIscPath("Server:/Sec/ISC4.gdb");
    addIscPath("other:/isc4.gdb");
    addIscPath("SERVER:/sec/isc4.GDB");
    EXPECT_EQ(lists.iscPaths, QStringList({"other:/isc4.gdb", "Server:/Sec/ISC4.gdb"}));
    addDbPath("/data/\xC3\x84rger.fdb"); // Ärger
    addDbPath("/data/\xC3\xA4rger.fdb"); // ärger: the same path in the user's locale
    EXPECT_EQ(lists.dbPaths.size(), 1);
    // The two lists are separate.
    addDbPath("other:/isc4.gdb");
    EXPECT_EQ(lists.dbPaths.first(), "other:/isc4.gdb");
    EXPECT_EQ(lists.iscPaths.size(), 2);
}

// Commas, quotes and backslashes have a meaning in INI files, so this path checks that they are
// escaped on writing and restored on reading.
TEST_F(SettingsTest, ListsAndTheSecurityPathSurviveARestart) {
    {
        RecentPaths lists;
        addIscPath("srv:/opt/firebird/isc4.gdb");
        addDbPath("srv:/data/one.fdb");
        addDbPath("srv:/data/with, comma and \"quotes\" \\ backslash.fdb");
        // A hex escape takes in every hex digit that follows it. The letters b and e are such
        // digits, so they are written as escapes too; r is not one and can stand as it is.
        addDbPath(QString::fromUtf8("/data/\xC3\xBC\x62\x65r.fdb"));
        // The main window stores its security path through the same file.
        auto key = openSettingsKey();
        // This is written while the lists are still alive. They write their own values later, at
        // the end of the block, and must leave this one in place.
        key->writeString(Isc4Value, "srv:/opt/firebird/isc4.gdb");
        EXPECT_TRUE(key->close());
    }
    RecentPaths lists;
    EXPECT_EQ(lists.iscPaths, QStringList({"srv:/opt/firebird/isc4.gdb"}));
    EXPECT_EQ(lists.dbPaths, QStringList({QString::fromUtf8("/data/\xC3\xBC\x62\x65r.fdb"),
                                          "srv:/data/with, comma and \"quotes\" \\ backslash.fdb",
                                          "srv:/data/one.fdb"}));
    EXPECT_EQ(openSettingsKey()->readString(Isc4Value), "srv:/opt/firebird/isc4.gdb");
    // The path lists do not touch the window's value.
    EXPECT_TRUE(storedKeys().contains(Isc4Value));
}

// The path added last stands first, so two.fdb has digit 0 and one.fdb digit 1, which is where its
// role is stored. Setting an empty role replaces the earlier one. A path that was never added
// gives an empty role, the same answer as a login without one.
TEST_F(SettingsTest, TheRoleOfADatabasePathIsKeptWithThePath) {
    {
        RecentPaths lists;
        addDbPath("srv:/data/one.fdb");
        addDbPath("srv:/data/two.fdb");
        setDbPathRole("srv:/data/one.fdb", "RDB$ADMIN");
        setDbPathRole("srv:/data/two.fdb", "R_CLERK");
        setDbPathRole("srv:/data/two.fdb", ""); // a login without a role
    }
    RecentPaths lists;
    EXPECT_EQ(dbPathRole("srv:/data/one.fdb"), "RDB$ADMIN");
    EXPECT_EQ(dbPathRole("srv:/data/two.fdb"), "");
    EXPECT_EQ(dbPathRole("srv:/data/never.fdb"), "");
    EXPECT_EQ(storedValue("DB_ROLES_1"), "RDB$ADMIN") << "beside its path's digit";
}

// All ten values are written even for a short list. If the unused ones were left alone, the
// removed paths would return at the next start.
TEST_F(SettingsTest, AShorterListOverwritesTheValuesOfALongerOne) {
    writeSettingsText("[General]\nDB_PATHS_0=/a.fdb\nDB_PATHS_1=/b.fdb\nDB_PATHS_2=/c.fdb\n");
    {
        RecentPaths lists;
        lists.dbPaths.removeLast();
        lists.dbPaths.removeLast();
    }
    EXPECT_EQ(storedValue("DB_PATHS_0"), "/a.fdb");
    EXPECT_EQ(storedValue("DB_PATHS_1"), QString());
    EXPECT_EQ(storedValue("DB_PATHS_2"), QString());
}

// QSettings reads an unquoted comma in an INI value as the separator of a string list, and such a
// list does not convert to a single string. The parts have to be joined again to give the path.
TEST_F(SettingsTest, AHandEditedValueWithCommasReadsWhole) {
    writeSettingsText("[General]\nDB_PATHS_0=/data/a,b.fdb\n");
    RecentPaths lists;
    EXPECT_EQ(lists.dbPaths, QStringList({"/data/a,b.fdb"}));
}

TEST_F(SettingsTest, AnUnwritableLocationReadsEmptyAndWarnsOnceAtTheEnd) {
    // A file where the configuration folder should be: nothing below it can be created.
    const QString blocker = m_dir.filePath("not-a-folder");
    {
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    // TearDown still restores the original folder, because this call does not touch the saved
    // value.
    useConfigFolder(blocker + "/config");

    // Capturing starts before the first access to the settings, so a warning given on reading
    // would be counted too.
    testing::internal::CaptureStderr();
    {
        RecentPaths lists;
        EXPECT_TRUE(lists.dbPaths.isEmpty());
        EXPECT_EQ(openSettingsKey()->readString(Isc4Value), QString());
        addDbPath("/data/a.fdb");
        auto key = openSettingsKey();
        key->writeString(Isc4Value, "/sec/isc4.gdb");
        // The failure is reported to the caller through the return value, whether or not a warning
        // is printed.
        EXPECT_FALSE(key->close());
    } // the recent paths are written here, and fail again
    const std::string err = testing::internal::GetCapturedStderr();
    // One line break means one warning, though two writes failed: that of the key and that of the
    // lists.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("warning"), std::string::npos) << err;
    EXPECT_NE(err.find((blocker + "/config").toStdString()), std::string::npos) << err;
    EXPECT_FALSE(QFileInfo::exists(blocker + "/config"));
}
