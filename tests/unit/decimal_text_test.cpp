// The program's shortest decimals and the printf way of the fixed-point
// expansion (the WebAssembly build's) must give std::to_chars's text
// character for character: the report's fields, the warnings and the batch
// and curve tables depend on it.

#include "culvert/decimal/decimal_text.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace culvert {
namespace {

struct ShortestCase {
    double value;
    const char* expected;
};

class ShortestDecimal : public testing::TestWithParam<ShortestCase> {};

TEST_P(ShortestDecimal, WritesTheExpectedText) {
    const ShortestCase& c = GetParam();
    EXPECT_EQ(shortest_decimal(c.value), c.expected);
    char text[SHORTEST_DECIMAL_SIZE];
    EXPECT_EQ(std::string(text, write_shortest_decimal(text, c.value)), c.expected);
}

constexpr double INFINITE = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Examples, ShortestDecimal,
    testing::Values(ShortestCase{5.0, "5"}, ShortestCase{0.013, "0.013"}, ShortestCase{-0.01, "-0.01"},
                    ShortestCase{0.0, "0"}, ShortestCase{-0.0, "-0"}, ShortestCase{1e22, "1e+22"},
                    ShortestCase{100000.0, "1e+05"},      // scientific when shorter
                    ShortestCase{123000.0, "123000"},     // fixed on a tie or when shorter
                    ShortestCase{0.001, "0.001"}, ShortestCase{0.0001, "1e-04"},
                    ShortestCase{1.5e-5, "1.5e-05"}, ShortestCase{0.1 + 0.2, "0.30000000000000004"},
                    ShortestCase{double(9.81f), "9.8100004196167"}, ShortestCase{5e-324, "5e-324"},
                    ShortestCase{1.7976931348623157e308, "1.7976931348623157e+308"},
                    ShortestCase{9007199254740993.0, "9007199254740992"},
                    // Whole numbers of 2^53 or more in full where the fixed form is shorter.
                    ShortestCase{123456789012345680.0, "123456789012345680"},
                    ShortestCase{1152921504606846976.0, "1152921504606846976"},
                    ShortestCase{-1.7976931348623157e308, "-1.7976931348623157e+308"},
                    ShortestCase{-2.2250738585072014e-308, "-2.2250738585072014e-308"},
                    ShortestCase{1e-323, "1e-323"}, ShortestCase{8e-323, "8e-323"},
                    ShortestCase{INFINITE, "inf"}, ShortestCase{-INFINITE, "-inf"}));

TEST(ShortestDecimal, NotANumberIsWrittenAsTheLibraryWritesIt) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(shortest_decimal(nan), "nan");
    EXPECT_EQ(shortest_decimal(-nan), "-nan");
    EXPECT_EQ(shortest_scientific(-nan), "-nan");
}

// Doubles of every kind: random bit patterns (every exponent, subnormals),
// powers of two (whose interval of values that read back is narrower below),
// short decimals as people type them and results of arithmetic.
std::vector<double> assorted_doubles() {
    std::vector<double> values;
    std::mt19937_64 bits(20261216);
    for (int i = 0; i < 50000; ++i) {
        const double x = std::bit_cast<double>(bits());
        if (std::isfinite(x)) values.push_back(x);
    }
    for (int e = -1074; e <= 1023; ++e) values.push_back(std::ldexp(1.0, e));
    std::uniform_int_distribution<int> digits(0, 999999);
    std::uniform_int_distribution<int> scale(-12, 12);
    for (int i = 0; i < 30000; ++i) {
        const double x = digits(bits) * std::pow(10.0, scale(bits));
        values.push_back(x);
        values.push_back(x / 3.0);
        values.push_back(std::nextafter(x, INFINITE));
    }
    return values;
}

#if defined(__cpp_lib_to_chars)

// Where the two texts of a double differ from std::to_chars's; at most a few
// are reported.
class Differences {
public:
    void check(double x) {
        char expected[64];
        char written[SHORTEST_DECIMAL_SIZE];
        compare(x, std::string_view(expected, std::to_chars(expected, expected + 64, x).ptr),
                std::string_view(written, write_shortest_decimal(written, x)));
        compare(x,
                std::string_view(expected,
                                 std::to_chars(expected, expected + 64, x, std::chars_format::scientific).ptr),
                std::string_view(written, write_shortest_scientific(written, x)));
    }
    int count() const { return count_; }

private:
    void compare(double x, std::string_view expected, std::string_view written) {
        if (written != expected && ++count_ <= 10) {
            ADD_FAILURE() << std::hexfloat << x << ": " << written << " instead of " << expected;
        }
    }
    int count_ = 0;
};

