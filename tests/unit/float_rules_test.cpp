#include "culvert/numeric/float_rules.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "culvert/ground/run_end.hpp"

namespace culvert {
namespace {

ExitStatus status_of(void (*action)()) {
    try {
        action();
    } catch (const RunEnd& end) {
        return end.status();
    }
    return ExitStatus::Completed;
}

TEST(IntegerPower, MultipliesRepeatedlyTakingTheReciprocalFirst) {
    EXPECT_EQ(int_power(3.0, 3), 27.0);
    EXPECT_EQ(int_power(-2.0, 3), -8.0);
    EXPECT_EQ(int_power(5.0, 0), 1.0);
    EXPECT_EQ(int_power(0.0, 2), 0.0);
    const double x = 3.7;
    const double reciprocal = 1.0 / x;
    EXPECT_EQ(int_power(x, -2), reciprocal * reciprocal);
    EXPECT_EQ(int_power(x, -1), reciprocal);
}

TEST(IntegerPower, ZeroToANegativePowerEndsTheRun) {
    EXPECT_EQ(status_of([] { int_power(0.0, -1); }), ExitStatus::IntegerPower);
    EXPECT_EQ(status_of([] { int_power(-0.0, -2); }), ExitStatus::IntegerPower);
}

TEST(SquareRoot, NegativeOrNaNArgumentEndsTheRunWithStatusThree) {
    EXPECT_EQ(checked_sqrt(6.25), 2.5);
    EXPECT_EQ(checked_sqrt(-0.0), 0.0);
    EXPECT_EQ(checked_sqrt(INFINITY), INFINITY);
    EXPECT_EQ(status_of([] { checked_sqrt(-1e-300); }), ExitStatus::SquareRoot);
    EXPECT_EQ(status_of([] { checked_sqrt(NAN); }), ExitStatus::SquareRoot);
    try {
        checked_sqrt(-1.0);
        ADD_FAILURE() << "the square root of -1 must end the run";
    } catch (const RunEnd& end) {
        EXPECT_NE(std::string(end.what()).find("square root"), std::string::npos);
        EXPECT_NE(std::string(end.what()).find("domain error"), std::string::npos);
        EXPECT_EQ(static_cast<int>(end.status()), 3);
    }
}

TEST(RealPower, NegativeBaseWithFractionalExponentIsQuietlyNaN) {
    EXPECT_TRUE(std::isnan(real_power(-8.0, double(0.33333334f))));
    EXPECT_EQ(real_power(4.0, 0.5), 2.0);
}

TEST(SinglePrecision, RoundsLikeTheHardwareWithoutUndefinedCasts) {
    EXPECT_EQ(to_single(1e300), INFINITY);
    EXPECT_EQ(to_single(-1e300), -INFINITY);
    EXPECT_EQ(to_single(double(FLT_MAX) * (1 + 0x1p-26)), FLT_MAX);  // below the halfway point
    EXPECT_EQ(to_single(0x1.ffffffp127), INFINITY);                  // the tie rounds to infinity
    EXPECT_EQ(to_single(1e-50), 0.0f);
    EXPECT_EQ(to_single(0.1), 0.1f);
    EXPECT_TRUE(std::isnan(to_single(NAN)));
}

}  // namespace
}  // namespace culvert
