// A sizing curve from arbitrary options and design values: the texts of
// --from, --to and --steps (the first three lines), then the run kind, the
// inlet option, the varied quantity and the nine design values as raw bytes
// (any double: zero, negative, huge, not a number), then a line of --mark
// texts separated by blanks and a line of --barrels. The options are read as
// every front end reads them; an option or a range is either refused with a
// one-line message or drawn; the table has a header and one row per point,
// the picture is whole and every coordinate in it is a number.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "culvert/curve/curve_csv.hpp"
#include "culvert/curve/curve_options.hpp"
#include "culvert/curve/curve_points.hpp"
#include "culvert/curve/curve_range.hpp"
#include "culvert/curve/curve_svg.hpp"
#include "culvert/engine/sizing.hpp"
#include "culvert/text/utf8.hpp"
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

// The picture's markup without its texts: a mark's name may be "Minf".
std::string markup_of(const std::string& svg) {
    std::string markup;
    bool inside = false;
    for (const char c : svg) {
        if (c == '<') inside = true;
        if (inside) markup += c;
        if (c == '>') inside = false;
    }
    return markup;
}

// Whether the picture holds an attribute whose number is not one.
bool has_non_number(const std::string& svg) {
    const std::string markup = markup_of(svg);
    for (const char* bad : {"=\"nan", "=\"-nan", "=\"inf", "=\"-inf", " nan", " inf", "Mnan", "Minf", "M-nan",
                            "M-inf", " Lnan", " Linf", " L-nan", " L-inf"}) {
        if (markup.find(bad) != std::string::npos) return true;
    }
    return false;
}

// Whether every byte of the text is part of well-formed UTF-8, as XML needs.
bool is_utf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = culvert::utf8_sequence(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const std::string_view from_text = next_line(rest);
    const std::string_view to_text = next_line(rest);
    const std::string_view steps_text = next_line(rest);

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

    culvert::CurveOptionTexts texts;
    constexpr const char* NAMES[] = {"Q", "HW", "TW", "S0", "n"};
    texts.vary = NAMES[static_cast<int>(quantity) % 5];
    if (!from_text.empty()) texts.from = std::string(from_text);
    if (!to_text.empty()) texts.to = std::string(to_text);
    if (!steps_text.empty()) texts.steps = std::string(steps_text);
    std::string_view marks_line = next_line(rest);
    while (!marks_line.empty()) {
        const std::size_t blank = marks_line.find(' ');
        if (blank != 0) texts.marks.emplace_back(marks_line.substr(0, blank));
        marks_line.remove_prefix(blank == std::string_view::npos ? marks_line.size() : blank + 1);
    }
    if (const std::string_view barrels = next_line(rest); !barrels.empty()) texts.barrels = std::string(barrels);

    const auto read = culvert::read_curve_options(texts, culvert::COMMAND_LINE_OPTIONS);
    if (const auto* problem = std::get_if<std::string>(&read)) {
        FUZZ_CHECK(!problem->empty() && problem->find('\n') == std::string::npos);
        return 0;
    }
    culvert::CurveOptionValues options = std::get<culvert::CurveOptionValues>(read);
    FUZZ_CHECK(options.steps >= 1 && options.steps <= culvert::MOST_STEPS);
    FUZZ_CHECK(options.barrels >= 1 && options.barrels <= culvert::MAX_BARRELS);
    FUZZ_CHECK(!options.from || std::isfinite(*options.from));
    const int steps = texts.steps ? 1 + options.steps % 32 : 8;  // a few points draw every kind of picture
    options.steps = steps;

    const auto range = culvert::curve_range_of(options, texts, culvert::COMMAND_LINE_OPTIONS, design);
    if (const auto* problem = std::get_if<std::string>(&range)) {
        FUZZ_CHECK(!problem->empty() && problem->find('\n') == std::string::npos);
        return 0;
    }
    const culvert::CurveRange& r = std::get<culvert::CurveRange>(range);
    FUZZ_CHECK(r.from < r.to);
    for (const culvert::FlowMark& mark : options.marks) FUZZ_CHECK(mark.Q >= r.from && mark.Q <= r.to);
    culvert::SizingChoices choices;
    choices.barrels = options.barrels;
    const culvert::Curve curve =
        culvert::compute_curve(MODE, INLET, design, quantity, r.from, r.to, r.steps, choices, options.marks);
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
    FUZZ_CHECK(is_utf8(svg));
    return 0;
}
