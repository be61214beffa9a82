#include "culvert/height/height_sizing.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "culvert/selection/limit_selection.hpp"
#include "printed_digits.hpp"

namespace culvert {
namespace {

// A 2 m wide box carrying 5 m3/s through 30 m at 1 % slope.
DESIGN box_2m_wide(double HW, double TW) {
    return DESIGN{.Q = 5.0, .S0 = 0.01, .CLEN = 30.0, .HW = HW, .TW = TW,
                  .RN = 0.013, .KE = 0.5, .KX = 1.0, .GIVEN = 2.0};
}

// The critical and normal values belong to the given width: the same for
// every candidate, whatever the inlet option.
void expect_values_of_the_given_width(const Candidates& r, const char* label) {
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(::testing::Message() << label << ", candidate " << i + 1);
        EXPECT_PRED_FORMAT2(RoundsTo, r.YC[i], "0.8605");
        EXPECT_PRED_FORMAT2(RoundsTo, r.VC[i], "2.9054");
        EXPECT_PRED_FORMAT2(RoundsTo, r.SC[i], "0.003988");
        EXPECT_PRED_FORMAT2(RoundsTo, r.YN[i], "0.6176");
    }
}

TEST(HeightSizing, DesignCases) {
    struct Case {
        const char* label;
        int INLET;
        double HW;
        double TW;
        const char* SIZE[3];
        int LIMIT;
    };
    const Case cases[] = {
        // TW above YC, S0 above SC, and 1.2 times the third height below HW.
        {"unsubmerged, HW 2.5, TW 1.0", 1, 2.5, 1.0, {"1.0142", "1.0226", "1.1722"}, 0},
        {"submerged, HW 2.5, TW 1.0", 2, 2.5, 1.0, {"0.5316", "0.6034", "0.4587"}, 2},
        {"unsubmerged, HW 1.0, TW 0.3", 1, 1.0, 0.3, {"1.0142", "0.7760", "1.1722"}, 3},
        // The first submerged equation has no sign change between 0.1 and HW.
        {"submerged, HW 1.0, TW 0.3", 2, 1.0, 0.3, {"-9999.999", "0.7912", "0.9574"}, 0},
        // The smaller second and third heights cannot replace the first.
        {"submerged, HW 2.5, TW 0.3", 2, 2.5, 0.3, {"0.5316", "0.5192", "0.4587"}, 1},
    };
    for (const Case& c : cases) {
        const Candidates r = size_height(c.INLET, box_2m_wide(c.HW, c.TW));
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_PRED_FORMAT2(RoundsTo, r.SIZE[i], c.SIZE[i]) << c.label << ", candidate " << i + 1;
        }
        EXPECT_EQ(r.LIMIT, c.LIMIT) << c.label;
        expect_values_of_the_given_width(r, c.label);
    }
}

TEST(HeightSizing, UnknownInletSolvesNothingButStillComputesTheCriticalValues) {
    const Candidates r = size_height(3, box_2m_wide(2.5, 0.3));
    for (double size : r.SIZE) EXPECT_EQ(size, 0.0);
    EXPECT_EQ(r.LIMIT, 0);
    expect_values_of_the_given_width(r, "INLET 3");
}

// The selection on hand-built candidates. An entry left at zero size takes no
// part: tests 2 to 4 need a size above CHOSEN (0.0 at first), and test 1 fails
// on the headwater (inlet 1) or the tailwater (inlet 2) for a zero size.
struct SelectionCase {
    const char* label;
    int INLET;
    double HW;
    double TW;
    double S0;
    std::array<double, 3> SIZE;
    std::array<double, 3> YC;
    std::array<double, 3> SC;
    std::array<double, 3> YN;
    int LIMIT;
};

const double at_1_2_times_1_25 = double(1.2f) * 1.25;  // 1.2 x SIZE, formed as the driver forms it
const double above_1_2_times_1_25 = std::nextafter(at_1_2_times_1_25, 10.0);
const double just_above_1_5 = std::nextafter(1.5, 10.0);
const double NaN = std::numeric_limits<double>::quiet_NaN();

const SelectionCase kSelection[] = {
    // Headwater at exactly 1.2 times a height: allowed unsubmerged, not submerged.
    {"HW = 1.2 SIZE(1), unsubmerged", 1, at_1_2_times_1_25, 0.5, 0.01,
     {1.25, 0, 0}, {1.0, 0, 0}, {0.02, 0, 0}, {0, 0, 0}, 1},
    {"HW just above 1.2 SIZE(1), unsubmerged", 1, above_1_2_times_1_25, 0.5, 0.01,
     {1.25, 0, 0}, {1.0, 0, 0}, {0.02, 0, 0}, {0, 0, 0}, 0},
    {"HW = 1.2 SIZE(3), unsubmerged", 1, at_1_2_times_1_25, 0.5, 0.01,
     {0, 0, 1.25}, {0, 0, 0}, {0, 0, 0.005}, {0, 0, 0}, 3},
    {"HW = 1.2 SIZE(1), submerged", 2, at_1_2_times_1_25, 0.5, 0.01,
     {1.25, 0, 0}, {0, 0, 0}, {0, 0, 0}, {2.0, 0, 0}, 0},
    {"HW just above 1.2 SIZE(1), submerged", 2, above_1_2_times_1_25, 0.5, 0.01,
     {1.25, 0, 0}, {0, 0, 0}, {0, 0, 0}, {2.0, 0, 0}, 1},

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
    {"tests 2 and 3 tie, unsubmerged", 1, 1.0, 0.5, 0.01,
     {0, 1.5, 1.5}, {0, 0.5, 0}, {0, 0.02, 0.005}, {0, 0, 0}, 2},
    {"test 3 larger than test 1, unsubmerged", 1, 1.0, 0.5, 0.01,
     {1.5, 0, just_above_1_5}, {1.0, 0, 0}, {0.02, 0, 0.005}, {0, 0, 0}, 3},
    {"tests 1 and 3 tie, submerged", 2, 3.0, 0.5, 0.01,
     {1.5, 0, 1.5}, {0, 0, 0}, {0, 0, 0}, {2.0, 0, 1.0}, 1},
    {"tests 2 and 4 tie, submerged", 2, 3.0, 2.0, 0.01,
     {0, 1.5, 1.5}, {0, 0, 0}, {0, 0, 0}, {0, 2.0, 1.0}, 2},

    // A size that is not a number fails every comparison.
    {"NaN SIZE(1), unsubmerged", 1, 1.0, 0.5, 0.01,
     {NaN, 0, 0}, {1.0, 0, 0}, {0.02, 0, 0}, {0, 0, 0}, 0},
    {"NaN SIZE(3), submerged", 2, 3.0, 0.5, 0.01,
     {0, 0, NaN}, {0, 0, 0}, {0, 0, 0}, {0, 0, 1.0}, 0},

    // No table for another inlet option, whatever the candidates.
    {"INLET 3", 3, 1.0, 0.5, 0.01,
     {1.5, 0, 0}, {1.0, 0, 0}, {0.02, 0, 0}, {0, 0, 0}, 0},
};

TEST(HeightSizing, SelectionBoundaries) {
    for (const SelectionCase& c : kSelection) {
        Candidates r;
        r.SIZE = c.SIZE;
        r.YC = c.YC;
        r.SC = c.SC;
        r.YN = c.YN;
        DESIGN d = box_2m_wide(c.HW, c.TW);
        d.S0 = c.S0;
        EXPECT_EQ(select_limit_by_candidate_size(c.INLET, r, d), c.LIMIT) << c.label;
    }
}

}  // namespace
}  // namespace culvert
