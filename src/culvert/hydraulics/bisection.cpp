#include "culvert/hydraulics/bisection.hpp"

#include <cmath>

#include "culvert/numeric/float_rules.hpp"

namespace culvert {

namespace {

constexpr double LOWER_END = double(0.1f);
constexpr double UPPER_END = double(10.0f);
constexpr double HALF_DIVISOR = double(2.0f);
constexpr float TOLERANCE = 1.0e-5f;
constexpr int ITERATION_LIMIT = 100;

double upper_end_for(int KIND, const DESIGN& design) { return KIND == 2 ? design.HW : UPPER_END; }

}  // namespace

double bisect(TrialFunction f, double upper, WhenExhausted exhausted) {
    double a = LOWER_END;
    double b = upper;
    double m = a;
    for (int iteration = 0; iteration < ITERATION_LIMIT; ++iteration) {
        const float fa = to_single(f(a));
        m = (a + b) / HALF_DIVISOR;
        const float fm = to_single(f(m));
        const float p = fa * fm;  // single-precision product: it may underflow to zero
        if (p < 0.0f) {
            // The width test uses the bracket before it is halved.
            if (std::fabs(b - a) <= double(TOLERANCE)) return m;
            b = m;
        } else if (p > 0.0f) {
            a = m;
        } else {
            return m;  // zero or NaN
        }
    }
    return exhausted == WhenExhausted::Failure ? SEARCH_FAILED : m;
}

double BINORM(double (*F)(double y, double B, const DESIGN&), double B, const DESIGN& design) {
    return bisect([&](double y) { return F(y, B, design); }, UPPER_END, WhenExhausted::LastMidpoint);
}

double BIHEIGHT(Residual F, int KIND, const DESIGN& design) {
    return bisect([&](double h) { return F(h, design); }, upper_end_for(KIND, design),
                  WhenExhausted::Failure);
}

double BIWIDTH(Residual F, const DESIGN& design) {
    return bisect([&](double w) { return F(w, design); }, UPPER_END, WhenExhausted::LastMidpoint);
}

double BICIRCLE(Residual F, int KIND, const DESIGN& design) {
    return bisect([&](double d) { return F(d, design); }, upper_end_for(KIND, design),
                  WhenExhausted::Failure);
}

}  // namespace culvert
