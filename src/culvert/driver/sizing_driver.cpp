#include "culvert/driver/sizing_driver.hpp"

#include "culvert/checks/design_checks.hpp"
#include "culvert/engine/sizing.hpp"
#include "culvert/wording/sentences.hpp"
#include "culvert/report/report_writer.hpp"

namespace culvert {

namespace {

// Connects channel 6 to OUTPUT.TXT, so that a report that cannot be written
// ends the run before anything else, and reads the design values in one read.
// An earlier report stays as it is until the new one is complete.
DESIGN open_report_and_read_design(Channels& channels, int MODE) {
    channels.open_report();
    const DESIGN d = read_design_values(channels.input(), MODE);
    return d;
}

// What the sizing writes on channel 6 (write_sizing_report: the report, or
// the headwater error's lines), and then, for a completed report, once it
// is in place, its closing line on the console. Returns 0 for a completed
// report, 1 otherwise.
ExitStatus OUTPUTHEAD(Channels& channels, const Sizing& sizing) {
    const bool completed = write_sizing_report(channels.report(), sizing);
    if (!completed) return ExitStatus::ProgramError;
    // The console line only once the report is safely in place.
    channels.complete_report();
    write_list(channels.console(), CLOSING_CONSOLE_LINE);
    return ExitStatus::Completed;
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
    if (sizing.outcome == Outcome::ArithmeticFailure) {
        // The report is dropped: the run ends with the failure's diagnostic.
        return {status, "", std::string(diagnostic_of(sizing.results.failure.fault)) + failure_detail(sizing)};
    }
    OUTPUTHEAD(channels, sizing);
    switch (sizing.outcome) {
        case Outcome::HeadwaterError:
            return {status, "culvert: " + headwater_sentence(sizing) + "; the error is in OUTPUT.TXT\n"};
        case Outcome::UnknownInlet:
            return {status, "culvert: " + unknown_inlet_sentence(INLET) +
                                "; nothing was sized, the report in OUTPUT.TXT says so\n"};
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
    // A value no culvert can have is no design: the run ends before sizing,
    // naming the value as the file has it (looked up only then).
    if (impossible_value(MODE, d).empty()) return d;
    const WrittenValues written{input.written(&d.Q),  input.written(&d.S0), input.written(&d.CLEN),
                                input.written(&d.HW), input.written(&d.TW), input.written(&d.RN),
                                input.written(&d.KE), input.written(&d.KX), input.written(&d.GIVEN)};
    if (const std::string problem = impossible_value(MODE, d, written); !problem.empty()) input.fail_value(problem);
    return d;
}

std::string unread_design_values_note(const InputReader& input, int MODE) {
    return input.unread_values_note(MODE == DIAMETER_SOUGHT ? 1 : 0);
}

SizingOutcome WIDTH(int INLET, Channels& channels) { return run_sizing(WIDTH_SOUGHT, INLET, channels); }
SizingOutcome HEIGHT(int INLET, Channels& channels) { return run_sizing(HEIGHT_SOUGHT, INLET, channels); }
SizingOutcome CIRCLE(int INLET, Channels& channels) { return run_sizing(DIAMETER_SOUGHT, INLET, channels); }

}  // namespace culvert
