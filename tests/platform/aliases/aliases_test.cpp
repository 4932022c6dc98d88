// Reading the alias file and a Firebird server's databases.conf, and the
// aliases they give together.
#include "aliases/alias_file.h"
#include "aliases/alias_manager.h"
#include "aliases/databases_conf.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace wdx::aliases;

namespace {

// Keeps the order of the definitions, so comparing with a list checks order, number and spelling
// at once.
QStringList names(const AliasDefinitions& aliases) {
    QStringList result;
    for (const AliasDefinition& alias : aliases)
        result << alias.name;
    return result;
}

// The QFile closes when it goes out of scope, which flushes the text before the caller gets the
// path to read. EXPECT is used because an ASSERT cannot stand in a function that returns a value.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& text) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return path;
}

} // namespace

// The TYPE line becomes the driver and is left out of the params. Blanks inside the brackets,
// blanks around the first equals sign and the carriage return of a Windows line end are all
// dropped, so "[ Legacy ]" gives "Legacy".
TEST(AliasFile, ReadsSectionsAsAliasesWithTheirParameters) {
    const AliasDefinitions aliases =
        AliasFile::parse("; the user's aliases\n"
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
    // This has to be an ASSERT: the lines below index the list, and a shorter one would be read
    // past its end.
    ASSERT_EQ(names(aliases), QStringList({"EMPLOYEE", "Legacy", "Paradox"}));
    EXPECT_EQ(aliases[0].driver, "INTRBASE");
    EXPECT_EQ(aliases[0].params,
              QStringList({"SERVER NAME=localhost:/var/lib/firebird/data/employee.fdb",
                           "USER NAME=SYSDBA"}));
    // The section writes "type" in lower case, so this shows that the key is matched without
    // regard to case.
    EXPECT_EQ(aliases[1].driver, "INTRBASE");
    // Values are literal: backslashes and a second equals sign stay.
    EXPECT_EQ(aliases[1].params, QStringList({"SERVER NAME=nt-box:c:\\data\\x=y.gdb"}));
    EXPECT_EQ(aliases[2].driver, "STANDARD");
}

TEST(AliasFile, AMalformedFileIsReadAsFarAsItMakesSense) {
    // QByteArrayLiteral takes its length from the literal, so the zero byte near the end does not
    // cut the text short. Through a plain char pointer the text would stop there and LAST would
    // not be seen.
    const AliasDefinitions aliases = AliasFile::parse(QString::fromUtf8(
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
    // The three are GOOD, the section named with unreadable bytes, and LAST. The second is counted
    // but its name is not checked; "[BROKEN" and "[]" make no alias, and "[good]" joins the first.
    ASSERT_EQ(aliases.size(), 3u);
    EXPECT_EQ(aliases[0].name, "GOOD");
    EXPECT_EQ(aliases[0].driver, "INTRBASE"); // the first TYPE counts
    // One list gathers both GOOD sections in file order. The line without an equals sign and the
    // one without a name leave nothing in it.
    EXPECT_EQ(aliases[0].params, QStringList({"SERVER NAME=/good.fdb", "USER NAME=ME"}));
    EXPECT_EQ(aliases[2].name, "LAST");
    // The text ends in a bare "TYPE" with no equals sign and no newline; it sets no driver, yet
    // the alias itself stays.
    EXPECT_EQ(aliases[2].driver, QString());
    EXPECT_TRUE(aliases[2].params.isEmpty());
}

TEST(AliasFile, AMissingOrUnreadableFileGivesNoAliases) {
    QTemporaryDir dir;
    EXPECT_TRUE(AliasFile::read(dir.filePath("missing.conf")).empty());
    EXPECT_TRUE(AliasFile::read(dir.path()).empty()); // a folder
    // The header follows 4096 zero bytes on a line of its own and is still found; the stray bytes
    // after it have no equals sign and give no parameter.
    const QString binary =
        writeFile(dir, "binary.conf", QByteArray(4096, '\0') + "\n[X]\n\x80\x81");
    EXPECT_EQ(names(AliasFile::read(binary)), QStringList({"X"}));
    EXPECT_TRUE(AliasFile::read(writeFile(dir, "empty.conf", "")).empty());
}

// The parameters are built from the alias name, not from the path in the file: "stock =
// /data/stock.fdb" would give "SERVER NAME=localhost:stock". The settings block may open on the
// next line, on the same line, or open and close on one line.
TEST(DatabasesConf, OffersEachAliasAsAnInterBaseAliasOnTheLocalServer) {
    const AliasDefinitions aliases =
        DatabasesConf::parse("# List of known databases\n"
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
    // The commented "big" gives nothing, the real one gives one entry. "EMPLOYEE" repeats
    // "employee" in another case and is dropped, while "employee.fdb" is a name of its own. Names
    // inside braces do not appear.
    ASSERT_EQ(names(aliases), QStringList({"security.db", "employee.fdb", "employee", "big",
                                           "oneline", "quoted", "last"}));
    for (const AliasDefinition& alias : aliases) {
        SCOPED_TRACE(alias.name.toStdString());
        EXPECT_EQ(alias.driver, "INTRBASE");
        EXPECT_EQ(alias.params, QStringList({"SERVER NAME=localhost:" + alias.name}));
    }
}

// Blocks are followed by depth: the inner "{ nested = 1 }" closes itself without ending the block
// of a, so b is still a setting and c is an alias again. The stray brace at the top must not upset
// that count, or a would be lost.
TEST(DatabasesConf, AMalformedFileIsReadAsFarAsItMakesSense) {
    const AliasDefinitions aliases =
        DatabasesConf::parse("}\n" // a stray closing brace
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
    EXPECT_TRUE(DatabasesConf::read(dir.filePath("databases.conf")).empty());
}

// Names are compared without regard to case, so the server's "employee" gives way to "Employee" of
// the alias file and three names remain out of four definitions.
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
    EXPECT_EQ(manager.aliasNames(), QStringList({"Employee", "Notes", "stock"}));
    EXPECT_EQ(manager.driverName("NOTES"), "STANDARD");
    EXPECT_EQ(manager.driverName("stock"), "INTRBASE");
    // An unknown name gives an empty driver and an empty parameter list, not an exception.
    EXPECT_EQ(manager.driverName("unknown"), QString());
    // The remote path proves that the alias file's definition won; the server's own entry would
    // have given "localhost:employee".
    EXPECT_EQ(manager.aliasParams("employee"),
              QStringList({"SERVER NAME=remote:/data/employee.fdb"}));
    EXPECT_EQ(manager.aliasParams("stock"), QStringList({"SERVER NAME=localhost:stock"}));
    EXPECT_TRUE(manager.aliasParams("unknown").isEmpty());
}

TEST(AliasManager, TheAliasFileLivesBesideTheSettingsFile) {
    QTemporaryDir dir;
    // The flag is needed beside the saved value: qgetenv gives an empty array for an unset
    // variable and for an empty one, and the two are put back differently.
    const bool wasSet = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
    // The checks up to the restore must stay EXPECTs. An ASSERT would leave the test early, and
    // later tests in this process would run with a folder that is gone.
    EXPECT_EQ(AliasFile::defaultPath(), dir.filePath("wardex-aliases.conf"));
    writeFile(dir, "wardex-aliases.conf", "[MINE]\nTYPE = INTRBASE\n");
    // An empty server file keeps other aliases out, so the list can be compared exactly.
    const QString conf = writeFile(dir, "databases.conf", "");
    EXPECT_EQ(AliasManager(AliasFile::defaultPath(), conf).aliasNames(), QStringList({"MINE"}));
    // The default manager is not given the test's databases.conf, so the presence of MINE is
    // checked and not the whole list.
    EXPECT_TRUE(AliasManager().aliasNames().contains("MINE"));
    if (wasSet)
        qputenv("XDG_CONFIG_HOME", saved);
    else
        qunsetenv("XDG_CONFIG_HOME");
}
