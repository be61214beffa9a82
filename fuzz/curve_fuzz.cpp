// A sizing curve from arbitrary options and design values: the texts of
// --from, --to and --steps (the first three lines), then the run kind, the
// inlet option, the varied quantity and the nine design values as raw bytes
// (any double: zero, negative, huge, not a number). A range is either refused
// with a message or drawn; the table has a header and one row per point, the
// picture is whole and every coordinate in it is a number.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "culvert/curve/curve_csv.hpp"
#include "culvert/curve/curve_points.hpp"
#include "culvert/curve/curve_range.hpp"
#include "culvert/curve/curve_svg.hpp"
#include "fuzz_check.hpp"

namespace {

// The next line of the input, without its end.
std::string_view next_line(std::string_view& rest) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    return line;
}

// The next raw bytes as a value, zero where the input has run out.
template <class T>
T next_value(std::string_view& rest) {
    T value{};
    const std::size_t n = std::min(sizeof value, rest.size());
    std::memcpy(&value, rest.data(), n);
    rest.remove_prefix(n);
    return value;
}

// Whether the picture holds an attribute whose number is not one.
bool has_non_number(const std::string& svg) {
    for (const char* bad : {"=\"nan", "=\"-nan", "=\"inf", "=\"-inf", " nan", " inf", "Mnan", "Minf", "M-nan",
                            "M-inf", " Lnan", " Linf", " L-nan", " L-inf"}) {
        if (svg.find(bad) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const std::string_view from_text = next_line(rest);
    const std::string_view to_text = next_line(rest);
    const std::string_view steps_text = next_line(rest);

    std::optional<double> from;
    std::optional<double> to;
    if (!from_text.empty()) {
        from = culvert::parse_range_number(from_text);
        if (!from) return 0;
        FUZZ_CHECK(std::isfinite(*from));
    }
    if (!to_text.empty()) {
        to = culvert::parse_range_number(to_text);
        if (!to) return 0;
    }
    int steps = 8;
    if (!steps_text.empty()) {
        const std::optional<int> count = culvert::parse_step_count(steps_text);
        if (!count) return 0;
        FUZZ_CHECK(*count >= 1 && *count <= culvert::MOST_STEPS);
        steps = 1 + *count % 32;  // a few points are enough to draw every kind of picture
    }

    const int MODE = 1 + next_value<std::uint8_t>(rest) % 3;
    const int INLET = 1 + next_value<std::uint8_t>(rest) % 2;
    const auto quantity = static_cast<culvert::Quantity>(next_value<std::uint8_t>(rest) % 5);
    culvert::DESIGN design;
    for (double* value : {&design.Q, &design.S0, &design.CLEN, &design.HW, &design.TW, &design.RN, &design.KE,
                          &design.KX, &design.GIVEN}) {
        *value = next_value<double>(rest);
    }
    // The input reader gives finite values only.
    for (const double value : {design.Q, design.S0, design.CLEN, design.HW, design.TW, design.RN, design.KE,
                               design.KX, design.GIVEN}) {
        if (!std::isfinite(value)) return 0;
    }
    if (MODE == 3) design.GIVEN = 0.0;

    const auto range = culvert::resolve_range(quantity, culvert::value_of(design, quantity), from, to, steps);
    if (const auto* problem = std::get_if<std::string>(&range)) {
        FUZZ_CHECK(!problem->empty() && problem->find('\n') == std::string::npos);
        return 0;
    }
    const culvert::CurveRange& r = std::get<culvert::CurveRange>(range);
    FUZZ_CHECK(r.from < r.to);
    const culvert::Curve curve = culvert::compute_curve(MODE, INLET, design, quantity, r.from, r.to, r.steps);
    FUZZ_CHECK(curve.points.size() == static_cast<std::size_t>(steps) + 1);
    for (std::size_t i = 1; i < curve.points.size(); ++i) FUZZ_CHECK(curve.points[i - 1].x < curve.points[i].x);

    const std::string table = culvert::curve_csv(curve);
    std::size_t rows = 0;
    for (std::size_t at = table.find("\r\n"); at != std::string::npos; at = table.find("\r\n", at + 2)) ++rows;
    FUZZ_CHECK(rows == curve.points.size() + 1);

    const std::string svg = culvert::curve_svg(curve);
    FUZZ_CHECK(svg.starts_with("<?xml"));
    FUZZ_CHECK(svg.ends_with("</svg>\n"));
    FUZZ_CHECK(!has_non_number(svg));
    return 0;
}
