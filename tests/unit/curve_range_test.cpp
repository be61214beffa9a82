// The range of a curve: the numbers --from, --to and --steps take, the
// default range, the ranges refused with their messages, and the values of
// the steps.

#include "culvert/curve/curve_range.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using culvert::CurveRange;
using culvert::parse_range_number;
using culvert::parse_step_count;
using culvert::Quantity;
using culvert::resolve_range;
using culvert::step_values;

TEST(RangeNumber, TakesPlainDecimalsAndRefusesTheRest) {
    EXPECT_EQ(parse_range_number("5"), 5.0);
    EXPECT_EQ(parse_range_number("+2.5"), 2.5);
    EXPECT_EQ(parse_range_number("-3"), -3.0);
    EXPECT_EQ(parse_range_number(".5"), 0.5);
    EXPECT_EQ(parse_range_number("5."), 5.0);
    EXPECT_EQ(parse_range_number("1.5e-3"), 1.5e-3);
    EXPECT_EQ(parse_range_number("2E+1"), 20.0);
    EXPECT_EQ(parse_range_number("0.1"), 0.1);  // rounded as the input reader rounds
    for (const char* text : {"", "abc", "1e", "e5", ".", "-", "inf", "nan", "Infinity", "1e999", "0x10", " 1",
                             "1 ", "1,5", "1.5d0", "--1"}) {
        EXPECT_EQ(parse_range_number(text), std::nullopt) << '"' << text << '"';
    }
}

TEST(StepCount, IsAWholeNumberFromOneToTheMost) {
    EXPECT_EQ(parse_step_count("1"), 1);
    EXPECT_EQ(parse_step_count("200"), 200);
    EXPECT_EQ(parse_step_count(std::to_string(culvert::MOST_STEPS)), culvert::MOST_STEPS);
    for (const char* text : {"0", "-5", "2.5", "", "ten", "100001", "99999999999", "1e3"}) {
        EXPECT_EQ(parse_step_count(text), std::nullopt) << '"' << text << '"';
    }
}

CurveRange accepted(const std::variant<CurveRange, std::string>& result) {
    if (const auto* problem = std::get_if<std::string>(&result)) ADD_FAILURE() << *problem;
    return std::holds_alternative<CurveRange>(result) ? std::get<CurveRange>(result) : CurveRange{};
}

TEST(Range, DefaultsToAQuarterAndTwiceTheDesignValue) {
    const CurveRange range = accepted(resolve_range(Quantity::Q, 5.0, std::nullopt, std::nullopt, 200));
    EXPECT_EQ(range.from, 1.25);
    EXPECT_EQ(range.to, 10.0);
    EXPECT_EQ(range.steps, 200);
    const CurveRange half = accepted(resolve_range(Quantity::n, 0.013, std::nullopt, 0.02, 10));
    EXPECT_EQ(half.from, 0.013 / 4);
    EXPECT_EQ(half.to, 0.02);
    // A tailwater and a slope may start at zero.
    EXPECT_EQ(accepted(resolve_range(Quantity::TW, 0.3, 0.0, std::nullopt, 10)).from, 0.0);
    EXPECT_EQ(accepted(resolve_range(Quantity::S0, 0.01, 0.0, 0.02, 10)).from, 0.0);
}

struct Refusal {
    Quantity quantity;
    double design_value;
    std::optional<double> from;
    std::optional<double> to;
    int steps;
    const char* message;
};

TEST(Range, RefusedWithOneLineSayingWhy) {
    const std::vector<Refusal> cases = {
        {Quantity::Q, 5.0, -1.0, 4.0, 200, "the discharge Q cannot be zero or negative: --from -1"},
        {Quantity::Q, 5.0, 0.0, 4.0, 200, "the discharge Q cannot be zero or negative: --from 0"},
        {Quantity::Q, -5.0, std::nullopt, std::nullopt, 200,
         "the discharge Q cannot be zero or negative: --from -1.25 (a quarter of the design value Q = -5); "
         "give the range with --from and --to"},
        {Quantity::HW, 1.0, 0.5, -2.0, 200, "the headwater depth HW cannot be zero or negative: --to -2"},
        {Quantity::n, 0.013, -0.01, 0.02, 200, "the roughness n cannot be zero or negative: --from -0.01"},
        {Quantity::TW, 0.3, -0.1, 0.5, 200, "the tailwater depth TW cannot be negative: --from -0.1"},
        {Quantity::S0, 0.01, 0.01, -0.01, 200, "the slope S0 cannot be negative: --to -0.01"},
        {Quantity::Q, 5.0, 3.0, 3.0, 200, "the range is empty: --from 3 and --to 3"},
        {Quantity::TW, 0.0, std::nullopt, std::nullopt, 200,
         "the range is empty: --from 0 (a quarter of the design value TW = 0) and --to 0 (twice the design value "
         "TW = 0); give the range with --from and --to"},
        {Quantity::Q, 5.0, 8.0, 2.0, 200, "the range is reversed: --from 8 is above --to 2"},
        {Quantity::Q, 5.0, 12.0, std::nullopt, 200,
         "the range is reversed: --from 12 is above --to 10 (twice the design value Q = 5); give the range with "
         "--from and --to"},
        {Quantity::Q, 5.0, 5.0, 5.000000001, 200,
         "the range 5 to 5.000000001 is too narrow for 200 steps (a step must be at least a billionth of the "
         "values)"},
        {Quantity::n, 1e308, std::nullopt, std::nullopt, 200,
         "the range --from 2.5e+307 (a quarter of the design value n = 1e+308) to --to inf (twice the design "
         "value n = 1e+308) is too wide to compute with; give the range with --from and --to"},
        // Among the smallest doubles a billionth underflows to zero: the steps must still differ.
        {Quantity::HW, 8.4e-323, std::nullopt, std::nullopt, 31,
         "the range 2e-323 to 1.7e-322 is too narrow for 31 steps (a step must be at least a billionth of the "
         "values)"},
    };
    for (const Refusal& c : cases) {
        const auto result = resolve_range(c.quantity, c.design_value, c.from, c.to, c.steps);
        ASSERT_TRUE(std::holds_alternative<std::string>(result)) << c.message;
        EXPECT_EQ(std::get<std::string>(result), c.message);
    }
}

std::string shortest(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

TEST(StepValues, RunFromEndToEndInEqualStepsPrintedAsShortDecimals) {
    const std::vector<double> values = step_values(1.25, 10.0, 200);
    ASSERT_EQ(values.size(), 201u);
    EXPECT_EQ(values.front(), 1.25);
    EXPECT_EQ(values.back(), 10.0);
    EXPECT_EQ(shortest(values[1]), "1.29375");
    EXPECT_EQ(shortest(values[77]), "4.61875");
    for (std::size_t i = 1; i < values.size(); ++i) {
        EXPECT_LT(values[i - 1], values[i]);
        EXPECT_NEAR(values[i] - values[i - 1], 0.04375, 1e-12);
        // The printed value reads back to the same double.
        EXPECT_EQ(std::strtod(shortest(values[i]).c_str(), nullptr), values[i]);
    }
    // Where plain arithmetic would give 0.30000000000000004.
    const std::vector<double> tenths = step_values(0.1, 0.7, 6);
    ASSERT_EQ(tenths.size(), 7u);
    for (std::size_t i = 0; i < tenths.size(); ++i) {
        EXPECT_EQ(shortest(tenths[i]), std::vector<std::string>({"0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7"})[i]);
    }
    // One step: the two ends.
    EXPECT_EQ(step_values(0.0025, 0.02, 1), (std::vector<double>{0.0025, 0.02}));
}

}  // namespace
