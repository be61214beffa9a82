#include "culvert/hydraulics/box_groups.hpp"

#include "culvert/numeric/float_rules.hpp"

namespace culvert {

double root_length_gravity(const DESIGN& design) { return checked_sqrt(design.CLEN * GRAV); }

double trial_group(double trial, const DESIGN& design) {
    return design.GIVEN * trial * root_length_gravity(design) / design.Q;
}

double length_group(const DESIGN& design) {
    return design.GIVEN * design.CLEN * root_length_gravity(design) / design.Q;
}

double given_group(const DESIGN& design) {
    return design.GIVEN * design.GIVEN * root_length_gravity(design) / design.Q;
}

double rectangle_critical_depth(double B, const DESIGN& design) {
    return real_power(design.Q * design.Q / (B * B * GRAV), double(0.33333334f));
}

CriticalFlow rectangle_critical_flow(double B, const DESIGN& design) {
    CriticalFlow c{};
    c.depth = rectangle_critical_depth(B, design);
    c.velocity = checked_sqrt(c.depth * GRAV);
    // Manning's slope for the critical velocity and the hydraulic radius of
    // the critical section.
    const double critical_radius = B * c.depth / (double(2.0f) * c.depth + B);
    c.slope = (design.RN * c.velocity) * (design.RN * c.velocity) /
              real_power(critical_radius, double(1.3333334f));
    return c;
}

}  // namespace culvert
