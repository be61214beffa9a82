#pragma once
// The report of a sizing run: banner, input echo, the table of the three
// candidates, the limiting flow condition and the dimension it gives.

#include <string_view>

#include "culvert/hydraulics/design.hpp"
#include "culvert/text/line_output.hpp"

namespace culvert {

// The line a completed report ends with on the console.
inline constexpr std::string_view CLOSING_CONSOLE_LINE = " --------Veldramon terminated------------";

// Writes the report on `report`. Returns false when it ended with the
// no-suitable-condition line (LIMIT 0); true when it reached its closing box.
bool write_report(TextSink& report, int MODE, int INLET, const Candidates& results, const DESIGN& design);

struct Sizing;

// Writes on `report` all that the run without arguments writes in OUTPUT.TXT
// for `sizing`: the four error lines of the width run's headwater check; the
// line of an INLET other than 1 or 2 before a report without sizes; or the
// report. An arithmetic failure (and a MODE other than 1, 2 or 3) writes
// nothing: that run ends without a report. Returns true when the report
// reached its closing box.
bool write_sizing_report(TextSink& report, const Sizing& sizing);

}  // namespace culvert
