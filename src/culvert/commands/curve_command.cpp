#include "culvert/commands/curve_command.hpp"

#include <algorithm>
#include <exception>
#include <new>
#include <variant>
#include <vector>

#include "culvert/api/culvert.hpp"
#include "culvert/ground/platform.hpp"
#include "culvert/ground/run_end.hpp"

namespace culvert {

namespace {

constexpr const char* HELP_HINT = " (see culvert --help)\n";

// A refused option: one line and the hint to --help.
int usage_problem(TextSink& err, const std::string& problem) {
    err.write("culvert: curve: " + problem + HELP_HINT);
    return static_cast<int>(ExitStatus::InputOrFile);
}

// A console sink that keeps nothing: the curve reads its design through the
// channels but writes no report.
class Discard final : public TextSink {
public:
    void write(std::string_view) override {}
};

struct ReadDesign {
    int MODE = 0;
    int INLET = 0;
    DESIGN design;
};

int write_text(const std::string& text, const CurveOptions& options, TextSink& out, TextSink& err) {
    if (options.output.empty()) {
        out.write(text);
        return 0;
    }
    try {
        // The batch table's output file: a temporary file beside it, renamed
        // over it once complete, and removed if the command is interrupted.
        ReplacingFile file(options.output, OUTPUT_FILE);
        file.open();
        file.write(text);
        file.complete();
    } catch (const RunEnd& end) {
        err.write("culvert: curve: " + end.diagnostic() + "\n");
        return static_cast<int>(end.status());
    }
    return 0;
}

// The catalogue of the size to order: the user's file, or the shipped
// series of the shape.
std::variant<Catalogue, std::string> catalogue_for(const CurveOptions& options, Shape shape) {
    if (options.catalogue.empty()) return standard_catalogue(shape);
    CatalogueReading reading = read_catalogue_file(options.catalogue);
    if (!reading.catalogue) return reading.problem;
    if (reading.catalogue->shape != shape) {
        return "the catalogue " + options.catalogue + " lists " +
               (reading.catalogue->shape == Shape::Pipe ? "pipes" : "boxes") + ", and the design's culvert is " +
               (shape == Shape::Pipe ? "a pipe" : "a box");
    }
    return std::move(*reading.catalogue);
}

// The performance curve of the design, sized already with the entrance of
// its standard check and, without --size, the catalogue of its size to order
// (`series`, or the problem that refused the catalogue: said after the
// design's warnings).
int draw_performance(const CurveOptionValues& parsed, const ReadDesign& read, const CurveOptions& options,
                     const Sizing& sizing, const Catalogue* series, const std::string& catalogue_problem,
                     TextSink& out, TextSink& err) {
    const auto range = curve_range_of(parsed, options.texts, COMMAND_LINE_OPTIONS, read.design);
    if (const std::string* problem = std::get_if<std::string>(&range)) return usage_problem(err, *problem);
    const CurveRange& r = std::get<CurveRange>(range);
    // The standard check of the method's size is not of the culvert drawn.
    for (const std::string& warning : sizing.warnings) {
        if (warning != sizing.standard_warning()) err.write("culvert: warning: " + warning + "\n");
    }
    PerformanceCulvert culvert;
    culvert.MODE = read.MODE;
    culvert.entrance = sizing.entrance;
    culvert.barrels = parsed.barrels;
    DESIGN design = read.design;
    if (parsed.size) {
        if (!options.catalogue.empty()) {
            return usage_problem(err, "--catalogue " + options.catalogue + " chooses the size to order, and --size " +
                                          *options.texts.size + " gives the size: give one of them");
        }
        culvert.size = *parsed.size;
    } else {
        if (series == nullptr) {
            err.write("culvert: curve: " + catalogue_problem + "\n");
            return static_cast<int>(ExitStatus::InputOrFile);
        }
        if (!sizing.order || !sizing.order->size) {
            const std::string reason = sizing.order ? sizing.order->reason : "the design is not sized";
            err.write("culvert: curve: no size to order from the " +
                      (options.catalogue.empty() ? std::string("shipped catalogue") : "catalogue " + options.catalogue) +
                      ": " + reason + "; give the culvert's size with --size\n");
            return static_cast<int>(ExitStatus::ProgramError);
        }
        culvert.size = *sizing.order->size;
        culvert.order_source = series->source;
        // The catalogue's own given side, which the order checked.
        if (sizing.order->check) design.GIVEN = sizing.order->check->given;
    }
    const PerformanceCurve curve = compute_performance_curve(culvert, design, r.from, r.to, r.steps, parsed.marks);
    return write_text(options.csv ? performance_csv(curve) : performance_svg(curve), options, out, err);
}

int draw_curve(const CurveOptions& options, TextSink& out, TextSink& err) {
    auto parsing = read_curve_options(options.texts, COMMAND_LINE_OPTIONS);
    if (const std::string* problem = std::get_if<std::string>(&parsing)) return usage_problem(err, *problem);
    const CurveOptionValues& parsed = std::get<CurveOptionValues>(parsing);

    Discard console;
    Channels channels(".", console, err);
    ReadDesign read;
    try {
        // The name as given, in UTF-8 (a Windows path would otherwise be read in its code page).
        channels.open_input_file(platform::path_from_utf8(options.input));
        read_mode_and_inlet(channels.input(), read.MODE, read.INLET);
        // The report run reads the design values only for a run kind it knows.
        if (read.MODE >= WIDTH_SOUGHT && read.MODE <= DIAMETER_SOUGHT) {
            read.design = read_design_values(channels.input(), read.MODE);
            if (const std::string note = unread_design_values_note(channels.input(), read.MODE); !note.empty()) {
                err.write("culvert: warning: " + note + "\n");
            }
        }
    } catch (const RunEnd& end) {
        err.write("culvert: " + end.diagnostic() + "\n");
        return static_cast<int>(end.status());
    }

    // The entrance of the standard check, for a run kind that has a shape,
    // and the catalogue of the sizes to order: with --catalogue, and for the
    // performance curve of the size to order (no --size) the shipped series
    // without it. A refused catalogue ends the sizing curve here, the
    // performance curve once it has warned.
    SizingChoices choices{nullptr, nullptr, parsed.barrels};
    std::optional<Catalogue> catalogue;
    std::string catalogue_problem;
    if (read.MODE >= WIDTH_SOUGHT && read.MODE <= DIAMETER_SOUGHT) {
        const Shape shape = shape_of_run_kind(read.MODE);
        const EntranceChoice entrance = choose_entrance(shape, options.entrance);
        if (entrance.entrance == nullptr) return usage_problem(err, entrance.problem);
        choices.entrance = entrance.entrance;
        if (options.texts.performance ? !parsed.size : !options.catalogue.empty()) {
            auto reading = catalogue_for(options, shape);
            if (const std::string* problem = std::get_if<std::string>(&reading)) {
                if (!options.texts.performance) {
                    err.write("culvert: curve: " + *problem + "\n");
                    return static_cast<int>(ExitStatus::InputOrFile);
                }
                catalogue_problem = *problem;
            } else {
                catalogue = std::get<Catalogue>(std::move(reading));
                choices.catalogue = &*catalogue;
            }
        }
    }

    // The design itself, sized once: its warnings, whether its run kind and
    // inlet option can be drawn at all, the curve's design point and the
    // performance curve's size to order.
    const Sizing design_point = size_design(read.MODE, read.INLET, read.design, Detail::Result, choices);
    if (options.texts.performance) {
        // The performance of a culvert needs no inlet option.
        if (design_point.outcome == Outcome::UnknownRunKind) {
            err.write("culvert: curve: " + options.input + ": " + unknown_run_kind_sentence(read.MODE) +
                      "; nothing was drawn\n");
            return static_cast<int>(ExitStatus::ProgramError);
        }
        return draw_performance(parsed, read, options, design_point, choices.catalogue, catalogue_problem, out, err);
    }
    // The standard check's warning comes once the curve is out.
    for (const std::string& warning : design_point.warnings) {
        if (warning != design_point.standard_warning()) err.write("culvert: warning: " + warning + "\n");
    }
    if (design_point.outcome == Outcome::UnknownRunKind || design_point.outcome == Outcome::UnknownInlet) {
        err.write("culvert: curve: " + options.input + ": " + outcome_sentence(design_point) + "\n");
        return static_cast<int>(ExitStatus::ProgramError);
    }

    const auto range = curve_range_of(parsed, options.texts, COMMAND_LINE_OPTIONS, read.design);
    if (const std::string* problem = std::get_if<std::string>(&range)) return usage_problem(err, *problem);
    const CurveRange& r = std::get<CurveRange>(range);

    const Curve curve = compute_curve(design_point, read.design, parsed.quantity->quantity, r.from, r.to, r.steps,
                                      choices, parsed.marks);
    if (const int status = write_text(options.csv ? curve_csv(curve) : curve_svg(curve), options, out, err);
        status != 0) {
        return status;
    }
    // What the report run warns of the design's own result, once the curve is out.
    if (!curve.design_point.standard_warning.empty()) {
        err.write("culvert: warning: " + curve.design_point.standard_warning + "\n");
    }

    if (!has_result(curve)) {
        std::string why;
        for (const auto& [reason, count] : reasons_without_result(curve)) {
            why += why.empty() ? ": " : "; ";
            why += reason + " (" + std::to_string(count) + (count == 1 ? " point)" : " points)");
        }
        err.write("culvert: curve: no point of the range has a result" + why + "\n");
        return static_cast<int>(ExitStatus::ProgramError);
    }
    return static_cast<int>(ExitStatus::Completed);
}

}  // namespace

int run_curve_command(const CurveOptions& options, TextSink& out, TextSink& err) {
    // As the report run ends: out of memory, or a failure the program has no
    // diagnostic for, is status 6.
    try {
        return draw_curve(options, out, err);
    } catch (...) {
        return end_run_on_exception(err);
    }
}

}  // namespace culvert
