// Scanning with 1-based positions, and the server part of a database path.
#include "paths/server_name.h"
#include "paths/string_scanning.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace wdx::paths;

TEST(SkipChars, StopsAtTheFirstCharacterOutsideTheSet) {
    struct Case {
        const char* text;
        qsizetype from;
        qsizetype to;
    } const cases[] = {
        {"  \\\\x", 1, 5}, // blanks and backslashes
        {"x  y", 2, 4},    // from the middle
        {"   ", 1, 4},     // all skipped: one past the end
        {"", 1, 1},        // empty text
        {"ab", 3, 3},      // already past the end
        {"x ", 1, 1},      // nothing to skip
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        qsizetype p = c.from;
        skipChars(p, QString::fromLatin1(c.text), QStringLiteral(" \\"));
        EXPECT_EQ(p, c.to);
    }
}

TEST(ReadUntil, ReturnsTheTokenAndLeavesThePositionOnTheDelimiter) {
    struct Case {
        const char* text;
        qsizetype from;
        const char* token;
        qsizetype to;
    } const cases[] = {
        {"server:c:\\x", 1, "server", 7}, // stops on the colon
        {"::server:x", 1, "server", 9},   // leading delimiters skipped first
        {"c:\\data", 2, "\\data", 8},     // from the middle, to one past the end
        {"abc", 1, "abc", 4},             // no delimiter: the whole text
        {":::", 1, "", 4},                // only delimiters
        {"", 1, "", 1},                   // empty text
        {"ab:cd", 4, "cd", 6},            // the second token
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        qsizetype p = c.from;
        EXPECT_EQ(readUntil(p, QString::fromLatin1(c.text), QStringLiteral(":")),
                  QString::fromLatin1(c.token));
        EXPECT_EQ(p, c.to);
    }
}

TEST(ReadUntil, WalksATextTokenByToken) {
    const QString text = QStringLiteral("\\\\host\\share\\db.fdb");
    qsizetype p = 1;
    QStringList tokens;
    while (p <= text.size())
        tokens << readUntil(p, text, QStringLiteral("\\"));
    EXPECT_EQ(tokens, QStringList({"host", "share", "db.fdb"}));
}

TEST(ExtractServerName, WorkedExamples) {
    struct Case {
        const char* path;
        const char* server;
    } const cases[] = {
        {"\\\\server\\c:\\program files\\interbase corp\\interbase\\isc4.gdb", "SERVER"},
        {"server:c:\\data\\db.gdb", "SERVER"},
        {"server:/opt/data/db.gdb", "SERVER"},
        {"c:\\data\\db.gdb", ""}, // a drive letter is no server
        {"  \\\\server\\d:\\x.gdb", "SERVER"},
        {"\\\\:server\\x.gdb", "SERVER"}, // the colon after the backslashes is skipped
        {"db.gdb", "DB.GDB"},             // no separator: the whole text
        {"", ""},
        // Only a to z are upper-cased; other letters stay as they are.
        {"H\xC3\xB6st:/x.fdb", "H\xC3\xB6ST"},
        // An absolute local path on this system has no server part.
        {"/var/lib/firebird/data/db.fdb", ""},
        {"  /data/db.fdb", ""},
        {"localhost:/var/lib/firebird/data/db.fdb", "LOCALHOST"},
        {"db-host/3051:/data/db.fdb", "DB-HOST/3051"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(extractServerName(QString::fromUtf8(c.path)), QString::fromUtf8(c.server));
    }
}

// The tests' printer of texts: a failed comparison of QStrings shows them.
TEST(TestPrinters, AQStringPrintsAsItsText) {
    EXPECT_EQ(testing::PrintToString(QStringLiteral("GRANT SELECT \u00e9")),
              "\"GRANT SELECT \u00e9\"");
    EXPECT_EQ(testing::PrintToString(QStringList{QStringLiteral("a"), QStringLiteral("b")}),
              "{ \"a\", \"b\" }");
}
