/*
 * Checks that numbers and text come out as exact bytes, blanks and line ends included. Fixed-point
 * fields are tested twice: against literals picked for their edge cases, and against
 * expanded_field, a reference that prints the value with std::to_chars and then applies the sign,
 * leading-zero and width rules to the text. The pseudo-random test draws a value, a width and a
 * digit count, formats them both ways and compares. Each write test uses one StringSink, which
 * gathers text until it is cleared.
 */
#include "culvert/text/line_output.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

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

// The field as it was formed before, from the exact decimal expansion of
// every value: the integer rounding must give the same bytes.
std::string expanded_field(double value, int w, int d) {
    // The cast comes before the test for w <= 0, so a negative w gives a huge width here; nothing
    // reads it, as the function returns before special or the buffer is used.
    const auto width = static_cast<std::size_t>(w);
    // A word as wide as the field takes no leading blank, a shorter one gets exactly one and is
    // filled on the right: NaN in twelve columns is one blank, three letters and eight blanks.
    const auto special = [&](std::string_view word) {
        if (word.size() > width) return std::string(width, '*');
        std::string field;
        if (word.size() < width) field.push_back(' ');
        field.append(word);
        field.resize(width, ' ');
        return field;
    };
    if (w <= 0) return {};
    if (std::isnan(value)) return special("NaN");
    if (std::isinf(value)) return special(value < 0 ? "-Infinity" : "Infinity");
    // With d up to 20 the longest text is 331 characters: a sign, 309 integer digits, the point
    // and 20 decimals.
    char buffer[512];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, d);
    if (error != std::errc()) return std::string(width, '*');
    std::string text(buffer, end);
    // The sign goes before the width is measured: -0.0004 with d = 3 prints as -0.000, becomes
    // 0.000 and then fits five columns whole.
    if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    if (text.size() == width + 1) {
        const std::size_t zero = text[0] == '-' ? 1 : 0;
        if (text.compare(zero, 2, "0.") == 0) text.erase(zero, 1);
    }
    if (text.size() > width) return std::string(width, '*');
    text.insert(0, width - text.size(), ' ');
    return text;
}

TEST(FixedField, SameBytesAsTheExactDecimalExpansion) {
    std::uint64_t state = 42;
    const auto next = [&] {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    };
    int differences = 0;
    for (int i = 0; i < 300000; ++i) {
        double value = 0.0;
        switch (next() % 5) {
            case 0: value = std::bit_cast<double>(next()); break;  // any bits: every magnitude, NaN, infinities
            case 1:  // the values of a report
                // The top 53 bits, scaled, give [-0.5, 0.5), and the power runs from 1e-3 to 1e5,
                // so magnitudes reach 50000.
                value = (static_cast<double>(next() >> 11) * 0x1.0p-53 - 0.5) * std::pow(10.0, double(next() % 9) - 3.0);
                break;
            case 2:  // binary fractions, among them exact ties of the rounding
                value = static_cast<double>(static_cast<std::int64_t>(next() % 2000001) - 1000000) /
                        std::ldexp(1.0, static_cast<int>(next() % 24));
                break;
            case 3: {  // a few units in the last place about a power of ten or a half
                const double base = std::pow(10.0, double(next() % 12) - 6.0) * (next() % 2 == 0 ? 1.0 : 0.5);
                // Neighbouring doubles of one sign have neighbouring bit patterns, so adding 0 to
                // 6 and taking 3 away moves base by -3 to 3 units.
                value = std::bit_cast<double>(std::bit_cast<std::uint64_t>(base) + next() % 7 - 3);
                if (next() % 2 == 0) value = -value;
                break;
            }
            default: value = std::ldexp(static_cast<double>(next() >> 11), static_cast<int>(next() % 140) - 120); break;
        }
        const int w = static_cast<int>(next() % 16);
        const int d = static_cast<int>(next() % 22) - 1;  // -1 and beyond the integer rounding too
        const std::string expected = expanded_field(value, w, d);
        // A difference is counted before the limit is tested, so ten at most are printed while the
        // final check still sees the total.
        if (fixed_field(value, w, d) != expected && ++differences <= 10) {
            ADD_FAILURE() << std::hexfloat << value << " F" << w << "." << d << ": \"" << fixed_field(value, w, d)
                          << "\", expected \"" << expected << "\"";
        }
    }
    EXPECT_EQ(differences, 0);
}

TEST(ListStyleWrite, PutsOneBlankBeforeTheTextAndEndsWithCrLf) {
    StringSink sink;
    write_list(sink, "[ERROR]  Mode optional have only 1, 2 or 3.");
    EXPECT_EQ(sink.text, " [ERROR]  Mode optional have only 1, 2 or 3.\r\n");
    // 44 is the leading blank plus 43 characters of text; 2 is the line end.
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
    // Three slashes and the end of the write make four line ends, with text only on the second
    // line.
    write_formatted(sink, EditList().slash().text("a").slash().slash());  // / gives empty lines
    EXPECT_EQ(sink.text, "\r\na\r\n\r\n\r\n");

    sink.text.clear();
    // A text shorter than its column is set to the right, PR after three blanks; a longer one
    // keeps its leading characters, so CBn becomes CB.
    write_formatted(sink, EditList().a(3, "CR1").a(5, "PR").a(2, "CBn"));
    EXPECT_EQ(sink.text, "CR1   PRCB\r\n");
}

}  // namespace
}  // namespace culvert
