#pragma once
// A sizing curve: one design sized again and again while one of its values
// runs over a range, every point by the same engine as the report.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "culvert/curve/curve_marks.hpp"
#include "culvert/engine/sizing.hpp"
#include "culvert/hydraulics/design.hpp"
#include "culvert/selection/flow_conditions.hpp"

namespace culvert {

// The design values a curve can run over.
enum class Quantity { Q, HW, TW, S0, n };

struct QuantityInfo {
    Quantity quantity;
    std::string_view name;   // as on the command line and in the CSV header
    std::string_view words;  // "discharge", as a sentence names it
    std::string_view axis;   // the axis title, with the unit
    std::string_view unit;   // after a value ("m³/s"), empty for a ratio
};

const QuantityInfo& quantity_info(Quantity quantity);
// The quantity of a command-line name (Q, HW, TW, S0 or n, in either case),
// or nullptr.
const QuantityInfo* find_quantity(std::string_view name);

// The design value that the quantity names.
double& value_of(DESIGN& design, Quantity quantity);
double value_of(const DESIGN& design, Quantity quantity);

// What a point of the curve is: sized with a limiting condition, sized
// without one (none suits, or the one chosen rests on a search that found no
// root), or not sized at all (the width run's headwater error, the square
// root of a negative number, zero to a negative power).
enum class PointStatus { Ok, None, Error };

struct CurvePoint {
    double x = 0.0;  // the value of the varied quantity
    PointStatus status = PointStatus::Error;
    const FlowCondition* condition = nullptr;  // set for Ok only
    double size = 0.0;                         // the limiting condition's size, for Ok only
    Candidates results;                        // all zero for Error
    std::string reason;                        // why a point has no result, in a few words
    std::string_view short_reason;             // the same in two or three, for a picture
    std::string standard_warning;             // the standard check's warning, if any
    // The size to order from the curve's catalogue, when it has one and
    // the catalogue has a size for this point.
    std::optional<double> order;
};

// Sizes one design of run kind MODE (1 width, 2 height, 3 diameter) and inlet
// option INLET (1 or 2) as the report run does.
CurvePoint size_point(int MODE, int INLET, const DESIGN& design, const SizingChoices& choices = {});

// Whether the k-th candidate size of a point is a root its search found
// (and so a value worth drawing).
bool candidate_found(const CurvePoint& point, std::size_t k);

// The values of the steps: `steps` equal steps from `from` to `to`, both
// ends included (steps + 1 values). The values between the ends are rounded
// to the shortest decimal six digits finer than a step, so that they print
// as short decimals; each is the double that its printed form reads back to.
std::vector<double> step_values(double from, double to, int steps);

// A marked discharge with the point sized there.
struct CurveMark {
    std::string name;
    CurvePoint point;
};

struct Curve {
    int MODE = 0;
    int INLET = 0;
    Quantity quantity = Quantity::Q;
    DESIGN design;            // as read: the fixed values, and the design value of the varied one
    // Barrels side by side sharing the discharge: every point sizes one
    // barrel with Q / barrels, Q the value along the axis or the design's.
    int barrels = 1;
    // The source of the catalogue of the sizes to order (choices.catalogue),
    // empty without one.
    std::string order_source;
    std::vector<CurveMark> marks;  // in the order given
    CurvePoint design_point;  // the design itself, as its report sizes it
    std::vector<std::string> warnings;  // the design's own, as the report run gives them
    std::vector<CurvePoint> points;
};

// Why the points without a result have none: each reason once, with the
// number of points it applies to, in the order the points meet them.
std::vector<std::pair<std::string, int>> reasons_without_result(const Curve& curve);

// Whether any point of the curve has a result.
bool has_result(const Curve& curve);

// `choices` as size_design takes them (the entrance of the standard check,
// the barrels, the catalogue of the sizes to order); marks are discharges,
// for a curve that varies Q only.
Curve compute_curve(int MODE, int INLET, const DESIGN& design, Quantity quantity, double from, double to,
                    int steps, const SizingChoices& choices = {}, const std::vector<FlowMark>& marks = {});
// The same with the design itself sized already: `design_sizing` is
// size_design(MODE, INLET, design, Detail::Result, choices), of the same
// design and choices, which gives the curve's run kind, inlet option,
// design point and warnings.
Curve compute_curve(const Sizing& design_sizing, const DESIGN& design, Quantity quantity, double from, double to,
                    int steps, const SizingChoices& choices = {}, const std::vector<FlowMark>& marks = {});

}  // namespace culvert
