#include "culvert/width/width_sizing.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>

#include "printed_digits.hpp"

namespace culvert {
namespace {

// A box 2 m high, 30 m long, n = 0.013.
DESIGN box_2m_high(double Q, double S0, double HW, double TW) {
    return DESIGN{.Q = Q, .S0 = S0, .CLEN = 30.0, .HW = HW, .TW = TW,
                  .RN = 0.013, .KE = 0.5, .KX = 1.0, .GIVEN = 2.0};
}

TEST(WidthSizing, HeadwaterCheckAgainstTheGivenHeight) {
    // 1.2 x 2.0 is 2.4000000953674316 with the single-precision factor, so a
    // headwater of 2.4 is still within it. A headwater of exactly the limit
    // suits an unsubmerged inlet and not a submerged one; both products are
    // exact, so the rows hold the very double the check computes.
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    const double AT_LIMIT_2 = 2.4000000953674316;  // double(1.2f) * 2.0
    const double AT_LIMIT_1_5 = 1.8000000715255737;  // double(1.2f) * 1.5
    static_assert(double(1.2f) * 2.0 == 2.4000000953674316 && double(1.2f) * 1.5 == 1.8000000715255737);
    struct Case {
        int INLET;
        double HW;
        double GIVEN;
        bool suits;
    };
    const Case cases[] = {
        {1, 2.4, 2.0, true},   {2, 2.4, 2.0, false},  {1, 2.41, 2.0, false}, {2, 2.41, 2.0, true},
        {1, NaN, 2.0, true},   {2, NaN, 2.0, true},   {1, 2.4, NaN, true},   {2, 2.4, NaN, true},
        {1, AT_LIMIT_2, 2.0, true}, {2, AT_LIMIT_2, 2.0, false},
        {1, AT_LIMIT_1_5, 1.5, true}, {2, AT_LIMIT_1_5, 1.5, false},
    };
    for (const Case& c : cases) {
        DESIGN d = box_2m_high(2.0, 0.01, c.HW, 0.3);
        d.GIVEN = c.GIVEN;
        EXPECT_EQ(headwater_suits_inlet(c.INLET, d), c.suits)
            << std::setprecision(17) << "INLET " << c.INLET << ", HW " << c.HW << ", GIVEN " << c.GIVEN;
    }
}

TEST(WidthSizing, DesignCases) {
    struct Case {
        const char* label;
        int INLET;
        double Q;
        double S0;
        double HW;
        double TW;
        // Printed digits; nullptr where a value is not quoted.
        const char* SIZE[3];
        const char* YC[3];
        const char* SC[3];
        const char* YN[3];
        int LIMIT;
    };
    const Case cases[] = {
        {"row 1 holds and no later row is wider", 1, 2.0, 0.001, 1.5, 0.3,
         {"0.687176", "0.314355", "0.657499"}, {"0.952252", nullptr, nullptr},
         {"0.00989289", nullptr, nullptr}, {nullptr, nullptr, nullptr}, 1},
        {"TW >= YC(1): row 2 holds, row 3 too mild", 1, 2.0, 0.001, 1.5, 1.2,
         {nullptr, "0.559894", nullptr}, {nullptr, "1.09159", nullptr},
         {nullptr, "0.0133982", "0.0105359"}, {nullptr, nullptr, nullptr}, 2},
        {"steep: row 3 holds", 1, 2.0, 0.03, 1.5, 0.3,
         {"0.406207", "0.250387", "0.358957"}, {nullptr, nullptr, nullptr},
         {nullptr, nullptr, "0.0280388"}, {nullptr, nullptr, nullptr}, 3},
        // TW above HW + S0 CLEN: the second equation is NaN and the search
        // stops at its first midpoint.
        {"steep, TW 2.5 above the given height: row 4", 1, 2.0, 0.03, 1.5, 2.5,
         {nullptr, "5.05", nullptr}, {nullptr, nullptr, nullptr},
         {nullptr, nullptr, nullptr}, {nullptr, "0.123646", nullptr}, 4},
        {"submerged, TW below the given height: row 3", 2, 10.0, 0.03, 3.0, 0.3,
         {"0.918733", "0.830828", "0.977581"}, {nullptr, nullptr, nullptr},
         {nullptr, nullptr, nullptr}, {"1.6206", "1.85645", "1.49424"}, 3},
        {"submerged, TW equal to the given height: row 4", 2, 10.0, 0.03, 3.0, 2.0,
         {"0.918733", nullptr, "0.977581"}, {nullptr, nullptr, nullptr},
         {nullptr, nullptr, nullptr}, {nullptr, nullptr, nullptr}, 4},
        {"submerged, TW 2.0: row 2 needs TW above the given height", 2, 1.0, 0.0005, 2.5, 2.0,
         {"0.155524", "0.248974", "0.112883"}, {nullptr, nullptr, nullptr},
         {nullptr, nullptr, nullptr}, {"10.0", "9.44809", "10.0"}, 0},
        {"submerged, TW 2.01: row 2", 2, 1.0, 0.0005, 2.5, 2.01,
         {nullptr, "0.251137", nullptr}, {nullptr, nullptr, nullptr},
         {nullptr, nullptr, nullptr}, {nullptr, nullptr, nullptr}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Candidates r = size_width(c.INLET, box_2m_high(c.Q, c.S0, c.HW, c.TW));
        for (std::size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(::testing::Message() << "candidate " << i + 1);
            if (c.SIZE[i] != nullptr) {
                EXPECT_PRED_FORMAT2(RoundsTo, r.SIZE[i], c.SIZE[i]);
            }
            if (c.YC[i] != nullptr) {
                EXPECT_PRED_FORMAT2(RoundsTo, r.YC[i], c.YC[i]);
            }
            if (c.SC[i] != nullptr) {
                EXPECT_PRED_FORMAT2(RoundsTo, r.SC[i], c.SC[i]);
            }
            if (c.YN[i] != nullptr) {
                EXPECT_PRED_FORMAT2(RoundsTo, r.YN[i], c.YN[i]);
            }
        }
        EXPECT_EQ(r.LIMIT, c.LIMIT);
    }
}

TEST(WidthSizing, UnknownInletRunsTheCriticalStepsOnZeroWidths) {
    const Candidates r = size_width(3, box_2m_high(2.0, 0.01, 2.0, 0.3));
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(::testing::Message() << "candidate " << i + 1);
        EXPECT_EQ(r.SIZE[i], 0.0);
        EXPECT_EQ(r.YC[i], INFINITY);
        EXPECT_EQ(r.VC[i], INFINITY);
        EXPECT_TRUE(std::isnan(r.SC[i]));
        EXPECT_EQ(r.YN[i], 10.0);  // the residual is -Q at every depth of a zero width
    }
    EXPECT_EQ(r.LIMIT, 0);
}

}  // namespace
}  // namespace culvert
