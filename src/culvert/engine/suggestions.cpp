#include "culvert/engine/suggestions.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace culvert {

namespace {

using Millimetres = std::int64_t;

// The grid: whole millimetres from 1 mm to 9999.999 m, whose shortest text
// has at most seven significant digits.
constexpr Millimetres GRID_FIRST = 1;
constexpr Millimetres GRID_LAST = 9'999'999;
// The sizings one call may make, all searches together, and one search of
// a value on one side.
constexpr int BUDGET = 400;
constexpr int SIDE_BUDGET = 95;

double metres(Millimetres m) { return static_cast<double>(m) / 1000.0; }

// A value and what it gives, when it gives a result.
struct Found {
    Millimetres at = 0;
    const FlowCondition* limiting = nullptr;
    double size = 0.0;
};

class Search {
public:
    Search(const Sizing& base, Shortfall shortfall) : base_(base), shortfall_(shortfall) {}

    // The sizing of the design with `design` in place of the base's, and
    // whether it gives what the shortfall asks for.
    std::optional<Found> try_design(const DESIGN& design, int INLET, Millimetres at) {
        if (budget_ <= 0 || side_budget_ <= 0) return std::nullopt;
        --budget_;
        --side_budget_;
        // Where no condition suits, a result is all a change must give.
        const Detail detail = shortfall_ == Shortfall::ShortCheck ? Detail::Result : Detail::Method;
        const Sizing s = size_design(base_.MODE, INLET, design, detail, base_.entrance);
        if (s.outcome != Outcome::Completed) return std::nullopt;
        if (shortfall_ == Shortfall::ShortCheck && !(s.standard_check && s.standard_check->enough)) {
            return std::nullopt;
        }
        return Found{at, s.limiting, s.size()};
    }

