#pragma once
// The sentences that say why a sizing came out as it did, for every front
// end: the headwater rule a design broke, where an arithmetic failure was
// met, each candidate's first failing comparison in words and in short, what
// the other inlet option gives, why no condition suits, and a standard check
// whose values give no headwater. They read the sizing's outcome and trace;
// the engine below them computes, and says nothing but its warnings.

#include <string>
#include <string_view>
#include <vector>

#include "culvert/decimal/decimal_text.hpp"
#include "culvert/engine/sizing.hpp"

namespace culvert {

// Where a check gives a headwater that is not a number (values out of their
// range, such as Q = 0): "the standard check of the diameter 1.2 m gives a
// headwater that is not a number; hint: the discharge Q = 0 m3/s is not
// positive". Empty when both headwaters are numbers.
std::string unusable_check_sentence(const StandardCheck& check, const DESIGN& design);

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

// For each candidate of a traced sizing, its first comparison that fails,
// in words ("CR: 1.2 x 1.172 m = 1.407 m is less than HW = 2.5 m: the inlet
// would be submerged"); in short ("CR: 1.2 h < HW"). A candidate with two
// tests (CR1 and CR2, PR1 and PR2) is named by the one that got further.
// Empty for a candidate whose test passed.
std::vector<std::string> failing_comparisons(const Sizing& sizing);
std::vector<std::string> failing_comparisons_in_short(const Sizing& sizing);
// The short notes of the candidates that failed, in brackets after a space:
// " (CBn: TW >= yc; CBa: S0 >= Sc; CR: 1.2 h < HW)"; empty when none failed.
std::string bracketed_failing_comparisons(const Sizing& sizing);

// The width run's headwater rule for an inlet option: "an unsubmerged
// inlet needs HW at most 1.2 times the given height", "a submerged inlet
// needs HW above 1.2 times the given height". The rule is worded once, for
// this sentence, headwater_sentence and the short form below.
std::string headwater_rule_sentence(int INLET);
// The same broken, in two or three words for a picture: "HW above 1.2 H",
// "HW not above 1.2 H".
std::string_view headwater_rule_in_short(int INLET);

// A run kind or an inlet option the program does not know, for every front
// end (each says after it what it did not do): "the run selector MODE = 4
// is neither 1 (width), 2 (height) nor 3 (diameter)", with `file` named
// after MODE where given ("the run selector MODE = 4 in design.txt is
// neither ..."); "the inlet option INLET = 3 is neither 1 (unsubmerged) nor
// 2 (submerged)".
std::string unknown_run_kind_sentence(int MODE, std::string_view file = {});
std::string unknown_inlet_sentence(int INLET);

// What the other inlet option gives, in words: "a submerged inlet gives PFn,
// 1.234 m", "a submerged inlet suits no condition either".
std::string other_inlet_sentence(const Sizing& sizing);

// Why no condition suits, in short, for the notes of the front ends:
// "no flow condition suits this design (CBn: TW >= yc; CBa: ...; CR: 1.2 h <
// HW); a submerged inlet gives PFn, 1.234 m".
std::string no_condition_sentence(const Sizing& sizing);

// How the discharge is shared, for a sizing of several barrels: "3 barrels
// side by side, 1.5 m3/s each"; empty for one barrel.
std::string barrels_sentence(const Sizing& sizing);

// The size to order, for a sizing with a catalogue: "the size to order is
// a box 1.2 m wide and 0.9 m high (the shipped series), set by the standard check: it needs HW =
// 1.43 m by inlet control (outlet control 1.211 m), outlet velocity 2.1 m/s";
// "the method found no size; ..." first where the method gave none; "no
// size to order: <why>" where the catalogue has none. Empty without a
// catalogue.
std::string order_sentence(const Sizing& sizing);

}  // namespace culvert
