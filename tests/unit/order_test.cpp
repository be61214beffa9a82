// The size to order: the least catalogue size at least the method's size
// that the standard check finds enough, with the given side fixed; and
// barrels that share the discharge.

#include "culvert/standard/order.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "culvert/engine/sizing.hpp"

namespace culvert {
namespace {

DESIGN site(double Q, double HW, double GIVEN = 0.0) {
    return {.Q = Q, .S0 = 0.01, .CLEN = 30.0, .HW = HW, .TW = 0.3, .RN = 0.013, .KE = 0.5, .KX = 1.0, .GIVEN = GIVEN};
}

Catalogue pipes() {
    Catalogue c{Shape::Pipe, "catalogue", "", {}};
    for (double d : {1.2, 0.3, 0.45, 0.6, 0.75, 0.9, 1.05, 1.5}) c.sizes.push_back({d, d});
    return c;
}

Catalogue boxes() {
    Catalogue c{Shape::Box, "boxes.csv", "", {}};
    for (double span : {0.9, 1.2, 1.5, 1.8, 2.4}) {
        for (double rise : {0.6, 0.9, 1.2}) c.sizes.push_back({span, rise});
    }
    return c;
}

const Entrance& pipe_entrance() { return default_entrance(Shape::Pipe); }
const Entrance& box_entrance() { return default_entrance(Shape::Box); }

// The controlling headwater of a pipe of diameter D at the design.
double pipe_headwater(double D, const DESIGN& d) {
    return headwaters(culvert_of_run_kind(DIAMETER_SOUGHT, D, d), pipe_entrance(), d).controlling();
}

// Around a catalogue step: a method size exactly on a step takes that step,
// just above it the next; the check then finds the step enough or asks more.
TEST(OrderSize, MethodSizeAroundCatalogueSteps) {
    const DESIGN d = site(0.5, 3.0);  // a generous HW: the method's bound sets the size
    ASSERT_LE(pipe_headwater(0.45, d), d.HW);
    ASSERT_GT(pipe_headwater(0.3, d), d.HW);
    struct Case {
        double method;
        double expected;
    };
    for (const Case c : {Case{0.6, 0.6}, Case{0.6001, 0.75}, Case{0.5999, 0.6}, Case{0.1, 0.45}}) {
        const Order o = order_size(DIAMETER_SOUGHT, c.method, pipe_entrance(), d, pipes());
        ASSERT_TRUE(o.size) << c.method << ": " << o.reason;
        EXPECT_EQ(*o.size, c.expected) << c.method;
        ASSERT_TRUE(o.check);
        EXPECT_TRUE(o.check->enough);
        EXPECT_EQ(o.check->size, c.expected);
        // Below 0.1 the 0.3 m pipe needs more than HW: the check sets the 0.45 m.
        EXPECT_EQ(o.set_by, c.method == 0.1 ? SetBy::Standard : SetBy::Method) << c.method;
        EXPECT_EQ(o.source, "catalogue");
    }
}

// The standard least size sets the order where it is above the method's,
// and the order is the least catalogue size the check finds enough.
TEST(OrderSize, StandardCheckSetsItAndNoSizeIsBigEnough) {
    const DESIGN d = site(2.0, 1.6);
    const Order o = order_size(DIAMETER_SOUGHT, 0.62, pipe_entrance(), d, pipes());
    ASSERT_TRUE(o.size) << o.reason;
    EXPECT_EQ(o.set_by, SetBy::Standard);
    EXPECT_LE(pipe_headwater(*o.size, d), d.HW);
    for (double smaller : {0.75, 0.9, 1.05, 1.2, 1.5}) {
        if (smaller < *o.size && smaller >= 0.62) {
            EXPECT_GT(pipe_headwater(smaller, d), d.HW) << smaller;
        }
    }
    const std::optional<double> least = least_size(DIAMETER_SOUGHT, pipe_entrance(), d);
    ASSERT_TRUE(least);
    EXPECT_GE(*o.size, *least);
    // Without a method size the check alone sets it, to the same size here.
    const Order alone = order_size(DIAMETER_SOUGHT, std::nullopt, pipe_entrance(), d, pipes());
    EXPECT_EQ(alone.size, o.size);
    EXPECT_EQ(alone.set_by, SetBy::Standard);

    // Far too much water for the largest pipe, and a method size above it.
    const Order flood = order_size(DIAMETER_SOUGHT, 0.8, pipe_entrance(), site(40.0, 1.6), pipes());
    EXPECT_FALSE(flood.size);
    EXPECT_FALSE(flood.check);
    EXPECT_EQ(flood.reason.rfind("no diameter in the catalogue is enough for HW = 1.6 m; the largest, 1.5 m, needs HW = ", 0),
              0u)
        << flood.reason;
    const Order above = order_size(DIAMETER_SOUGHT, 1.6, pipe_entrance(), d, pipes());
    EXPECT_FALSE(above.size);
    EXPECT_EQ(above.set_by, SetBy::Method);
    EXPECT_EQ(above.reason, "no diameter in the catalogue is at least the method's 1.600 m; the largest is 1.5 m");
}

// The standard least size is on a 1 mm grid: a method's size a fraction of a
// millimetre below it that the check finds enough is still the method's order
// (a 0.544 m pipe that passes was said to be set by the standard check for
// its least size of 0.545 m).
TEST(OrderSize, MethodSizeThatPassesBelowTheGridsLeastSize) {
    const DESIGN d = site(0.5, 1.0);
    const std::optional<double> least = least_size(DIAMETER_SOUGHT, pipe_entrance(), d);
    ASSERT_TRUE(least);
    ASSERT_GT(pipe_headwater(*least - 0.001, d), d.HW);
    // The size where the headwater reaches HW, between two grid points.
    double low = *least - 0.001, high = *least;
    for (int i = 0; i < 60; ++i) {
        const double middle = (low + high) / 2;
        (pipe_headwater(middle, d) <= d.HW ? high : low) = middle;
    }
    const double method = (high + *least) / 2;
    ASSERT_LT(method, *least);
    ASSERT_LE(pipe_headwater(method, d), d.HW);
    const Order o = order_size(DIAMETER_SOUGHT, method, least, pipe_entrance(), d, pipes());
    ASSERT_TRUE(o.size) << o.reason;
    EXPECT_EQ(o.set_by, SetBy::Method);
    // Just below where the headwater reaches HW the check asks for more.
    const Order short_of = order_size(DIAMETER_SOUGHT, low - 0.0001, least, pipe_entrance(), d, pipes());
    ASSERT_TRUE(short_of.size);
    EXPECT_EQ(*short_of.size, *o.size);
    EXPECT_EQ(short_of.set_by, SetBy::Standard);
}

// A box keeps the design's given side: the rows with that side only, to the
// millimetre; none names the nearest sides the catalogue has.
TEST(OrderSize, BoxGivenSide) {
    // Width sought, height given 0.9 (0.9004 is the same side to the mm).
    for (double given : {0.9, 0.9004}) {
        const Order o = order_size(WIDTH_SOUGHT, 1.0, box_entrance(), site(1.0, 3.0, given), boxes());
        ASSERT_TRUE(o.size) << o.reason;
        EXPECT_EQ(*o.size, 1.2);
        EXPECT_EQ(o.check->given, 0.9);  // the catalogue's side is the one built
    }
    // Height sought, width given 1.5: the rises of the 1.5 m span.
    const Order h = order_size(HEIGHT_SOUGHT, 0.61, box_entrance(), site(1.0, 3.0, 1.5), boxes());
    ASSERT_TRUE(h.size) << h.reason;
    EXPECT_EQ(*h.size, 0.9);
    struct Missing {
        int MODE;
        double given;
        const char* reason;
    };
    for (const Missing m : {
             Missing{WIDTH_SOUGHT, 1.0, "the catalogue has no box of the given height 1 m; the nearest heights it has are 0.9 m and 1.2 m"},
             Missing{WIDTH_SOUGHT, 1.5, "the catalogue has no box of the given height 1.5 m; the nearest height it has is 1.2 m"},
             Missing{HEIGHT_SOUGHT, 0.901, "the catalogue has no box of the given width 0.901 m; the nearest widths it has are 0.9 m and 1.2 m"},
         }) {
        const Order o = order_size(m.MODE, 0.5, box_entrance(), site(1.0, 3.0, m.given), boxes());
        EXPECT_FALSE(o.size);
        EXPECT_EQ(o.reason, m.reason);
    }
    const Order wrong = order_size(DIAMETER_SOUGHT, 0.5, pipe_entrance(), site(1.0, 3.0), boxes());
    EXPECT_EQ(wrong.reason, "the catalogue lists boxes, and the culvert is a pipe");
}

// N barrels: the method, the check and the order are those of one barrel
// with Q / N; one barrel sizes to the bit as without choices.
TEST(Barrels, ShareTheDischarge) {
    const DESIGN d = site(3.0, 1.8, 1.2);
    const Catalogue catalogue = boxes();
    for (int MODE : {WIDTH_SOUGHT, DIAMETER_SOUGHT}) {
        const Catalogue own = MODE == DIAMETER_SOUGHT ? pipes() : catalogue;
        const Sizing plain = size_design(MODE, 1, d);
        const Sizing one = size_design(MODE, 1, d, Detail::Result, SizingChoices{nullptr, &own, 1});
        EXPECT_EQ(one.results.SIZE, plain.results.SIZE);
        EXPECT_EQ(one.barrels, 1);
        EXPECT_EQ(one.total_Q, 3.0);
        for (int N : {2, 3}) {
            DESIGN per_barrel = d;
            per_barrel.Q = d.Q / N;
            const Sizing single = size_design(MODE, 1, per_barrel);
            const Sizing several = size_design(MODE, 1, d, Detail::Result, SizingChoices{nullptr, &own, N});
            EXPECT_EQ(several.barrels, N);
            EXPECT_EQ(several.total_Q, 3.0);
            EXPECT_EQ(several.design.Q, per_barrel.Q);
            EXPECT_EQ(several.outcome, single.outcome);
            EXPECT_EQ(several.results.SIZE, single.results.SIZE);
            ASSERT_EQ(several.standard_check.has_value(), single.standard_check.has_value());
            if (single.standard_check) {
                EXPECT_EQ(several.standard_check->hw.inlet, single.standard_check->hw.inlet);
            }
            ASSERT_TRUE(several.order);
            const Order alone = order_size(MODE, single.outcome == Outcome::Completed ? std::optional(single.size()) : std::nullopt,
                                           *single.entrance, per_barrel, own);
            EXPECT_EQ(several.order->size, alone.size);
            EXPECT_EQ(several.order->reason, alone.reason);
        }
    }
}

}  // namespace
}  // namespace culvert
