// Reading the alias file and a Firebird server's databases.conf, and the
// aliases they give together.
#include "platform/aliases/AliasFile.h"
#include "platform/aliases/AliasManager.h"
#include "platform/aliases/DatabasesConf.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace wdx::platform;

namespace {

// Copies the names in the order of the definitions, so a single comparison covers their number,
// order and letter case.
QStringList names(const AliasDefinitions& aliases) {
    QStringList result;
    for (const AliasDefinition& alias : aliases)
        result << alias.Name;
    return result;
}

// The text reaches the disk when the local QFile is destroyed at the return, so the caller can
// open the path straight away. A failed open is recorded with EXPECT, since ASSERT needs a
// function returning void.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& text) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return path;
}

} // namespace

// Each section gives one alias: its TYPE goes to Driver, its other lines to Params as "NAME=value"
// with the blanks around the equals sign removed. Line ends of both kinds occur in the same text,
// and no carriage return may stay in a value.
TEST(AliasFile, ReadsSectionsAsAliasesWithTheirParameters) {
    const AliasDefinitions aliases =
        AliasFile::Parse("; the user's aliases\n"
                         "[EMPLOYEE]\n"
                         "TYPE = INTRBASE\n"
                         "SERVER NAME = localhost:/var/lib/firebird/data/employee.fdb\n"
                         "USER NAME=SYSDBA\n"
                         "\n"
                         "# a Windows server\n"
                         "[ Legacy ]\r\n"
                         "type=INTRBASE\r\n"
                         "SERVER NAME=nt-box:c:\\data\\x=y.gdb\r\n"
                         "[Paradox]\n"
                         "TYPE = STANDARD\n"
                         "PATH = /tmp\n");
    // Stops the test if the list is not as expected, because the lines below use fixed indexes.
    ASSERT_EQ(names(aliases), QStringList({"EMPLOYEE", "Legacy", "Paradox"}));
    EXPECT_EQ(aliases[0].Driver, "INTRBASE");
    EXPECT_EQ(aliases[0].Params,
              QStringList({"SERVER NAME=localhost:/var/lib/firebird/data/employee.fdb",
                           "USER NAME=SYSDBA"}));
    // Read from a lower-case "type" key, which must count the same as "TYPE".
    EXPECT_EQ(aliases[1].Driver, "INTRBASE");
    // Values are literal: backslashes and a second equals sign stay.
    EXPECT_EQ(aliases[1].Params, QStringList({"SERVER NAME=nt-box:c:\\data\\x=y.gdb"}));
    EXPECT_EQ(aliases[2].Driver, "STANDARD");
}

TEST(AliasFile, AMalformedFileIsReadAsFarAsItMakesSense) {
    // The literal holds a zero byte. QByteArrayLiteral keeps the full length, so the lines after
    // that byte, among them "[LAST]", still reach the parser.
    const AliasDefinitions aliases = AliasFile::Parse(QString::fromUtf8(
        QByteArrayLiteral("SERVER NAME = /orphan.fdb\n" // before any section: belongs to nobody
                          "[GOOD]\n"
                          "TYPE = INTRBASE\n"
                          "this line has no equals sign\n"
                          "= /no/name.fdb\n"
                          "SERVER NAME = /good.fdb\n"
                          "[BROKEN\n" // a broken header: its lines belong to nobody
                          "SERVER NAME = /broken.fdb\n"
                          "[]\n"
                          "SERVER NAME = /empty.fdb\n"
                          "[good]\n" // the same alias again, in other case: adds to the first
                          "TYPE = STANDARD\n"
                          "USER NAME = ME\n"
                          "[\xff\xfe\x01\x02]\n" // bytes that are not text
                          "\x00\x01=\x02\n"
                          "[LAST]\n"
                          "TYPE")));
    // GOOD, the section of unreadable bytes and LAST make three. Index 1 is the unreadable one,
    // left without a check of its name, which is why the checks go from 0 to 2.
    ASSERT_EQ(aliases.size(), 3u);
    EXPECT_EQ(aliases[0].Name, "GOOD");
    EXPECT_EQ(aliases[0].Driver, "INTRBASE"); // the first TYPE counts
    // The second section's USER NAME is appended after the first one's SERVER NAME. The orphan,
    // broken and empty sections' paths must not turn up here.
    EXPECT_EQ(aliases[0].Params, QStringList({"SERVER NAME=/good.fdb", "USER NAME=ME"}));
    EXPECT_EQ(aliases[2].Name, "LAST");
    // A last line of "TYPE" alone has no value to give, so the driver stays empty while the
    // section still counts as an alias.
    EXPECT_EQ(aliases[2].Driver, QString());
    EXPECT_TRUE(aliases[2].Params.isEmpty());
}