TEST(ShortestDecimal, EqualsToCharsOnAssortedDoubles) {
    Differences differences;
    for (double x : assorted_doubles()) differences.check(x);
    EXPECT_EQ(differences.count(), 0);
}

// Every binary exponent with its neighbours (the interval that reads back is
// narrower below a power of two), the subnormals of few bits, where few
// digits suffice, and a few million random bit patterns.
TEST(ShortestDecimal, EqualsToCharsOnEveryExponentAndMillionsOfBitPatterns) {
    Differences differences;
    for (int e = -1074; e <= 1023; ++e) {
        const double p = std::ldexp(1.0, e);
        for (double x : {p, std::nextafter(p, 0.0), std::nextafter(p, INFINITE), 3 * p, 0.75 * p}) {
            differences.check(x);
            differences.check(-x);
        }
    }
    for (std::uint64_t t = 1; t < 100000; ++t) differences.check(std::bit_cast<double>(t));
    std::mt19937_64 bits(161216);
    for (int i = 0; i < 3000000; ++i) {
        const std::uint64_t pattern = bits();
        differences.check(std::bit_cast<double>(pattern));
        differences.check(std::bit_cast<double>(pattern >> 12));  // subnormal
    }
    EXPECT_EQ(differences.count(), 0);
}

// Where the fixed and the scientific forms change places: k digits times
// every power of ten, and the doubles next to them (17 digits).
TEST(ShortestDecimal, EqualsToCharsWhereTheFormChanges) {
    Differences differences;
    for (double digits : {1.0, 12.0, 123.0, 1234.0, 12345678.0, 123456789012345.0, 1234567890123456.0}) {
        for (int e = -30; e <= 30; ++e) {
            const double x = digits * std::pow(10.0, e);
            for (double y : {x, std::nextafter(x, 0.0), std::nextafter(x, INFINITE)}) differences.check(y);
        }
    }
    for (double x : {1e+05, 1e+04, 1e-04, 1e-05, 1e+21, 1e+22, 1e+23, 123456789012345680.0,
                     0.0, -0.0, INFINITE, -INFINITE}) {
        differences.check(x);
    }
    EXPECT_EQ(differences.count(), 0);
}

#endif

TEST(ShortestScientific, WritesTheExpectedText) {
    EXPECT_EQ(shortest_scientific(5.0), "5e+00");
    EXPECT_EQ(shortest_scientific(0.0), "0e+00");
    EXPECT_EQ(shortest_scientific(-0.013), "-1.3e-02");
    EXPECT_EQ(shortest_scientific(5e-324), "5e-324");
}

TEST(FixedDecimal, PortableWayEqualsToChars) {
    std::vector<double> values = assorted_doubles();
    // Exact ties at three and five decimals, as the report prints.
    for (double tie : {0.0625, 0.1875, 2.5, -0.0625, 1.0 / 1024, 0.0005}) values.push_back(tie);
    int differences = 0;
    for (double x : values) {
        for (int d : {0, 3, 5}) {
            if (portable::fixed_decimal(x, d) != fixed_decimal(x, d) && ++differences <= 10) {
                ADD_FAILURE() << std::hexfloat << x << " to " << d << ": " << portable::fixed_decimal(x, d)
                              << " instead of " << fixed_decimal(x, d);
            }
        }
    }
    EXPECT_EQ(differences, 0);
}

// The figures people read: the report's places, never more than seven
// significant digits, an exponent where a run of more would show.
TEST(SentenceFigure, KeepsTheReportsPlacesWithinSevenDigits) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {1.1721862329418933, 3, "1.172"},   {0.003988483062979141, 5, "0.00399"},
        {-0.0001, 3, "-0.000"},             {12345.678, 3, "12345.68"},
        {-12345.678, 3, "-12345.68"},       {123.456789, 5, "123.4568"},
        {99999.9996, 3, "100000.0"},        {999999.96, 3, "1000000"},
        {1234567.8, 3, "1234568"},          {12345678.0, 3, "1.234568e+07"},
        {1e300, 3, "1e+300"},               {-5.0000000000000003e299, 3, "-5e+299"},
        {std::numeric_limits<double>::infinity(), 3, "inf"},
    };
    for (const Case& c : cases) EXPECT_EQ(sentence_figure(c.value, c.decimals), c.text) << c.value;
    EXPECT_EQ(seven_digit_figure(1.2 * 1.5), "1.8");
    EXPECT_EQ(seven_digit_figure(0.1 + 0.2), "0.3");
    EXPECT_EQ(seven_digit_figure(5.0 / 3.0), "1.666667");
    EXPECT_EQ(seven_digit_figure(2.4e6), "2400000");
    EXPECT_EQ(seven_digit_figure(0.00012345678), "1.234568e-04");
}

}  // namespace
}  // namespace culvert
