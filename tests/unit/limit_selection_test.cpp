#include "culvert/selection/limit_selection.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "culvert/hydraulics/design.hpp"

namespace culvert {
namespace {

using Three = std::array<double, 3>;

// Candidates built by hand; VC takes no part in either selection.
Candidates candidates(const Three& SIZE, const Three& YC, const Three& SC, const Three& YN) {
    Candidates r;
    r.SIZE = SIZE;
    r.YC = YC;
    r.SC = SC;
    r.YN = YN;
    return r;
}

// The design values the selections read: HW, TW, S0 and the given dimension.
DESIGN design(double HW, double TW, double S0, double GIVEN) {
    return DESIGN{.Q = 5.0, .S0 = S0, .CLEN = 30.0, .HW = HW, .TW = TW,
                  .RN = 0.013, .KE = 0.5, .KX = 1.0, .GIVEN = GIVEN};
}

const double NaN = std::numeric_limits<double>::quiet_NaN();

// The selection of the height and diameter sizings, on hand-built candidates.
// It compares the tailwater, the normal depths and 1.2 times the headwater
// with each candidate's own size. An entry left at zero size takes no part:
// tests 2 to 4 need a size above CHOSEN (0.0 at first), and test 1 fails on
// the headwater (inlet 1) or the tailwater (inlet 2) for a zero size.
struct CandidateSizeCase {
    const char* label;
    int INLET;
    double HW;
    double TW;
    double S0;
    Three SIZE;
    Three YC;
    Three SC;
    Three YN;
    int LIMIT;
};

const double at_1_2_times_1_25 = double(1.2f) * 1.25;  // 1.2 x SIZE, formed as the driver forms it
const double above_1_2_times_1_25 = std::nextafter(at_1_2_times_1_25, 10.0);
const double just_above_1_5 = std::nextafter(1.5, 10.0);

const CandidateSizeCase kCandidateSize[] = {
    // Headwater at exactly 1.2 times a height: allowed unsubmerged, not submerged.
    {"HW = 1.2 SIZE(1), unsubmerged", 1, at_1_2_times_1_25, 0.5, 0.01,
     {1.25, 0, 0}, {1.0, 0, 0}, {0.02, 0, 0}, {0, 0, 0}, 1},
    {"HW just above 1.2 SIZE(1), unsubmerged", 1, above_1_2_times_1_25, 0.5, 0.01,
     {1.25, 0, 0}, {1.0, 0, 0}, {0.02, 0, 0}, {0, 0, 0}, 0},
    {"HW = 1.2 SIZE(3), unsubmerged", 1, at_1_2_times_1_25, 0.5, 0.01,
     {0, 0, 1.25}, {0, 0, 0}, {0, 0, 0.005}, {0, 0, 0}, 3},
    {"HW = 1.2 SIZE(2), unsubmerged", 1, at_1_2_times_1_25, 0.5, 0.01,
     {0, 1.25, 0}, {0, 0.5, 0}, {0, 0.02, 0}, {0, 0, 0}, 2},
    {"HW = 1.2 SIZE(3), TW above SIZE(3), unsubmerged: test 4", 1, at_1_2_times_1_25, 1.5, 0.01,
     {0, 0, 1.25}, {0, 0, 0}, {0, 0, 0.005}, {0, 0, 0}, 4},
    {"HW = 1.2 SIZE(1), submerged", 2, at_1_2_times_1_25, 0.5, 0.01,
     {1.25, 0, 0}, {0, 0, 0}, {0, 0, 0}, {2.0, 0, 0}, 0},
    {"HW just above 1.2 SIZE(1), submerged", 2, above_1_2_times_1_25, 0.5, 0.01,
     {1.25, 0, 0}, {0, 0, 0}, {0, 0, 0}, {2.0, 0, 0}, 1},
    {"HW = 1.2 SIZE(2), submerged", 2, at_1_2_times_1_25, 1.5, 0.01,
     {0, 1.25, 0}, {0, 0, 0}, {0, 0, 0}, {0, 2.0, 0}, 0},
    {"HW = 1.2 SIZE(3), TW below SIZE(3), submerged", 2, at_1_2_times_1_25, 0.5, 0.01,
     {0, 0, 1.25}, {0, 0, 0}, {0, 0, 0}, {0, 0, 1.0}, 0},
    {"HW = 1.2 SIZE(3), TW above SIZE(3), submerged", 2, at_1_2_times_1_25, 2.0, 0.01,
     {0, 0, 1.25}, {0, 0, 0}, {0, 0, 0}, {0, 0, 1.0}, 0},

    // Tailwater at exactly a height.
    {"TW = SIZE(3), unsubmerged: test 3 open", 1, 1.0, 1.5, 0.01,
     {0, 0, 1.5}, {0, 0, 0}, {0, 0, 0.005}, {0, 0, 0}, 3},
    {"TW above SIZE(3), unsubmerged: test 4", 1, 1.0, just_above_1_5, 0.01,
     {0, 0, 1.5}, {0, 0, 0}, {0, 0, 0.005}, {0, 0, 0}, 4},
    {"TW = SIZE(3), submerged: test 4 open", 2, 3.0, 1.5, 0.01,
     {0, 0, 1.5}, {0, 0, 0}, {0, 0, 0}, {0, 0, 1.0}, 4},
    {"TW = SIZE(2), unsubmerged: test 2 shut", 1, 1.0, 1.5, 0.01,
     {0, 1.5, 0}, {0, 0.5, 0}, {0, 0.02, 0}, {0, 0, 0}, 0},
    {"TW = SIZE(2), submerged: test 2 open", 2, 3.0, 1.5, 0.01,
     {0, 1.5, 0}, {0, 0, 0}, {0, 0, 0}, {0, 2.0, 0}, 2},
    {"YC(2) = TW, unsubmerged: test 2 open", 1, 1.0, 0.5, 0.01,
     {0, 1.5, 0}, {0, 0.5, 0}, {0, 0.02, 0}, {0, 0, 0}, 2},
    {"TW = YC(1), unsubmerged: test 1 shut", 1, 1.0, 1.0, 0.01,
     {1.5, 0, 0}, {1.0, 0, 0}, {0.02, 0, 0}, {0, 0, 0}, 0},
    {"TW = SIZE(1), submerged: test 1 shut", 2, 3.0, 1.5, 0.01,
     {1.5, 0, 0}, {0, 0, 0}, {0, 0, 0}, {2.0, 0, 0}, 0},

    // Slope at exactly the critical slope: mild tests shut, steep tests open.
    {"S0 = SC(1): test 1 shut", 1, 1.0, 0.5, 0.01,
     {1.5, 0, 0}, {1.0, 0, 0}, {0.01, 0, 0}, {0, 0, 0}, 0},
    {"S0 = SC(2): test 2 shut", 1, 1.0, 0.5, 0.01,
     {0, 1.5, 0}, {0, 0.5, 0}, {0, 0.01, 0}, {0, 0, 0}, 0},
    {"S0 = SC(3), TW below SIZE(3): test 3 open", 1, 1.0, 0.5, 0.01,
     {0, 0, 1.5}, {0, 0, 0}, {0, 0, 0.01}, {0, 0, 0}, 3},
    {"S0 = SC(3), TW above SIZE(3): test 4 open", 1, 1.0, 2.0, 0.01,
     {0, 0, 1.5}, {0, 0, 0}, {0, 0, 0.01}, {0, 0, 0}, 4},

    // Normal depth at exactly the height: full-flow tests open, partly-full shut.
    {"YN(1) = SIZE(1): test 1 open", 2, 3.0, 0.5, 0.01,
     {1.5, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1.5, 0, 0}, 1},
    {"YN(2) = SIZE(2): test 2 open", 2, 3.0, 2.0, 0.01,
     {0, 1.5, 0}, {0, 0, 0}, {0, 0, 0}, {0, 1.5, 0}, 2},
    {"YN(3) = SIZE(3), TW below: test 3 shut", 2, 3.0, 0.5, 0.01,
     {0, 0, 1.5}, {0, 0, 0}, {0, 0, 0}, {0, 0, 1.5}, 0},
    {"YN(3) = SIZE(3), TW above: test 4 shut", 2, 3.0, 2.0, 0.01,
     {0, 0, 1.5}, {0, 0, 0}, {0, 0, 0}, {0, 0, 1.5}, 0},

    // Two qualifying candidates: the larger wins, the earlier test keeps a tie.
    {"tests 1 and 3 tie, unsubmerged", 1, 1.0, 0.5, 0.01,
     {1.5, 0, 1.5}, {1.0, 0, 0}, {0.02, 0, 0.005}, {0, 0, 0}, 1},
    {"tests 1 and 2 tie, unsubmerged", 1, 1.0, 0.5, 0.01,
     {1.5, 1.5, 0}, {1.0, 0.5, 0}, {0.02, 0.02, 0}, {0, 0, 0}, 1},
    {"tests 1 and 4 tie, unsubmerged", 1, 1.0, 2.0, 0.01,
     {1.5, 0, 1.5}, {3.0, 0, 0}, {0.02, 0, 0.005}, {0, 0, 0}, 1},
    {"tests 2 and 3 tie, unsubmerged", 1, 1.0, 0.5, 0.01,
     {0, 1.5, 1.5}, {0, 0.5, 0}, {0, 0.02, 0.005}, {0, 0, 0}, 2},
    {"test 3 larger than test 1, unsubmerged", 1, 1.0, 0.5, 0.01,
     {1.5, 0, just_above_1_5}, {1.0, 0, 0}, {0.02, 0, 0.005}, {0, 0, 0}, 3},
    {"tests 1 and 3 tie, submerged", 2, 3.0, 0.5, 0.01,
     {1.5, 0, 1.5}, {0, 0, 0}, {0, 0, 0}, {2.0, 0, 1.0}, 1},
    {"tests 2 and 4 tie, submerged", 2, 3.0, 2.0, 0.01,
     {0, 1.5, 1.5}, {0, 0, 0}, {0, 0, 0}, {0, 2.0, 1.0}, 2},
    {"SIZE(2) = CHOSEN = 0, submerged: test 2 shut", 2, 3.0, 0.5, 0.01,
     {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 1.0, 0}, 0},

    // A size that is not a number fails every comparison.
    {"NaN SIZE(1), unsubmerged", 1, 1.0, 0.5, 0.01,
     {NaN, 0, 0}, {1.0, 0, 0}, {0.02, 0, 0}, {0, 0, 0}, 0},
    {"NaN SIZE(3), submerged", 2, 3.0, 0.5, 0.01,
     {0, 0, NaN}, {0, 0, 0}, {0, 0, 0}, {0, 0, 1.0}, 0},

    // No table for another inlet option, whatever the candidates.
    {"INLET 3", 3, 1.0, 0.5, 0.01,
     {1.5, 0, 0}, {1.0, 0, 0}, {0.02, 0, 0}, {0, 0, 0}, 0},
};

TEST(SelectionByCandidateSize, Boundaries) {
    for (const CandidateSizeCase& c : kCandidateSize) {
        const Candidates r = candidates(c.SIZE, c.YC, c.SC, c.YN);
        const DESIGN d = design(c.HW, c.TW, c.S0, 2.0);
        EXPECT_EQ(select_limit_by_candidate_size(c.INLET, r, d), c.LIMIT) << c.label;
    }
}

// The selection of the width sizing, on hand-built candidates for a box 2 m
// high. It compares the tailwater and the normal depths with the given height,
// never the headwater. Entries left at zero take no part: test 1 needs
// S0 < SC(1) (inlet 1) or YN(1) >= 2 (inlet 2), and tests 2 to 4 a size above
// CHOSEN (0.0 at first).
struct GivenHeightCase {
    const char* label;
    int INLET;
    double TW;
    double S0;
    Three SIZE;
    Three YC;
    Three SC;
    Three YN;
    int LIMIT;
};

constexpr double GIVEN_HEIGHT = 2.0;
const double above_given = std::nextafter(GIVEN_HEIGHT, 10.0);
const double below_given = std::nextafter(GIVEN_HEIGHT, 0.0);
const double above_1_5 = std::nextafter(1.5, 10.0);

const GivenHeightCase kGivenHeight[] = {
    // Test 1, inlet 1: mild slope and tailwater below the critical depth.
    {"S0 below SC(1), TW below YC(1): test 1", 1, 0.5, 0.01,
     {1.5, 0, 0}, {1.0, 0, 0}, {0.02, 0, 0}, {0, 0, 0}, 1},
    {"S0 = SC(1): test 1 shut", 1, 0.5, 0.01,
     {1.5, 0, 0}, {1.0, 0, 0}, {0.01, 0, 0}, {0, 0, 0}, 0},
    {"TW = YC(1): test 1 shut", 1, 1.0, 0.01,
     {1.5, 0, 0}, {1.0, 0, 0}, {0.02, 0, 0}, {0, 0, 0}, 0},
    // Test 1 holds whatever the tailwater against the given height.
    {"TW above the given height, below YC(1): test 1", 1, 2.5, 0.01,
     {1.5, 0, 0}, {3.0, 0, 0}, {0.02, 0, 0}, {0, 0, 0}, 1},

    // Test 2, inlet 1: mild slope, tailwater from YC(2) up to the given height.
    {"YC(2) = TW: test 2 open", 1, 0.5, 0.01,
     {0, 1.5, 0}, {0, 0.5, 0}, {0, 0.02, 0}, {0, 0, 0}, 2},
    {"YC(2) just above TW: test 2 shut", 1, 0.5, 0.01,
     {0, 1.5, 0}, {0, std::nextafter(0.5, 1.0), 0}, {0, 0.02, 0}, {0, 0, 0}, 0},
    {"TW just below the given height: test 2 open", 1, below_given, 0.01,
     {0, 1.5, 0}, {0, 0.5, 0}, {0, 0.02, 0}, {0, 0, 0}, 2},
    {"TW = the given height: test 2 shut", 1, GIVEN_HEIGHT, 0.01,
     {0, 1.5, 0}, {0, 0.5, 0}, {0, 0.02, 0}, {0, 0, 0}, 0},
    {"S0 = SC(2): test 2 shut", 1, 0.5, 0.01,
     {0, 1.5, 0}, {0, 0.5, 0}, {0, 0.01, 0}, {0, 0, 0}, 0},
    {"tests 1 and 2 tie: test 1 keeps it", 1, 0.5, 0.01,
     {1.5, 1.5, 0}, {1.0, 0.5, 0}, {0.02, 0.02, 0}, {0, 0, 0}, 1},
    {"SIZE(2) just above SIZE(1): test 2", 1, 0.5, 0.01,
     {1.5, above_1_5, 0}, {1.0, 0.5, 0}, {0.02, 0.02, 0}, {0, 0, 0}, 2},

    // Tests 3 and 4, inlet 1: steep slope; the tailwater against the given
    // height chooses between them.
    {"TW = the given height, S0 = SC(3): test 3", 1, GIVEN_HEIGHT, 0.01,
     {0, 0, 1.5}, {0, 0, 0}, {0, 0, 0.01}, {0, 0, 0}, 3},
    {"TW just above the given height, S0 = SC(3): test 4", 1, above_given, 0.01,
     {0, 0, 1.5}, {0, 0, 0}, {0, 0, 0.01}, {0, 0, 0}, 4},
    {"S0 just below SC(3): tests 3 and 4 shut", 1, 0.5, 0.01,
     {0, 0, 1.5}, {0, 0, 0}, {0, 0, std::nextafter(0.01, 1.0)}, {0, 0, 0}, 0},
    {"tests 2 and 3 tie: test 2 keeps it", 1, 0.5, 0.01,
     {0, 1.5, 1.5}, {0, 0.5, 0}, {0, 0.02, 0.005}, {0, 0, 0}, 2},
    {"SIZE(3) just above SIZE(2): test 3", 1, 0.5, 0.01,
     {0, 1.5, above_1_5}, {0, 0.5, 0}, {0, 0.02, 0.005}, {0, 0, 0}, 3},
    {"tests 1 and 4 tie: test 1 keeps it", 1, 2.5, 0.01,
     {1.5, 0, 1.5}, {3.0, 0, 0}, {0.02, 0, 0.005}, {0, 0, 0}, 1},
    {"SIZE(3) below SIZE(1): test 4 cannot replace test 1", 1, 2.5, 0.01,
     {1.5, 0, 1.25}, {3.0, 0, 0}, {0.02, 0, 0.005}, {0, 0, 0}, 1},
    {"SIZE(3) just above SIZE(1): test 4", 1, 2.5, 0.01,
     {1.5, 0, above_1_5}, {3.0, 0, 0}, {0.02, 0, 0.005}, {0, 0, 0}, 4},

    // Inlet 2: full flow (normal depth at least the given height) or part
    // full, outlet above or below the given height.
    {"YN(1) = the given height, TW below it: test 1", 2, 0.5, 0.01,
     {1.5, 0, 0}, {0, 0, 0}, {0, 0, 0}, {GIVEN_HEIGHT, 0, 0}, 1},
    {"YN(1) just below the given height: test 1 shut", 2, 0.5, 0.01,
     {1.5, 0, 0}, {0, 0, 0}, {0, 0, 0}, {below_given, 0, 0}, 0},
    {"TW = the given height: tests 1 and 2 shut", 2, GIVEN_HEIGHT, 0.01,
     {1.5, 1.5, 0}, {0, 0, 0}, {0, 0, 0}, {3.0, 3.0, 0}, 0},
    {"TW just above the given height: test 2", 2, above_given, 0.01,
     {1.5, 1.5, 0}, {0, 0, 0}, {0, 0, 0}, {3.0, 3.0, 0}, 2},
    {"YN(2) = the given height: test 2 open", 2, 2.5, 0.01,
     {0, 1.5, 0}, {0, 0, 0}, {0, 0, 0}, {0, GIVEN_HEIGHT, 0}, 2},
    {"SIZE(2) = CHOSEN = 0: test 2 shut", 2, 2.5, 0.01,
     {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 3.0, 0}, 0},
    {"YN(3) just below the given height, TW below it: test 3", 2, 0.5, 0.01,
     {0, 0, 1.5}, {0, 0, 0}, {0, 0, 0}, {0, 0, below_given}, 3},
    {"YN(3) = the given height: tests 3 and 4 shut", 2, 0.5, 0.01,
     {0, 0, 1.5}, {0, 0, 0}, {0, 0, 0}, {0, 0, GIVEN_HEIGHT}, 0},
    {"TW = the given height, YN(3) below it: test 4", 2, GIVEN_HEIGHT, 0.01,
     {0, 0, 1.5}, {0, 0, 0}, {0, 0, 0}, {0, 0, 1.0}, 4},
    {"TW = the given height, YN(3) = it: test 4 shut", 2, GIVEN_HEIGHT, 0.01,
     {0, 0, 1.5}, {0, 0, 0}, {0, 0, 0}, {0, 0, GIVEN_HEIGHT}, 0},
    {"tests 1 and 3 tie: test 1 keeps it", 2, 0.5, 0.01,
     {1.5, 0, 1.5}, {0, 0, 0}, {0, 0, 0}, {3.0, 0, 1.0}, 1},
    {"SIZE(3) just above SIZE(1): test 3", 2, 0.5, 0.01,
     {1.5, 0, above_1_5}, {0, 0, 0}, {0, 0, 0}, {3.0, 0, 1.0}, 3},
    {"tests 2 and 4 tie: test 2 keeps it", 2, 2.5, 0.01,
     {0, 1.5, 1.5}, {0, 0, 0}, {0, 0, 0}, {0, 3.0, 1.0}, 2},

    // A NaN fails every comparison it enters.
    {"NaN SC(1): test 1 shut", 1, 0.5, 0.01,
     {1.5, 0, 0}, {1.0, 0, 0}, {NaN, 0, 0}, {0, 0, 0}, 0},
    {"NaN YC(2): test 2 shut", 1, 0.5, 0.01,
     {0, 1.5, 0}, {0, NaN, 0}, {0, 0.02, 0}, {0, 0, 0}, 0},
    {"NaN SIZE(3), unsubmerged: tests 3 and 4 shut", 1, 0.5, 0.01,
     {0, 0, NaN}, {0, 0, 0}, {0, 0, 0.005}, {0, 0, 0}, 0},
    {"NaN TW, unsubmerged: every test shut", 1, NaN, 0.01,
     {0, 1.5, 1.5}, {0, 0.5, 0}, {0, 0.02, 0.005}, {0, 0, 0}, 0},
    {"NaN YN(1): test 1 shut", 2, 0.5, 0.01,
     {1.5, 0, 0}, {0, 0, 0}, {0, 0, 0}, {NaN, 0, 0}, 0},
    {"NaN YN(3): tests 3 and 4 shut", 2, 0.5, 0.01,
     {0, 0, 1.5}, {0, 0, 0}, {0, 0, 0}, {0, 0, NaN}, 0},

    // No table for another inlet option.
    {"INLET 3", 3, 0.5, 0.01,
     {1.5, 0, 0}, {1.0, 0, 0}, {0.02, 0, 0}, {0, 0, 0}, 0},
};

TEST(SelectionByGivenHeight, Boundaries) {
    for (const GivenHeightCase& c : kGivenHeight) {
        const Candidates r = candidates(c.SIZE, c.YC, c.SC, c.YN);
        EXPECT_EQ(select_limit_by_given_height(c.INLET, r, design(2.0, c.TW, c.S0, GIVEN_HEIGHT)), c.LIMIT)
            << c.label;
    }
}

TEST(SelectionByGivenHeight, TheHeadwaterTakesNoPart) {
    // Headwaters far below and far above 1.2 times the given height and the
    // sizes leave every choice as it is.
    for (const GivenHeightCase& c : kGivenHeight) {
        const Candidates r = candidates(c.SIZE, c.YC, c.SC, c.YN);
        for (double HW : {0.0, 100.0, NaN}) {
            EXPECT_EQ(select_limit_by_given_height(c.INLET, r, design(HW, c.TW, c.S0, GIVEN_HEIGHT)), c.LIMIT)
                << c.label << ", HW " << HW;
        }
    }
}

}  // namespace
}  // namespace culvert