    // The nearest grid point beyond `value` (above it for `up`, below it
    // otherwise) at which `field` of the design gives a result, no further
    // from the value than `within`.
    std::optional<Found> nearest(double DESIGN::*field, double value, bool up, double within) {
        if (!(value > 0.0) || !(value < metres(GRID_LAST))) return std::nullopt;
        side_budget_ = SIDE_BUDGET;
        // The first grid point strictly beyond the value.
        auto start = static_cast<Millimetres>(std::floor(value * 1000.0));
        if (up) {
            while (!(metres(start) > value)) ++start;
        } else {
            ++start;
            while (!(metres(start) < value)) --start;
        }
        Millimetres limit = up ? std::min(GRID_LAST, std::max(start * 10, start + 10'000)) : GRID_FIRST;
        if (within < metres(GRID_LAST)) {
            const auto reach = static_cast<Millimetres>(std::floor(within * 1000.0));
            limit = up ? std::min(limit, start + reach) : std::max(limit, start - reach);
        }
        const int sign = up ? 1 : -1;
        auto at = [&](Millimetres m) {
            DESIGN design = base_.design;
            design.*field = metres(m);
            return try_design(design, base_.INLET, m);
        };
        // Outward, a quarter further at each step; `failed` is the last
        // point that gave nothing (the design's own value to begin with).
        Millimetres failed = start - sign;
        Millimetres offset = 0;
        while (true) {
            const Millimetres m = start + sign * offset;
            if (up ? m > limit : m < limit) return std::nullopt;
            if (spent()) return std::nullopt;
            std::optional<Found> found = at(m);
            if (found) {
                // Bisection between the point that failed and the one found.
                while ((found->at - failed) * sign > 1) {
                    const Millimetres middle = failed + (found->at - failed) / 2;
                    if (std::optional<Found> between = at(middle)) {
                        found = between;
                    } else if (spent()) {
                        break;
                    } else {
                        failed = middle;
                    }
                }
                return found;
            }
            failed = m;
            offset = std::max(offset + 1, offset + offset / 4);
        }
    }

    bool spent() const { return budget_ <= 0 || side_budget_ <= 0; }

    std::optional<Found> other_inlet() {
        side_budget_ = 1;
        if (base_.INLET != 1 && base_.INLET != 2) return std::nullopt;
        const int other = 3 - base_.INLET;
        // An explained sizing holds the other inlet option already; its
        // standard check is still to be made for a short one.
        if (shortfall_ == Shortfall::NoCondition && base_.other_inlet) {
            const OtherInlet& o = *base_.other_inlet;
            if (o.outcome != Outcome::Completed) return std::nullopt;
            return Found{other, o.limiting, o.size};
        }
        return try_design(base_.design, other, other);
    }

private:
    const Sizing& base_;
    Shortfall shortfall_;
    int budget_ = BUDGET;
    int side_budget_ = 0;
};

// The entries found on both sides of `value`, the nearer first.
void add_both_sides(std::vector<Suggestion>& out, Search& search, Change change, double DESIGN::*field, double value,
                    bool nearest_only) {
    std::vector<Suggestion> found;
    // For the nearest alone, the side above is searched only as far as the
    // value found below.
    double within = metres(GRID_LAST);
    for (const bool up : {false, true}) {
        if (std::optional<Found> f = search.nearest(field, value, up, within)) {
            found.push_back(Suggestion{change, metres(f->at), f->limiting, f->size});
            if (nearest_only) within = std::fabs(metres(f->at) - value);
        }
    }
    std::stable_sort(found.begin(), found.end(), [value](const Suggestion& a, const Suggestion& b) {
        return std::fabs(a.value - value) < std::fabs(b.value - value);
    });
    if (nearest_only && found.size() > 1) found.resize(1);
    out.insert(out.end(), found.begin(), found.end());
}

}  // namespace

Shortfall shortfall_of(const Sizing& s) {
    if (s.outcome == Outcome::NoSuitableCondition) return Shortfall::NoCondition;
    if (s.outcome == Outcome::Completed && s.standard_check && !s.standard_check->enough) {
        return Shortfall::ShortCheck;
    }
    return Shortfall::None;
}

std::vector<Suggestion> suggest_changes(const Sizing& sizing, Reach reach) {
    std::vector<Suggestion> out;
    const Shortfall shortfall = shortfall_of(sizing);
    if (shortfall == Shortfall::None) return out;
    Search search(sizing, shortfall);
    const bool first_only = reach == Reach::First;
    add_both_sides(out, search, Change::HW, &DESIGN::HW, sizing.design.HW, first_only);
    if (first_only && !out.empty()) return out;
    if (sizing.MODE == WIDTH_SOUGHT || sizing.MODE == HEIGHT_SOUGHT) {
        add_both_sides(out, search, Change::Given, &DESIGN::GIVEN, sizing.design.GIVEN, first_only);
        if (first_only && !out.empty()) return out;
    }
    if (std::optional<Found> f = search.other_inlet()) {
        out.push_back(Suggestion{Change::Inlet, static_cast<double>(f->at), f->limiting, f->size});
    }
    return out;
}

std::optional<double> headwater_for_chosen_size(const Sizing& sizing) {
    if (shortfall_of(sizing) != Shortfall::ShortCheck) return std::nullopt;
    const double needed = sizing.standard_check->hw.controlling();
    if (!(needed > 0.0) || !(needed < metres(GRID_LAST))) return std::nullopt;
    // The millimetre at or above the need; the next one should the
    // rounding of the division have fallen short.
    auto m = static_cast<Millimetres>(std::ceil(needed * 1000.0));
    for (int tries = 0; tries < 3; ++tries, ++m) {
        DESIGN design = sizing.design;
        design.HW = metres(m);
        if (check_culvert(sizing.MODE, sizing.size(), *sizing.entrance, design).enough) return metres(m);
    }
    return std::nullopt;
}

const char* change_word(Change change) {
    switch (change) {
        case Change::HW: return "HW";
        case Change::Given: return "given";
        case Change::Inlet: return "INLET";
    }
    return "?";
}

}  // namespace culvert
