#pragma once
// What to change in a design that gives no usable result: the nearest
// values of HW and of a box's given dimension, and the other inlet option,
// for which the design gives one. Every change is sized again with
// size_design, at exactly the value it names, before it is offered.
//
// Two kinds of design ask for changes:
// - one where no flow condition suits: a change is offered when the sizing
//   then completes (a limiting condition whose size is a root);
// - one whose chosen size the standard check finds short of HW: a change is
//   offered when the sizing then completes and the standard check of its
//   size finds HW enough (HW is then both the method's design headwater and
//   the check's allowed headwater), a culvert that can be built as sized.
//
// The search of a value: points on a millimetre grid outward from the
// design's value, a quarter further apart at each step, up to ten times the
// value and at least 10 m beyond it, down to 1 mm; between the last point
// that fails and the first that gives a result, bisection to the millimetre.
// The value offered is that grid point, which sized again gives the result
// (a window narrower than the step between two points can be missed: the
// curve of HW shows the whole picture). At most 400 sizings in all.

#include <optional>
#include <vector>

#include "culvert/engine/sizing.hpp"

namespace culvert {

enum class Change : unsigned char {
    HW,     // the headwater depth HW, m
    Given,  // a box's given dimension (the height of run kind 1, the width of 2), m
    Inlet,  // the inlet option INLET
};

struct Suggestion {
    Change change = Change::HW;
    // The new HW or given dimension, a whole number of millimetres (read
    // back from its shortest text it is the same double); the new INLET.
    double value = 0.0;
    // What the design gives with it: the limiting condition and its size.
    const FlowCondition* limiting = nullptr;
    double size = 0.0;
};

// Why a sizing asks for changes, if it does.
enum class Shortfall : unsigned char {
    None,         // a result that needs no change, or an outcome no change of these helps
    NoCondition,  // no flow condition suits the design
    ShortCheck,   // the standard check finds the chosen size short of HW
};
Shortfall shortfall_of(const Sizing& sizing);

// How far the search goes: every change, or the first entry of the list
// only (the batch's short message, which names one change).
enum class Reach : unsigned char { All, First };

// The changes that give the design a result, verified: the HW entries
// first, the nearer to the design's HW first, then the given dimension's
// (run kinds 1 and 2) the same way, then the other inlet option. Empty when
// the sizing asks for none (shortfall_of gives None) or none is found. Uses
// the sizing's entrance; a pure function of the sizing.
std::vector<Suggestion> suggest_changes(const Sizing& sizing, Reach reach = Reach::All);

// For a sizing whose chosen size the standard check finds short: the
// allowed headwater that size needs, rounded up to the millimetre, with
// which the standard check of the same size finds it enough (checked
// again). The size is kept, not sized again: the method would give another.
// None for any other sizing.
std::optional<double> headwater_for_chosen_size(const Sizing& sizing);

// "HW", "given", "INLET": the names of the changes in explain's JSON.
const char* change_word(Change change);

}  // namespace culvert
