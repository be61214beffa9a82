/*
 * Exercises the Manning residual and the bisection on it for a rectangular channel: first one
 * residual value, then the depth found, the result when the bracket holds no root, and the fault
 * that an adverse slope leaves in the FaultRecord passed through the calls.
 */
#include "culvert/hydraulics/normal_depth.hpp"

#include <gtest/gtest.h>

#include "culvert/ground/run_end.hpp"
#include "culvert/hydraulics/bisection.hpp"
#include "culvert/hydraulics/design.hpp"
#include "printed_digits.hpp"

namespace culvert {
namespace {

// A 2 m wide rectangular channel, n = 0.013.
DESIGN channel(double Q, double S0) {
    return DESIGN{.Q = Q, .S0 = S0, .RN = 0.013};
}

TEST(NormalDepth, ManningResidualAtOneMetre) {
    FaultRecord faults;
    // P = 4, A = 2, R = 0.5: the Manning discharge itself when Q is zero.
    EXPECT_PRED_FORMAT2(RoundsTo, NORMDEPTH(1.0, 2.0, ChannelTerms(channel(0.0, 0.001)), faults), "3.0648");
}

TEST(NormalDepth, SearchStopsAtTheFirstNarrowBracketThatHoldsTheDepth) {
    FaultRecord faults;
    const DESIGN d = channel(3.0, 0.001);
    // The bracket starts as 0.1 to 10; twenty halvings bring it to 9.9 / 2^20, about 9.4e-6, while
    // nineteen leave 1.9e-5, still too wide.
    const double depth = BINORM(NORMDEPTH, 2.0, ChannelTerms(d), faults);
    EXPECT_PRED_FORMAT2(RoundsTo, depth, "0.98412");
    // The midpoint of the twenty-first bracket, the first no wider than 1e-5.
    EXPECT_EQ(depth, 0x1.f7df080ba82ap-1);
    EXPECT_EQ(normal_depth(2.0, d, faults), depth);
}

TEST(NormalDepth, DepthOutsideTheBracketGivesTheUpperEnd) {
    FaultRecord faults;
    struct Case {
        const char* name;
        double Q;
        double S0;
    };
    const Case cases[] = {
        {"normal depth below 0.1 m", 0.01, 0.05},
        {"flat channel: residual -Q at every depth", 3.0, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(normal_depth(2.0, channel(c.Q, c.S0), faults), 10.0) << c.name;
    }
}

TEST(NormalDepth, AdverseSlopeEndsTheRun) {
    FaultRecord faults;
    faults = FaultRecord{};
    // The returned depth is ignored; the outcome is read from the fault record.
    normal_depth(2.0, channel(3.0, -0.001), faults);
    EXPECT_EQ(exit_status_of(faults.fault()), ExitStatus::SquareRoot) << "a negative slope must end the run";
}

}  // namespace
}  // namespace culvert
