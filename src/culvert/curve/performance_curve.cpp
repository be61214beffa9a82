#include "culvert/curve/performance_curve.hpp"

#include "culvert/curve/curve_points.hpp"
#include "culvert/engine/sizing.hpp"

namespace culvert {

Section performance_section(const PerformanceCulvert& culvert, const DESIGN& design) {
    return culvert_of_run_kind(culvert.MODE, culvert.size, design);
}

PerformancePoint performance_point(const PerformanceCulvert& culvert, const DESIGN& design, double Q) {
    DESIGN barrel = design;
    barrel.Q = barrel_discharge(Q, culvert.barrels);
    const Headwaters hw = headwaters(performance_section(culvert, design), *culvert.entrance, barrel);
    return {Q, hw.inlet, hw.outlet, hw.controlling(), hw.control()};
}

PerformanceCurve compute_performance_curve(const PerformanceCulvert& culvert, const DESIGN& design, double from,
                                           double to, int steps, const std::vector<FlowMark>& marks) {
    PerformanceCurve curve;
    curve.culvert = culvert;
    curve.design = design;
    curve.design_point = performance_point(culvert, design, design.Q);
    for (const double Q : step_values(from, to, steps)) curve.points.push_back(performance_point(culvert, design, Q));
    for (const FlowMark& mark : marks) curve.marks.push_back({mark.name, performance_point(culvert, design, mark.Q)});
    return curve;
}

}  // namespace culvert
