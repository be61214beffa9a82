// The printf-and-strtod way of writing doubles (the WebAssembly build's) must
// give std::to_chars's text character for character: the report's fields,
// the warnings and the batch and curve tables depend on it.

#include "culvert/text/decimal_text.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace culvert {
namespace {

struct ShortestCase {
    double value;
    const char* expected;
};

class ShortestDecimal : public testing::TestWithParam<ShortestCase> {};

TEST_P(ShortestDecimal, BothWaysWriteTheExpectedText) {
    const ShortestCase& c = GetParam();
    EXPECT_EQ(shortest_decimal(c.value), c.expected);
    EXPECT_EQ(portable::shortest_decimal(c.value), c.expected);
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
                    ShortestCase{INFINITE, "inf"}, ShortestCase{-INFINITE, "-inf"}));

TEST(ShortestDecimal, NotANumberIsWrittenAsTheLibraryWritesIt) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(portable::shortest_decimal(nan), shortest_decimal(nan));
    EXPECT_EQ(portable::shortest_decimal(-nan), shortest_decimal(-nan));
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

TEST(ShortestDecimal, PortableWayEqualsToChars) {
    int differences = 0;
    for (double x : assorted_doubles()) {
        if (portable::shortest_decimal(x) != shortest_decimal(x) && ++differences <= 10) {
            ADD_FAILURE() << std::hexfloat << x << ": " << portable::shortest_decimal(x) << " instead of "
                          << shortest_decimal(x);
        }
    }
    EXPECT_EQ(differences, 0);
}

TEST(ShortestScientific, PortableWayEqualsToChars) {
    EXPECT_EQ(portable::shortest_scientific(5.0), "5e+00");
    EXPECT_EQ(portable::shortest_scientific(0.0), "0e+00");
    EXPECT_EQ(portable::shortest_scientific(-0.013), "-1.3e-02");
    int differences = 0;
    for (double x : assorted_doubles()) {
        if (portable::shortest_scientific(x) != shortest_scientific(x) && ++differences <= 10) {
            ADD_FAILURE() << std::hexfloat << x << ": " << portable::shortest_scientific(x) << " instead of "
                          << shortest_scientific(x);
        }
    }
    EXPECT_EQ(differences, 0);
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

}  // namespace
}  // namespace culvert
