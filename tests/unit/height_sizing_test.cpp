#include "culvert/height/height_sizing.hpp"

#include <gtest/gtest.h>

#include <cstddef>

#include "culvert/hydraulics/design.hpp"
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

}  // namespace
}  // namespace culvert
