/*
 * Checks how the numeric helpers behave at the edges of double arithmetic: zero bases, negative or
 * NaN roots, overflow and ties in narrowing to float. Helpers that can end a run take a
 * FaultRecord, store the failure there and still return a value, so a test reads the record
 * afterwards and maps it to an exit status. A record keeps its first failure, so tests that expect
 * a failure mostly start from a fresh one.
 */
#include "culvert/numeric/float_rules.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "culvert/ground/run_end.hpp"

namespace culvert {
namespace {

// The numeric result is dropped, since only the recorded fault decides the status. Lambdas passed
// here must capture nothing, or they would not convert to the plain function pointer.
ExitStatus status_of(double (*action)(FaultRecord&)) {
    FaultRecord faults;
    action(faults);
    return exit_status_of(faults.fault());
}

TEST(IntegerPower, MultipliesRepeatedlyTakingTheReciprocalFirst) {
    FaultRecord faults;
    EXPECT_EQ(int_power(3.0, 3, faults), 27.0);
    EXPECT_EQ(int_power(-2.0, 3, faults), -8.0);
    EXPECT_EQ(int_power(5.0, 0, faults), 1.0);
    EXPECT_EQ(int_power(0.0, 2, faults), 0.0);
    const double x = 3.7;
    const double reciprocal = 1.0 / x;
    // Exact equality pins the order of operations: 1 / (x * x) rounds differently for some x.
    EXPECT_EQ(int_power(x, -2, faults), reciprocal * reciprocal);
    EXPECT_EQ(int_power(x, -1, faults), reciprocal);
}

TEST(IntegerPower, ZeroToANegativePowerEndsTheRun) {
    EXPECT_EQ(status_of([](FaultRecord& faults) { return int_power(0.0, -1, faults); }), ExitStatus::IntegerPower);
    EXPECT_EQ(status_of([](FaultRecord& faults) { return int_power(-0.0, -2, faults); }), ExitStatus::IntegerPower);
}

TEST(SquareRoot, NegativeOrNaNArgumentEndsTheRunWithStatusThree) {
    FaultRecord faults;
    EXPECT_EQ(checked_sqrt(6.25, faults), 2.5);
    EXPECT_EQ(checked_sqrt(-0.0, faults), 0.0);
    EXPECT_EQ(checked_sqrt(INFINITY, faults), INFINITY);
    EXPECT_EQ(status_of([](FaultRecord& record) { return checked_sqrt(-1e-300, record); }), ExitStatus::SquareRoot);
    EXPECT_EQ(status_of([](FaultRecord& record) { return checked_sqrt(NAN, record); }), ExitStatus::SquareRoot);
    // Still clear because the two failing calls above wrote to records of their own inside
    // status_of.
    EXPECT_FALSE(faults) << "no failure so far";
    EXPECT_TRUE(std::isnan(checked_sqrt(-1.0, faults)));
    EXPECT_EQ(faults.fault(), ArithmeticFault::SquareRoot);
    EXPECT_NE(diagnostic_of(faults.fault()).find("square root"), std::string::npos);
    EXPECT_NE(diagnostic_of(faults.fault()).find("domain error"), std::string::npos);
    EXPECT_EQ(static_cast<int>(exit_status_of(faults.fault())), 3);
    // The first failure stays: a later one does not replace it.
    int_power(0.0, -1, faults);
    EXPECT_EQ(faults.fault(), ArithmeticFault::SquareRoot);
}

TEST(RealPower, NegativeBaseWithFractionalExponentIsQuietlyNaN) {
    EXPECT_TRUE(std::isnan(real_power(-8.0, double(0.33333334f))));
    EXPECT_EQ(real_power(4.0, 0.5), 2.0);
}

TEST(SinglePrecision, RoundsLikeTheHardwareWithoutUndefinedCasts) {
    EXPECT_EQ(to_single(1e300), INFINITY);
    EXPECT_EQ(to_single(-1e300), -INFINITY);
    EXPECT_EQ(to_single(double(FLT_MAX) * (1 + 0x1p-26)), FLT_MAX);  // below the halfway point
    // Floats just below 2^128 lie 2^104 apart, and this value is FLT_MAX plus exactly half that
    // step.
    EXPECT_EQ(to_single(0x1.ffffffp127), INFINITY);                  // the tie rounds to infinity
    EXPECT_EQ(to_single(1e-50), 0.0f);
    EXPECT_EQ(to_single(0.1), 0.1f);
    EXPECT_TRUE(std::isnan(to_single(NAN)));
}

}  // namespace
}  // namespace culvert
