#pragma once
// The plain bisection, kept as the reference the engine's searches are
// compared with: F(a) and F(m) at every iteration and all 100 iterations,
// with no early stop. The engine computes F(a) once per move of a and stops
// once the bracket no longer moves; both must give the same value and the
// same way of stopping for every residual.

#include <cfloat>
#include <cmath>

#include "culvert/hydraulics/bisection.hpp"
#include "culvert/hydraulics/design.hpp"
#include "culvert/numeric/float_rules.hpp"

namespace culvert::reference {

// A residual as it was: a function of the trial value and the design values
// that ends the run (throws) on a failure of the arithmetic.
using Residual = double (*)(double trial, const DESIGN& design);

// The rounding to single precision as it was.
inline float to_single(double x) {
    // Halfway between FLT_MAX and 2^128: from here on, nearest rounding gives
    // infinity (the tie goes to infinity because FLT_MAX has an odd mantissa).
    constexpr double overflow_threshold = 0x1.ffffffp127;
    if (std::isnan(x)) return NAN;
    if (x >= overflow_threshold) return INFINITY;
    if (x <= -overflow_threshold) return -INFINITY;
    if (x > double(FLT_MAX)) return FLT_MAX;
    if (x < -double(FLT_MAX)) return -FLT_MAX;
    return static_cast<float>(x);
}

template <class Residual>
SearchResult plain_search(const Residual& f, double upper, WhenExhausted exhausted) {
    double a = double(0.1f);
    double b = upper;
    double m = a;
    float fa = 0.0f;
    for (int iteration = 0; iteration < 100; ++iteration) {
        fa = to_single(f(a));
        m = (a + b) / double(2.0f);
        const float fm = to_single(f(m));
        const float p = fa * fm;  // single-precision product: it may underflow to zero
        if (p < 0.0f) {
            // The width test uses the bracket before it is halved.
            if (std::fabs(b - a) <= double(1.0e-5f)) return {m, SearchStop::Converged};
            b = m;
        } else if (p > 0.0f) {
            a = m;
        } else if (p == 0.0f) {
            return {m, SearchStop::Zero};
        } else {
            return {m, SearchStop::NotANumber};
        }
    }
    // No sign change in 100 iterations: F kept the sign of F(0.1).
    const SearchStop stop = fa > 0.0f ? SearchStop::ExhaustedPositive : SearchStop::ExhaustedNegative;
    return {exhausted == WhenExhausted::Failure ? SEARCH_FAILED : m, stop};
}

// The four searches on the plain bisection, with residuals of the design values.
inline double searched(SearchResult result, SearchStop* stop) {
    *stop = result.stop;
    return result.value;
}

inline double BINORM(double (*F)(double y, double B, const DESIGN&), double B, const DESIGN& d, SearchStop* stop) {
    return searched(plain_search([&](double y) { return F(y, B, d); }, double(10.0f), WhenExhausted::LastMidpoint),
                    stop);
}

inline double BIHEIGHT(Residual F, int KIND, const DESIGN& d, SearchStop* stop) {
    return searched(plain_search([&](double h) { return F(h, d); }, KIND == 2 ? d.HW : double(10.0f),
                                 WhenExhausted::Failure),
                    stop);
}

inline double BIWIDTH(Residual F, const DESIGN& d, SearchStop* stop) {
    return searched(plain_search([&](double w) { return F(w, d); }, double(10.0f), WhenExhausted::LastMidpoint),
                    stop);
}

inline double BICIRCLE(Residual F, int KIND, const DESIGN& d, SearchStop* stop) {
    return searched(plain_search([&](double D) { return F(D, d); }, KIND == 2 ? d.HW : double(10.0f),
                                 WhenExhausted::Failure),
                    stop);
}

}  // namespace culvert::reference
