#pragma once
// The curve's options as a person gives them (the command line's texts, or
// a Python call's arguments as text), read once for every front end: the
// varied value, the range, the steps, the marks, the barrels and the size,
// and the range as the marks widen it. A refused option is one sentence
// that names it as its front end names it (--from, or Python's from_).

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "culvert/curve/curve_marks.hpp"
#include "culvert/curve/curve_points.hpp"
#include "culvert/curve/curve_range.hpp"
#include "culvert/hydraulics/design.hpp"

namespace culvert {

// How a front end names each option in its sentences.
struct CurveOptionNames {
    const char* vary;
    const char* from;
    const char* to;
    const char* steps;
    const char* mark;
    const char* barrels;
    const char* size;
};
inline constexpr CurveOptionNames COMMAND_LINE_OPTIONS{"--vary", "--from",    "--to",  "--steps",
                                                       "--mark", "--barrels", "--size"};
inline constexpr CurveOptionNames PYTHON_KEYWORDS{"vary", "from_", "to", "steps", "mark", "barrels", "size"};

// Each option as given; an empty optional where it was not.
struct CurveOptionTexts {
    std::string vary = "Q";
    std::optional<std::string> from;
    std::optional<std::string> to;
    std::optional<std::string> steps;
    std::vector<std::string> marks;  // NAME=Q each
    std::optional<std::string> barrels;
    std::optional<std::string> size;
    bool performance = false;  // the performance curve, which runs over Q
};

struct CurveOptionValues {
    const QuantityInfo* quantity = nullptr;
    std::optional<double> from;
    std::optional<double> to;
    int steps = DEFAULT_STEPS;
    std::vector<FlowMark> marks;
    int barrels = 1;
    std::optional<double> size;
};

// The options read in the order the command line reads them, or the
// sentence of the first refused.
std::variant<CurveOptionValues, std::string> read_curve_options(const CurveOptionTexts& texts,
                                                               const CurveOptionNames& names);

// The range of the varied value for `design`, its default ends widened
// where marks lie beyond them; a mark outside ends given is refused.
std::variant<CurveRange, std::string> curve_range_of(const CurveOptionValues& values, const CurveOptionTexts& texts,
                                                     const CurveOptionNames& names, const DESIGN& design);

}  // namespace culvert
