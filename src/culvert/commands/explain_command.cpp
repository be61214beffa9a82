#include "culvert/commands/explain_command.hpp"

#include "culvert/api/culvert.hpp"
#include "culvert/ground/platform.hpp"
#include "culvert/ground/run_end.hpp"

namespace culvert {

namespace {

// A console sink that keeps nothing: the design is read through the
// channels, but no report is written.
class Discard final : public TextSink {
public:
    void write(std::string_view) override {}
};

int explain(const ExplainOptions& options, TextSink& out, TextSink& err) {
    Discard console;
    Channels channels(".", console, err);
    int MODE = 0;
    int INLET = 0;
    DESIGN design;
    // An input diagnostic ends the command as it ends the report run (a
    // RunEnd, caught below).
    // The name as given, in UTF-8 (a Windows path would otherwise be read in its code page).
    channels.open_input_file(platform::path_from_utf8(options.input));
    read_mode_and_inlet(channels.input(), MODE, INLET);
    // The report run reads the design values only for a run kind it knows;
    // for another it ends at once with status 1.
    std::string reading_note;
    if (MODE >= WIDTH_SOUGHT && MODE <= DIAMETER_SOUGHT) {
        design = read_design_values(channels.input(), MODE);
        reading_note = unread_design_values_note(channels.input(), MODE);
    }
    CatalogueChoice catalogues;
    const ChosenSizing chosen = choose_sizing(MODE, options.sizing, catalogues);
    if (!chosen.problem.empty()) {
        err.write("culvert: explain: " + chosen.problem + (chosen.entrance_problem ? " (see culvert --help)\n" : "\n"));
        return static_cast<int>(ExitStatus::InputOrFile);
    }
    Sizing sizing = size_design(MODE, INLET, design, Detail::Explained, chosen.choices);
    // The reading's warning first, as the report run gives it.
    if (!reading_note.empty()) sizing.warnings.insert(sizing.warnings.begin(), reading_note);
    out.write(options.json ? explanation_json(sizing) : explanation_text(sizing));
    return static_cast<int>(sizing.exit_status());
}

}  // namespace

int run_explain_command(const ExplainOptions& options, TextSink& out, TextSink& err) {
    // As the report run ends: an input diagnostic with its status (2), out
    // of memory or a failure the program has no diagnostic for with 6.
    try {
        return explain(options, out, err);
    } catch (...) {
        return end_run_on_exception(err);
    }
}

}  // namespace culvert
