#include "culvert/engine/sizing.hpp"

#include <cmath>
#include <limits>

#include "culvert/checks/design_checks.hpp"
#include "culvert/circle/circle_sizing.hpp"
#include "culvert/decimal/decimal_text.hpp"
#include "culvert/height/height_sizing.hpp"
#include "culvert/width/width_sizing.hpp"

namespace culvert {

namespace {

Candidates (*sizing_of(int MODE))(int INLET, const DESIGN& design, SelectionTrace* trace) {
    switch (MODE) {
        case WIDTH_SOUGHT: return size_width;
        case HEIGHT_SOUGHT: return size_height;
        case DIAMETER_SOUGHT: return size_circle;
        default: return nullptr;
    }
}

// The minimum specific energy of the chosen size, as information.
void note_minimum_energy(Sizing& s) {
    const std::size_t k = s.limiting->size_entry;
    const double YC = s.results.YC[k];
    const double VC = s.results.VC[k];
    const double needed = YC + VC * VC / (double(2.0f) * GRAV);
    s.headwater_check = HeadwaterCheck{needed, s.design.HW, !(s.design.HW < needed)};
}

// The standard check of the chosen size, and its warning when HW is short.
void check_by_standard(Sizing& s) {
    s.standard_check = check_culvert(s.MODE, s.size(), *s.entrance, s.design);
    if (std::string warning = standard_check_warning(*s.standard_check); !warning.empty()) {
        s.warnings.push_back(std::move(warning));
    }
}

// Whether a sizing makes the standard check of its size: the other inlet
// option of an explanation needs only its outcome and size.
enum class Check : bool { No, Yes };

// `written`: the values as the warnings name them.
Sizing sized(int MODE, int INLET, const DESIGN& design, const Entrance* entrance, Check check,
             const WrittenValues& written = {});

// The other inlet option, for an explained sizing and for one where no
// condition suits (the trace of the tests is filled by the sizing itself).
void explain(Sizing& s, Detail detail) {
    const bool none = s.outcome == Outcome::NoSuitableCondition;
    if (detail == Detail::Method || (detail != Detail::Explained && !none)) return;
    // A run kind the program does not know has no design values read and no
    // other inlet option to try.
    if (s.outcome == Outcome::UnknownRunKind) return;
    if (s.INLET == 1 || s.INLET == 2) {
        const Sizing other = sized(s.MODE, 3 - s.INLET, s.design, s.entrance, Check::No);
        s.other_inlet = OtherInlet{other.INLET, other.outcome, other.exit_status(), other.limiting, other.size()};
    }
}

}  // namespace

std::string_view Sizing::standard_warning() const {
    if (!standard_check || standard_check->enough) return {};
    return warnings.back();
}

double Sizing::size() const {
    if (limiting == nullptr) return std::numeric_limits<double>::quiet_NaN();
    return results.SIZE[limiting->size_entry];
}

ExitStatus Sizing::exit_status() const {
    switch (outcome) {
        case Outcome::Completed: return ExitStatus::Completed;
        case Outcome::NoSuitableCondition:
        case Outcome::HeadwaterError:
        case Outcome::UnknownInlet:
        case Outcome::UnknownRunKind: return ExitStatus::ProgramError;
        case Outcome::SearchLimit: return ExitStatus::SearchLimit;
        case Outcome::ArithmeticFailure: return exit_status_of(results.failure.fault);
    }
    return ExitStatus::Unexpected;
}

namespace {

// The sizing and its checks, without the other inlet option. Its selection
// fills the trace as it selects.
Sizing sized(int MODE, int INLET, const DESIGN& design, const Entrance* entrance, Check check,
             const WrittenValues& written) {
    Sizing s;
    s.MODE = MODE;
    s.INLET = INLET;
    s.design = design;
    s.total_Q = design.Q;
    s.entrance = entrance != nullptr ? entrance : &default_entrance(shape_of_run_kind(MODE));
    const auto size = sizing_of(MODE);
    if (size == nullptr) return s;  // UnknownRunKind
    s.warnings = plausibility_warnings(MODE, design, written);
    // The width run checks the headwater against the given height first:
    // the candidates of an inlet it does not suit are not sized at all.
    if (MODE == WIDTH_SOUGHT && !headwater_suits_inlet(INLET, design)) {
        s.outcome = Outcome::HeadwaterError;
        return s;
    }
    s.results = size(INLET, design, &s.trace);
    if (s.results.failure) {
        s.outcome = Outcome::ArithmeticFailure;
        return s;
    }
    s.limiting = find_flow_condition(INLET, s.results.LIMIT);
    if (s.limiting == nullptr) {
        s.outcome = INLET == 1 || INLET == 2 ? Outcome::NoSuitableCondition : Outcome::UnknownInlet;
    } else if (auto problem = search_limit_in_result(MODE, INLET, s.results, design)) {
        s.outcome = Outcome::SearchLimit;
        s.search_limit = std::move(*problem);
    } else {
        s.outcome = Outcome::Completed;
        if (INLET == 1) note_minimum_energy(s);
        if (check == Check::Yes) check_by_standard(s);
    }
    return s;
}

}  // namespace

void add_explanation(Sizing& sizing) {
    if (!sizing.other_inlet) explain(sizing, Detail::Explained);
}

Sizing size_design(int MODE, int INLET, const DESIGN& design, Detail detail, const Entrance* entrance) {
    Sizing s = sized(MODE, INLET, design, entrance, detail == Detail::Method ? Check::No : Check::Yes);
    explain(s, detail);
    return s;
}

double barrel_discharge(double Q, int barrels) {
    // One barrel divides by nothing, so its sizing is the same to the bit.
    return barrels == 1 ? Q : Q / double(barrels);
}

OneBarrel one_barrel(const DESIGN& design, int barrels) {
    OneBarrel barrel{design, {}};
    if (barrels != 1) {
        barrel.design.Q = barrel_discharge(design.Q, barrels);
        barrel.written.Q = seven_digit_figure(barrel.design.Q);
    }
    return barrel;
}

Sizing size_design(int MODE, int INLET, const DESIGN& design, Detail detail, const SizingChoices& choices) {
    const OneBarrel barrel = one_barrel(design, choices.barrels);
    Sizing s = sized(MODE, INLET, barrel.design, choices.entrance, detail == Detail::Method ? Check::No : Check::Yes,
                     barrel.written);
    s.barrels = choices.barrels;
    s.total_Q = design.Q;
    explain(s, detail);
    if (choices.catalogue != nullptr && sizing_of(MODE) != nullptr) {
        std::optional<double> method_size;
        std::optional<double> least;
        if (s.outcome == Outcome::Completed) {
            method_size = s.size();
            least = s.standard_check->least_size;
        }
        s.order = order_size(MODE, method_size, least, *s.entrance, s.design, *choices.catalogue);
    }
    return s;
}

}  // namespace culvert
