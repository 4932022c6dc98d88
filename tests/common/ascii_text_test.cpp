// Trimming of the names the server stores and the texts typed for them.
#include "common/ascii_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace wdx::common;

// Tables and single pairs of text pin down two ways of trimming and two ways of comparing.
// trimText runs on UTF-8 bytes and on a QString of the same text and must agree, while
// trimTrailingBlanks leaves tabs and leading blanks alone. compareNames, used through its sign,
// orders a whole list; compareNatural also takes a flag that makes it ignore case.
TEST(AsciiText, TrimsWhatTheServerAndTheFieldsPadWith) {
    struct Case {
        const char* text;
        const char* trimmed;  // code 32 and below, both ends
        const char* trailing; // blanks at the end only
    } const cases[] = {
        {"", "", ""},
        {"   ", "", ""},
        {"ALICE", "ALICE", "ALICE"},
        {"ALICE    ", "ALICE", "ALICE"},
        {"  Mary Ann  ", "Mary Ann", "  Mary Ann"},
        {"\tTAB\n", "TAB", "\tTAB\n"},
        {"end\t ", "end", "end\t"},
        {"J\xC3\xB6rg ", "J\xC3\xB6rg", "J\xC3\xB6rg"},
        // Padded to a column's width, past and across eight blanks at a time.
        {"                   ", "", ""},
        {"Mary Ann        \t        ", "Mary Ann", "Mary Ann        \t"},
        {"O'NEIL                                                             ", "O'NEIL", "O'NEIL"},
    };
    for (const Case& c : cases) {
        // A failure inside the loop then names the text it belongs to.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(trimText(std::string_view(c.text)), c.trimmed);
        EXPECT_EQ(trimText(QString::fromUtf8(c.text)), QString::fromUtf8(c.trimmed));
        EXPECT_EQ(trimTrailingBlanks(c.text), c.trailing);
    }
}

TEST(AsciiText, NamesSortAsPeopleReadThem) {
    using wdx::common::compareNames;
    using wdx::common::compareNatural;
    const std::vector<std::string> expected = {"U1",    "U2", "u3",  "U10", "U100", "U101",
                                               "U1000", "V",  "V2A", "V2b", "V10"};
    std::vector<std::string> names = {"U1000", "V10", "U101", "u3", "U100", "V2b",
                                      "U10",   "V",   "U2",   "U1", "V2A"};
    // Digits compare as numbers and case is set aside, so U2, u3, U10 follow as 2, 3, 10; plain
    // byte order would put U10 before U2 and u3 after V.
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return compareNames(a, b) < 0; });
    EXPECT_EQ(names, expected);
    EXPECT_EQ(compareNatural("U007", "U7", true), 0) << "the number counts, not its zeros";
    EXPECT_NE(compareNames("U007", "U7"), 0) << "yet the names stay two";
    EXPECT_LT(compareNatural("T2X", "T10", false), 0);
    // 'a' is 97 and 'B' is 66, so the bytes put a last; with case ignored, a precedes b.
    EXPECT_GT(compareNatural("a", "B", false), 0) << "case counts unless ignored";
    EXPECT_LT(compareNatural("a", "B", true), 0);
    EXPECT_LT(compareNatural("U", "U0", true), 0);
    EXPECT_EQ(compareNames("DAVE", "Dave") < 0, true) << "the exact bytes decide a tie";
}
