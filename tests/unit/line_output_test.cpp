#include "culvert/text/line_output.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace culvert {
namespace {

struct FieldCase {
    double value;
    int w;
    int d;
    const char* expected;
};

class FixedField : public testing::TestWithParam<FieldCase> {};

TEST_P(FixedField, RoundsTheBinaryValueAndFitsTheWidth) {
    const FieldCase& c = GetParam();
    EXPECT_EQ(fixed_field(c.value, c.w, c.d), c.expected) << c.value << " F" << c.w << "." << c.d;
}

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
constexpr double INFINITE = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Examples, FixedField,
    testing::Values(FieldCase{1.5, 8, 3, "   1.500"}, FieldCase{0.25, 8, 3, "   0.250"},
                    FieldCase{-0.0025, 12, 5, "    -0.00250"}, FieldCase{123456.0, 7, 2, "*******"},
                    FieldCase{0.0625, 8, 3, "   0.062"},        // an exact tie goes to the even digit
                    FieldCase{0.1875, 8, 3, "   0.188"}, FieldCase{0.5, 8, 3, "   0.500"},
                    FieldCase{9.99951, 8, 3, "  10.000"},       // the integer part grows in the rounding
                    FieldCase{99999.9995, 8, 3, "********"},
                    FieldCase{9.9995, 8, 3, "   9.999"},        // binary value just below the halfway point
                    FieldCase{-0.0004, 8, 3, "   0.000"},       // no minus sign on a zero result
                    FieldCase{-0.00004, 9, 4, "   0.0000"}, FieldCase{-0.0, 8, 3, "   0.000"},
                    FieldCase{-9999.9990234375, 12, 3, "   -9999.999"},
                    FieldCase{0.5, 4, 3, ".500"},               // the zero goes only when one too narrow
                    FieldCase{-0.5, 5, 3, "-.500"}, FieldCase{0.5, 3, 3, "***"},
                    FieldCase{12.5, 4, 3, "****"}, FieldCase{1e300, 10, 3, "**********"},
                    FieldCase{NOT_A_NUMBER, 12, 3, " NaN        "}, FieldCase{NOT_A_NUMBER, 12, 5, " NaN        "},
                    FieldCase{INFINITE, 12, 3, " Infinity   "}, FieldCase{-INFINITE, 12, 3, " -Infinity  "},
                    FieldCase{INFINITE, 8, 3, "Infinity"}, FieldCase{-INFINITE, 8, 3, "********"},
                    FieldCase{NOT_A_NUMBER, 3, 1, "NaN"}));

TEST(ListStyleWrite, PutsOneBlankBeforeTheTextAndEndsWithCrLf) {
    StringSink sink;
    write_list(sink, "[ERROR]  Mode optional have only 1, 2 or 3.");
    EXPECT_EQ(sink.text, " [ERROR]  Mode optional have only 1, 2 or 3.\r\n");
    EXPECT_EQ(sink.text.size(), 44u + 2u);

    sink.text.clear();
    write_list(sink);
    write_list(sink, "ends in blanks and a tab  \t");
    EXPECT_EQ(sink.text, " \r\n ends in blanks and a tab  \t\r\n");
}

TEST(FormattedWrite, FollowsTheEditListAndAddsNothing) {
    StringSink sink;
    write_formatted(sink, EditList().x(3).text("PR").x(3).f(12, 3, 1.25));
    EXPECT_EQ(sink.text, "   PR          1.250\r\n");

    sink.text.clear();
    write_formatted(sink, EditList().slash().text("a").slash().slash());  // / gives empty lines
    EXPECT_EQ(sink.text, "\r\na\r\n\r\n\r\n");

    sink.text.clear();
    write_formatted(sink, EditList().a(3, "CR1").a(5, "PR").a(2, "CBn"));
    EXPECT_EQ(sink.text, "CR1   PRCB\r\n");
}

}  // namespace
}  // namespace culvert
