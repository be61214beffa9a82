#include "culvert/width/width_sizing.hpp"

#include "culvert/hydraulics/bisection.hpp"
#include "culvert/hydraulics/normal_depth.hpp"
#include "culvert/numeric/float_rules.hpp"
#include "culvert/report/report_writer.hpp"
#include "culvert/selection/limit_selection.hpp"
#include "culvert/sizing/sizing_steps.hpp"
#include "culvert/width/width_equations.hpp"

namespace culvert {

namespace {

void write_headwater_error(TextSink& report, int INLET) {
    write_list(report, "     [ERROR]     ");
    if (INLET == 1) {
        write_list(report, "     Headwater depth must be great equal than");
        write_list(report, "     (1.2*Culvert height) when inlet unsubmerged condtion");
    } else {
        write_list(report, "     Headwater depth must be less than");
        write_list(report, "     (1.2*Culvert height) when inlet submerged condition");
    }
    write_list(report, "     Check your input data");
}

}  // namespace

bool headwater_suits_inlet(int INLET, const DESIGN& d) {
    const double limit = double(1.2f) * d.GIVEN;
    if (INLET == 1) return !(limit < d.HW);
    if (INLET == 2) return !(limit >= d.HW);
    return true;
}

Candidates size_width(int INLET, const DESIGN& d) {
    Candidates r;
    if (INLET == 1) {
        r.SIZE = {BIWIDTH(CBNWIDTH, d), BIWIDTH(CBAWIDTH, d), BIWIDTH(CRWIDTH, d)};
    } else if (INLET == 2) {
        r.SIZE = {BIWIDTH(PFNWIDTH, d), BIWIDTH(PFAWIDTH, d), BIWIDTH(PRWIDTH, d)};
    }
    for (std::size_t i = 0; i < 3; ++i) {
        const double w = r.SIZE[i];
        r.YC[i] = real_power(d.Q * d.Q / (w * w * GRAV), double(0.33333334f));
        r.VC[i] = checked_sqrt(r.YC[i] * GRAV);
        const double critical_radius = w * r.YC[i] / (double(2.0f) * r.YC[i] + w);
        r.SC[i] = (d.RN * r.VC[i]) * (d.RN * r.VC[i]) / real_power(critical_radius, double(1.3333334f));
        r.YN[i] = normal_depth(w, d);
    }
    r.LIMIT = select_limit_by_given_height(INLET, r, d);
    return r;
}

ExitStatus WIDTH(int INLET, Channels& channels) {
    const DESIGN design = open_report_and_read_design(channels, true);
    if (!headwater_suits_inlet(INLET, design)) {
        write_headwater_error(channels.report(), INLET);
        return ExitStatus::ProgramError;
    }
    if (INLET != 1 && INLET != 2) write_list(channels.report(), BAD_INLET_LINE);
    const Candidates results = size_width(INLET, design);
    return OUTPUTHEAD(channels, WIDTH_SOUGHT, INLET, results, design);
}

}  // namespace culvert
