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

}  // namespace culvert
