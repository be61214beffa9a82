#pragma once
// Steps shared by the three sizing drivers.

#include "culvert/hydraulics/design.hpp"
#include "culvert/run/channels.hpp"

namespace culvert {

// The line a sizing driver writes on channel 6 for an INLET other than 1 or 2.
inline constexpr const char* BAD_INLET_LINE = "INLET SUBMERGED OPTION HAVE ONLY 1 OR 2";

// Connects channel 6 to OUTPUT.TXT, reads the design values in one read
// (nine, or eight without GIVEN for a pipe) and, once that read succeeded,
// empties the report file: an error in the design values leaves an earlier
// report intact.
DESIGN open_report_and_read_design(Channels& channels, bool read_given);

}  // namespace culvert
