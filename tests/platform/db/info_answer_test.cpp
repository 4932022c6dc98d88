// Reading info answers stays inside the bytes the server gave, whatever
// lengths those bytes claim.
#include "db/info_answer.h"

#include <gtest/gtest.h>

#include <ibase.h>

#include <string>

using namespace wdx::db;

namespace {

// Bytes written as a list of small numbers, so a test shows every length byte.
std::string bytes(std::initializer_list<int> values) {
    std::string out;
    // Values above 127, such as the 200 and 255 used as lengths below, can be written as plain
    // ints; the cast keeps their low eight bits as one byte.
    for (int v : values)
        out.push_back(static_cast<char>(v));
    return out;
}

constexpr unsigned char Version = isc_info_firebird_version;
constexpr unsigned char Type = isc_info_sql_stmt_type;

} // namespace

TEST(InfoAnswer, FindsAnItemAmongOthersAndReadsItsInteger) {
    // An item is a tag byte, a two-byte length with the low byte first, and that many bytes of
    // value. The first item fills five bytes (tag, 2, 0, x, y), so the search has to step over it
    // to reach Type, whose four bytes 1, 0, 0, 0 read as 1.
    const std::string answer =
        bytes({Version, 2, 0, 'x', 'y', Type, 4, 0, 1, 0, 0, 0, isc_info_end, 0, 0});
    const auto type = findInfoItem(answer, Type);
    ASSERT_TRUE(type.has_value());
    EXPECT_EQ(infoInteger(*type), 1);
    EXPECT_EQ(findInfoItem(answer, Version), std::optional<std::string_view>("xy"));
    // The low byte comes first: 0x34 + 0x12 * 256 = 0x1234.
    EXPECT_EQ(infoInteger(bytes({0x34, 0x12})), 0x1234);
    EXPECT_EQ(infoInteger({}), 0);
}

TEST(InfoAnswer, AnItemThatIsMissingOrRunsPastTheAnswerIsNotFound) {
    struct Case {
        const char* what;
        std::string answer;
    };
    // Most rows do contain the Type tag, so a plain search for that byte would find it. In the
    // last row the first item claims 100 bytes where four are left: it can't be stepped over, and
    // the Type byte behind it must not be taken for the start of an item.
    const Case cases[] = {
        {"empty answer", {}},
        {"only other items", bytes({Version, 1, 0, 'x', isc_info_end})},
        {"ended before the item", bytes({isc_info_end, Type, 1, 0, 1})},
        {"cut short by the server", bytes({isc_info_truncated, Type, 1, 0, 1})},
        {"length past the end", bytes({Type, 200, 0, 1, 2})},
        {"length of 65535", bytes({Type, 255, 255, 1})},
        {"no room for the length", bytes({Type, 1})},
        {"an earlier item past the end", bytes({Version, 100, 0, Type, 1, 0, 1})},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_FALSE(findInfoItem(k.answer, Type).has_value());
    }
}

TEST(InfoAnswer, TheLastCountedStringIsReadOnlyWhereItFits) {
    struct Case {
        const char* what;
        std::string item;
        std::string expected;
    };
    // The first byte counts the strings, and each string is a length byte and its characters. When
    // the bytes run out before the count does, the last string that fits whole is the answer: a
    // count of 5 with only "a" and "b" present gives "b".
    const Case cases[] = {
        {"two strings", bytes({2, 2, 'a', 'b', 3, 'c', 'd', 'e'}), "cde"},
        {"an empty item", {}, ""},
        {"no strings", bytes({0}), ""},
        {"more strings counted than given", bytes({5, 1, 'a', 1, 'b'}), "b"},
        {"the last string runs past the item", bytes({2, 1, 'a', 9, 'b', 'c'}), "a"},
        {"the first string runs past the item", bytes({1, 255, 'a'}), ""},
        {"a count but no length", bytes({1}), ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(lastCountedString(k.item), k.expected);
    }
}
