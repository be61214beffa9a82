// The program's own power against the C library's: bit for bit the results of
// glibc's pow as it runs on a processor with FMA, and the same results when
// the multiply-add is emulated.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "culvert/numeric/portable_pow.hpp"

namespace {

using culvert::portable_pow;
using culvert::portable_pow_emulated;

::testing::AssertionResult same_bits(double expected, double got, double x, double y) {
    if (std::bit_cast<std::uint64_t>(expected) == std::bit_cast<std::uint64_t>(got)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << std::hexfloat << "pow(" << x << ", " << y << "): expected " << expected
                                         << ", got " << got;
}

// Designs' powers: the exponents of the equations (single-precision literals
// widened), bases over the range the equations meet and beyond; then doubles
// of random bits (specials, subnormals, huge and tiny values).
std::vector<std::pair<double, double>> arguments() {
    const double exponents[] = {double(0.333333f),   double(-0.333333f),  double(0.33333334f), double(-0.33333334f),
                                double(0.666666f),   double(-0.666666f),  double(0.6666667f),  double(-0.6666667f),
                                double(1.3333334f),  double(-1.333333f),  double(1.5f),        double(3.5f),
                                double(0.4f),        double(-0.5f),       double(2.4f),        double(0.42f),
                                double(-0.2f)};
    std::mt19937_64 random(20240611);
    std::vector<std::pair<double, double>> list;
    for (int i = 0; i < 200000; ++i) {
        const double unit = static_cast<double>(random() >> 11) * 0x1p-53;
        const double base = std::ldexp(1.0 + unit, static_cast<int>(random() % 60) - 30);
        list.emplace_back(base, exponents[random() % std::size(exponents)]);
    }
    for (int i = 0; i < 200000; ++i) {
        list.emplace_back(std::bit_cast<double>(random()), std::bit_cast<double>(random()));
    }
    return list;
}

bool glibc_uses_fma() {
#if defined(__GLIBC__) && (defined(__x86_64__) || defined(__i386__))
    // glibc's own choice of its FMA code (or its FMA4 code, which fuses the same operations).
    return (__builtin_cpu_supports("fma") && __builtin_cpu_supports("avx2")) || __builtin_cpu_supports("fma4");
#else
    return false;
#endif
}

TEST(PortablePow, GivesTheResultsOfGlibcOnAProcessorWithFma) {
    if (!glibc_uses_fma()) GTEST_SKIP() << "the C library here is not glibc using its FMA code";
    for (const auto& [x, y] : arguments()) {
        ASSERT_TRUE(same_bits(std::pow(x, y), portable_pow(x, y), x, y));
    }
}

TEST(PortablePow, UsesTheInstructionWhereTheProcessorHasIt) {
#if defined(__x86_64__) || defined(__i386__)
    // The program asks the processor itself; the compiler's run-time asks it too.
    EXPECT_EQ(culvert::portable_pow_uses_hardware_fma(), static_cast<bool>(__builtin_cpu_supports("fma")));
#else
    EXPECT_FALSE(culvert::portable_pow_uses_hardware_fma());
#endif
}

TEST(PortablePow, EmulatedMultiplyAddGivesTheSameResults) {
    for (const auto& [x, y] : arguments()) {
        ASSERT_TRUE(same_bits(portable_pow(x, y), portable_pow_emulated(x, y), x, y));
    }
    // The emulation alone, against the library's exact fma, over the range
    // of the power's operands, cancellation and exact results included.
    std::mt19937_64 random(7);
    auto operand = [&random](int low, int high) {
        const double unit = static_cast<double>(random() >> 11) * 0x1p-53;
        const double value = std::ldexp(1.0 + unit, low + static_cast<int>(random() % unsigned(high - low)));
        return (random() & 1) != 0 ? -value : value;
    };
    for (int i = 0; i < 300000; ++i) {
        const double a = operand(-300, 300);
        const double b = operand(-300, 300);
        double c = operand(-600, 600);
        if (i % 3 == 0) c = -(a * b);                  // the rounding error of the product
        if (i % 3 == 1) c = -(a * b) * (1.0 + 0x1p-30);  // heavy cancellation
        ASSERT_TRUE(same_bits(std::fma(a, b, c), culvert::emulated_fma(a, b, c), a, b)) << " c " << c;
    }
}

TEST(PortablePow, QuickMultiplyAddOfASmallProductGivesTheFusedResult) {
    // The quick way decides alone where the rounded sum is safe from the
    // product's rounding error; near a midpoint of the sum's neighbours, at a
    // power of two, and for products not small at all, the emulation decides.
    std::mt19937_64 random(12);
    auto unit = [&random] { return static_cast<double>(random() >> 11) * 0x1p-53; };
    auto sign = [&random] { return (random() & 1) != 0 ? -1.0 : 1.0; };
    for (int i = 0; i < 400000; ++i) {
        const int exponent = static_cast<int>(random() % 1200) - 600;
        double c = sign() * std::ldexp(1.0 + unit(), exponent);
        const double half_ulp_of_c = std::ldexp(1.0, exponent - 53);
        double a = std::ldexp(1.0 + unit(), exponent - 1 - static_cast<int>(random() % 60));
        double b = sign() * (1.0 + unit());
        if (i % 4 == 1) {
            // a * b within a few millionths of half an ulp of c, inexact.
            a = half_ulp_of_c * (1.0 + 0x1p-20 * unit());
            b = sign() * (1.0 + 0x1p-20 * unit());
        } else if (i % 4 == 2) {
            c = sign() * std::ldexp(1.0, exponent);  // a power of two: the lower neighbour is nearer
            a = half_ulp_of_c * (0.5 + unit());
        } else if (i % 4 == 3) {
            a = std::ldexp(1.0 + unit(), exponent + static_cast<int>(random() % 8) - 2);  // not small
        }
        ASSERT_TRUE(same_bits(std::fma(a, b, c), culvert::emulated_fma_small_product(a, b, c), a, b)) << " c " << c;
    }
    // Zero products and sums, a product below the doubles, the largest sum, tiny values.
    const double largest = std::numeric_limits<double>::max();
    const double cases[][3] = {{0.0, 1.5, 2.0},           {-0.0, 1.5, 0.0},  {0x1p-540, 0x1p-540, 1.0},
                               {1.0, 1.0, -1.0},          {3.0, 0x1p-60, largest}, {0x1p-900, 0x1p-30, 0x1p-920},
                               {0x1p-900, 0x1p-30, -0x1p-920},
                               // Rounded, the product puts the sum on the midpoint below a power of two,
                               // which rounds to it; exact, a little beyond, to its lower neighbour.
                               {0x1.0000000000001p-54, -(1.0 - 0x1p-53), 1.0},
                               {0x1.0000000000001p+46, 1.0 - 0x1p-53, -0x1p100}};
    for (const auto& [a, b, c] : cases) {
        ASSERT_TRUE(same_bits(std::fma(a, b, c), culvert::emulated_fma_small_product(a, b, c), a, b)) << " c " << c;
    }
}

TEST(PortablePow, SpecialValuesFollowTheCStandard) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double tiny = std::numeric_limits<double>::denorm_min();
    const double values[] = {0.0, -0.0, 1.0, -1.0, 0.5, -0.5, 2.0, -2.0, 3.0, -3.0, 1.5, -1.5, inf, -inf, nan,
                             tiny, -tiny, 0x1p-1074 * 3, 0x1p-1022, 0x1p1023, -0x1p1023, 0x1p-70, -0x1p-70,
                             0x1p63, -0x1p63, 0x1p53 + 2, 1075.0, -1075.0, 1e308, 0.1, -7.0};
    for (double x : values) {
        for (double y : values) {
            const double expected = std::pow(x, y);
            const double got = portable_pow(x, y);
            if (std::isnan(expected)) {
                EXPECT_TRUE(std::isnan(got)) << std::hexfloat << x << " " << y;
            } else {
                EXPECT_TRUE(same_bits(expected, got, x, y));
            }
        }
    }
}

}  // namespace
