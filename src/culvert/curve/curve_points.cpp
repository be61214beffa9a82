#include "culvert/curve/curve_points.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "culvert/engine/sizing.hpp"
#include "culvert/text/names.hpp"
#include "culvert/wording/sentences.hpp"

namespace culvert {

namespace {

constexpr std::array<QuantityInfo, 5> QUANTITIES = {{
    {Quantity::Q, "Q", "discharge", "Discharge Q (m³/s)", "m³/s"},
    {Quantity::HW, "HW", "headwater depth", "Headwater depth HW (m)", "m"},
    {Quantity::TW, "TW", "tailwater depth", "Tailwater depth TW (m)", "m"},
    {Quantity::S0, "S0", "slope", "Culvert slope S0 (–)", ""},
    {Quantity::n, "n", "roughness", "Manning's roughness n (–)", ""},
}};

}  // namespace

const QuantityInfo& quantity_info(Quantity quantity) { return QUANTITIES[static_cast<std::size_t>(quantity)]; }

const QuantityInfo* find_quantity(std::string_view name) {
    for (const QuantityInfo& info : QUANTITIES) {
        if (same_name(name, info.name)) return &info;
    }
    return nullptr;
}

double& value_of(DESIGN& design, Quantity quantity) {
    switch (quantity) {
        case Quantity::Q: return design.Q;
        case Quantity::HW: return design.HW;
        case Quantity::TW: return design.TW;
        case Quantity::S0: return design.S0;
        case Quantity::n: break;
    }
    return design.RN;
}

double value_of(const DESIGN& design, Quantity quantity) {
    DESIGN copy = design;
    return value_of(copy, quantity);
}

namespace {

// A point from its sizing.
CurvePoint point_of(const Sizing& sizing) {
    const int INLET = sizing.INLET;
    CurvePoint point;
    // A failed sizing's values stop where it failed: none is shown.
    if (sizing.outcome != Outcome::ArithmeticFailure) point.results = sizing.results;
    point.standard_warning = sizing.standard_warning();
    if (sizing.order) point.order = sizing.order->size;
    switch (sizing.outcome) {
        case Outcome::Completed:
            point.status = PointStatus::Ok;
            point.condition = sizing.limiting;
            point.size = sizing.size();
            break;
        case Outcome::HeadwaterError:
            point.reason = headwater_rule_sentence(INLET);
            point.short_reason = headwater_rule_in_short(INLET);
            break;
        case Outcome::ArithmeticFailure:
            point.reason = "the sizing met " + std::string(words_of(sizing.results.failure.fault));
            point.short_reason = "sizing fails";
            break;
        case Outcome::SearchLimit:
            point.status = PointStatus::None;
            point.reason = "the limiting condition rests on a search that found no root";
            point.short_reason = "failed search";
            break;
        case Outcome::NoSuitableCondition: {
            point.status = PointStatus::None;
            point.reason = "no flow condition suits";
            point.reason += bracketed_failing_comparisons(sizing);
            point.short_reason = "no condition suits";
            break;
        }
        case Outcome::UnknownInlet:
        case Outcome::UnknownRunKind:
            point.status = PointStatus::None;
            point.reason = "no flow condition suits";
            point.short_reason = "no condition suits";
            break;
    }
    return point;
}

}  // namespace

CurvePoint size_point(int MODE, int INLET, const DESIGN& design, const SizingChoices& choices) {
    return point_of(size_design(MODE, INLET, design, Detail::Result, choices));
}

bool candidate_found(const CurvePoint& point, std::size_t k) {
    return point.status != PointStatus::Error && found_root(point.results.SIZE_STOP[k]) &&
           std::isfinite(point.results.SIZE[k]);
}

std::vector<double> step_values(double from, double to, int steps) {
    std::vector<double> values;
    values.reserve(static_cast<std::size_t>(steps) + 1);
    const double span = to - from;
    const double step = span / steps;
    // The decimals of a unit six digits finer than a step (none for a step
    // that is no finite number above zero, which a checked range never has).
    const double magnitude = std::floor(std::log10(step));
    const int decimals = std::isfinite(magnitude) ? static_cast<int>(std::clamp(6.0 - magnitude, 0.0, 400.0)) : 0;
    values.push_back(from);
    for (int i = 1; i < steps; ++i) {
        const double raw = from + span * (static_cast<double>(i) / steps);
        // printf rounds the exact binary value; strtod gives the nearest double.
        const int length = std::snprintf(nullptr, 0, "%.*f", decimals, raw);
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        std::snprintf(text.data(), text.size(), "%.*f", decimals, raw);
        const double tidy = std::strtod(text.c_str(), nullptr);
        values.push_back(tidy == 0.0 ? 0.0 : tidy);
    }
    values.push_back(to);
    return values;
}

std::vector<std::pair<std::string, int>> reasons_without_result(const Curve& curve) {
    std::vector<std::pair<std::string, int>> reasons;
    for (const CurvePoint& point : curve.points) {
        if (point.status == PointStatus::Ok) continue;
        const auto found = std::find_if(reasons.begin(), reasons.end(),
                                        [&](const auto& reason) { return reason.first == point.reason; });
        if (found == reasons.end()) {
            reasons.emplace_back(point.reason, 1);
        } else {
            ++found->second;
        }
    }
    return reasons;
}

bool has_result(const Curve& curve) {
    return std::any_of(curve.points.begin(), curve.points.end(),
                       [](const CurvePoint& point) { return point.status == PointStatus::Ok; });
}

Curve compute_curve(int MODE, int INLET, const DESIGN& design, Quantity quantity, double from, double to,
                    int steps, const SizingChoices& choices, const std::vector<FlowMark>& marks) {
    return compute_curve(size_design(MODE, INLET, design, Detail::Result, choices), design, quantity, from, to, steps,
                         choices, marks);
}

Curve compute_curve(const Sizing& design_sizing, const DESIGN& design, Quantity quantity, double from, double to,
                    int steps, const SizingChoices& choices, const std::vector<FlowMark>& marks) {
    const int MODE = design_sizing.MODE;
    const int INLET = design_sizing.INLET;
    Curve curve;
    curve.MODE = MODE;
    curve.INLET = INLET;
    curve.quantity = quantity;
    curve.design = design;
    curve.barrels = choices.barrels;
    if (choices.catalogue != nullptr) curve.order_source = choices.catalogue->source;
    curve.design_point = point_of(design_sizing);
    curve.warnings = design_sizing.warnings;
    curve.design_point.x = value_of(design, quantity);
    for (const double x : step_values(from, to, steps)) {
        DESIGN varied = design;
        value_of(varied, quantity) = x;
        CurvePoint point = size_point(MODE, INLET, varied, choices);
        point.x = x;
        curve.points.push_back(std::move(point));
    }
    for (const FlowMark& mark : marks) {
        DESIGN marked = design;
        marked.Q = mark.Q;
        CurvePoint point = size_point(MODE, INLET, marked, choices);
        point.x = mark.Q;
        curve.marks.push_back({mark.name, std::move(point)});
    }
    return curve;
}

}  // namespace culvert
