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

SearchResult search_bracket(TrialFunction f, double upper, WhenExhausted exhausted) {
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

double bisect(TrialFunction f, double upper, WhenExhausted exhausted) {
    return search_bracket(f, upper, exhausted).value;
}

namespace {

double searched(SearchResult result, SearchStop* stop) {
    if (stop != nullptr) *stop = result.stop;
    return result.value;
}

}  // namespace

double BINORM(double (*F)(double y, double B, const DESIGN&), double B, const DESIGN& design,
              SearchStop* stop) {
    return searched(search_bracket([&](double y) { return F(y, B, design); }, UPPER_END,
                                   WhenExhausted::LastMidpoint),
                    stop);
}

double BIHEIGHT(Residual F, int KIND, const DESIGN& design, SearchStop* stop) {
    return searched(search_bracket([&](double h) { return F(h, design); }, upper_end_for(KIND, design),
                                   WhenExhausted::Failure),
                    stop);
}

double BIWIDTH(Residual F, const DESIGN& design, SearchStop* stop) {
    return searched(search_bracket([&](double w) { return F(w, design); }, UPPER_END,
                                   WhenExhausted::LastMidpoint),
                    stop);
}

double BICIRCLE(Residual F, int KIND, const DESIGN& design, SearchStop* stop) {
    return searched(search_bracket([&](double d) { return F(d, design); }, upper_end_for(KIND, design),
                                   WhenExhausted::Failure),
                    stop);
}

}  // namespace culvert
