#pragma once
// The tests that choose the limiting flow condition among the three
// candidates of an inlet option.

#include "culvert/hydraulics/design.hpp"

namespace culvert {

// The selection of the height and the diameter sizings: the tests compare the
// tailwater, the normal depth and 1.2 times the headwater with each
// candidate's own size. LIMIT 0 when INLET is neither 1 nor 2.
int select_limit_by_candidate_size(int INLET, const Candidates& results, const DESIGN& design);

// The selection of the width sizing: it compares the tailwater and the normal
// depth with the given height instead. LIMIT 0 when INLET is neither 1 nor 2.
int select_limit_by_given_height(int INLET, const Candidates& results, const DESIGN& design);

}  // namespace culvert
