#pragma once
// What the program says about a design in words an engineer can act on:
// values no engineer means, values out of their physical range, and results
// that rest on a search that found no root.

#include <optional>
#include <string>
#include <vector>

#include "culvert/hydraulics/design.hpp"

namespace culvert {

// The design values as the sentences name them where the double's own
// shortest decimal would not say what the user wrote: the text of INPUT.TXT
// or of a table's cell ("1.20", "0,0"), or a share of Q among several
// barrels to seven digits. Empty: the value's shortest decimal.
struct WrittenValues {
    std::string Q, S0, CLEN, HW, TW, RN, KE, KX, GIVEN;
};

// The first design value that no culvert can have, in a sentence that names
// it as written and what it must be ("the discharge Q = -1.5 m3/s must be
// above 0"); empty when there is none. Refused: Q, L, n and HW not above 0;
// TW, Ke and Kx below 0; for MODE 1 and 2 a given dimension not above 0; and
// any of these or S0 that is not a number. The front ends refuse such a
// design before sizing it; the engine itself sizes whatever it is given.
std::string impossible_value(int MODE, const DESIGN& design, const WrittenValues& written = {});

// One sentence per value that the program can compute with but that no
// engineer means ("the slope S0 = 30 is above 0.5"), each named as written.
// MODE 1 and 2 have a given dimension; MODE 3 (a pipe) has none.
std::vector<std::string> plausibility_warnings(int MODE, const DESIGN& design, const WrittenValues& written = {});

// The design values out of their physical range, as a hint after a square
// root or integer power diagnostic ("the slope S0 = -0.01 is negative");
// empty when every value is within its range.
std::string out_of_range_hint(int MODE, const DESIGN& design);

// When the limiting condition rests on a value that is a search limit rather
// than a root: the size of the chosen candidate from a search that found no
// root, or, with a submerged inlet, the normal depth the chosen test read
// from a search that stopped on a product that is not a number or ran out
// with the residual positive throughout (the depth lies below the bracket).
// A normal-depth search that ran out with the residual negative throughout
// leaves 10.0 as a true lower bound of the depth: the test's answer stands.
std::optional<std::string> search_limit_in_result(int MODE, int INLET, const Candidates& results,
                                                  const DESIGN& design);

}  // namespace culvert
