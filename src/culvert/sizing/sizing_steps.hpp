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

// The selection shared by the height and the diameter drivers: the tests
// compare the tailwater, the normal depth and 1.2 times the headwater with
// each candidate's own size. LIMIT 0 when INLET is neither 1 nor 2.
int select_limit_by_candidate_size(int INLET, const Candidates& results, const DESIGN& design);

}  // namespace culvert
