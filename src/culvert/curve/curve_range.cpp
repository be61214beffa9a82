#include "culvert/curve/curve_range.hpp"

#include <algorithm>
#include <charconv>
#include <functional>
#include <vector>
#include <cmath>
#include <cstdlib>

#include "culvert/decimal/decimal_text.hpp"

namespace culvert {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::string shortest(double value) { return shortest_decimal(value); }

// The least value a quantity can take, and whether that value itself is
// allowed: a discharge, a headwater and a roughness must be above zero; a
// tailwater and a slope may be zero.
struct Domain {
    bool zero_allowed;
    std::string_view refusal;  // "cannot be zero or negative"
};

Domain domain_of(Quantity quantity) {
    switch (quantity) {
        case Quantity::TW:
        case Quantity::S0: return {true, "cannot be negative"};
        default: return {false, "cannot be zero or negative"};
    }
}

bool within(const Domain& domain, double value) { return domain.zero_allowed ? value >= 0.0 : value > 0.0; }

// One end of the range as a message names it: "--from 2", or for an end
// taken from the design "--to 10 (twice the design value Q = 5)".
std::string end_words(std::string_view option, double value, bool given, std::string_view factor,
                      const QuantityInfo& info, double design_value) {
    std::string words = std::string(option) + " " + shortest(value);
    if (!given) {
        words += " (" + std::string(factor) + " the design value " + std::string(info.name) + " = " +
                 shortest(design_value) + ")";
    }
    return words;
}

}  // namespace

std::optional<double> parse_range_number(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && is_digit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && is_digit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t exponent_digits = 0;
        while (i < text.size() && is_digit(text[i])) ++i, ++exponent_digits;
        if (exponent_digits == 0) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    // strtod rounds correctly, as the input reader does (the program keeps
    // the "C" locale).
    const std::string terminated(text);
    const double value = std::strtod(terminated.c_str(), nullptr);
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> parse_step_count(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > MOST_STEPS) {
        return std::nullopt;
    }
    return value;
}

std::variant<CurveRange, std::string> resolve_range(Quantity quantity, double design_value,
                                                    std::optional<double> from, std::optional<double> to,
                                                    int steps) {
    const QuantityInfo& info = quantity_info(quantity);
    CurveRange range;
    range.steps = steps;
    range.from = from.value_or(design_value / 4.0);
    range.to = to.value_or(design_value * 2.0);
    const std::string from_words = end_words("--from", range.from, from.has_value(), "a quarter of", info, design_value);
    const std::string to_words = end_words("--to", range.to, to.has_value(), "twice", info, design_value);
    const std::string advice = from && to ? "" : "; give the range with --from and --to";

    const Domain domain = domain_of(quantity);
    for (const auto& [value, words] : {std::pair{range.from, &from_words}, std::pair{range.to, &to_words}}) {
        if (!within(domain, value)) {
            return "the " + std::string(info.words) + " " + std::string(info.name) + " " +
                   std::string(domain.refusal) + ": " + *words + advice;
        }
    }
    if (!std::isfinite(range.to - range.from)) {
        return "the range " + from_words + " to " + to_words + " is too wide to compute with" + advice;
    }
    if (range.from == range.to) return "the range is empty: " + from_words + " and " + to_words + advice;
    if (range.from > range.to) return "the range is reversed: " + from_words + " is above " + to_words + advice;
    // Steps finer than a billionth of the values could no longer be told
    // apart in print; among the smallest doubles, not even as numbers.
    const double largest = std::max(std::fabs(range.from), std::fabs(range.to));
    const std::vector<double> values = step_values(range.from, range.to, steps);
    const bool distinct = std::adjacent_find(values.begin(), values.end(), std::greater_equal<>()) == values.end();
    if ((range.to - range.from) / steps < 1e-9 * largest || !distinct) {
        return "the range " + shortest(range.from) + " to " + shortest(range.to) + " is too narrow for " +
               std::to_string(steps) + " steps (a step must be at least a billionth of the values)";
    }
    return range;
}

}  // namespace culvert
