#include "culvert/circle/circle_sizing.hpp"

#include <limits>

#include "culvert/circle/circle_equations.hpp"
#include "culvert/hydraulics/bisection.hpp"
#include "culvert/numeric/float_rules.hpp"
#include "culvert/selection/limit_selection.hpp"

namespace culvert {

Candidates size_circle(int INLET, const DESIGN& d) {
    Candidates r;
    if (INLET == 1) {
        r.SIZE = {BICIRCLE(CBNCIRCLE, 1, d, &r.SIZE_STOP[0]), BICIRCLE(CBACIRCLE, 1, d, &r.SIZE_STOP[1]),
                  BICIRCLE(CRCIRCLE, 1, d, &r.SIZE_STOP[2])};
    } else if (INLET == 2) {
        r.SIZE = {BICIRCLE(PFNCIRCLE, 2, d, &r.SIZE_STOP[0]), BICIRCLE(PFACIRCLE, 2, d, &r.SIZE_STOP[1]),
                  BICIRCLE(PRCIRCLE, 2, d, &r.SIZE_STOP[2])};
    }
    for (std::size_t i = 0; i < 3; ++i) {
        const double D = r.SIZE[i];
        if (D == SEARCH_FAILED) {
            // No diameter was found: its critical values would be the square
            // root of a negative number. NaN makes every selection test fail.
            r.YC[i] = r.VC[i] = r.SC[i] = r.YN[i] = std::numeric_limits<double>::quiet_NaN();
            continue;
        }
        r.YC[i] = checked_sqrt(d.Q / (D * GRAV));
        r.VC[i] = checked_sqrt(r.YC[i] * GRAV);
        // Manning's slope for the critical velocity, hydraulic radius 0.298 D.
        r.SC[i] = d.RN * d.RN * r.VC[i] * r.VC[i] / real_power(D * double(0.298f), double(1.3333334f));
        // Manning's discharge of the pipe flowing full: area 0.7853975 D^2,
        // hydraulic radius D / 4.
        const double QFULL =
            checked_sqrt(d.S0) * (real_power(D * double(0.25f), double(0.6666667f)) *
                                  ((double(1.0f) / d.RN) * (D * double(0.7853975f) * D)));
        // At least D exactly when Q is at least the full-pipe discharge.
        r.YN[i] = (d.Q - QFULL) / D + D;
    }
    r.LIMIT = select_limit_by_candidate_size(INLET, r, d);
    return r;
}

}  // namespace culvert
