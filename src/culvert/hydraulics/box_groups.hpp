#pragma once
// The dimensionless groups and the critical flow of a rectangular box, shared
// by the height and the width equations. Each is written once because both
// sizings form it with the same operations in the same order; groups that
// differ in a constant or in the order of their operands stay with their own
// equations.

#include "culvert/hydraulics/design.hpp"
#include "culvert/numeric/float_rules.hpp"

namespace culvert {

// The groups that depend on the design only, formed once per design. Every
// equation reads root_length_gravity() (checked) before the groups formed
// from it, where it took that root before.
struct BoxGroups {
    explicit BoxGroups(const DESIGN& design);

    // sqrt(CLEN * GRAV): the common velocity scale of the groups.
    CheckedRoot root_length_gravity;
    // The culvert length in the scale of trial_group: GIVEN * CLEN *
    // sqrt(CLEN * GRAV) / Q, so trial_group / length_group is trial / CLEN.
    double length_group;
    // The given dimension in the same scale: GIVEN * GIVEN * sqrt(CLEN * GRAV) / Q.
    double given_group;
};

// The trial dimension: GIVEN * trial * sqrt(CLEN * GRAV) / Q. Its inverse
// square is the velocity head ratio V^2 / (GRAV * CLEN) of the full box.
// Takes the checked root, as the first group every box equation forms.
inline double trial_group(double trial, const DESIGN& design, const BoxGroups& groups, FaultRecord& faults) {
    return design.GIVEN * trial * groups.root_length_gravity(faults) / design.Q;
}

// Critical depth of a rectangular section of width B carrying Q.
double rectangle_critical_depth(double B, const DESIGN& design);

// Critical depth, velocity and slope of a rectangular section of width B.
struct CriticalFlow {
    double depth;
    double velocity;
    double slope;
};
CriticalFlow rectangle_critical_flow(double B, const DESIGN& design, FaultRecord& faults);
// The same when its critical depth, rectangle_critical_depth(B, design), is known.
CriticalFlow rectangle_critical_flow(double B, double critical_depth, const DESIGN& design, FaultRecord& faults);

}  // namespace culvert
