#include "culvert/height/height_sizing.hpp"

#include "culvert/height/height_equations.hpp"
#include "culvert/hydraulics/bisection.hpp"
#include "culvert/hydraulics/box_groups.hpp"
#include "culvert/hydraulics/normal_depth.hpp"
#include "culvert/selection/limit_selection.hpp"

namespace culvert {

Candidates size_height(int INLET, const DESIGN& d) {
    Candidates r;
    if (INLET == 1) {
        r.SIZE = {BIHEIGHT(CBNHEIGHT, 1, d), BIHEIGHT(CBAHEIGHT, 1, d), BIHEIGHT(CRHEIGHT, 1, d)};
    } else if (INLET == 2) {
        r.SIZE = {BIHEIGHT(PFNHEIGHT, 2, d), BIHEIGHT(PFAHEIGHT, 2, d), BIHEIGHT(PRHEIGHT, 2, d)};
    }
    // The critical and normal values belong to the given width, not to the
    // candidate heights: the three entries come out equal.
    for (std::size_t i = 0; i < 3; ++i) {
        const CriticalFlow critical = rectangle_critical_flow(d.GIVEN, d);
        r.YC[i] = critical.depth;
        r.VC[i] = critical.velocity;
        r.SC[i] = critical.slope;
        r.YN[i] = normal_depth(d.GIVEN, d);
    }
    r.LIMIT = select_limit_by_candidate_size(INLET, r, d);
    return r;
}

}  // namespace culvert
