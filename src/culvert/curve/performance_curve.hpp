#pragma once
// A performance curve: the headwater that one culvert needs against the
// discharge of the crossing, by the inlet-control and the outlet-control
// equations of the standard check, the greater of the two controlling. Pure
// functions of the culvert, the entrance and the design values.

#include <string>
#include <vector>

#include "culvert/curve/curve_marks.hpp"
#include "culvert/hydraulics/design.hpp"
#include "culvert/standard/entrances.hpp"
#include "culvert/standard/standard_check.hpp"

namespace culvert {

struct PerformancePoint {
    double Q = 0.0;          // of the whole crossing
    double hw_inlet = 0.0;   // m
    double hw_outlet = 0.0;  // m
    double hw = 0.0;         // the controlling headwater
    Control control = Control::Inlet;
};

// The culvert drawn: a box of span `span` and rise `rise`, or a pipe of
// diameter `span` (= `rise`), of run kind MODE whose sought dimension is
// `size`, with `barrels` barrels that share the discharge equally.
struct PerformanceCulvert {
    int MODE = 0;
    double size = 0.0;
    const Entrance* entrance = nullptr;
    int barrels = 1;
    // Where the size comes from: empty for a size given, otherwise the
    // catalogue's source ("catalogue" for the shipped series, the file's
    // name) of the size to order.
    std::string order_source;
};

struct PerformanceMark {
    std::string name;
    PerformancePoint point;
};

struct PerformanceCurve {
    PerformanceCulvert culvert;
    DESIGN design;  // as read: Q the design discharge of the crossing, HW the allowed headwater
    PerformancePoint design_point;
    std::vector<PerformancePoint> points;
    std::vector<PerformanceMark> marks;  // in the order given
};

// The headwaters of the culvert at discharge Q of the crossing: each barrel
// carries Q / barrels (exactly Q for one barrel), the other values the
// design's.
PerformancePoint performance_point(const PerformanceCulvert& culvert, const DESIGN& design, double Q);

// The points of `steps` equal steps of the discharge from `from` to `to`
// (step_values), the design point and the marks.
PerformanceCurve compute_performance_curve(const PerformanceCulvert& culvert, const DESIGN& design, double from,
                                           double to, int steps, const std::vector<FlowMark>& marks = {});

// The span and the rise of the culvert (a pipe's diameter in both).
Section performance_section(const PerformanceCulvert& culvert, const DESIGN& design);

}  // namespace culvert
