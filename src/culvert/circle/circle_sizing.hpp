#pragma once
// Diameter of a circular culvert (run kind 3).

#include "culvert/hydraulics/design.hpp"

namespace culvert {

// The three candidate diameters of the inlet option with their critical
// values, the normal-depth value from the full-pipe discharge and the
// limiting condition. A candidate whose search failed gets NaN critical and
// normal values, so the selection passes it over.
Candidates size_circle(int INLET, const DESIGN& design);

}  // namespace culvert
