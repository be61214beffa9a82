#pragma once
// Why a sizing came out as it did, for a person and for a program: the
// design values, the three candidates and how each search stopped, every
// comparison of the four tests of the inlet option with the values on both
// sides, the sentence of each candidate that failed, what the other inlet
// option gives, the headwater check, the standard check, what to change
// when no condition suits or the standard check finds the size short
// (suggest_changes), and every warning. `culvert explain`,
// the page and the Python module show what these return; they read it all
// from one explained sizing (size_design with Detail::Explained; a sizing
// with Detail::Result has no tests and no other inlet option to show, unless
// no condition suits it).

#include <string>
#include <utility>

#include "culvert/engine/sizing.hpp"
#include "culvert/wording/sentences.hpp"

namespace culvert {

// The explanation as text for a terminal: ASCII, lines of at most 80
// characters but for the sentences of the engine, which run on.
std::string explanation_text(const Sizing& sizing);

// The same as one JSON object (its fields are listed in docs/reference.md),
// ending with a line feed. Numbers in the shortest form that reads back to
// the same double; not-a-number and the infinities as null.
std::string explanation_json(const Sizing& sizing);

// The standard check of one culvert as text (lines of at most 80
// characters) and as one JSON object without a line end: entrance, size,
// hw_inlet, hw_outlet, control, hw, allowed, enough, outlet_depth,
// outlet_velocity, least_size (null when none).
std::string standard_check_text(const StandardCheck& check);
std::string standard_check_json(const StandardCheck& check);

// The sentence on how the sizing ended when it gave no result or a doubtful
// one, as the report run says it on standard error; empty for a completed
// sizing. "the headwater depth HW = 2.5 m exceeds ...".
std::string outcome_sentence(const Sizing& sizing);

// The two sides of a comparison as the explanation shows them: at
// `decimals` places (an exponent from a million up), or, where those show
// the same text (so that a reader could not tell which is larger), each to
// seven significant digits.
std::pair<std::string, std::string> side_by_side(double left, double right, int decimals);

}  // namespace culvert
