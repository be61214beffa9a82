// Numbers in the fields of a batch table: which texts are numbers, and that
// the quick way of reading short decimals gives decimal_value's double, bit
// for bit, on texts of every shape around its limits.

#include "culvert/batch/table_number.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "culvert/decimal/decimal_value.hpp"

namespace culvert {
namespace {

struct NumberCase {
    const char* text;
    NumberParse parse;
    double value;  // when Ok
};

TEST(TableNumber, AcceptsPlainDecimalsOnly) {
    const NumberCase cases[] = {
        {" 1.5\t", NumberParse::Ok, 1.5},        {"+2", NumberParse::Ok, 2.0},
        {".5", NumberParse::Ok, 0.5},            {"5.", NumberParse::Ok, 5.0},
        {"1e5", NumberParse::Ok, 1e5},           {"1E-3", NumberParse::Ok, 1e-3},
        {"-0.013", NumberParse::Ok, -0.013},     {"1e-400", NumberParse::Ok, 0.0},
        {"", NumberParse::Empty, 0},             {" \t ", NumberParse::Empty, 0},
        {"1e400", NumberParse::TooLarge, 0},     {"-1e400", NumberParse::TooLarge, 0},
        {"e5", NumberParse::NotANumber, 0},      {"1e", NumberParse::NotANumber, 0},
        {".", NumberParse::NotANumber, 0},       {"1,5", NumberParse::NotANumber, 0},
        {"0x10", NumberParse::NotANumber, 0},    {"inf", NumberParse::NotANumber, 0},
        {"nan", NumberParse::NotANumber, 0},     {"1 5", NumberParse::NotANumber, 0},
        {"--1", NumberParse::NotANumber, 0},     {"1e+-2", NumberParse::NotANumber, 0},
    };
    for (const NumberCase& c : cases) {
        double value = -1.0;
        EXPECT_EQ(parse_number(c.text, value), c.parse) << c.text;
        if (c.parse == NumberParse::Ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    double zero = 1.0;
    ASSERT_EQ(parse_number("-0", zero), NumberParse::Ok);
    EXPECT_TRUE(std::signbit(zero));
}

// A table separated by semicolons writes its decimals with a comma: the same
// value, by the quick way and by decimal_value alike; a point is then no mark.
TEST(TableNumber, ReadsTheDecimalMarkOfTheTable) {
    const struct {
        const char* comma;
        const char* point;
    } same[] = {{"5,0", "5.0"}, {" 0,013 ", "0.013"}, {",5", ".5"}, {"-1,5e-3", "-1.5e-3"}, {"2,", "2."},
                {"0,12345678901234567890123", "0.12345678901234567890123"}, {"1,7976931348623157e308", "1.7976931348623157e308"}};
    for (const auto& c : same) {
        double comma = -1.0;
        double point = -2.0;
        ASSERT_EQ(parse_number(c.comma, comma, ','), NumberParse::Ok) << c.comma;
        ASSERT_EQ(parse_number(c.point, point), NumberParse::Ok) << c.point;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(comma), std::bit_cast<std::uint64_t>(point)) << c.comma;
    }
    double value = 0.0;
    for (const char* text : {"5.0", "1.000,5", "1,000,5", ","}) {
        EXPECT_EQ(parse_number(text, value, ','), NumberParse::NotANumber) << text;
    }
    EXPECT_EQ(parse_number("1,5e999", value, ','), NumberParse::TooLarge);
}

// Decimals of 1 to 20 digits with the point anywhere, leading and trailing
// zeros, exponents around the powers of ten a double holds exactly.
TEST(TableNumber, QuickReadingEqualsDecimalValue) {
    std::mt19937_64 random(20261216);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    int differences = 0;
    for (int i = 0; i < 2000000; ++i) {
        std::string text;
        if (pick(0, 3) == 0) text += pick(0, 1) == 0 ? "-" : "+";
        text.append(static_cast<std::size_t>(pick(0, 2) == 0 ? pick(1, 3) : 0), '0');
        const int digits = pick(1, 20);
        const int point = pick(-1, digits);
        for (int d = 0; d < digits; ++d) {
            if (d == point) text += '.';
            text += static_cast<char>('0' + (pick(0, 3) == 0 ? 0 : pick(0, 9)));
        }
        if (pick(0, 2) == 0) text.append(static_cast<std::size_t>(pick(1, 4)), '0');
        if (pick(0, 1) == 0) {
            text += 'e';
            text += std::to_string(pick(-30, 30));
        }
        double value = 0.0;
        if (parse_number(text, value) != NumberParse::Ok) {
            ADD_FAILURE() << text << " is not read";
            continue;
        }
        const double expected = decimal_value(text);
        if (std::bit_cast<std::uint64_t>(value) != std::bit_cast<std::uint64_t>(expected) && ++differences <= 10) {
            ADD_FAILURE() << text << ": " << value << " instead of " << expected;
        }
    }
    EXPECT_EQ(differences, 0);
}

}  // namespace
}  // namespace culvert
