#pragma once
// The one sizing call of every front end. The report run, the batch, the
// curve, the explanation, the page and the Python module size a design here,
// and read what they show from the value it returns: the three candidates and
// how each search stopped, the limiting condition, how the sizing ended, and
// the warnings about the design values. No front end repeats the choice of
// the sizing by run kind, the checks around it or their sentences.

#include <optional>
#include <string>
#include <vector>

#include "culvert/checks/design_checks.hpp"
#include "culvert/ground/run_end.hpp"
#include "culvert/hydraulics/design.hpp"
#include "culvert/selection/flow_conditions.hpp"
#include "culvert/selection/limit_selection.hpp"
#include "culvert/decimal/decimal_text.hpp"
#include "culvert/standard/order.hpp"
#include "culvert/standard/standard_check.hpp"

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

// The minimum specific energy yc + vc^2 / 2g of the chosen size, from the
// report's own yc and vc: the least headwater that could drive the flow at
// critical depth. Information for the explanation only (the standard check
// says what headwater the culvert needs); made for a completed sizing with
// an unsubmerged inlet, whose equations do not contain HW.
struct HeadwaterCheck {
    double needed;
    double HW;
    bool enough;
};

// What the other inlet option gives for the same design values.
struct OtherInlet {
    int INLET = 0;
    Outcome outcome = Outcome::UnknownRunKind;
    ExitStatus status = ExitStatus::Completed;
    const FlowCondition* limiting = nullptr;
    double size = 0.0;
};

// How much a sizing works out beside its result: `Result` what every front
// end shows; `Explained` also the trace of every test and the other inlet
// option, whatever the outcome.
// `Method` the method's result alone, without the standard check: for a
// search that sizes many variants of a design and needs only their outcome.
enum class Detail : unsigned char { Result, Explained, Method };

struct Sizing {
    int MODE = 0;
    int INLET = 0;
    // The design values of one barrel: Q is the discharge of the whole
    // crossing divided by `barrels`.
    DESIGN design;
    // Identical barrels side by side that share the discharge equally, and
    // the discharge of them all.
    int barrels = 1;
    double total_Q = 0.0;
    Outcome outcome = Outcome::UnknownRunKind;
    // The candidates, LIMIT, how the searches stopped and, for an arithmetic
    // failure, which and where (the values after it are not computed).
    Candidates results;
    // The condition LIMIT names, also when it rests on a search limit.
    const FlowCondition* limiting = nullptr;
    // One sentence per design value no engineer means, and last the
    // standard check's when the chosen size needs more than HW.
    std::vector<std::string> warnings;
    // For SearchLimit: which value is a search limit rather than a root.
    std::string search_limit;
    // The tests of the inlet option with every comparison, filled by the
    // selection itself as it chose LIMIT (empty when nothing was sized);
    // the notes of a sizing where no condition suits name each candidate's
    // failing comparison from it.
    SelectionTrace trace;
    // For a completed sizing with an unsubmerged inlet.
    std::optional<HeadwaterCheck> headwater_check;
    // The entrance of the standard check: the one asked for, or the
    // default of the run kind's shape.
    const Entrance* entrance = nullptr;
    // The standard check of the chosen size, for a completed sizing; its
    // warning is the last of `warnings` when the size needs more than HW.
    std::optional<StandardCheck> standard_check;
    // For an explained sizing and one where no condition suits.
    std::optional<OtherInlet> other_inlet;
    // The size to order of one barrel, when a catalogue was given and the
    // run kind is known: set by the standard check alone where the method
    // gives no size.
    std::optional<Order> order;

    // The standard check's warning; empty when there is none.
    std::string_view standard_warning() const;
    // The size of the limiting condition; NaN when there is none.
    double size() const;
    // The exit status of the run without arguments for this design.
    ExitStatus exit_status() const;
};

// Sizes a design of run kind MODE (WIDTH_SOUGHT, HEIGHT_SOUGHT,
// DIAMETER_SOUGHT) with inlet option INLET (1 unsubmerged, 2 submerged).
// The standard check takes `entrance`, or the default of the run kind's
// shape when it is null (choose_entrance says which names a shape takes).
// Never throws for anything the values hold.
Sizing size_design(int MODE, int INLET, const DESIGN& design, Detail detail = Detail::Result,
                   const Entrance* entrance = nullptr);

// What a front end may choose beyond the design values.
struct SizingChoices {
    const Entrance* entrance = nullptr;    // null: the default of the run kind's shape
    const Catalogue* catalogue = nullptr;  // the size to order is made when set
    int barrels = 1;                       // 1 to MAX_BARRELS
};
inline constexpr int MAX_BARRELS = 10;

// The discharge of one of `barrels` identical barrels side by side, which
// share Q equally.
double barrel_discharge(double Q, int barrels);

// One of `barrels` barrels: the design with its share of Q (one barrel: the
// design itself), and the values as its warnings name them (a share is a
// computed figure, to seven digits).
struct OneBarrel {
    DESIGN design;
    WrittenValues written;
};
OneBarrel one_barrel(const DESIGN& design, int barrels);

// The same with the choices: the design's Q is that of all `barrels`
// together; the method, the standard check and the size to order are those
// of one barrel with Q / barrels. One barrel sizes exactly as the call above.
// The catalogue must be of the run kind's shape (catalogue_for_run_kind).
Sizing size_design(int MODE, int INLET, const DESIGN& design, Detail detail, const SizingChoices& choices);

// What an explained sizing has beyond a result (the other inlet option),
// added to a sizing made with Detail::Result: the same as sizing it again
// with Detail::Explained, without the second sizing.
void add_explanation(Sizing& sizing);

}  // namespace culvert
