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
        r.SIZE = {BIHEIGHT(CBNHEIGHT, 1, d, &r.SIZE_STOP[0]), BIHEIGHT(CBAHEIGHT, 1, d, &r.SIZE_STOP[1]),
                  BIHEIGHT(CRHEIGHT, 1, d, &r.SIZE_STOP[2])};
    } else if (INLET == 2) {
        r.SIZE = {BIHEIGHT(PFNHEIGHT, 2, d, &r.SIZE_STOP[0]), BIHEIGHT(PFAHEIGHT, 2, d, &r.SIZE_STOP[1]),
                  BIHEIGHT(PRHEIGHT, 2, d, &r.SIZE_STOP[2])};
    }
    // The critical and normal values belong to the given width, not to the
    // candidate heights: computed once, the three entries are equal.
    const CriticalFlow critical = rectangle_critical_flow(d.GIVEN, d);
    SearchStop depth_stop = SearchStop::NotSearched;
    const double depth = normal_depth(d.GIVEN, d, &depth_stop);
    r.YC.fill(critical.depth);
    r.VC.fill(critical.velocity);
    r.SC.fill(critical.slope);
    r.YN.fill(depth);
    r.YN_STOP.fill(depth_stop);
    r.LIMIT = select_limit_by_candidate_size(INLET, r, d);
    return r;
}

}  // namespace culvert
