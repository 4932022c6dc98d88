// Values and names written into a statement's own text.
#include "common/secret.h"
#include "db/errors.h"
#include "db/sql_text.h"

#include <gtest/gtest.h>

using namespace wdx::db;

// Checks how a text becomes part of a statement. quoteLiteral and quoteIdentifier each wrap it in
// their own quote character and double that character inside, leaving the other kind alone, so a
// text of two single quotes becomes a literal of six. appendLiteral must add the same literal
// behind what a Secret already holds. A text with a NUL character is refused by all three.
TEST(SqlText, QuotesLiteralsAndNamesWithTheirQuotesDoubled) {
    struct Case {
        std::string text;
        const char* literal;
        const char* identifier;
    } const cases[] = {
        {"", "''", "\"\""},
        {"plain", "'plain'", "\"plain\""},
        {"T_ORDERS", "'T_ORDERS'", "\"T_ORDERS\""},
        {"it's", "'it''s'", "\"it's\""},
        {"O'Hara's", "'O''Hara''s'", "\"O'Hara's\""},
        {"a\"b", "'a\"b'", "\"a\"\"b\""},
        {"say \"hi\"", "'say \"hi\"'", "\"say \"\"hi\"\"\""},
        {"''", "''''''", "\"''\""},
        {"x' or '1'='1", "'x'' or ''1''=''1'", "\"x' or '1'='1\""},
        {"Jörg ", "'Jörg '", "\"Jörg \""},
        {"a\nb", "'a\nb'", "\"a\nb\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(quoteLiteral(c.text), c.literal);
        EXPECT_EQ(quoteIdentifier(c.text), c.identifier);
        wdx::common::Secret secret("PASSWORD ");
        appendLiteral(secret, c.text);
        EXPECT_EQ(secret.view(), "PASSWORD " + std::string(c.literal));
    }
}

TEST(SqlText, ANulCharacterIsRefused) {
    // The length is needed: built from the pointer alone, the string would end at the NUL and hold
    // just "a".
    const std::string withNul("a\0b", 3);
    EXPECT_THROW(quoteLiteral(withNul), InputRefused);
    EXPECT_THROW(quoteIdentifier(withNul), InputRefused);
    wdx::common::Secret secret("x");
    EXPECT_THROW(appendLiteral(secret, withNul), InputRefused);
    EXPECT_EQ(secret.view(), "x") << "nothing of a refused text is appended";
}
