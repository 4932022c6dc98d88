// Names and values put into the server's account statements.
#include "accounts/account_store.h"
#include "accounts/sql_text.h"

#include <gtest/gtest.h>

using namespace wdx::accounts;

// Checks that quoteLiteral and quoteIdentifier wrap a text in their own kind of quote and double
// that kind alone, so it's becomes 'it''s' as a literal but "it's" as a name. Both must throw
// AccountRefused for a text holding a NUL.
TEST(SqlText, QuotesLiteralsAndNamesWithTheirQuotesDoubled) {
    struct Case {
        std::string text;
        const char* literal;
        const char* identifier;
    } const cases[] = {
        {"", "''", "\"\""},
        {"plain", "'plain'", "\"plain\""},
        {"it's", "'it''s'", "\"it's\""},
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
    }
}

TEST(SqlText, ANulCharacterIsRefused) {
    // The length 3 keeps the NUL and the b; without it the string would end after a.
    const std::string withNul("a\0b", 3);
    EXPECT_THROW(quoteLiteral(withNul), AccountRefused);
    EXPECT_THROW(quoteIdentifier(withNul), AccountRefused);
}
