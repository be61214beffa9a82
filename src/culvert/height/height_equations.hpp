#pragma once
// The six flow-condition residuals of the height sizing.

#include "culvert/hydraulics/design.hpp"

namespace culvert {

// Unsubmerged inlet (INLET 1).
double CBNHEIGHT(double trial, const DESIGN& design);
double CBAHEIGHT(double trial, const DESIGN& design);
double CRHEIGHT(double trial, const DESIGN& design);

// Submerged inlet (INLET 2).
double PFNHEIGHT(double trial, const DESIGN& design);
double PFAHEIGHT(double trial, const DESIGN& design);
double PRHEIGHT(double trial, const DESIGN& design);

}  // namespace culvert
