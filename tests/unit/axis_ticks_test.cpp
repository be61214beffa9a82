// Tick marks at 1, 2, 5 × 10ⁿ: the step chosen for a span, the labels'
// decimals, and the ticks between two ends.

#include "culvert/curve/axis_ticks.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using culvert::choose_tick_step;
using culvert::step_ceiling;
using culvert::tick_label;
using culvert::TickStep;
using culvert::ticks_between;

struct StepCase {
    double span;
    int most_intervals;
    int mantissa;
    int exponent;
};

// The smallest step that divides the span into at most so many intervals,
// including spans whose ratio lands exactly on a power of ten or a 2 or a 5.
TEST(TickStep, IsTheSmallestOneTwoFiveStepThatFits) {
    const std::vector<StepCase> cases = {
        {8.75, 8, 2, 0},     // 1.09 a step at least: 2
        {10.0, 10, 1, 0},    // exactly 1
        {10.0, 5, 2, 0},     // exactly 2
        {10.0, 2, 5, 0},     // exactly 5
        {10.0, 9, 2, 0},     // 1.11: 2
        {1.0, 8, 2, -1},     // 0.125: 0.2
        {0.0175, 8, 5, -3},  // 0.0022: 0.005 (a slope from 0.0025 to 0.02)
        {0.3, 3, 1, -1},     // 0.1 exactly, though 0.3 / 3 is a hair above 0.1 in binary
        {2.06, 6, 5, -1},    // 0.343: 0.5
        {3500.0, 7, 5, 2},   // 500
        {1e-7, 4, 5, -8},
    };
    for (const StepCase& c : cases) {
        const TickStep step = choose_tick_step(c.span, c.most_intervals);
        EXPECT_EQ(step.mantissa, c.mantissa) << c.span << " in " << c.most_intervals;
        EXPECT_EQ(step.exponent, c.exponent) << c.span << " in " << c.most_intervals;
        EXPECT_LE(c.span / step.value(), c.most_intervals * (1 + 1e-12));
    }
}

TEST(TickStep, SpanThatIsNoSpanGetsAUnitStep) {
    for (const double span : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity()}) {
        const TickStep step = choose_tick_step(span, 8);
        EXPECT_EQ(step.mantissa, 1);
        EXPECT_EQ(step.exponent, 0);
    }
}

TEST(TickLabel, ShowsTheDecimalsOfTheStepExactly) {
    EXPECT_EQ(tick_label(3, {5, -3}), "0.015");
    EXPECT_EQ(tick_label(2, {5, -3}), "0.010");
    EXPECT_EQ(tick_label(0, {5, -3}), "0");
    EXPECT_EQ(tick_label(-1, {5, -1}), "-0.5");
    EXPECT_EQ(tick_label(21, {5, -1}), "10.5");
    EXPECT_EQ(tick_label(7, {1, 0}), "7");
    EXPECT_EQ(tick_label(5, {5, 2}), "2500");
    EXPECT_EQ(tick_label(1, {1, -8}), "0.00000001");
    // Too many zeros to read: scientific notation.
    EXPECT_EQ(tick_label(3, {5, 9}), "1.5e+10");
}

TEST(Ticks, FallOnMultiplesBetweenTheEndsIncludingEndsThatAreMultiples) {
    const auto labels = [](const std::vector<culvert::Tick>& ticks) {
        std::vector<std::string> out;
        for (const auto& tick : ticks) out.push_back(tick.label);
        return out;
    };
    EXPECT_EQ(labels(ticks_between(1.25, 10.0, {2, 0})), (std::vector<std::string>{"2", "4", "6", "8", "10"}));
    EXPECT_EQ(labels(ticks_between(0.0025, 0.02, {5, -3})),
              (std::vector<std::string>{"0.005", "0.010", "0.015", "0.020"}));
    // 0.1 + 0.2 is a hair above 0.3 and 0.3 itself below: the end counts all the same.
    EXPECT_EQ(labels(ticks_between(0.1, 0.1 + 0.2, {1, -1})), (std::vector<std::string>{"0.1", "0.2", "0.3"}));
    const auto ticks = ticks_between(0.0, 1.2, {2, -1});
    ASSERT_EQ(ticks.size(), 7u);
    EXPECT_EQ(ticks[3].value, 0.6);  // the double nearest to the label
    EXPECT_TRUE(ticks_between(2.0, 1.0, {1, 0}).empty());
}

TEST(Ticks, CeilingIsTheNextMultiple) {
    EXPECT_EQ(step_ceiling(1.8, {5, -1}), 2.0);
    EXPECT_EQ(step_ceiling(2.0, {5, -1}), 2.0);
    EXPECT_EQ(step_ceiling(0.61, {2, -1}), 0.8);
    EXPECT_EQ(step_ceiling(0.0, {2, -1}), 0.0);
}

}  // namespace
