#include "culvert/hydraulics/bisection.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "culvert/hydraulics/normal_depth.hpp"

namespace culvert {
namespace {

TEST(Bisection, LinearRootStopsAtTwentySecondIteration) {
    int calls = 0;
    const double root = bisect([&](double x) { ++calls; return x - 3.3; }, 10.0, WhenExhausted::Failure);
    EXPECT_NEAR(root, 3.3, 1.0e-5);
    EXPECT_EQ(calls, 2 * 22);  // F(a) and F(m) on each of 22 iterations
}

}  // namespace
}  // namespace culvert
