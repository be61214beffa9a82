#pragma once
// The range a curve runs over: given on the command line, or a quarter to
// twice the design value; refused when it is empty, reversed, not made of
// numbers or outside what the quantity can take.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "culvert/curve/curve_points.hpp"

namespace culvert {

inline constexpr int DEFAULT_STEPS = 200;
inline constexpr int MOST_STEPS = 100000;

struct CurveRange {
    double from = 0.0;
    double to = 0.0;
    int steps = DEFAULT_STEPS;
};

// A number as --from and --to take it: an optional sign, digits with an
// optional decimal point, an optional exponent (1.5e-3); nothing else, and
// finite. nullopt when the text is not such a number.
std::optional<double> parse_range_number(std::string_view text);

// A step count as --steps takes it: a whole number from 1 to MOST_STEPS.
std::optional<int> parse_step_count(std::string_view text);

// The range of `quantity` for a design whose value of it is `design_value`:
// the ends given, or by default a quarter and twice the design value. Either
// the range, or one line saying why it is refused (without a leading
// "culvert: ").
std::variant<CurveRange, std::string> resolve_range(Quantity quantity, double design_value,
                                                    std::optional<double> from, std::optional<double> to,
                                                    int steps);

}  // namespace culvert
