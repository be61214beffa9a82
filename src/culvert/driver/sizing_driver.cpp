#include "culvert/driver/sizing_driver.hpp"

#include "culvert/engine/sizing.hpp"
#include "culvert/report/report_writer.hpp"

namespace culvert {

namespace {

// The line written on channel 6 for an INLET other than 1 or 2; the run goes
// on with zero sizes.
constexpr const char* BAD_INLET_LINE = "INLET SUBMERGED OPTION HAVE ONLY 1 OR 2";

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

SizingOutcome run_sizing(int MODE, int INLET, Channels& channels) {
    const DESIGN design = open_report_and_read_design(channels, MODE);
    if (const std::string note = unread_design_values_note(channels.input(), MODE); !note.empty()) {
        channels.diagnostics().write("culvert: warning: " + note + "\n");
    }
    const Sizing sizing = size_design(MODE, INLET, design);
    for (const std::string& warning : sizing.warnings) {
        channels.diagnostics().write("culvert: warning: " + warning + "\n");
    }
    const ExitStatus status = sizing.exit_status();
    switch (sizing.outcome) {
        case Outcome::HeadwaterError:
            write_headwater_error(channels.report(), INLET);
            return {status, "culvert: " + headwater_sentence(sizing) + "; the error is in OUTPUT.TXT\n"};
        case Outcome::ArithmeticFailure:
            // The report is dropped: the run ends with the failure's diagnostic.
            return {status, "", std::string(diagnostic_of(sizing.results.failure.fault)) + failure_detail(sizing)};
        default: break;
    }
    if (sizing.outcome == Outcome::UnknownInlet) write_list(channels.report(), BAD_INLET_LINE);
    OUTPUTHEAD(channels, MODE, INLET, sizing.results, design);
    switch (sizing.outcome) {
        case Outcome::UnknownInlet:
            return {status, "culvert: the inlet option INLET = " + std::to_string(INLET) +
                                " is neither 1 (unsubmerged) nor 2 (submerged); nothing was sized, "
                                "the report in OUTPUT.TXT says so\n"};
        case Outcome::NoSuitableCondition:
            return {status, "culvert: " + no_condition_sentence(sizing) + "; the report in OUTPUT.TXT says so\n"};
        case Outcome::SearchLimit:
            return {status, "culvert: warning: " + sizing.search_limit + "; the report in OUTPUT.TXT names " +
                                std::string(sizing.limiting->FLOWLABEL) + " all the same\n"};
        default: return {status, ""};
    }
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

std::string unread_design_values_note(const InputReader& input, int MODE) {
    return input.unread_values_note(MODE == DIAMETER_SOUGHT ? 1 : 0);
}

SizingOutcome WIDTH(int INLET, Channels& channels) { return run_sizing(WIDTH_SOUGHT, INLET, channels); }
SizingOutcome HEIGHT(int INLET, Channels& channels) { return run_sizing(HEIGHT_SOUGHT, INLET, channels); }
SizingOutcome CIRCLE(int INLET, Channels& channels) { return run_sizing(DIAMETER_SOUGHT, INLET, channels); }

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
