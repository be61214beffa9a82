#pragma once
// The report of a sizing run: banner, input echo, the table of the three
// candidates, the limiting flow condition and the dimension it gives.

#include "culvert/hydraulics/design.hpp"
#include "culvert/run/channels.hpp"
#include "culvert/run/run_end.hpp"
#include "culvert/text/line_output.hpp"

namespace culvert {

// The run kinds, as the report names the dimension sought.
enum RunKind : int { WIDTH_SOUGHT = 1, HEIGHT_SOUGHT = 2, DIAMETER_SOUGHT = 3 };

// Writes the report on `report`. Returns false when it ended with the
// no-suitable-condition line (LIMIT 0); true when it reached its closing box.
bool write_report(TextSink& report, int MODE, int INLET, const Candidates& results, const DESIGN& design);

// The report writer of a sizing driver: the report on channel 6, flushed,
// and then, for a completed report, its closing line on the console.
// Returns the run's exit status (1 for a report without a limiting condition).
ExitStatus OUTPUTHEAD(Channels& channels, int MODE, int INLET, const Candidates& results,
                      const DESIGN& design);

}  // namespace culvert
