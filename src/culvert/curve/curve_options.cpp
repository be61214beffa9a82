#include "culvert/curve/curve_options.hpp"

#include <cstddef>
#include <utility>

#include "culvert/decimal/decimal_text.hpp"
#include "culvert/engine/sizing.hpp"

namespace culvert {

std::variant<CurveOptionValues, std::string> read_curve_options(const CurveOptionTexts& texts,
                                                               const CurveOptionNames& names) {
    const std::string vary = names.vary;
    const std::string from = names.from;
    const std::string to = names.to;
    const std::string steps = names.steps;
    const std::string mark = names.mark;
    const std::string barrels = names.barrels;
    const std::string size = names.size;
    CurveOptionValues values;
    values.quantity = find_quantity(texts.vary);
    if (values.quantity == nullptr) return vary + " " + texts.vary + " is not one of Q, HW, TW, S0, n";
    if (texts.from) {
        values.from = parse_range_number(*texts.from);
        if (!values.from) return from + " " + *texts.from + " is not a number";
    }
    if (texts.to) {
        values.to = parse_range_number(*texts.to);
        if (!values.to) return to + " " + *texts.to + " is not a number";
    }
    if (texts.steps) {
        const std::optional<int> count = parse_step_count(*texts.steps);
        if (!count) return steps + " " + *texts.steps + " is not a whole number from 1 to " + std::to_string(MOST_STEPS);
        values.steps = *count;
    }
    for (const std::string& text : texts.marks) {
        auto parsed = parse_mark(text);
        if (const std::string* problem = std::get_if<std::string>(&parsed)) return mark + " " + text + " " + *problem;
        values.marks.push_back(std::get<FlowMark>(std::move(parsed)));
    }
    if (texts.barrels) {
        const std::optional<int> count = parse_step_count(*texts.barrels);
        if (!count || *count > MAX_BARRELS) {
            return barrels + " " + *texts.barrels + " is not a whole number from 1 to " + std::to_string(MAX_BARRELS);
        }
        values.barrels = *count;
    }
    if (texts.size) {
        if (!texts.performance) return size + " " + *texts.size + " is for the performance curve (--performance)";
        values.size = parse_range_number(*texts.size);
        if (!values.size || !(*values.size > 0.0)) return size + " " + *texts.size + " is not a positive number";
    }
    if (texts.performance && values.quantity->quantity != Quantity::Q) {
        return "the performance curve runs over the discharge: " + vary + " " + texts.vary + " is not for it";
    }
    if (!values.marks.empty() && values.quantity->quantity != Quantity::Q) {
        return mark + " " + texts.marks.front() + " marks a discharge, and the curve varies " +
               std::string(values.quantity->name) + ": give " + vary + " Q";
    }
    return values;
}

std::variant<CurveRange, std::string> curve_range_of(const CurveOptionValues& values, const CurveOptionTexts& texts,
                                                     const CurveOptionNames& names, const DESIGN& design) {
    const Quantity quantity = values.quantity->quantity;
    const RangeEnds ends = widen_for_marks(design.Q, {values.from, values.to}, values.marks);
    auto range = resolve_range(quantity, value_of(design, quantity), ends.from, ends.to, values.steps);
    if (const CurveRange* r = std::get_if<CurveRange>(&range)) {
        if (const FlowMark* mark = mark_outside(values.marks, r->from, r->to)) {
            const auto index = static_cast<std::size_t>(mark - values.marks.data());
            return std::string(names.mark) + " " + texts.marks[index] + " lies outside the range " +
                   shortest_decimal(r->from) + " to " + shortest_decimal(r->to) + " of " + names.from + " and " +
                   names.to;
        }
    }
    return range;
}

}  // namespace culvert
