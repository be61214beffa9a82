#pragma once
// The six flow-condition residuals of the width sizing.

#include "culvert/hydraulics/design.hpp"

namespace culvert {

// Unsubmerged inlet (INLET 1).
double CBNWIDTH(double trial, const DESIGN& design);
double CBAWIDTH(double trial, const DESIGN& design);
double CRWIDTH(double trial, const DESIGN& design);

// Submerged inlet (INLET 2).
double PFNWIDTH(double trial, const DESIGN& design);
double PFAWIDTH(double trial, const DESIGN& design);
double PRWIDTH(double trial, const DESIGN& design);

}  // namespace culvert
