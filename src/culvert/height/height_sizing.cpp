#include "culvert/height/height_sizing.hpp"

#include "culvert/height/height_equations.hpp"
#include "culvert/hydraulics/bisection.hpp"
#include "culvert/hydraulics/normal_depth.hpp"
#include "culvert/numeric/float_rules.hpp"
#include "culvert/report/report_writer.hpp"
#include "culvert/selection/limit_selection.hpp"
#include "culvert/sizing/sizing_steps.hpp"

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
        r.YC[i] = real_power(d.Q * d.Q / (d.GIVEN * d.GIVEN * GRAV), double(0.33333334f));
        r.VC[i] = checked_sqrt(r.YC[i] * GRAV);
        const double critical_radius = d.GIVEN * r.YC[i] / (double(2.0f) * r.YC[i] + d.GIVEN);
        r.SC[i] = (d.RN * r.VC[i]) * (d.RN * r.VC[i]) / real_power(critical_radius, double(1.3333334f));
        r.YN[i] = normal_depth(d.GIVEN, d);
    }
    r.LIMIT = select_limit_by_candidate_size(INLET, r, d);
    return r;
}

ExitStatus HEIGHT(int INLET, Channels& channels) {
    const DESIGN design = open_report_and_read_design(channels, true);
    if (INLET != 1 && INLET != 2) write_list(channels.report(), BAD_INLET_LINE);
    const Candidates results = size_height(INLET, design);
    return OUTPUTHEAD(channels, HEIGHT_SOUGHT, INLET, results, design);
}

}  // namespace culvert
