#include "culvert/hydraulics/bisection.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "culvert/hydraulics/design.hpp"

namespace culvert {
namespace {

// The residuals the searches are tried on; the design only supplies HW.
double linear_root_at_3_3(double x, const DESIGN&, FaultRecord&) { return x - 3.3; }
double always_positive(double x, const DESIGN&, FaultRecord&) { return 1.0 + x; }
double always_negative(double x, const DESIGN&, FaultRecord&) { return -1.0 - x; }
double root_above_10(double x, const DESIGN&, FaultRecord&) { return 12.0 - x; }
double zero_at_lower_end(double x, const DESIGN&, FaultRecord&) { return x == double(0.1f) ? 0.0 : x - double(0.1f); }
double below_single_precision(double, const DESIGN&, FaultRecord&) { return 1.0e-46; }  // rounds to 0 in single
double product_underflows(double, const DESIGN&, FaultRecord&) { return 1.0e-25; }      // 1e-50 is 0 in single
double not_a_number(double, const DESIGN&, FaultRecord&) { return NAN; }
double width_residual(double x, double B, const DESIGN&, FaultRecord&) { return B - x; }

constexpr double FIRST_MIDPOINT = (double(0.1f) + double(10.0f)) / 2.0;

TEST(Bisection, LinearRootStopsAtTheFirstNarrowBracketThatHoldsIt) {
    const double root = bisect([](double x) { return x - 3.3; }, 10.0, WhenExhausted::Failure);
    // The midpoint of the twenty-second bracket, 9.9 / 2^21 wide. The
    // twenty-first is already no wider than 1e-5, but the root lies in its
    // right half, so the search halves once more.
    EXPECT_EQ(root, 0x1.a6666dcef7354p+1);
    EXPECT_NEAR(root, 3.3, (double(10.0f) - double(0.1f)) / 0x1p22);
}

TEST(Bisection, EachSearchHasItsOwnResultWhenTheResidualKeepsOneSign) {
    const DESIGN design{.HW = 4.0};
    FaultRecord faults;
    for (Residual F : {always_positive, always_negative, root_above_10}) {
        EXPECT_EQ(BIHEIGHT(F, 1, design, faults), SEARCH_FAILED);
        EXPECT_EQ(BICIRCLE(F, 1, design, faults), SEARCH_FAILED);
        EXPECT_EQ(BIWIDTH(F, design, faults), 10.0);  // the last midpoint, equal to the upper end
    }
    EXPECT_EQ(BINORM(width_residual, 20.0, design, faults), 10.0);
    EXPECT_EQ(SEARCH_FAILED, -9999.9990234375);
}

TEST(Bisection, AZeroOrNaNProductStopsAtTheMidpoint) {
    const DESIGN design;
    FaultRecord faults;
    // The result is always a midpoint, never an end of the bracket.
    EXPECT_EQ(BIWIDTH(zero_at_lower_end, design, faults), FIRST_MIDPOINT);
    EXPECT_EQ(BIHEIGHT(below_single_precision, 1, design, faults), FIRST_MIDPOINT);
    EXPECT_EQ(BICIRCLE(product_underflows, 1, design, faults), FIRST_MIDPOINT);
    EXPECT_EQ(BIWIDTH(not_a_number, design, faults), FIRST_MIDPOINT);
}

TEST(Bisection, KindTwoSearchesUpToTheHeadwater) {
    DESIGN design{.HW = 4.0};
    FaultRecord faults;
    // Both searches stop at once on their first midpoint, which shows the bracket.
    EXPECT_EQ(BIHEIGHT(not_a_number, 2, design, faults), (double(0.1f) + 4.0) / 2.0);
    EXPECT_EQ(BICIRCLE(not_a_number, 2, design, faults), (double(0.1f) + 4.0) / 2.0);
    for (int kind : {1, 0, 3, -2}) {
        EXPECT_EQ(BIHEIGHT(not_a_number, kind, design, faults), FIRST_MIDPOINT) << kind;
        EXPECT_EQ(BICIRCLE(not_a_number, kind, design, faults), FIRST_MIDPOINT) << kind;
    }
    EXPECT_NEAR(BIHEIGHT(linear_root_at_3_3, 2, design, faults), 3.3, 1.0e-5);
    // A root above HW is out of the bracket.
    design.HW = 3.0;
    EXPECT_EQ(BICIRCLE(linear_root_at_3_3, 2, design, faults), SEARCH_FAILED);
    // With HW below 0.1 the bracket runs downward under the same steps.
    design.HW = 0.05;
    EXPECT_NEAR(BIHEIGHT([](double x, const DESIGN&, FaultRecord&) { return x - 0.07; }, 2, design, faults), 0.07, 1.0e-5);
}

}  // namespace
}  // namespace culvert
