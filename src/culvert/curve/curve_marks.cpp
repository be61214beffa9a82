#include "culvert/curve/curve_marks.hpp"

#include <algorithm>

#include "culvert/curve/curve_range.hpp"

namespace culvert {

std::variant<FlowMark, std::string> parse_mark(std::string_view text) {
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) return std::string("is not NAME=Q (Q100=5.0, say)");
    FlowMark mark;
    mark.name = std::string(text.substr(0, equals));
    const std::string_view value = text.substr(equals + 1);
    if (mark.name.empty()) return std::string("has no name before '='");
    if (std::any_of(mark.name.begin(), mark.name.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; })) {
        return std::string("has a control character in its name");
    }
    const std::optional<double> Q = parse_range_number(value);
    // Built piece by piece: GCC 12's -Wrestrict misreads "'" + std::string(...).
    std::string quoted(1, '\'');
    quoted.append(value);
    quoted.append("' after '='");
    if (!Q) return quoted + " is not a number";
    if (!(*Q > 0.0)) return quoted + " is not a discharge above zero";
    mark.Q = *Q;
    return mark;
}

RangeEnds widen_for_marks(double design_Q, RangeEnds given, const std::vector<FlowMark>& marks) {
    if (marks.empty()) return given;
    const auto [least, most] = std::minmax_element(marks.begin(), marks.end(),
                                                   [](const FlowMark& a, const FlowMark& b) { return a.Q < b.Q; });
    if (!given.from && least->Q < design_Q / 4.0) given.from = least->Q;
    if (!given.to && most->Q > design_Q * 2.0) given.to = most->Q;
    return given;
}

const FlowMark* mark_outside(const std::vector<FlowMark>& marks, double from, double to) {
    for (const FlowMark& mark : marks) {
        if (mark.Q < from || mark.Q > to) return &mark;
    }
    return nullptr;
}

}  // namespace culvert
