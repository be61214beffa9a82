#include "culvert/circle/circle_equations.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "culvert/hydraulics/bisection.hpp"
#include "culvert/ground/run_end.hpp"

namespace culvert {
namespace {

// A 30 m pipe on a 1 % slope passing 2 m3/s under 2 m of headwater.
DESIGN reference_design() {
    return DESIGN{.Q = 2.0, .S0 = 0.01, .CLEN = 30.0, .HW = 2.0, .TW = 0.5,
                  .RN = 0.013, .KE = 0.5, .KX = 1.0};
}

struct NamedResidual {
    const char* name;
    CircleResidual F;
    int KIND;
    double at_one_metre;  // residual at D = 1.0, to the digits checked by hand
    double zero;          // diameter BICIRCLE finds, to four decimals
};

const std::vector<NamedResidual>& reference_cases() {
    static const std::vector<NamedResidual> cases = {
        {"CBNCIRCLE", CBNCIRCLE, 1, 0.0416879, 1.0254},
        {"CBACIRCLE", CBACIRCLE, 1, -0.1520698, 0.9468},
        {"CRCIRCLE", CRCIRCLE, 1, 0.1146449, 1.0875},
        {"PFNCIRCLE", PFNCIRCLE, 2, -0.3208841, 0.8214},
        {"PFACIRCLE", PFACIRCLE, 2, -0.5859728, 0.8096},
        {"PRCIRCLE", PRCIRCLE, 2, -0.6629264, 0.5565},
    };
    return cases;
}

TEST(CircleEquations, ResidualsAtOneMetreMatchHandValues) {
    FaultRecord faults;
    const CircleTerms terms(reference_design());
    for (const NamedResidual& c : reference_cases()) {
        SCOPED_TRACE(c.name);
        // Half a unit in the seventh decimal: a wrong single-precision
        // constant (0.83333 for 0.83, 6.51 for 6.48) moves these further.
        EXPECT_NEAR(c.F(1.0, terms, faults), c.at_one_metre, 5.0e-8);
    }
}

TEST(CircleEquations, BisectionFindsEachCandidateDiameter) {
    FaultRecord faults;
    // KIND 1 searches [0.1, 10]; KIND 2 searches [0.1, HW].
    const CircleTerms terms(reference_design());
    for (const NamedResidual& c : reference_cases()) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(BICIRCLE(c.F, c.KIND, terms, faults), c.zero, 5.0e-5);
    }
}

TEST(CircleEquations, PressureFlowResidualsHaveTwoZeros) {
    FaultRecord faults;
    // Positive for small and for large diameters, negative in between: the
    // interval [0.1, HW] with HW = 2 is what makes the search find the lower
    // zero (about 0.821 and 0.557) and not the upper one (about 3.058 and 3.999).
    struct SignAt {
        double D;
        bool positive;
    };
    struct TwoZeros {
        const char* name;
        CircleResidual F;
        std::vector<SignAt> signs;
    };
    const std::vector<TwoZeros> cases = {
        {"PFNCIRCLE", PFNCIRCLE,
         {{0.1, true}, {0.820, true}, {0.822, false}, {3.057, false}, {3.059, true}, {10.0, true}}},
        {"PRCIRCLE", PRCIRCLE,
         {{0.1, true}, {0.556, true}, {0.557, false}, {3.998, false}, {4.000, true}, {10.0, true}}},
    };
    const CircleTerms terms(reference_design());
    for (const TwoZeros& c : cases) {
        for (const SignAt& s : c.signs) {
            SCOPED_TRACE(testing::Message() << c.name << " at D = " << s.D);
            const double r = c.F(s.D, terms, faults);
            EXPECT_EQ(r > 0.0, s.positive) << r;
            EXPECT_EQ(r < 0.0, !s.positive) << r;
        }
    }
}

TEST(CircleEquations, NegativeBracketUnderOuterPowerGivesNaNAndStopsSearch) {
    FaultRecord faults;
    // Tailwater gradient 0.3 / 12 is below the slope 0.03, so the sum under
    // the 0.42 power of CBACIRCLE turns negative for large diameters.
    DESIGN design;
    design.Q = 0.8;
    design.S0 = 0.03;
    design.CLEN = 12.0;
    design.HW = 1.0;
    design.TW = 0.3;
    design.RN = 0.011;
    design.KE = 0.7;
    design.KX = 1.0;

    const CircleTerms terms(design);

    // The residual changes sign near 0.617 m, well below the NaN region.
    EXPECT_GT(CBACIRCLE(0.60, terms, faults), 0.0);
    EXPECT_LT(CBACIRCLE(0.62, terms, faults), 0.0);
    EXPECT_TRUE(std::isfinite(CBACIRCLE(1.15, terms, faults)));
    for (double D : {1.157, 2.0, 5.05, 10.0}) {
        SCOPED_TRACE(testing::Message() << "D = " << D);
        EXPECT_TRUE(std::isnan(CBACIRCLE(D, terms, faults)));
    }

    // The first midpoint already gives NaN, so the search stops there.
    const double first_midpoint = (double(0.1f) + double(10.0f)) / 2.0;
    EXPECT_EQ(BICIRCLE(CBACIRCLE, 1, terms, faults), first_midpoint);
}

TEST(CircleEquations, CriticalFlowZeroDependsOnDischargeAndEntranceLossOnly) {
    FaultRecord faults;
    const DESIGN base = reference_design();
    const double zero = BICIRCLE(CRCIRCLE, 1, CircleTerms(base), faults);

    struct Change {
        const char* name;
        void (*apply)(DESIGN&);
        bool moves;
    };
    const std::vector<Change> changes = {
        {"S0", [](DESIGN& d) { d.S0 = 0.05; }, false},
        {"CLEN", [](DESIGN& d) { d.CLEN = 80.0; }, false},
        {"HW", [](DESIGN& d) { d.HW = 0.7; }, false},
        {"TW", [](DESIGN& d) { d.TW = 1.9; }, false},
        {"RN", [](DESIGN& d) { d.RN = 0.024; }, false},
        {"KX", [](DESIGN& d) { d.KX = 0.3; }, false},
        {"Q", [](DESIGN& d) { d.Q = 3.0; }, true},
        {"KE", [](DESIGN& d) { d.KE = 0.9; }, true},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        DESIGN changed = base;
        c.apply(changed);
        if (c.moves) {
            EXPECT_NE(BICIRCLE(CRCIRCLE, 1, CircleTerms(changed), faults), zero);
        } else {
            EXPECT_EQ(BICIRCLE(CRCIRCLE, 1, CircleTerms(changed), faults), zero);
        }
    }
}

TEST(CircleEquations, PressureInletZeroIgnoresSlopeRoughnessTailwaterAndExitLoss) {
    FaultRecord faults;
    const DESIGN base = reference_design();
    const double zero = BICIRCLE(PRCIRCLE, 2, CircleTerms(base), faults);

    struct Change {
        const char* name;
        void (*apply)(DESIGN&);
    };
    const std::vector<Change> changes = {
        {"S0", [](DESIGN& d) { d.S0 = 0.05; }},
        {"RN", [](DESIGN& d) { d.RN = 0.024; }},
        {"TW", [](DESIGN& d) { d.TW = 1.9; }},
        {"KX", [](DESIGN& d) { d.KX = 0.3; }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        DESIGN changed = base;
        c.apply(changed);
        EXPECT_EQ(BICIRCLE(PRCIRCLE, 2, CircleTerms(changed), faults), zero);
    }
}

TEST(CircleEquations, TailwaterAboveAvailableHeadEndsRunInPartFullSearch) {
    FaultRecord faults;
    // HW + S0 * CLEN = 2.3 m; a 2.4 m tailwater leaves a negative head.
    DESIGN design = reference_design();
    design.TW = 2.4;
    const CircleTerms terms(design);
    for (double D : {0.1, 1.0}) {
        SCOPED_TRACE(testing::Message() << "D = " << D);
        faults = FaultRecord{};
        PFACIRCLE(D, terms, faults);
        EXPECT_EQ(exit_status_of(faults.fault()), ExitStatus::SquareRoot) << "expected the square-root diagnostic";
    }
    faults = FaultRecord{};
    BICIRCLE(PFACIRCLE, 2, terms, faults);
    EXPECT_EQ(exit_status_of(faults.fault()), ExitStatus::SquareRoot) << "expected the square-root diagnostic from the search";
}

// sqrt(GRAV * CLEN) of the length group is taken once per design, but only
// the residuals that form the length group end the run on it.
TEST(CircleEquations, OnlyTheResidualsWithTheLengthGroupTakeItsRoot) {
    FaultRecord faults;
    DESIGN design = reference_design();
    design.CLEN = -30.0;
    const CircleTerms terms(design);  // forming the terms never ends the run
    EXPECT_TRUE(std::isfinite(CRCIRCLE(1.0, terms, faults)));
    for (CircleResidual F : {CBNCIRCLE, CBACIRCLE, PRCIRCLE}) {
        faults = FaultRecord{};
        F(1.0, terms, faults);
        EXPECT_EQ(exit_status_of(faults.fault()), ExitStatus::SquareRoot) << "expected the square-root diagnostic";
    }
}

}  // namespace
}  // namespace culvert
