#include "culvert/driver/sizing_driver.hpp"

#include "culvert/checks/design_checks.hpp"
#include "culvert/circle/circle_sizing.hpp"
#include "culvert/height/height_sizing.hpp"
#include "culvert/report/report_writer.hpp"
#include "culvert/selection/flow_conditions.hpp"
#include "culvert/decimal/decimal_text.hpp"
#include "culvert/width/width_sizing.hpp"

namespace culvert {

namespace {

// The line written on channel 6 for an INLET other than 1 or 2; the run goes
// on with zero sizes.
constexpr const char* BAD_INLET_LINE = "INLET SUBMERGED OPTION HAVE ONLY 1 OR 2";

struct RunKindSteps {
    int MODE;               // a pipe (MODE 3) has no given dimension: eight values are read
    bool checks_headwater;  // the width run stops when HW does not suit the given height
    Candidates (*size)(int INLET, const DESIGN& design);
};

constexpr RunKindSteps WIDTH_STEPS{WIDTH_SOUGHT, true, size_width};
constexpr RunKindSteps HEIGHT_STEPS{HEIGHT_SOUGHT, false, size_height};
constexpr RunKindSteps CIRCLE_STEPS{DIAMETER_SOUGHT, false, size_circle};

// Connects channel 6 to OUTPUT.TXT, so that a report that cannot be written
// ends the run before anything else, and reads the design values in one read.
// An earlier report stays as it is until the new one is complete.
DESIGN open_report_and_read_design(Channels& channels, int MODE) {
    channels.open_report();
    const DESIGN d = read_design_values(channels.input(), MODE);
    return d;
}

// The second line states the rule the check applies (it once said the
// opposite: "must be great equal than" for the unsubmerged inlet and "must be
// less than" for the submerged one).
void write_headwater_error(TextSink& report, int INLET) {
    write_list(report, "     [ERROR]     ");
    if (INLET == 1) {
        write_list(report, "     Headwater depth must be less equal than");
        write_list(report, "     (1.2*Culvert height) when inlet unsubmerged condtion");
    } else {
        write_list(report, "     Headwater depth must be greater than");
        write_list(report, "     (1.2*Culvert height) when inlet submerged condition");
    }
    write_list(report, "     Check your input data");
}

std::string number(double value) { return shortest_decimal(value); }

std::string headwater_note(int INLET, const DESIGN& d) {
    const std::string headwater = "the headwater depth HW = " + number(d.HW) + " m";
    // Shown with the decimal 1.2: the check's single-precision factor would
    // print as 2.4000000953674316 for a height of 2.
    const std::string limit = "1.2 times the given height (" + number(1.2 * d.GIVEN) + " m)";
    if (INLET == 1) {
        return "culvert: " + headwater + " exceeds " + limit +
               ", the most an unsubmerged inlet allows; the error is in OUTPUT.TXT\n";
    }
    return "culvert: " + headwater + " does not exceed " + limit +
           ", as a submerged inlet requires; the error is in OUTPUT.TXT\n";
}

SizingOutcome run_sizing(const RunKindSteps& kind, int INLET, Channels& channels) {
    const DESIGN design = open_report_and_read_design(channels, kind.MODE);
    for (const std::string& warning : plausibility_warnings(kind.MODE, design)) {
        channels.diagnostics().write("culvert: warning: " + warning + "\n");
    }
    if (kind.checks_headwater && !headwater_suits_inlet(INLET, design)) {
        write_headwater_error(channels.report(), INLET);
        return {ExitStatus::ProgramError, headwater_note(INLET, design)};
    }
    const bool known_inlet = INLET == 1 || INLET == 2;
    if (!known_inlet) write_list(channels.report(), BAD_INLET_LINE);
    Candidates results;
    try {
        results = kind.size(INLET, design);
    } catch (RunEnd& end) {
        end.set_hint(out_of_range_hint(kind.MODE, design));
        throw;
    }
    const ExitStatus status = OUTPUTHEAD(channels, kind.MODE, INLET, results, design);
    if (status != ExitStatus::Completed) {
        if (!known_inlet) {
            return {status, "culvert: the inlet option INLET = " + std::to_string(INLET) +
                                " is neither 1 (unsubmerged) nor 2 (submerged); nothing was sized, "
                                "the report in OUTPUT.TXT says so\n"};
        }
        return {status, "culvert: no flow condition suits this design; the report in OUTPUT.TXT says so\n"};
    }
    if (const auto problem = search_limit_in_result(kind.MODE, INLET, results, design)) {
        const FlowCondition* condition = find_flow_condition(INLET, results.LIMIT);
        return {ExitStatus::SearchLimit, "culvert: warning: " + *problem + "; the report in OUTPUT.TXT names " +
                                             std::string(condition->FLOWLABEL) + " all the same\n"};
    }
    return {status, ""};
}

}  // namespace

void read_mode_and_inlet(InputReader& input, int& MODE, int& INLET) {
    input.skip_line();
    input.skip_line();
    input.skip_line();
    input.read({&MODE, &INLET});
    input.skip_line();
}

DESIGN read_design_values(InputReader& input, int MODE) {
    DESIGN d;
    if (MODE == DIAMETER_SOUGHT) {
        input.read({&d.Q, &d.S0, &d.CLEN, &d.HW, &d.TW, &d.RN, &d.KE, &d.KX});
    } else {
        input.read({&d.Q, &d.S0, &d.CLEN, &d.HW, &d.TW, &d.RN, &d.KE, &d.KX, &d.GIVEN});
    }
    return d;
}

SizingOutcome WIDTH(int INLET, Channels& channels) { return run_sizing(WIDTH_STEPS, INLET, channels); }
SizingOutcome HEIGHT(int INLET, Channels& channels) { return run_sizing(HEIGHT_STEPS, INLET, channels); }
SizingOutcome CIRCLE(int INLET, Channels& channels) { return run_sizing(CIRCLE_STEPS, INLET, channels); }

ExitStatus OUTPUTHEAD(Channels& channels, int MODE, int INLET, const Candidates& results,
                      const DESIGN& design) {
    const bool completed = write_report(channels.report(), MODE, INLET, results, design);
    if (!completed) return ExitStatus::ProgramError;
    // The console line only once the report is safely in place.
    channels.complete_report();
    write_list(channels.console(), CLOSING_CONSOLE_LINE);
    return ExitStatus::Completed;
}

}  // namespace culvert
