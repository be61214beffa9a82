// The performance curve: every point, the design point and each mark are
// the standard check's headwaters of the same culvert at that discharge
// (one barrel's share of it); its table; the marks as --mark reads them and
// the range they widen; the sizing curve's marks and barrels.

#include "culvert/curve/performance_curve.hpp"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "culvert/curve/curve_marks.hpp"
#include "culvert/curve/curve_points.hpp"
#include "culvert/curve/performance_csv.hpp"

namespace {

using namespace culvert;

DESIGN design(double Q, double HW, double G) {
    return DESIGN{.Q = Q, .S0 = 0.002, .CLEN = 50.0, .HW = HW, .TW = 0.5, .RN = 0.013, .KE = 0.5, .KX = 1.0, .GIVEN = G};
}

struct CulvertCase {
    const char* name;
    int MODE;
    double size;
    int barrels;
    const char* entrance;  // empty: the default of the shape
};

class PerformancePoints : public testing::TestWithParam<CulvertCase> {};

TEST_P(PerformancePoints, AreTheStandardChecksHeadwatersOfOneBarrel) {
    const CulvertCase& c = GetParam();
    const DESIGN d = design(5.0, 1.5, 1.2);
    const EntranceChoice entrance = choose_entrance(shape_of_run_kind(c.MODE), c.entrance);
    ASSERT_NE(entrance.entrance, nullptr) << entrance.problem;
    const PerformanceCulvert culvert{c.MODE, c.size, entrance.entrance, c.barrels, ""};
    const std::vector<FlowMark> marks = {{"Q10", 3.2}, {"Q100", 8.75}};
    const PerformanceCurve curve = compute_performance_curve(culvert, d, 1.25, 10.0, 40, marks);
    ASSERT_EQ(curve.points.size(), 41u);
    EXPECT_EQ(curve.points.front().Q, 1.25);
    EXPECT_EQ(curve.points.back().Q, 10.0);

    bool inlet_seen = false;
    bool outlet_seen = false;
    const auto expect_checked = [&](const PerformancePoint& point) {
        SCOPED_TRACE("Q = " + std::to_string(point.Q));
        DESIGN barrel = d;
        barrel.Q = point.Q / c.barrels;
        const StandardCheck check = check_culvert(c.MODE, c.size, *entrance.entrance, barrel);
        EXPECT_EQ(point.hw_inlet, check.hw.inlet);
        EXPECT_EQ(point.hw_outlet, check.hw.outlet);
        EXPECT_EQ(point.hw, check.hw.controlling());
        EXPECT_EQ(point.control, check.hw.control());
        (point.control == Control::Inlet ? inlet_seen : outlet_seen) = true;
    };
    for (const PerformancePoint& point : curve.points) expect_checked(point);
    EXPECT_EQ(curve.design_point.Q, 5.0);
    expect_checked(curve.design_point);
    ASSERT_EQ(curve.marks.size(), 2u);
    EXPECT_EQ(curve.marks[0].name, "Q10");
    EXPECT_EQ(curve.marks[1].point.Q, 8.75);
    for (const PerformanceMark& mark : curve.marks) expect_checked(mark.point);
    // The cases are chosen so that the control changes inside the range.
    EXPECT_TRUE(inlet_seen && outlet_seen);
}

void PrintTo(const CulvertCase& c, std::ostream* out) { *out << c.name; }

INSTANTIATE_TEST_SUITE_P(
    Culverts, PerformancePoints,
    testing::Values(CulvertCase{"BoxWidth", 1, 1.5, 1, ""}, CulvertCase{"BoxHeightThreeBarrels", 2, 0.6, 3, ""},
                    CulvertCase{"PipeProjecting", 3, 1.2, 1, "cmp-projecting"},
                    CulvertCase{"PipeTwoBarrels", 3, 1.2, 2, "cmp-projecting"}),
    [](const testing::TestParamInfo<CulvertCase>& test) { return std::string(test.param.name); });

TEST(PerformancePoint, OneBarrelTakesTheDischargeAsItIs) {
    // Q / 1 is Q, but the check of one barrel must see the very double given.
    const DESIGN d = design(0.1 + 0.2, 1.5, 1.2);
    const PerformanceCulvert culvert{3, 0.6, &default_entrance(Shape::Pipe), 1, ""};
    const PerformancePoint point = performance_point(culvert, d, d.Q);
    EXPECT_EQ(point.hw, check_culvert(3, 0.6, default_entrance(Shape::Pipe), d).hw.controlling());
}

TEST(PerformanceCsv, HasOneRowPerStepInShortestNumbersAndNoMarks) {
    const DESIGN d = design(3.0, 1.5, 0.0);
    const PerformanceCulvert culvert{3, 1.2, &default_entrance(Shape::Pipe), 1, ""};
    const PerformanceCurve curve = compute_performance_curve(culvert, d, 1.0, 2.0, 2, {{"Q100", 1.7}});
    std::string expected = "Q,hw_inlet,hw_outlet,hw,control\r\n";
    for (const PerformancePoint& p : curve.points) {
        expected += shortest_decimal(p.Q) + "," + shortest_decimal(p.hw_inlet) + "," + shortest_decimal(p.hw_outlet) +
                    "," + shortest_decimal(p.hw) + "," + control_word(p.control) + "\r\n";
    }
    EXPECT_EQ(performance_csv(curve), expected);
    EXPECT_EQ(curve.points[1].Q, 1.5);
}

struct MarkCase {
    const char* text;
    const char* name;  // nullptr: refused
    double Q;
    const char* problem;
};

TEST(FlowMarks, AreReadAsNameEqualsAPositiveDischarge) {
    const std::vector<MarkCase> cases = {
        {"Q100=5.0", "Q100", 5.0, ""},
        {"Q10=3.2", "Q10", 3.2, ""},
        {"design flood=1e1", "design flood", 10.0, ""},
        {"a=b=2", nullptr, 0.0, "'b=2' after '=' is not a number"},
        {"Q100", nullptr, 0.0, "is not NAME=Q (Q100=5.0, say)"},
        {"=5", nullptr, 0.0, "has no name before '='"},
        {"Q100=", nullptr, 0.0, "'' after '=' is not a number"},
        {"Q100=0", nullptr, 0.0, "'0' after '=' is not a discharge above zero"},
        {"Q100=-2", nullptr, 0.0, "'-2' after '=' is not a discharge above zero"},
        {"Q100=nan", nullptr, 0.0, "'nan' after '=' is not a number"},
        {"Q100=1e999", nullptr, 0.0, "'1e999' after '=' is not a number"},
        {"Q100=5 m3/s", nullptr, 0.0, "'5 m3/s' after '=' is not a number"},
        {"Q\t1=5", nullptr, 0.0, "has a control character in its name"},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.text);
        const auto mark = parse_mark(c.text);
        if (c.name == nullptr) {
            ASSERT_TRUE(std::holds_alternative<std::string>(mark));
            EXPECT_EQ(std::get<std::string>(mark), c.problem);
        } else {
            ASSERT_TRUE(std::holds_alternative<FlowMark>(mark));
            EXPECT_EQ(std::get<FlowMark>(mark).name, c.name);
            EXPECT_EQ(std::get<FlowMark>(mark).Q, c.Q);
        }
    }
}

