#pragma once
// Tick marks of a chart axis at readable values: steps of 1, 2 or 5 times a
// power of ten, labelled with as many decimals as the step needs and no more.

#include <string>
#include <vector>

namespace culvert {

// A tick step: mantissa (1, 2 or 5) times ten to the exponent.
struct TickStep {
    int mantissa = 1;
    int exponent = 0;
    double value() const;
};

// The smallest 1, 2, 5 × 10ⁿ step that divides `span` (above zero) into at
// most `most_intervals` intervals.
TickStep choose_tick_step(double span, int most_intervals);

struct Tick {
    double value;       // the double nearest to the label's decimal
    std::string label;  // "0.015", "2", "250"
};

// The label of the k-th multiple of a step: exact decimals, as many as the
// step has ("0.010" for 2 × 0.005), without a minus sign on zero.
std::string tick_label(long long k, const TickStep& step);

// The multiples of `step` from `low` to `high`, ends included where they
// fall on a multiple.
std::vector<Tick> ticks_between(double low, double high, const TickStep& step);

// The smallest multiple of `step` that is at least `value`.
double step_ceiling(double value, const TickStep& step);

}  // namespace culvert
