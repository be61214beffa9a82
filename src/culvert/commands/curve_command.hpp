#pragma once
// `culvert curve`: how the required size follows one design value, or (with
// --performance) the headwater of one culvert against the discharge, as an
// SVG picture or a CSV table of its points.

#include <string>

#include "culvert/api/culvert.hpp"

namespace culvert {

struct CurveOptions {
    std::string input = "INPUT.TXT";  // the design, read as the run without arguments reads it
    // --vary, --from, --to, --steps, --mark, --barrels, --size and
    // --performance as given, read as every front end reads them. The
    // performance curve is the headwater of one culvert against the
    // discharge, instead of the sizing curve; its size defaults to the size
    // to order.
    CurveOptionTexts texts;
    std::string output;                // empty: standard output
    bool csv = false;                  // the points as a table instead of the picture
    std::string entrance;              // empty: the default of the run kind's shape
    std::string catalogue;             // empty: the shipped series of the run kind's shape
};

// Runs the command and returns its exit status: 0 the picture or table is
// written; 1 it is written but no point of the range has a result, the
// design names no run kind or inlet option (MODE or INLET out of its
// choices), or the performance curve has no size to order; 2 a refused
// option, mark or range, a catalogue that cannot be read, an input
// diagnostic (as for the run without arguments) or an output that cannot
// be written. The picture or
// table goes to `out` without an output file; diagnostics and warnings go to
// `err`, one line each; running out of memory ends it with status 6.
// OUTPUT.TXT is never touched.
int run_curve_command(const CurveOptions& options, TextSink& out, TextSink& err);

}  // namespace culvert
