#pragma once
// The dimensionless groups and the critical flow of a rectangular box, shared
// by the height and the width equations. Each is written once because both
// sizings form it with the same operations in the same order; groups that
// differ in a constant or in the order of their operands stay with their own
// equations.

#include "culvert/hydraulics/design.hpp"

namespace culvert {

// sqrt(CLEN * GRAV): the common velocity scale of the three groups below.
double root_length_gravity(const DESIGN& design);

// The trial dimension: GIVEN * trial * sqrt(CLEN * GRAV) / Q. Its inverse
// square is the velocity head ratio V^2 / (GRAV * CLEN) of the full box.
double trial_group(double trial, const DESIGN& design);

// The culvert length in the same scale, so trial_group / length_group is
// trial / CLEN.
double length_group(const DESIGN& design);

// The given dimension in the same scale.
double given_group(const DESIGN& design);

// Critical depth of a rectangular section of width B carrying Q.
double rectangle_critical_depth(double B, const DESIGN& design);

// Critical depth, velocity and slope of a rectangular section of width B.
struct CriticalFlow {
    double depth;
    double velocity;
    double slope;
};
CriticalFlow rectangle_critical_flow(double B, const DESIGN& design);

}  // namespace culvert
