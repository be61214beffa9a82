#pragma once
// Height of a box culvert of given width (run kind 2).

#include "culvert/hydraulics/design.hpp"
#include "culvert/run/channels.hpp"
#include "culvert/run/run_end.hpp"

namespace culvert {

// The three candidate heights of the inlet option with their critical and
// normal values and the limiting condition; all zero sizes and LIMIT 0 for an
// INLET other than 1 or 2.
Candidates size_height(int INLET, const DESIGN& design);

// The whole height run: OUTPUT.TXT, the design values, the sizing, the report.
ExitStatus HEIGHT(int INLET, Channels& channels);

}  // namespace culvert
