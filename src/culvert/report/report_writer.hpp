#pragma once
// The report of a sizing run: banner, input echo, the table of the three
// candidates, the limiting flow condition and the dimension it gives.

#include <string_view>

#include "culvert/engine/sizing.hpp"
#include "culvert/hydraulics/design.hpp"
#include "culvert/text/line_output.hpp"

namespace culvert {

// The line a completed report ends with on the console.
inline constexpr std::string_view CLOSING_CONSOLE_LINE = " --------Veldramon terminated------------";

// Writes the report on `report`. Returns false when it ended with the
// no-suitable-condition line (LIMIT 0); true when it reached its closing box.
bool write_report(TextSink& report, int MODE, int INLET, const Candidates& results, const DESIGN& design);

// The four lines the width run writes instead of a report when the
// headwater does not suit the given height for the inlet option INLET.
void write_headwater_error(TextSink& report, int INLET);
// The line written before the report of an INLET other than 1 or 2.
void write_bad_inlet_line(TextSink& report);

// Writes on `report` all that the run without arguments writes in OUTPUT.TXT
// for `sizing`: the headwater error's lines; the bad inlet's line before a
// report without sizes; or the report. An arithmetic failure (and a MODE
// other than 1, 2 or 3) writes nothing: that run ends without a report.
// Returns true when the report reached its closing box. Inline, so that the
// report run's driver, which has tested the outcome already, pays nothing
// for the choice.
inline bool write_sizing_report(TextSink& report, const Sizing& sizing) {
    switch (sizing.outcome) {
        case Outcome::HeadwaterError: write_headwater_error(report, sizing.INLET); return false;
        case Outcome::ArithmeticFailure:
        case Outcome::UnknownRunKind: return false;
        case Outcome::UnknownInlet: write_bad_inlet_line(report); break;
        default: break;
    }
    return write_report(report, sizing.MODE, sizing.INLET, sizing.results, sizing.design);
}

}  // namespace culvert
