#include "culvert/curve/axis_ticks.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "culvert/decimal/decimal_text.hpp"

namespace culvert {

namespace {

// The double a label reads back to.
double label_value(const std::string& label) { return std::strtod(label.c_str(), nullptr); }

}  // namespace

double TickStep::value() const { return label_value(tick_label(1, *this)); }

TickStep choose_tick_step(double span, int most_intervals) {
    const double least = span / std::max(most_intervals, 1);
    TickStep step;
    if (!(least > 0.0) || !std::isfinite(least)) return step;  // no span to divide: a unit step
    step.exponent = static_cast<int>(std::floor(std::log10(least)));
    // log10 may land a hair beside a power of ten: settle on the exact one.
    for (;;) {
        for (const int mantissa : {1, 2, 5}) {
            step.mantissa = mantissa;
            if (step.value() >= least) return step;
        }
        ++step.exponent;
    }
}

std::string tick_label(long long k, const TickStep& step) {
    const long long multiple = k * step.mantissa;
    if (multiple == 0) return "0";
    const std::string digits = std::to_string(multiple < 0 ? -multiple : multiple);
    const std::string sign = multiple < 0 ? "-" : "";
    if (step.exponent >= 0) {
        if (digits.size() + static_cast<std::size_t>(step.exponent) <= 9) {
            return sign + digits + std::string(static_cast<std::size_t>(step.exponent), '0');
        }
        // Too long to read: the shortest form, in scientific notation.
        return shortest_scientific(static_cast<double>(multiple) * std::pow(10.0, step.exponent));
    }
    const auto decimals = static_cast<std::size_t>(-step.exponent);
    // At least one digit before the point: 15 with three decimals is 0.015.
    const std::string padded =
        digits.size() > decimals ? digits : std::string(decimals + 1 - digits.size(), '0') + digits;
    const std::size_t whole = padded.size() - decimals;
    return sign + padded.substr(0, whole) + "." + padded.substr(whole);
}

std::vector<Tick> ticks_between(double low, double high, const TickStep& step) {
    const double unit = step.value();
    // A hair of slack, so that an end that is a multiple counts as one.
    const double slack = 1e-9;
    const double lowest = std::ceil(low / unit - slack);
    const double highest = std::floor(high / unit + slack);
    // A step that does not suit the span (or ends that are not numbers) gets no ticks.
    if (!(lowest <= highest) || highest - lowest > 1000.0 || std::fabs(highest) > 1e15) return {};
    const auto first = static_cast<long long>(lowest);
    const auto last = static_cast<long long>(highest);
    std::vector<Tick> ticks;
    for (long long k = first; k <= last; ++k) {
        std::string label = tick_label(k, step);
        const double value = label_value(label);
        ticks.push_back({value, std::move(label)});
    }
    return ticks;
}

double step_ceiling(double value, const TickStep& step) {
    const double k = std::ceil(value / step.value() - 1e-9);
    if (!(std::fabs(k) <= 1e15)) return value;
    return label_value(tick_label(static_cast<long long>(k), step));
}

}  // namespace culvert