TEST(AliasFile, AMissingOrUnreadableFileGivesNoAliases) {
    QTemporaryDir dir;
    EXPECT_TRUE(AliasFile::Read(dir.filePath("missing.conf")).empty());
    EXPECT_TRUE(AliasFile::Read(dir.path()).empty()); // a folder
    // Zero bytes before the header and invalid UTF-8 after it do not stop the reading: X is found
    // because its header has a line to itself.
    const QString binary =
        writeFile(dir, "binary.conf", QByteArray(4096, '\0') + "\n[X]\n\x80\x81");
    EXPECT_EQ(names(AliasFile::Read(binary)), QStringList({"X"}));
    EXPECT_TRUE(AliasFile::Read(writeFile(dir, "empty.conf", "")).empty());
}

// Whatever path the file gives, the alias is reached by its name through localhost, so "big =
// /databases/bigdb.fdb" ends as "SERVER NAME=localhost:big". The paths and the block settings do
// not show in the result.
TEST(DatabasesConf, OffersEachAliasAsAnInterBaseAliasOnTheLocalServer) {
    const AliasDefinitions aliases =
        DatabasesConf::Parse("# List of known databases\n"
                             "#\tbig = /databases/bigdb.fdb\n"
                             "#\t{\n"
                             "#\t\tLockMemSize = 32M\n"
                             "#\t}\n"
                             "security.db = $(dir_secDb)/security3.fdb\n"
                             "{\n"
                             "\tRemoteAccess = false\n"
                             "\tDefaultDbCachePages = 50\n"
                             "}\n"
                             "employee.fdb = $(dir_sampleDb)/employee.fdb\n"
                             "employee = $(dir_sampleDb)/employee.fdb   # the sample\n"
                             "big = /databases/bigdb.fdb {\n"
                             "    LockMemSize = 32M  # not an alias\n"
                             "    inner = x\n"
                             "}\n"
                             "oneline = /db/one.fdb { LockHashSlots = 19927 }\n"
                             "quoted = \"/db/with # hash.fdb\"\n"
                             "EMPLOYEE = /elsewhere.fdb\n" // a name already given: the first stays
                             "last=/db/last.fdb");
    // Seven names come out in file order. Settings such as LockMemSize and "inner" are skipped
    // with their block, the "#" within quotes does not cost the alias "quoted", and the last line
    // counts without a newline.
    ASSERT_EQ(names(aliases), QStringList({"security.db", "employee.fdb", "employee", "big",
                                           "oneline", "quoted", "last"}));
    for (const AliasDefinition& alias : aliases) {
        SCOPED_TRACE(alias.Name.toStdString());
        EXPECT_EQ(alias.Driver, "INTRBASE");
        EXPECT_EQ(alias.Params, QStringList({"SERVER NAME=localhost:" + alias.Name}));
    }
}

