#pragma once
// The bisection searches that solve every dimension and depth.
//
// All four run one algorithm on a bracket that starts at [0.1, 10.0]:
// residuals are rounded to single precision and their product is tested in
// single precision; a sign change between a and m narrows the bracket to
// [a, m] (stopping once |b - a| <= 1.0e-5 before the halving), a product
// above zero moves a to m, and a zero or NaN product stops at m. After 100
// iterations without a stop each search has its own result. The searches
// report how they stopped through their optional last argument.
//
// A residual reads const data beside the trial value: the design values, or
// a record of the terms its equations share that depend on the design only
// (which keeps the design values as its member `design`). It notes an
// arithmetic failure in the sizing's FaultRecord; the search then stops at
// that trial as at a residual that is not a number, and the sizing sees the
// failure when the search returns.

#include <cmath>
#include <limits>
#include <type_traits>

#include "culvert/hydraulics/design.hpp"
#include "culvert/numeric/float_rules.hpp"

namespace culvert {

struct SearchResult {
    double value;
    SearchStop stop;
};

// What BIHEIGHT and BICIRCLE return when 100 iterations pass without a stop.
inline constexpr double SEARCH_FAILED = double(-9999.999f);

// The upper end of the bracket, unless a search takes HW.
inline constexpr double SEARCH_UPPER_END = double(10.0f);

// The residual as the search sees it: one trial value in, one double out.
// A function reference, so no allocation and no copy of the caller's state.
class TrialFunction {
public:
    template <class F>
    TrialFunction(const F& f)  // NOLINT(google-explicit-constructor)
        : object_(&f), call_([](const void* o, double x) { return (*static_cast<const F*>(o))(x); }) {}
    double operator()(double x) const { return call_(object_, x); }

private:
    const void* object_;
    double (*call_)(const void*, double);
};

enum class WhenExhausted { LastMidpoint, Failure };

// The common search on [0.1, upper], and how it stopped: the one algorithm of
// every search, written once. BINORM, BIHEIGHT, BIWIDTH and BICIRCLE
// instantiate it with their residual, which it then calls directly.
template <class Residual>
SearchResult search_bracket_of(const Residual& f, double upper, WhenExhausted exhausted) {
    constexpr double LOWER_END = double(0.1f);
    constexpr double HALF_DIVISOR = double(2.0f);
    constexpr float TOLERANCE = 1.0e-5f;
    constexpr int ITERATION_LIMIT = 100;
    double a = LOWER_END;
    double b = upper;
    double m = a;
    // The residuals are pure, and a only ever moves to m: F(a) is the F(m)
    // of the iteration that moved it, so it is computed once per move.
    float fa = to_single(f(a));
    for (int iteration = 0; iteration < ITERATION_LIMIT; ++iteration) {
        m = (a + b) / HALF_DIVISOR;
        const float fm = to_single(f(m));
        const float p = fa * fm;  // single-precision product: it may underflow to zero
        if (p < 0.0f) {
            // The width test uses the bracket before it is halved.
            if (std::fabs(b - a) <= double(TOLERANCE)) return {m, SearchStop::Converged};
            if (b == m) break;  // the bracket no longer moves: every later iteration repeats this one
            b = m;
        } else if (p > 0.0f) {
            if (a == m) break;  // as above
            a = m;
            fa = fm;
        } else if (p == 0.0f) {
            return {m, SearchStop::Zero};
        } else {
            return {m, SearchStop::NotANumber};
        }
    }
    const SearchStop stop = fa > 0.0f ? SearchStop::ExhaustedPositive : SearchStop::ExhaustedNegative;
    return {exhausted == WhenExhausted::Failure ? SEARCH_FAILED : m, stop};
}

// The same search for any trial function, through a function reference.
SearchResult search_bracket(TrialFunction f, double upper, WhenExhausted exhausted);

// The common search on [0.1, upper]: its result only.
double bisect(TrialFunction f, double upper, WhenExhausted exhausted);

// The design values of a residual's data.
inline const DESIGN& design_of(const DESIGN& design) { return design; }
template <class Terms>
const DESIGN& design_of(const Terms& terms) {
    return terms.design;
}

namespace search_detail {

// The data type is taken from the data argument only, so a residual may be
// given as anything that converts to the function pointer.
template <class Data>
using Residual = double (*)(double trial, const std::type_identity_t<Data>& data, FaultRecord& faults);
template <class Data>
using ChannelResidual = double (*)(double y, double B, const std::type_identity_t<Data>& data, FaultRecord& faults);

// The residual's value, or NaN once a failure is noted: the search stops on it.
inline double unless_failed(double value, const FaultRecord& faults) {
    return faults ? std::numeric_limits<double>::quiet_NaN() : value;
}

inline double upper_end_for(int KIND, const DESIGN& design) { return KIND == 2 ? design.HW : SEARCH_UPPER_END; }

inline double searched(SearchResult result, SearchStop* stop) {
    if (stop != nullptr) *stop = result.stop;
    return result.value;
}

}  // namespace search_detail

// Normal depth: F(x, B) on [0.1, 10.0]; the last midpoint when exhausted.
template <class Data>
double BINORM(search_detail::ChannelResidual<Data> F, double B, const Data& data, FaultRecord& faults,
              SearchStop* stop = nullptr) {
    return search_detail::searched(
        search_bracket_of([&](double y) { return search_detail::unless_failed(F(y, B, data, faults), faults); },
                          SEARCH_UPPER_END, WhenExhausted::LastMidpoint),
        stop);
}

// Box height: [0.1, 10.0], or [0.1, HW] when KIND is 2; SEARCH_FAILED when exhausted.
template <class Data>
double BIHEIGHT(search_detail::Residual<Data> F, int KIND, const Data& data, FaultRecord& faults,
                SearchStop* stop = nullptr) {
    return search_detail::searched(search_bracket_of([&](double h) { return search_detail::unless_failed(F(h, data, faults), faults); },
                                                  search_detail::upper_end_for(KIND, design_of(data)),
                                                  WhenExhausted::Failure),
                                   stop);
}

// Box width: always [0.1, 10.0]; the last midpoint when exhausted.
template <class Data>
double BIWIDTH(search_detail::Residual<Data> F, const Data& data, FaultRecord& faults, SearchStop* stop = nullptr) {
    return search_detail::searched(
        search_bracket_of([&](double w) { return search_detail::unless_failed(F(w, data, faults), faults); },
                          SEARCH_UPPER_END, WhenExhausted::LastMidpoint),
        stop);
}

// Pipe diameter: [0.1, 10.0], or [0.1, HW] when KIND is 2; SEARCH_FAILED when exhausted.
template <class Data>
double BICIRCLE(search_detail::Residual<Data> F, int KIND, const Data& data, FaultRecord& faults,
                SearchStop* stop = nullptr) {
    return search_detail::searched(search_bracket_of([&](double d) { return search_detail::unless_failed(F(d, data, faults), faults); },
                                                  search_detail::upper_end_for(KIND, design_of(data)),
                                                  WhenExhausted::Failure),
                                   stop);
}

}  // namespace culvert
