#pragma once
// Height of a box culvert of given width (run kind 2).

#include "culvert/hydraulics/design.hpp"

namespace culvert {

// The three candidate heights of the inlet option with their critical and
// normal values and the limiting condition; all zero sizes and LIMIT 0 for an
// INLET other than 1 or 2.
Candidates size_height(int INLET, const DESIGN& design);

}  // namespace culvert
