#pragma once
// Named discharges marked on a curve (--mark Q100=5.0): the flows of
// return periods, say, each drawn as a labelled vertical line with the
// curve's value there. Marks change the picture only, never the CSV.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace culvert {

struct FlowMark {
    std::string name;  // "Q100"
    double Q = 0.0;    // m³/s, of the whole crossing
};

// A mark as --mark takes it: NAME=Q, the name not empty and without
// control characters, Q a positive number as --from takes it. Either the
// mark, or why the text is none (without "--mark TEXT").
std::variant<FlowMark, std::string> parse_mark(std::string_view text);

// The ends of a discharge range not given on the command line, widened
// from their defaults (a quarter and twice the design discharge) so that
// every mark lies inside: an end given stays as given.
struct RangeEnds {
    std::optional<double> from;
    std::optional<double> to;
};
RangeEnds widen_for_marks(double design_Q, RangeEnds given, const std::vector<FlowMark>& marks);

// The first mark outside [from, to], or none.
const FlowMark* mark_outside(const std::vector<FlowMark>& marks, double from, double to);

}  // namespace culvert
