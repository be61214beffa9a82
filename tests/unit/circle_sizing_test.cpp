#include "culvert/circle/circle_sizing.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "culvert/ground/run_end.hpp"
#include "printed_digits.hpp"

namespace culvert {
namespace {

DESIGN pipe(double Q, double S0, double CLEN, double HW, double TW) {
    DESIGN d;
    d.Q = Q;
    d.S0 = S0;
    d.CLEN = CLEN;
    d.HW = HW;
    d.TW = TW;
    d.RN = 0.013;
    d.KE = 0.5;
    d.KX = 1.0;
    return d;  // GIVEN is not read for a pipe and stays 0
}

// 3 m3/s through 40 m at 0.5 %, HW 1.5, TW 0.4.
DESIGN pipe_3_cumecs() { return pipe(3.0, 0.005, 40.0, 1.5, 0.4); }

struct PrintedCandidates {
    const char* SIZE[3];
    const char* YC[3];
    const char* VC[3];
    const char* SC[3];
    const char* YN[3];
};

void expect_printed(const Candidates& r, const PrintedCandidates& p) {
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(::testing::Message() << "candidate " << i + 1);
        // The diameters are quoted to within the search tolerance.
        if (p.SIZE[i] != nullptr) {
            EXPECT_NEAR(r.SIZE[i], std::strtod(p.SIZE[i], nullptr), 1.0e-5);
        }
        if (p.YC[i] != nullptr) {
            EXPECT_PRED_FORMAT2(RoundsTo, r.YC[i], p.YC[i]);
        }
        if (p.VC[i] != nullptr) {
            EXPECT_PRED_FORMAT2(RoundsTo, r.VC[i], p.VC[i]);
        }
        if (p.SC[i] != nullptr) {
            EXPECT_PRED_FORMAT2(RoundsTo, r.SC[i], p.SC[i]);
        }
        if (p.YN[i] != nullptr) {
            EXPECT_PRED_FORMAT2(RoundsTo, r.YN[i], p.YN[i]);
        }
    }
}

TEST(CircleSizing, UnsubmergedInletPicksTheCriticalDiameter) {
    // Block 1 fails on S0 < SC(1), block 2 on YC(2) <= TW; block 3 passes
    // with 1.2 x 1.27896 >= 1.5.
    const Candidates r = size_circle(1, pipe_3_cumecs());
    expect_printed(r, {{"1.26630", "1.11105", "1.27896"},
                       {"0.4914", "0.5246", "0.4890"},
                       {"2.1957", "2.2686", "2.1902"},
                       {"0.002988", "0.003797", "0.002934"},
                       {"1.1226", "1.7906", "1.0698"}});
    EXPECT_EQ(r.LIMIT, 3);
}

TEST(CircleSizing, SubmergedInletKeepsTheLargerFirstDiameter) {
    // Block 1 passes with 1.2 x 1.18814 < 1.5; the smaller later diameters
    // cannot replace it.
    const Candidates r = size_circle(2, pipe_3_cumecs());
    expect_printed(r, {{"1.18814", "1.06790", "0.75883"},
                       {nullptr, nullptr, nullptr},
                       {nullptr, nullptr, nullptr},
                       {nullptr, nullptr, nullptr},
                       {"1.4535", "1.9857", "3.6420"}});
    EXPECT_EQ(r.LIMIT, 1);
}

TEST(CircleSizing, NoBlockPasses) {
    // Block 1 fails on TW < YC(1), block 2 on S0 < SC(2), blocks 3 and 4 on
    // 1.2 x SIZE(3) >= HW.
    const Candidates r = size_circle(1, pipe(2.0, 0.01, 30.0, 2.0, 0.5));
    expect_printed(r, {{"1.02543", "0.94681", "1.08748"},
                       {nullptr, nullptr, nullptr},
                       {nullptr, nullptr, nullptr},
                       {nullptr, nullptr, nullptr},
                       {nullptr, nullptr, nullptr}});
    EXPECT_EQ(r.LIMIT, 0);
}

TEST(CircleSizing, FailedSearchesGiveNoCriticalValuesAndAreNotSelected) {
    // No sign change in [0.1, HW = 0.5] for any of the three equations.
    Candidates r;
    ASSERT_NO_THROW(r = size_circle(2, pipe(2.0, 0.01, 30.0, 0.5, 0.3)));
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(::testing::Message() << "candidate " << i + 1);
        EXPECT_EQ(r.SIZE[i], double(-9999.999f));
        EXPECT_TRUE(std::isnan(r.YC[i]));
        EXPECT_TRUE(std::isnan(r.VC[i]));
        EXPECT_TRUE(std::isnan(r.SC[i]));
        EXPECT_TRUE(std::isnan(r.YN[i]));
    }
    EXPECT_EQ(r.LIMIT, 0);

    // With HW 1.0 only the third search finds a diameter: the failure of the
    // others leaves its values alone.
    ASSERT_NO_THROW(r = size_circle(2, pipe(3.0, 0.005, 40.0, 1.0, 0.4)));
    EXPECT_EQ(r.SIZE[0], double(-9999.999f));
    EXPECT_EQ(r.SIZE[1], double(-9999.999f));
    EXPECT_TRUE(std::isnan(r.YN[0]));
    EXPECT_TRUE(std::isnan(r.YN[1]));
    EXPECT_GT(r.SIZE[2], 0.1);
    EXPECT_TRUE(std::isfinite(r.YC[2]) && std::isfinite(r.VC[2]) && std::isfinite(r.SC[2]) &&
                std::isfinite(r.YN[2]));
}

TEST(CircleSizing, AdverseSlopeEndsTheRun) {
    DESIGN d = pipe_3_cumecs();
    d.S0 = -0.005;
    EXPECT_EQ(exit_status_of(size_circle(1, d).failure.fault), ExitStatus::SquareRoot) << "the square root of a negative slope must end the run";
}

TEST(CircleSizing, UnknownInletLeavesZeroDiametersWithInfiniteValues) {
    const Candidates r = size_circle(3, pipe_3_cumecs());
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(::testing::Message() << "candidate " << i + 1);
        EXPECT_EQ(r.SIZE[i], 0.0);
        EXPECT_EQ(r.YC[i], INFINITY);
        EXPECT_EQ(r.VC[i], INFINITY);
        EXPECT_EQ(r.SC[i], INFINITY);
        EXPECT_EQ(r.YN[i], INFINITY);
    }
    EXPECT_EQ(r.LIMIT, 0);
}

}  // namespace
}  // namespace culvert
