#pragma once
// The one sizing call of every front end. The report run, the batch, the
// curve, the explanation, the page and the Python module size a design here,
// and read what they show from the value it returns: the three candidates and
// how each search stopped, the limiting condition, how the sizing ended, and
// the warnings about the design values. No front end repeats the choice of
// the sizing by run kind, the checks around it or their sentences.

#include <string>
#include <vector>

#include "culvert/ground/run_end.hpp"
#include "culvert/hydraulics/design.hpp"
#include "culvert/selection/flow_conditions.hpp"
#include "culvert/text/decimal_text.hpp"

namespace culvert {

// How the sizing of a design ended.
enum class Outcome : unsigned char {
    Completed,            // a limiting flow condition whose size is a root
    NoSuitableCondition,  // no test of the inlet option passes (LIMIT 0)
    HeadwaterError,       // width sought, HW does not suit the given height for the inlet: nothing sized
    UnknownInlet,         // INLET neither 1 nor 2: the sizes stay zero
    UnknownRunKind,       // MODE neither 1, 2 nor 3: nothing sized
    SearchLimit,          // the limiting condition rests on a search that found no root
    ArithmeticFailure,    // the square root of a negative number, or zero to a negative power
};

struct Sizing {
    int MODE = 0;
    int INLET = 0;
    DESIGN design;
    Outcome outcome = Outcome::UnknownRunKind;
    // The candidates, LIMIT, how the searches stopped and, for an arithmetic
    // failure, which and where (the values after it are not computed).
    Candidates results;
    // The condition LIMIT names, also when it rests on a search limit.
    const FlowCondition* limiting = nullptr;
    // One sentence per design value no engineer means.
    std::vector<std::string> warnings;
    // For SearchLimit: which value is a search limit rather than a root.
    std::string search_limit;

    // The size of the limiting condition; NaN when there is none.
    double size() const;
    // The exit status of the run without arguments for this design.
    ExitStatus exit_status() const;
};

// Sizes a design of run kind MODE (WIDTH_SOUGHT, HEIGHT_SOUGHT,
// DIAMETER_SOUGHT) with inlet option INLET (1 unsubmerged, 2 submerged).
// Never throws for anything the values hold.
Sizing size_design(int MODE, int INLET, const DESIGN& design);

// The headwater rule a HeadwaterError broke, with the values: "the headwater
// depth HW = 2.41 m exceeds 1.2 times the given height (2.4 m), the most an
// unsubmerged inlet allows". The numbers in the shortest form that reads
// back, as `number` writes it (a table writes an infinity as its own word).
using NumberText = std::string (*)(double value);
std::string headwater_sentence(const Sizing& sizing, NumberText number = shortest_decimal);

// Where an arithmetic failure was met and a hint naming the design values
// out of their physical range: " while computing the CBn height; hint: the
// slope S0 = -0.01 is negative" (the hint left out when there is none). It
// follows the failure's first words.
std::string failure_detail(const Sizing& sizing);

}  // namespace culvert
