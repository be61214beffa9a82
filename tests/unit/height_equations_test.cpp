#include "culvert/height/height_equations.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "culvert/hydraulics/bisection.hpp"
#include "culvert/ground/run_end.hpp"

namespace culvert {
namespace {

// A 2 m wide box carrying 5 m3/s through 30 m at 1 % slope.
DESIGN reference_design() {
    return DESIGN{.Q = 5.0, .S0 = 0.01, .CLEN = 30.0, .HW = 2.5, .TW = 1.0,
                  .RN = 0.013, .KE = 0.5, .KX = 1.0, .GIVEN = 2.0};
}

struct EquationCase {
    const char* name;
    HeightResidual F;
    int KIND;             // inlet option whose search interval is used
    double at_one_metre;  // residual at h = 1.0
    double digit;         // half the last printed digit of at_one_metre
    double zero;          // height found by the search
};

// Residuals to the seventh significant digit and zeros to the hundred-thousandth
// of a metre: the last bits depend on the order of the operations and on the
// single-precision constants, so a merged or reordered term shows here.
const EquationCase kEquations[] = {
    {"CBNHEIGHT", CBNHEIGHT, 1, 0.1373571, 5e-8, 1.01423},
    {"CBAHEIGHT", CBAHEIGHT, 1, 0.2965789, 5e-8, 1.02256},
    {"CRHEIGHT", CRHEIGHT, 1, 1.429479, 5e-7, 1.17219},
    {"PFNHEIGHT", PFNHEIGHT, 2, -1.654797, 5e-7, 0.53155},
    {"PFAHEIGHT", PFAHEIGHT, 2, -2.426726, 5e-7, 0.60339},
    {"PRHEIGHT", PRHEIGHT, 2, -2.570497, 5e-7, 0.45874},
};

TEST(HeightEquations, ResidualsAtOneMetre) {
    FaultRecord faults;
    const HeightTerms terms(reference_design());
    for (const EquationCase& c : kEquations) {
        EXPECT_NEAR(c.F(1.0, terms, faults), c.at_one_metre, c.digit) << c.name;
    }
}

TEST(HeightEquations, ZerosFoundByTheSearch) {
    FaultRecord faults;
    const HeightTerms terms(reference_design());
    for (const EquationCase& c : kEquations) {
        EXPECT_NEAR(BIHEIGHT(c.F, c.KIND, terms, faults), c.zero, 1.0e-5) << c.name;
    }
}

struct FieldChange {
    const char* field;
    std::function<void(DESIGN&)> change;
};

// The zero of a residual must not move when a field outside its balance
// changes. CLEN does enter both residuals but only scales them.
void expect_zero_unmoved(HeightResidual F, int KIND, std::initializer_list<FieldChange> changes) {
    FaultRecord faults;
    const double base = BIHEIGHT(F, KIND, HeightTerms(reference_design()), faults);
    for (const FieldChange& c : changes) {
        DESIGN d = reference_design();
        c.change(d);
        const double moved = BIHEIGHT(F, KIND, HeightTerms(d), faults);
        EXPECT_NEAR(moved, base, 1.0e-5) << c.field;
    }
}

TEST(HeightEquations, CriticalInletZeroIgnoresSlopeFrictionLengthAndTailwater) {
    expect_zero_unmoved(CRHEIGHT, 1,
                        {{"S0", [](DESIGN& d) { d.S0 = 0.05; }},
                         {"RN", [](DESIGN& d) { d.RN = 0.024; }},
                         {"CLEN", [](DESIGN& d) { d.CLEN = 120.0; }},
                         {"HW", [](DESIGN& d) { d.HW = 4.0; }},
                         {"TW", [](DESIGN& d) { d.TW = 2.2; }},
                         {"KX", [](DESIGN& d) { d.KX = 0.3; }}});
}

TEST(HeightEquations, OpeningControlZeroIgnoresSlopeFrictionLengthAndTailwater) {
    expect_zero_unmoved(PRHEIGHT, 2,
                        {{"S0", [](DESIGN& d) { d.S0 = 0.05; }},
                         {"RN", [](DESIGN& d) { d.RN = 0.024; }},
                         {"CLEN", [](DESIGN& d) { d.CLEN = 120.0; }},
                         {"TW", [](DESIGN& d) { d.TW = 2.2; }},
                         {"KX", [](DESIGN& d) { d.KX = 0.3; }}});
}

TEST(HeightEquations, TailwaterAboveAvailableHeadGivesNaNAndStopsTheSearch) {
    FaultRecord faults;
    DESIGN d = reference_design();
    d.TW = 2.9;  // above HW + S0 * CLEN = 2.8: the fractional power of a negative base
    const HeightTerms terms(d);
    EXPECT_TRUE(std::isnan(PFAHEIGHT(1.0, terms, faults)));
    EXPECT_EQ(BIHEIGHT(PFAHEIGHT, 2, terms, faults), (double(0.1f) + d.HW) / 2.0);  // the first midpoint
}

TEST(HeightEquations, ZeroWidthEndsTheRunWithTheIntegerPowerDiagnostic) {
    FaultRecord faults;
    DESIGN d = reference_design();
    d.GIVEN = 0.0;  // XH = 0 before XH^-2
    faults = FaultRecord{};
    (void)CBNHEIGHT(1.0, HeightTerms(d), faults);
    EXPECT_EQ(exit_status_of(faults.fault()), ExitStatus::IntegerPower) << "a zero width must end the run";
}

ExitStatus status_of_residual(HeightResidual F, double h, const DESIGN& d) {
    const HeightTerms terms(d);  // forming the terms never ends the run
    FaultRecord faults;
    (void)F(h, terms, faults);
    return exit_status_of(faults.fault());
}

// The terms fixed by the design are formed once, but a residual still ends
// the run at the first failing operation in its reading order: where two
// operations would fail with different diagnostics, the earlier one speaks.
TEST(HeightEquations, RunEndingOperationsAreTakenInReadingOrder) {
    DESIGN d = reference_design();
    d.Q = -5.0;  // XH below zero: sqrt(XH) fails ...
    d.HW = 0.0;
    d.S0 = 0.0;  // ... before (HW / CLEN + S0)^-1 of PFNHEIGHT and (HW / CLEN)^-1 of PRHEIGHT
    EXPECT_EQ(status_of_residual(PFNHEIGHT, 1.0, d), ExitStatus::SquareRoot);
    EXPECT_EQ(status_of_residual(PRHEIGHT, 1.0, d), ExitStatus::IntegerPower);  // reads (HW / CLEN)^-1 first

    d = reference_design();
    d.GIVEN = 0.0;  // XL^-1 fails before sqrt(XH), which is sqrt(0)
    d.S0 = -0.5;
    EXPECT_EQ(status_of_residual(PFNHEIGHT, 1.0, d), ExitStatus::IntegerPower);
    d.GIVEN = -2.0;  // sqrt(GIVEN) of the full-box radius fails first
    d.Q = -5.0;
    EXPECT_EQ(status_of_residual(PFAHEIGHT, 1.0, d), ExitStatus::SquareRoot);
    d = reference_design();
    d.CLEN = -30.0;  // sqrt(CLEN GRAV), the first operation of every residual
    for (HeightResidual F : {CBNHEIGHT, CBAHEIGHT, CRHEIGHT, PFNHEIGHT, PFAHEIGHT, PRHEIGHT}) {
        EXPECT_EQ(status_of_residual(F, 1.0, d), ExitStatus::SquareRoot);
    }
}

}  // namespace
}  // namespace culvert
