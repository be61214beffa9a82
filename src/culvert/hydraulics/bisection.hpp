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

#include "culvert/hydraulics/design.hpp"

namespace culvert {

struct SearchResult {
    double value;
    SearchStop stop;
};

// What BIHEIGHT and BICIRCLE return when 100 iterations pass without a stop.
inline constexpr double SEARCH_FAILED = double(-9999.999f);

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

// The common search on [0.1, upper], and how it stopped.
SearchResult search_bracket(TrialFunction f, double upper, WhenExhausted exhausted);

// The common search on [0.1, upper]: its result only.
double bisect(TrialFunction f, double upper, WhenExhausted exhausted);

// Normal depth: F(x, B) on [0.1, 10.0]; the last midpoint when exhausted.
double BINORM(double (*F)(double y, double B, const DESIGN&), double B, const DESIGN& design,
              SearchStop* stop = nullptr);

// Box height: [0.1, 10.0], or [0.1, HW] when KIND is 2; SEARCH_FAILED when exhausted.
double BIHEIGHT(Residual F, int KIND, const DESIGN& design, SearchStop* stop = nullptr);

// Box width: always [0.1, 10.0]; the last midpoint when exhausted.
double BIWIDTH(Residual F, const DESIGN& design, SearchStop* stop = nullptr);

// Pipe diameter: [0.1, 10.0], or [0.1, HW] when KIND is 2; SEARCH_FAILED when exhausted.
double BICIRCLE(Residual F, int KIND, const DESIGN& design, SearchStop* stop = nullptr);

}  // namespace culvert
