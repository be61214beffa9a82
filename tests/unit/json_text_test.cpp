// The JSON text of the explanation: strings that stay valid JSON whatever
// bytes a sentence carries, and numbers that read back to the same double.

#include "culvert/explain/json_text.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace culvert {
namespace {

// Quotes, backslashes and control characters are escaped, while DEL, byte 0x7f, goes through
// unchanged.
TEST(JsonString, EscapesWhatJsonRequiresAndKeepsUtf8) {
    EXPECT_EQ(json_string("TW < yc"), "\"TW < yc\"");
    EXPECT_EQ(json_string("a \"quoted\" C:\\path"), "\"a \\\"quoted\\\" C:\\\\path\"");
    EXPECT_EQ(json_string("line\nnext\ttab"), "\"line\\nnext\\ttab\"");
    // The length 15 is given because a string built from the bare literal would stop at the NUL.
    EXPECT_EQ(json_string(std::string("nul\0 bell\a del\x7f", 15)), "\"nul\\u0000 bell\\u0007 del\x7f\"");
    // Well-formed UTF-8 passes through: two, three and four bytes.
    EXPECT_EQ(json_string("m\xc2\xb3/s \xe2\x9c\x93 \xf0\x9f\x8c\x8a"), "\"m\xc2\xb3/s \xe2\x9c\x93 \xf0\x9f\x8c\x8a\"");
}

TEST(JsonString, ReplacesEachByteThatIsNotWellFormedUtf8) {
    const struct {
        const char* name;
        std::string bytes;
        std::string json;
    } cases[] = {
        {"a Latin-1 decimal sign", "2\xb7" "5", "\"2\\ufffd5\""},
        {"a lead byte at the end", "m\xc2", "\"m\\ufffd\""},
        {"a lead byte before ASCII", "\xe2" "ab", "\"\\ufffdab\""},
        {"an overlong slash", "\xc0\xaf", "\"\\ufffd\\ufffd\""},
        {"an overlong three-byte form", "\xe0\x80\xaf", "\"\\ufffd\\ufffd\\ufffd\""},
        {"a surrogate", "\xed\xa0\x80", "\"\\ufffd\\ufffd\\ufffd\""},
        {"above U+10FFFF", "\xf4\x90\x80\x80", "\"\\ufffd\\ufffd\\ufffd\\ufffd\""},
        {"a lone continuation byte", "\x80", "\"\\ufffd\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(json_string(c.bytes), c.json);
    }
}

TEST(JsonNumber, ShortestDecimalsAndNullForWhatJsonCannotWrite) {
    EXPECT_EQ(json_number(5.0), "5");
    EXPECT_EQ(json_number(0.013), "0.013");
    // This is the float nearest to -9999.999 widened to double; the shorter decimal would read
    // back as a different double.
    EXPECT_EQ(json_number(-9999.9990234375), "-9999.9990234375");
    EXPECT_EQ(json_number(1.5e-5), "1.5e-05");
    EXPECT_EQ(json_number(1e22), "1e+22");
    EXPECT_EQ(json_number(-0.0), "-0");
    EXPECT_EQ(json_number(std::numeric_limits<double>::quiet_NaN()), "null");
    // A NaN with its sign bit set must not leak a sign into the text.
    EXPECT_EQ(json_number(-std::numeric_limits<double>::quiet_NaN()), "null");
    EXPECT_EQ(json_number(std::numeric_limits<double>::infinity()), "null");
    EXPECT_EQ(json_number(-std::numeric_limits<double>::infinity()), "null");
}

}  // namespace
}  // namespace culvert
