#pragma once
// The six flow-condition residuals of the circle sizing.

#include "culvert/hydraulics/design.hpp"

namespace culvert {

// Unsubmerged inlet (INLET 1).
double CBNCIRCLE(double trial, const DESIGN& design);
double CBACIRCLE(double trial, const DESIGN& design);
double CRCIRCLE(double trial, const DESIGN& design);

// Submerged inlet (INLET 2).
double PFNCIRCLE(double trial, const DESIGN& design);
double PFACIRCLE(double trial, const DESIGN& design);
double PRCIRCLE(double trial, const DESIGN& design);

}  // namespace culvert
