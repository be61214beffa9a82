#include "culvert/width/width_equations.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "culvert/hydraulics/bisection.hpp"
#include "culvert/ground/run_end.hpp"

namespace culvert {
namespace {

// Values given to six decimals agree to half a unit in the last place.
constexpr double PRINTED = 5.0e-7;

// BIWIDTH stops once the bracket is at most 1.0e-5 wide and returns its
// midpoint, so it lands within half that of the true zero.
constexpr double SEARCH = 0.5e-5 + PRINTED;

// A 2 m high box, 30 m long, on a 1 % slope, passing 5 m3/s.
DESIGN reference_design() {
    return DESIGN{.Q = 5.0, .S0 = 0.01, .CLEN = 30.0, .HW = 2.5, .TW = 1.2,
                  .RN = 0.013, .KE = 0.5, .KX = 1.0, .GIVEN = 2.0};
}

// The residual changes sign, from positive to negative, within half a unit of
// the printed zero, and the search lands there within its own tolerance.
void expect_zero_at(WidthResidual F, const DESIGN& design, double printed) {
    FaultRecord faults;
    const WidthTerms terms(design);
    EXPECT_GT(F(printed - PRINTED, terms, faults), 0.0);
    EXPECT_LT(F(printed + PRINTED, terms, faults), 0.0);
    EXPECT_NEAR(BIWIDTH(F, terms, faults), printed, SEARCH);
}

struct Equation {
    const char* name;
    WidthResidual F;
    double at_one_metre;  // residual at w = 1.0
    double zero;          // width at which the residual vanishes
};

class WidthEquation : public ::testing::TestWithParam<Equation> {};

// The residual at 1 m pins each whole balance to seven digits; the zero pins
// where it changes sign and that the search finds it.
TEST_P(WidthEquation, ReferenceDesignResidualAndZero) {
    FaultRecord faults;
    const Equation& e = GetParam();
    const DESIGN design = reference_design();
    EXPECT_NEAR(e.F(1.0, WidthTerms(design), faults), e.at_one_metre, PRINTED);
    expect_zero_at(e.F, design, e.zero);
}

INSTANTIATE_TEST_SUITE_P(
    AllSix, WidthEquation,
    ::testing::Values(Equation{"CBNWIDTH", CBNWIDTH, -1.723678, 0.805611},
                      Equation{"CBAWIDTH", CBAWIDTH, -5.369886, 0.627626},
                      Equation{"CRWIDTH", CRWIDTH, -2.056314, 0.738429},
                      Equation{"PFNWIDTH", PFNWIDTH, -4.608551, 0.603387},
                      Equation{"PFAWIDTH", PFAWIDTH, -5.882307, 0.636912},
                      Equation{"PRWIDTH", PRWIDTH, -2.989086, 0.564405}),
    [](const ::testing::TestParamInfo<Equation>& test) { return std::string(test.param.name); });

// Design fields that do not take part in a balance must leave its zero in place.
struct Variation {
    const char* name;
    WidthResidual F;
    double zero;
    std::function<void(DESIGN&)> change;
};

class ZeroInvariance : public ::testing::TestWithParam<Variation> {};

TEST_P(ZeroInvariance, ZeroStaysPut) {
    const Variation& v = GetParam();
    DESIGN design = reference_design();
    v.change(design);
    expect_zero_at(v.F, design, v.zero);
}

INSTANTIATE_TEST_SUITE_P(
    UnusedFields, ZeroInvariance,
    ::testing::Values(
        // The critical-flow balance has no friction and no outlet.
        Variation{"CR_RN", CRWIDTH, 0.738429, [](DESIGN& d) { d.RN = 0.030; }},
        Variation{"CR_TW", CRWIDTH, 0.738429, [](DESIGN& d) { d.TW = 2.4; }},
        Variation{"CR_KX", CRWIDTH, 0.738429, [](DESIGN& d) { d.KX = 0.2; }},
        // The inlet-control balance is independent of the barrel: its length
        // cancels between A and XW.
        Variation{"PR_S0", PRWIDTH, 0.564405, [](DESIGN& d) { d.S0 = 0.05; }},
        Variation{"PR_CLEN10", PRWIDTH, 0.564405, [](DESIGN& d) { d.CLEN = 10.0; }},
        Variation{"PR_CLEN30", PRWIDTH, 0.564405, [](DESIGN& d) { d.CLEN = 30.0; }},
        Variation{"PR_CLEN100", PRWIDTH, 0.564405, [](DESIGN& d) { d.CLEN = 100.0; }},
        Variation{"PR_RN", PRWIDTH, 0.564405, [](DESIGN& d) { d.RN = 0.030; }},
        Variation{"PR_TW", PRWIDTH, 0.564405, [](DESIGN& d) { d.TW = 2.4; }},
        Variation{"PR_KX", PRWIDTH, 0.564405, [](DESIGN& d) { d.KX = 0.2; }}),
    [](const ::testing::TestParamInfo<Variation>& test) { return std::string(test.param.name); });

// A = (HW - TW) / CLEN + S0 is +0.06 for TW = 1.0 and -0.06 for TW = 4.6.
// PFAWIDTH squares A away; CBAWIDTH takes a real power of a negative base.
TEST(WidthEquations, TailwaterAboveHeadAvailable) {
    FaultRecord faults;
    DESIGN design = reference_design();
    design.TW = 1.0;
    EXPECT_NEAR(PFAWIDTH(0.8, WidthTerms(design), faults), -3.874279, PRINTED);
    design.TW = 4.6;
    EXPECT_NEAR(PFAWIDTH(0.8, WidthTerms(design), faults), -3.874279, PRINTED);
    EXPECT_TRUE(std::isnan(CBAWIDTH(0.8, WidthTerms(design), faults)));
}

// A zero height makes XW zero, and XW^-2 is an integer power.
TEST(WidthEquations, ZeroGivenHeightEndsTheRun) {
    FaultRecord faults;
    DESIGN design = reference_design();
    design.GIVEN = 0.0;
    const WidthTerms terms(design);
    for (WidthResidual F : {CBNWIDTH, CBAWIDTH, PFNWIDTH, PFAWIDTH}) {
        faults = FaultRecord{};
        F(1.0, terms, faults);
        EXPECT_EQ(exit_status_of(faults.fault()), ExitStatus::IntegerPower) << "expected the integer-power diagnostic";
    }
}

ExitStatus status_at_one_metre(WidthResidual F, const DESIGN& design) {
    const WidthTerms terms(design);  // forming the terms never ends the run
    FaultRecord faults;
    (void)F(1.0, terms, faults);
    return exit_status_of(faults.fault());
}

// The terms fixed by the design are formed once, but a residual still ends
// the run at the first failing operation in its reading order, and only a
// residual that takes a failing operation ends it.
TEST(WidthEquations, RunEndingOperationsAreTakenInReadingOrder) {
    struct Case {
        const char* name;
        WidthResidual F;
        ExitStatus status;
    };
    DESIGN design = reference_design();
    design.Q = -5.0;  // xw below zero, so sqrt(xw) fails; A and HW - TW + S0 CLEN are zero
    design.HW = 0.0;
    design.TW = 0.0;
    design.S0 = 0.0;
    const Case no_head[] = {
        {"CBNWIDTH", CBNWIDTH, ExitStatus::Completed},  // divides by A: an infinity, no diagnostic
        {"CBAWIDTH", CBAWIDTH, ExitStatus::IntegerPower},
        {"CRWIDTH", CRWIDTH, ExitStatus::IntegerPower},
        {"PFNWIDTH", PFNWIDTH, ExitStatus::SquareRoot},  // sqrt(xw) before A^-1
        {"PFAWIDTH", PFAWIDTH, ExitStatus::SquareRoot},
        {"PRWIDTH", PRWIDTH, ExitStatus::SquareRoot},
    };
    for (const Case& c : no_head) EXPECT_EQ(status_at_one_metre(c.F, design), c.status) << c.name;

    design = reference_design();
    design.GIVEN = -2.0;  // only the full-barrel friction takes sqrt(GIVEN)
    const Case negative_height[] = {
        {"CBNWIDTH", CBNWIDTH, ExitStatus::Completed}, {"CBAWIDTH", CBAWIDTH, ExitStatus::Completed},
        {"CRWIDTH", CRWIDTH, ExitStatus::Completed},   {"PFNWIDTH", PFNWIDTH, ExitStatus::SquareRoot},
        {"PFAWIDTH", PFAWIDTH, ExitStatus::SquareRoot}, {"PRWIDTH", PRWIDTH, ExitStatus::Completed},
    };
    for (const Case& c : negative_height) EXPECT_EQ(status_at_one_metre(c.F, design), c.status) << c.name;
}

}  // namespace
}  // namespace culvert
