#include "culvert/driver/sizing_driver.hpp"

#include "culvert/circle/circle_sizing.hpp"
#include "culvert/height/height_sizing.hpp"
#include "culvert/report/report_writer.hpp"
#include "culvert/width/width_sizing.hpp"

namespace culvert {

namespace {

// The line written on channel 6 for an INLET other than 1 or 2; the run goes
// on with zero sizes.
constexpr const char* BAD_INLET_LINE = "INLET SUBMERGED OPTION HAVE ONLY 1 OR 2";

struct RunKindSteps {
    int MODE;
    bool reads_given;       // a pipe has no given dimension: eight values are read
    bool checks_headwater;  // the width run stops when HW does not suit the given height
    Candidates (*size)(int INLET, const DESIGN& design);
};

constexpr RunKindSteps WIDTH_STEPS{WIDTH_SOUGHT, true, true, size_width};
constexpr RunKindSteps HEIGHT_STEPS{HEIGHT_SOUGHT, true, false, size_height};
constexpr RunKindSteps CIRCLE_STEPS{DIAMETER_SOUGHT, false, false, size_circle};

// Connects channel 6 to OUTPUT.TXT, reads the design values in one read and,
// once that read succeeded, empties the report file: an error in the design
// values leaves an earlier report intact.
DESIGN open_report_and_read_design(Channels& channels, bool read_given) {
    channels.open_report();
    DESIGN d;
    InputReader& input = channels.input();
    if (read_given) {
        input.read({&d.Q, &d.S0, &d.CLEN, &d.HW, &d.TW, &d.RN, &d.KE, &d.KX, &d.GIVEN});
    } else {
        input.read({&d.Q, &d.S0, &d.CLEN, &d.HW, &d.TW, &d.RN, &d.KE, &d.KX});
    }
    channels.begin_report();
    return d;
}

void write_headwater_error(TextSink& report, int INLET) {
    write_list(report, "     [ERROR]     ");
    if (INLET == 1) {
        write_list(report, "     Headwater depth must be great equal than");
        write_list(report, "     (1.2*Culvert height) when inlet unsubmerged condtion");
    } else {
        write_list(report, "     Headwater depth must be less than");
        write_list(report, "     (1.2*Culvert height) when inlet submerged condition");
    }
    write_list(report, "     Check your input data");
}

ExitStatus run_sizing(const RunKindSteps& kind, int INLET, Channels& channels) {
    const DESIGN design = open_report_and_read_design(channels, kind.reads_given);
    if (kind.checks_headwater && !headwater_suits_inlet(INLET, design)) {
        write_headwater_error(channels.report(), INLET);
        return ExitStatus::ProgramError;
    }
    if (INLET != 1 && INLET != 2) write_list(channels.report(), BAD_INLET_LINE);
    const Candidates results = kind.size(INLET, design);
    return OUTPUTHEAD(channels, kind.MODE, INLET, results, design);
}

}  // namespace

ExitStatus WIDTH(int INLET, Channels& channels) { return run_sizing(WIDTH_STEPS, INLET, channels); }
ExitStatus HEIGHT(int INLET, Channels& channels) { return run_sizing(HEIGHT_STEPS, INLET, channels); }
ExitStatus CIRCLE(int INLET, Channels& channels) { return run_sizing(CIRCLE_STEPS, INLET, channels); }

ExitStatus OUTPUTHEAD(Channels& channels, int MODE, int INLET, const Candidates& results,
                      const DESIGN& design) {
    const bool completed = write_report(channels.report(), MODE, INLET, results, design);
    if (!completed) return ExitStatus::ProgramError;
    // The console line only once the report itself is safely written.
    channels.flush_report();
    write_list(channels.console(), CLOSING_CONSOLE_LINE);
    return ExitStatus::Completed;
}

}  // namespace culvert
