// The alias list of the main window and the database path of an alias.
#include "aliases/alias_manager.h"
#include "paths/alias_list.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace wdx::paths;
namespace aliases = wdx::aliases;

namespace {

// An alias manager over an alias file and a databases.conf of the test's own.
class AliasListTest : public ::testing::Test {
protected:
    // The file names are fixed, so a second call in one test replaces the files of the first.
    aliases::AliasManager manager(const QByteArray& aliasText, const QByteArray& confText = {}) {
        return aliases::AliasManager(write("aliases.conf", aliasText),
                                     write("databases.conf", confText));
    }

    // The file is closed when this returns, so the text is on disk before the manager opens it.
    // The check is an EXPECT because ASSERT cannot be used in a function that returns a value.
    QString write(const QString& name, const QByteArray& text) {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }

    QTemporaryDir m_dir;
};

} // namespace

// The driver name is compared whole and with its letter case: "intrbase", "IntrBase" and
// "INTRBASE2" all fall out. Entries of databases.conf follow those of the alias file, and whatever
// the list held before is cleared.
TEST_F(AliasListTest, ManualPathFirstThenOnlyDriverIntrbaseExactly) {
    const auto aliases = manager("[ONE]\nTYPE = INTRBASE\n"
                                 "[lower]\nTYPE = intrbase\n"
                                 "[Mixed]\nTYPE = IntrBase\n"
                                 "[LONGER]\nTYPE = INTRBASE2\n"
                                 "[NOTYPE]\nSERVER NAME = /x.fdb\n"
                                 "[PARADOX]\nTYPE = STANDARD\n"
                                 "[TWO]\nTYPE=INTRBASE\n",
                                 "stock = /data/stock.fdb\n");
    QStringList list = {"left over", "from before"};
    fillAliasList(list, aliases);
    EXPECT_EQ(list, QStringList({"<manual path>", "ONE", "TWO", "stock"}));
}

// The manual path is present even when both files have nothing to offer.
TEST_F(AliasListTest, WithoutInterBaseAliasesTheListHoldsTheManualPathAlone) {
    QStringList list = {"stale"};
    fillAliasList(list, manager("[PARADOX]\nTYPE = STANDARD\n"));
    EXPECT_EQ(list, QStringList({"<manual path>"}));
    fillAliasList(list, manager(""));
    EXPECT_EQ(list, QStringList({"<manual path>"}));
}

// Parameter and alias names ignore letter case, and the first matching parameter wins over a later
// one. Only the first "=" splits a line, so the path "/data/a=b.fdb" survives. "SERVER" alone is a
// different parameter. An alias from databases.conf gives "localhost:" and its name, not the path
// behind it. An unknown alias gives an empty string.
TEST_F(AliasListTest, ServerNameIsTheParameterSERVERNAMEInAnyCase) {
    const auto aliases = manager("[ONE]\nTYPE = INTRBASE\nUSER NAME = SYSDBA\n"
                                 "server name = srv:c:\\data\\one.gdb\n"
                                 "SERVER NAME = /second/ignored.fdb\n"
                                 "[EQUALS]\nTYPE = INTRBASE\nSERVER NAME = /data/a=b.fdb\n"
                                 "[NONE]\nTYPE = INTRBASE\nSERVER = /not/it.fdb\n",
                                 "stock = /data/stock.fdb\n");
    EXPECT_EQ(getAliasServerName("ONE", aliases), "srv:c:\\data\\one.gdb");
    EXPECT_EQ(getAliasServerName("one", aliases), "srv:c:\\data\\one.gdb");
    EXPECT_EQ(getAliasServerName("EQUALS", aliases), "/data/a=b.fdb");
    EXPECT_EQ(getAliasServerName("NONE", aliases), QString());
    EXPECT_EQ(getAliasServerName("unknown", aliases), QString());
    EXPECT_EQ(getAliasServerName("stock", aliases), "localhost:stock");
}
