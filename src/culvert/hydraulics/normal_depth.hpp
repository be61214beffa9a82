#pragma once
// Manning normal depth of a rectangular channel.

#include "culvert/hydraulics/design.hpp"

namespace culvert {

// Residual of Manning's discharge at depth y in a channel of width B against
// the design discharge Q; rises with y for a positive width.
double NORMDEPTH(double y, double B, const DESIGN& design);

// The normal depth for width B, searched by BINORM on [0.1, 10.0]; 10.0 when
// the depth lies outside that bracket (or the slope is zero). How the search
// stopped goes to `stop` when given.
double normal_depth(double B, const DESIGN& design, SearchStop* stop = nullptr);

}  // namespace culvert
