#include "culvert/hydraulics/box_groups.hpp"

namespace culvert {

BoxGroups::BoxGroups(const DESIGN& design)
    : root_length_gravity(design.CLEN * GRAV),
      length_group(design.GIVEN * design.CLEN * root_length_gravity.unchecked() / design.Q),
      given_group(design.GIVEN * design.GIVEN * root_length_gravity.unchecked() / design.Q) {}

double rectangle_critical_depth(double B, const DESIGN& design) {
    return real_power(design.Q * design.Q / (B * B * GRAV), double(0.33333334f));
}

CriticalFlow rectangle_critical_flow(double B, const DESIGN& design, FaultRecord& faults) {
    return rectangle_critical_flow(B, rectangle_critical_depth(B, design), design, faults);
}

CriticalFlow rectangle_critical_flow(double B, double critical_depth, const DESIGN& design, FaultRecord& faults) {
    CriticalFlow c{};
    c.depth = critical_depth;
    c.velocity = checked_sqrt(c.depth * GRAV, faults);
    // Manning's slope for the critical velocity and the hydraulic radius of
    // the critical section.
    const double critical_radius = B * c.depth / (double(2.0f) * c.depth + B);
    c.slope = (design.RN * c.velocity) * (design.RN * c.velocity) /
              real_power(critical_radius, double(1.3333334f));
    return c;
}

}  // namespace culvert
