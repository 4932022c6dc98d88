// Reading a status vector's warnings, which follow its empty error part.
#include "db/errors.h"

#include <gtest/gtest.h>

#include <ibase.h>

#include <string>

using namespace wdx::db;

// Builds status vectors by hand and passes them to warningsOf, so the reading is checked without a
// server. Each vector starts with isc_arg_gds and the code 0, which means no error, and they
// differ in what follows: a warning with arguments, nothing at all, or a counted text and then a
// warning.
TEST(ServerWarnings, AreReadAfterTheErrorPartAndWithTheirArguments) {
    const char* const privilege = "SELECT";
    // The array is longer than the name on purpose. Only the count of 8 in the vector ends the
    // text at T_ORDERS; reading on to the terminating zero would put T_ORDERSxyz into the message.
    const char object[] = "T_ORDERSxyz";
    const ISC_STATUS withWarning[] = {isc_arg_gds,
                                      0,
                                      isc_arg_warning,
                                      isc_dyn_miss_priv_warning,
                                      isc_arg_string,
                                      reinterpret_cast<ISC_STATUS>(privilege),
                                      isc_arg_cstring,
                                      8,
                                      reinterpret_cast<ISC_STATUS>(object),
                                      isc_arg_string,
                                      reinterpret_cast<ISC_STATUS>("BOB"),
                                      isc_arg_end};
    const ServerWarnings w = warningsOf(withWarning);
    EXPECT_EQ(w.gdsCode, isc_dyn_miss_priv_warning);
    EXPECT_NE(w.message.find("SELECT on T_ORDERS is not granted to BOB"), std::string::npos)
        << w.message;

    const ISC_STATUS success[] = {isc_arg_gds, 0, isc_arg_end};
    EXPECT_TRUE(warningsOf(success).empty());
    // An error part ending in a counted text is stepped over as a whole.
    const ISC_STATUS afterText[] = {isc_arg_gds,
                                    0,
                                    isc_arg_cstring,
                                    3,
                                    reinterpret_cast<ISC_STATUS>("abc"),
                                    isc_arg_warning,
                                    isc_dyn_miss_priv_warning,
                                    isc_arg_end};
    // A counted text takes three slots (tag, length, pointer), other arguments two. Steps of two
    // from the text's tag would pass over the warning's tag.
    EXPECT_EQ(warningsOf(afterText).gdsCode, isc_dyn_miss_priv_warning);
}