TEST(FlowMarks, WidenOnlyTheDefaultEndsOfTheRange) {
    const std::vector<FlowMark> marks = {{"Q2", 0.5}, {"Q100", 12.0}};
    // Defaults 1 and 8 for Q = 4.
    RangeEnds ends = widen_for_marks(4.0, {}, marks);
    EXPECT_EQ(ends.from, 0.5);
    EXPECT_EQ(ends.to, 12.0);
    ends = widen_for_marks(4.0, {2.0, 6.0}, marks);
    EXPECT_EQ(ends.from, 2.0);
    EXPECT_EQ(ends.to, 6.0);
    EXPECT_EQ(mark_outside(marks, 2.0, 6.0), &marks[0]);
    EXPECT_EQ(mark_outside(marks, 0.5, 12.0), nullptr);
    // Marks inside the defaults leave them to resolve_range.
    ends = widen_for_marks(4.0, {}, {{"Q10", 3.0}});
    EXPECT_FALSE(ends.from);
    EXPECT_FALSE(ends.to);
}

TEST(SizingCurveMarks, AreSizedAsTheirDischargesWithEveryBarrelsShare) {
    const DESIGN d = design(5.0, 1.0, 2.0);
    const SizingChoices choices{nullptr, nullptr, 2};
    const Curve curve = compute_curve(2, 1, d, Quantity::Q, 2.0, 10.0, 8, choices, {{"Q50", 7.3}});
    ASSERT_EQ(curve.marks.size(), 1u);
    EXPECT_EQ(curve.barrels, 2);
    DESIGN half = d;
    half.Q = 7.3 / 2.0;
    const CurvePoint alone = size_point(2, 1, half);
    EXPECT_EQ(curve.marks[0].point.x, 7.3);
    EXPECT_EQ(curve.marks[0].point.status, alone.status);
    EXPECT_EQ(curve.marks[0].point.size, alone.size);
    // Every step too is one barrel with half the discharge.
    half.Q = curve.points[3].x / 2.0;
    EXPECT_EQ(curve.points[3].size, size_point(2, 1, half).size);
}

}  // namespace
