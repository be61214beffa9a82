#include "culvert/width/width_sizing.hpp"

#include "culvert/hydraulics/bisection.hpp"
#include "culvert/hydraulics/box_groups.hpp"
#include "culvert/hydraulics/normal_depth.hpp"
#include "culvert/selection/limit_selection.hpp"
#include "culvert/width/width_equations.hpp"

namespace culvert {

bool headwater_suits_inlet(int INLET, const DESIGN& d) {
    const double limit = double(1.2f) * d.GIVEN;
    if (INLET == 1) return !(limit < d.HW);
    if (INLET == 2) return !(limit >= d.HW);
    return true;
}

Candidates size_width(int INLET, const DESIGN& d) {
    Candidates r;
    if (INLET == 1) {
        r.SIZE = {BIWIDTH(CBNWIDTH, d, &r.SIZE_STOP[0]), BIWIDTH(CBAWIDTH, d, &r.SIZE_STOP[1]),
                  BIWIDTH(CRWIDTH, d, &r.SIZE_STOP[2])};
    } else if (INLET == 2) {
        r.SIZE = {BIWIDTH(PFNWIDTH, d, &r.SIZE_STOP[0]), BIWIDTH(PFAWIDTH, d, &r.SIZE_STOP[1]),
                  BIWIDTH(PRWIDTH, d, &r.SIZE_STOP[2])};
    }
    for (std::size_t i = 0; i < 3; ++i) {
        const CriticalFlow critical = rectangle_critical_flow(r.SIZE[i], d);
        r.YC[i] = critical.depth;
        r.VC[i] = critical.velocity;
        r.SC[i] = critical.slope;
        r.YN[i] = normal_depth(r.SIZE[i], d, &r.YN_STOP[i]);
    }
    r.LIMIT = select_limit_by_given_height(INLET, r, d);
    return r;
}

}  // namespace culvert
