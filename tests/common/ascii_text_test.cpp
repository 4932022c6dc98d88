// Trimming of the names the server stores and the texts typed for them.
#include "common/ascii_text.h"

#include <gtest/gtest.h>

using namespace wdx::common;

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
        SCOPED_TRACE(c.text);
        EXPECT_EQ(trimText(std::string_view(c.text)), c.trimmed);
        EXPECT_EQ(trimText(QString::fromUtf8(c.text)), QString::fromUtf8(c.trimmed));
        EXPECT_EQ(trimTrailingBlanks(c.text), c.trailing);
    }
}
