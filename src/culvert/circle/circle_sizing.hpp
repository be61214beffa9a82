#pragma once
// Diameter of a circular culvert (run kind 3).

#include "culvert/hydraulics/design.hpp"
#include "culvert/run/channels.hpp"
#include "culvert/run/run_end.hpp"

namespace culvert {

// The three candidate diameters of the inlet option with their critical
// values, the normal-depth value from the full-pipe discharge and the
// limiting condition. A candidate whose search failed gets NaN critical and
// normal values, so the selection passes it over.
Candidates size_circle(int INLET, const DESIGN& design);

// The whole diameter run: OUTPUT.TXT, eight design values, the sizing, the report.
ExitStatus CIRCLE(int INLET, Channels& channels);

}  // namespace culvert
