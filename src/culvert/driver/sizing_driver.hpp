#pragma once
// The run step of each sizing: connect OUTPUT.TXT to channel 6, read the
// design values, check them, size, and write the report. The three run kinds
// differ only in what their table entry says: whether the given dimension is
// read, whether the headwater is checked against the given height, and which
// sizing is called. Warnings about implausible design values go to standard
// error as soon as the values are read.

#include <string>

#include "culvert/channels/channels.hpp"
#include "culvert/ground/run_end.hpp"
#include "culvert/hydraulics/design.hpp"

namespace culvert {

// How a sizing run ended: its exit status and, for a run that ends with
// status 1 or 5 after writing its report, the line that says so on standard
// error once the report is in place; for a run that an arithmetic failure
// ends, the diagnostic, and the report is dropped.
struct SizingOutcome {
    ExitStatus status;
    std::string closing_note;
    std::string diagnostic = {};
};

// Lines 1 to 3 skipped, the run selector MODE and the inlet option INLET read
// from line 4, line 5 skipped.
void read_mode_and_inlet(InputReader& input, int& MODE, int& INLET);

// The design values in one read: nine, or eight for a pipe (MODE 3), whose
// GIVEN stays 0.
DESIGN read_design_values(InputReader& input, int MODE);

// After read_design_values: the warning that its line holds values the run
// does not read (a decimal comma splits a value in two), or empty. A pipe's
// line may keep the column of a box's given dimension without a word.
std::string unread_design_values_note(const InputReader& input, int MODE);

// Width of a box of given height (MODE 1).
SizingOutcome WIDTH(int INLET, Channels& channels);
// Height of a box of given width (MODE 2).
SizingOutcome HEIGHT(int INLET, Channels& channels);
// Diameter of a pipe (MODE 3).
SizingOutcome CIRCLE(int INLET, Channels& channels);

}  // namespace culvert