// Reading goes on after each bad line. Without a count of nested braces the first "}" would end
// the block of a, and b would wrongly become an alias; with it, b is skipped and c is read. The
// unclosed block of d hides e up to the end of the text.
TEST(DatabasesConf, AMalformedFileIsReadAsFarAsItMakesSense) {
    const AliasDefinitions aliases =
        DatabasesConf::Parse("}\n" // a stray closing brace
                             "include $(root)/more.conf\n"
                             "nopath =\n" // no path: no alias
                             "= /no/name.fdb\n"
                             "a = /a.fdb\n"
                             "{\n"
                             "  { nested = 1 }\n"
                             "  b = /in/block.fdb\n"
                             "}\n"
                             "c = /c.fdb\n"
                             "d = /d.fdb {\n" // never closed: the rest is settings of d
                             "e = /e.fdb\n");
    EXPECT_EQ(names(aliases), QStringList({"a", "c", "d"}));
}

TEST(DatabasesConf, AMissingFileGivesNoAliases) {
    QTemporaryDir dir;
    EXPECT_TRUE(DatabasesConf::Read(dir.filePath("databases.conf")).empty());
}

// The alias file is the stronger source: its names come first, and a server alias is added if no
// name equals it in any letter case. Here "employee" is left out and "stock" is added.
TEST(AliasManager, AliasFileFirstThenTheServerAliasesItDoesNotName) {
    QTemporaryDir dir;
    const QString aliasFile = writeFile(dir, "aliases.conf",
                                        "[Employee]\nTYPE = INTRBASE\n"
                                        "SERVER NAME = remote:/data/employee.fdb\n"
                                        "[Notes]\nTYPE = STANDARD\n");
    const QString conf = writeFile(dir, "databases.conf",
                                   "employee = /var/lib/firebird/employee.fdb\n"
                                   "stock = /data/stock.fdb\n");
    const AliasManager manager(aliasFile, conf);
    EXPECT_EQ(manager.AliasNames(), QStringList({"Employee", "Notes", "stock"}));
    // Asked in capitals for an alias written "Notes", so lookups ignore case too.
    EXPECT_EQ(manager.DriverName("NOTES"), "STANDARD");
    EXPECT_EQ(manager.DriverName("stock"), "INTRBASE");
    // A name in neither file is answered with empty values here and for the parameters, so callers
    // need no handler for it.
    EXPECT_EQ(manager.DriverName("unknown"), QString());
    // Asked in the server file's spelling, yet answered from the alias file: a path on "remote",
    // not on localhost.
    EXPECT_EQ(manager.AliasParams("employee"),
              QStringList({"SERVER NAME=remote:/data/employee.fdb"}));
    EXPECT_EQ(manager.AliasParams("stock"), QStringList({"SERVER NAME=localhost:stock"}));
    EXPECT_TRUE(manager.AliasParams("unknown").isEmpty());
}

TEST(AliasManager, TheAliasFileLivesBesideTheSettingsFile) {
    QTemporaryDir dir;
    // An empty saved value alone could mean unset or set to nothing; this flag tells the restore
    // at the end which it was.
    const bool wasSet = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    // The variable belongs to the whole process, so it must be put back before the test ends; the
    // temporary folder it names is deleted then.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
    // Keep the checks before the restore as EXPECTs, since they let the test run on to it after a
    // failure. The path is asked for after the variable is set, as it depends on it.
    EXPECT_EQ(AliasFile::DefaultPath(), dir.filePath("wardex-aliases.conf"));
    writeFile(dir, "wardex-aliases.conf", "[MINE]\nTYPE = INTRBASE\n");
    // With no server aliases to add, MINE must be the whole list.
    const QString conf = writeFile(dir, "databases.conf", "");
    EXPECT_EQ(AliasManager(AliasFile::DefaultPath(), conf).AliasNames(), QStringList({"MINE"}));
    // Built without paths, the manager must find the alias file at the default place by itself.
    // Its server file is not the one written here, so further names are allowed.
    EXPECT_TRUE(AliasManager().AliasNames().contains("MINE"));
    if (wasSet)
        qputenv("XDG_CONFIG_HOME", saved);
    else
        qunsetenv("XDG_CONFIG_HOME");
}
