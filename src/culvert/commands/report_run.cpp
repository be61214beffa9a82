#include "culvert/commands/report_run.hpp"

#include "culvert/commands/sizing_options.hpp"

#include <exception>
#include <new>
#include <string_view>

#include "culvert/api/culvert.hpp"
#include "culvert/ground/run_end.hpp"

namespace culvert {

namespace {

SizingOutcome run_selected_sizing(Channels& channels) {
    int MODE = 0;
    int INLET = 0;
    read_mode_and_inlet(channels.input(), MODE, INLET);

    switch (MODE) {
        case 1: return WIDTH(INLET, channels);
        case 2: return HEIGHT(INLET, channels);
        case 3: return CIRCLE(INLET, channels);
        default:
            // Still on the console: no sizing driver has opened OUTPUT.TXT.
            write_list(channels.report(), "[ERROR]  Mode optional have only 1, 2 or 3.");
            write_list(channels.report(), "                     Check your input data.");
            return {ExitStatus::ProgramError, ""};
    }
}

int run_in(Channels& channels, TextSink& diagnostics) noexcept {
    try {
        channels.open_input();
        const SizingOutcome outcome = run_selected_sizing(channels);
        if (!outcome.diagnostic.empty()) {
            // A failure of the arithmetic ends the run as a diagnostic of the
            // input does, but arrives as a value: nothing is thrown.
            channels.abandon();
            return end_with(diagnostics, outcome.status, outcome.diagnostic);
        }
        channels.close();
        // Said once the report is in place: why the run ends with status 1 or 5.
        if (!outcome.closing_note.empty()) diagnostics.write(outcome.closing_note);
        return static_cast<int>(outcome.status);
    } catch (...) {
        // Leaving by an exception drops an unfinished report and keeps an earlier one.
        channels.abandon();
        return end_run_on_exception(diagnostics);
    }
}

}  // namespace

int run_program(const std::filesystem::path& directory, TextSink& console, TextSink& diagnostics) noexcept {
    try {
        Channels channels(directory, console, diagnostics);
        return run_in(channels, diagnostics);
    } catch (...) {
        return end_run_on_exception(diagnostics);
    }
}

int run_program(TextSink& console, TextSink& diagnostics) noexcept {
    Channels channels(console, diagnostics);
    return run_in(channels, diagnostics);
}

namespace {

class Discard final : public TextSink {
public:
    void write(std::string_view) override {}
};

// The size to order of the design of INPUT.TXT, read again as the run read it.
void say_order(const CatalogueChoice& catalogues, TextSink& diagnostics) {
    Discard console;
    Discard quiet;
    Channels channels(".", console, quiet);
    channels.open_input();
    int MODE = 0;
    int INLET = 0;
    read_mode_and_inlet(channels.input(), MODE, INLET);
    if (MODE < WIDTH_SOUGHT || MODE > DIAMETER_SOUGHT) return;
    const DESIGN design = read_design_values(channels.input(), MODE);
    const Shape shape = shape_of_run_kind(MODE);
    if (const std::string problem = catalogue_shape_problem(catalogues, shape); !problem.empty()) {
        diagnostics.write("culvert: no size to order: " + problem + "\n");
        return;
    }
    SizingChoices choices;
    choices.catalogue = &catalogues.for_shape(shape);
    const Sizing sizing = size_design(MODE, INLET, design, Detail::Result, choices);
    if (const std::string order = order_sentence(sizing); !order.empty()) diagnostics.write("culvert: " + order + "\n");
}

}  // namespace

int run_program_with_catalogues(const std::vector<std::string>& files, TextSink& console, TextSink& diagnostics) noexcept {
    try {
        const CatalogueChoiceReading reading = read_catalogue_files(files);
        if (!reading.problem.empty()) {
            diagnostics.write("culvert: " + reading.problem + "\n");
            return static_cast<int>(ExitStatus::InputOrFile);
        }
        const int status = run_program(console, diagnostics);
        // Every design that was read and sized, also where the method gave
        // no size (no condition suits, the width run's headwater rule, a
        // failure of the arithmetic): the standard check alone then sets it.
        const bool sized = status == static_cast<int>(ExitStatus::Completed) ||
                           status == static_cast<int>(ExitStatus::ProgramError) ||
                           status == static_cast<int>(ExitStatus::SquareRoot) ||
                           status == static_cast<int>(ExitStatus::IntegerPower) ||
                           status == static_cast<int>(ExitStatus::SearchLimit);
        if (sized) {
            try {
                say_order(reading.choice, diagnostics);
            } catch (const RunEnd&) {
                // The run read the same file a moment ago; if it has gone, there is no order to say.
            }
        }
        return status;
    } catch (...) {
        return end_run_on_exception(diagnostics);
    }
}

}  // namespace culvert
