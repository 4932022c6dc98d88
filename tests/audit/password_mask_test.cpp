// Passwords never reach the audit log: the literal after PASSWORD is masked,
// whatever else the statement holds.
#include "audit/password_mask.h"

#include <gtest/gtest.h>

using wdx::audit::withoutPasswords;

TEST(PasswordMask, TheLiteralAfterPasswordIsMaskedAndTheRestKept) {
    struct Case {
        const char* what;
        const char* statement;
        const char* logged;
    };
    // What follows the literal is kept where its end can be found: the doubled quote in 'it''s a
    // "secret"' does not close it, so LASTNAME 'S' stays. After q'{pw}' or an unclosed quote, all
    // that follows PASSWORD gives way to the mask. The word counts when it stands whole and
    // outside quotes, so PASSWORDS and "PASSWORD" pass unchanged.
    const Case cases[] = {
        {"create", "CREATE USER \"KIM\" PASSWORD 'pw1' FIRSTNAME 'Kim'",
         "CREATE USER \"KIM\" PASSWORD '***' FIRSTNAME 'Kim'"},
        {"lower case, no blank", "alter user kim password'x'", "alter user kim password'***'"},
        {"a doubled quote inside", "CREATE USER K PASSWORD 'it''s a \"secret\"' LASTNAME 'S'",
         "CREATE USER K PASSWORD '***' LASTNAME 'S'"},
        {"a line break before it", "ALTER USER K\nPASSWORD\n'pw' TAGS (G = 'a')",
         "ALTER USER K\nPASSWORD\n'***' TAGS (G = 'a')"},
        {"the word in a name or literal",
         "CREATE USER \"PASSWORD\" FIRSTNAME 'password' PASSWORD 'p'",
         "CREATE USER \"PASSWORD\" FIRSTNAME 'password' PASSWORD '***'"},
        {"a longer word", "GRANT SELECT ON PASSWORDS TO BOB", "GRANT SELECT ON PASSWORDS TO BOB"},
        {"no password", "GRANT SELECT ON \"T\" TO USER \"BOB\"",
         "GRANT SELECT ON \"T\" TO USER \"BOB\""},
        {"an unclosed literal", "CREATE USER K PASSWORD 'pw", "CREATE USER K PASSWORD '***'"},
        {"not a plain literal: the rest goes", "CREATE USER K PASSWORD q'{pw}' FIRSTNAME 'K'",
         "CREATE USER K PASSWORD '***'"},
        {"at the end", "CREATE USER K PASSWORD", "CREATE USER K PASSWORD '***'"},
    };
    for (const Case& c : cases) {
        // The mask is the same '***' for a password of one character as for a long one, so its
        // length does not show either.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(withoutPasswords(c.statement), c.logged);
    }
}
