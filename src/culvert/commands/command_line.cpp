#include "culvert/commands/command_line.hpp"

#include <CLI/CLI.hpp>
#include <charconv>
#include <string>

#include "culvert/commands/batch.hpp"
#include "culvert/commands/check_command.hpp"
#include "culvert/commands/curve_command.hpp"
#include "culvert/commands/deferred_start.hpp"
#include "culvert/commands/explain_command.hpp"
#include "culvert/commands/report_run.hpp"
#include "culvert/commands/sizing_options.hpp"
#include "culvert/ground/platform.hpp"
#include "culvert/ground/version.hpp"

namespace culvert {

namespace {

constexpr const char* PROGRAM_DESCRIPTION =
    "culvert sizes road culverts: the width or the height of a box culvert, or the\n"
    "diameter of a pipe, for an unsubmerged or a submerged inlet.\n"
    "\n"
    "Without arguments it reads INPUT.TXT in the current directory and writes the\n"
    "report OUTPUT.TXT beside it.\n";

constexpr const char* PROGRAM_EXAMPLES =
    "Examples:\n"
    "  culvert                                   size the design of ./INPUT.TXT\n"
    "  culvert batch crossings.csv -o sized.csv  size every row of a table\n"
    "  culvert curve -o curve.svg                draw its size against the discharge\n"
    "  culvert explain                           say why it gets its result\n"
    "  culvert check --size 1.2                  the headwater a 1.2 m culvert needs\n"
    "  culvert --version                         print the version";

constexpr const char* BATCH_DESCRIPTION = "Size every row of a CSV table of designs";

constexpr const char* BATCH_EXAMPLES =
    "The table has a header row naming its columns: mode (1 width, 2 height,\n"
    "3 diameter), inlet (1 unsubmerged, 2 submerged), Q, S0, L, HW, TW, n, Ke, Kx\n"
    "and, for a box, given; a unit may follow a name, as in Q (m3/s). Optional:\n"
    "entrance, the entrance of the standard check as for culvert check (empty: the\n"
    "default of the shape), existing_size (m), which checks that existing\n"
    "culvert instead of sizing the row (its inlet may be empty), and barrels (1 to\n"
    "10 barrels side by side sharing Q; empty: --barrels). Other columns are\n"
    "carried through. Fields are separated by commas, semicolons (with decimal\n"
    "commas, 5,0) or tabs, as the header shows; the output is written the same\n"
    "way. It is the table with status, message, limiting, size, the standard\n"
    "check (hw_inlet, hw_outlet, control, outlet_velocity, least_size), the size\n"
    "to order of one barrel (order_size, order_set_by, order_hw, order_control,\n"
    "order_outlet_velocity), barrels and, for each of the three candidates, its\n"
    "label and values. The result columns of an earlier batch are replaced (its\n"
    "barrels kept), and empty rows stay empty. An existing culvert's row is ok\n"
    "where HW is enough and short where it needs more.\n"
    "Exit status 0 every row ok, 1 some rows none, short or error, 2 the table\n"
    "cannot be read or written (or -o names the table itself).\n"
    "\n"
    "Examples:\n"
    "  culvert batch crossings.csv -o crossings-sized.csv --jobs 2\n"
    "  culvert batch crossings.csv --digits report -o for-review.csv";

constexpr const char* CURVE_DESCRIPTION =
    "Draw how the computed size follows one design value, or the headwater of one culvert (SVG or CSV)";

constexpr const char* CURVE_EXAMPLES =
    "Reads the design of INPUT.TXT (or --input FILE) as the run without arguments\n"
    "does and sizes it again for each step of the varied value, by default from a\n"
    "quarter to twice its design value in 200 steps. OUTPUT.TXT is not touched.\n"
    "The picture shows the three candidate flow conditions, the size of the\n"
    "limiting condition coloured by its label, gaps where no condition suits, and\n"
    "the design point. --csv writes the points instead: the varied value, status,\n"
    "limiting, size, size_1, size_2, size_3. --catalogue FILE adds the size to\n"
    "order at each point (black steps, and the CSV's last column order).\n"
    "--performance draws the headwater of one culvert against the discharge Q\n"
    "instead: by inlet and by outlet control (thin), the controlling one (bold),\n"
    "the allowed HW and the design Q. The culvert is --size X, or the size to order\n"
    "from the shipped catalogue of its shape (or --catalogue FILE). --csv writes\n"
    "Q, hw_inlet, hw_outlet, hw, control.\n"
    "--barrels N: N barrels share the discharge, each sized or checked with Q/N.\n"
    "--mark NAME=Q (with --vary Q) marks a discharge with the size or the\n"
    "headwater there; a default end of the range widens to take it, one given\n"
    "must hold it. The CSV has no column for marks (a widened range is its range).\n"
    "Exit status 0 written, 1 written but no point has a result (or MODE or INLET\n"
    "out of their choices, or no size to order), 2 a refused option, mark or\n"
    "range, or a file that cannot be read or written, 6 out of memory; 3, 4 and 5\n"
    "do not occur (such points are gaps).\n"
    "\n"
    "Examples:\n"
    "  culvert curve -o curve.svg\n"
    "  culvert curve --vary HW --from 0.5 --to 3 --steps 50 --csv\n"
    "  culvert curve --performance --mark Q10=3.2 --mark Q100=5 -o performance.svg\n"
    "  culvert curve --performance --size 1.5 --barrels 2 --csv";

constexpr const char* EXPLAIN_DESCRIPTION = "Say why the design gets its result, test by test";

constexpr const char* EXPLAIN_EXAMPLES =
    "Reads the design of INPUT.TXT (or --input FILE) as the run without arguments\n"
    "does, sizes it once and prints, for a person: the design values, the three\n"
    "candidates and how each search stopped, the four selection tests of the\n"
    "inlet option with the values on both sides of every comparison, why no flow\n"
    "condition suits (one sentence per candidate), what the other inlet option\n"
    "gives, the standard check of the size found (the headwater by inlet and\n"
    "outlet control, HDS-5; --entrance NAME as for culvert check), what to change\n"
    "where no condition suits or the check finds the size short, the size to\n"
    "order from the shipped series (or --catalogue FILE) for --barrels N barrels,\n"
    "and every warning. --json prints the same as one JSON object. OUTPUT.TXT is\n"
    "not touched.\n"
    "Exit status: the one the run without arguments would have for this design\n"
    "(0, 1, 3, 4 or 5, the explanation printed), 2 an input diagnostic, an\n"
    "entrance of the other shape or a catalogue that cannot be used, 6 out of\n"
    "memory.\n"
    "\n"
    "Examples:\n"
    "  culvert explain\n"
    "  culvert explain --input examples/no-suitable-condition/INPUT.TXT --json";

constexpr const char* CHECK_DESCRIPTION =
    "The headwater a given culvert needs by the standard inlet- and outlet-control equations";

// The entrances by shape, wrapped for the help.
std::string entrance_help() {
    std::string text = "Entrances (--entrance) of a pipe:\n";
    const auto add_names = [&](Shape shape) {
        std::string line = " ";
        for (const Entrance& entrance : entrances()) {
            if (entrance.shape != shape) continue;
            if (line.size() + 1 + entrance.name.size() > 78) {
                text += line + "\n";
                line = " ";
            }
            line += " ";
            line += entrance.name;
        }
        text += line + "\n";
    };
    add_names(Shape::Pipe);
    text += "of a box:\n";
    add_names(Shape::Box);
    text += "Defaults: concrete-square-headwall (pipes), box-wingwall-90-15 (boxes).\n";
    return text;
}

std::string check_examples() {
    return "Reads the design of INPUT.TXT (or --input FILE) as the run without arguments\n"
           "does; MODE says which dimension --size gives: 1 a width with the given\n"
           "height, 2 a height with the given width, 3 a diameter. HW is the allowed\n"
           "headwater. Prints the headwater by inlet control and by outlet control\n"
           "(HDS-5, FHWA), which governs, the outlet depth and velocity and the least\n"
           "size whose headwater is within HW. Nothing is sized by the method and no\n"
           "OUTPUT.TXT is written.\n" +
           entrance_help() +
           "Exit status 0 HW is enough, 7 the culvert needs more headwater than HW,\n"
           "1 MODE is not 1, 2 or 3 or the values give no headwater (Q = 0, say), 2 a\n"
           "refused option or an input diagnostic, 6 out of memory.\n"
           "\n"
           "Examples:\n"
           "  culvert check --size 1.2\n"
           "  culvert check --input site/INPUT.TXT --size 0.9 --entrance cmp-projecting --json";
}

constexpr const char* HELP_HINT = " (see culvert --help)\n";

// One line for a usage error, in the program's words where CLI11's would
// not say which argument is at fault.
std::string usage_problem(const CLI::ParseError& error, const CLI::App& app, const CLI::App* command) {
    const std::string what = error.what();
    if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
        const std::vector<std::string> extras = command != nullptr ? command->remaining() : app.remaining();
        if (!extras.empty()) {
            const std::string& first = extras.front();
            // The report run sizes one barrel, as its report has always shown.
            if (command == nullptr && (first == "--barrels" || first.rfind("--barrels=", 0) == 0)) {
                return "--barrels is not for the run of INPUT.TXT, whose report is one barrel: "
                       "culvert explain, batch or curve --barrels N sizes several";
            }
            if (first.size() > 1 && first[0] == '-') return "unknown option " + first;
            if (command == nullptr) return "unknown command " + first;
            return command->get_name() + ": unexpected argument " + first;
        }
    }
    if (const auto* mismatch = dynamic_cast<const CLI::ArgumentMismatch*>(&error)) {
        // "--output: 1 required TEXT missing": the option is given without its value.
        const std::string option = what.substr(0, what.find(':'));
        if (mismatch != nullptr && option.size() < what.size() && option.rfind("-", 0) == 0) {
            return (command != nullptr ? command->get_name() + ": " : std::string()) + option + " needs a value";
        }
    }
    if (command != nullptr) return command->get_name() + ": " + what;
    return what;
}

bool is_file(const std::string& path) { return platform::kind_of(path) != platform::FileKind::Missing; }

// Adds --catalogue and --barrels to a command (each command adds --entrance
// with its own help). Here, with the rest of CLI11, whose static objects are
// built only when the command line is parsed.
void add_catalogue_options(CLI::App& command, SizingOptions& options) {
    command
        .add_option("--catalogue", options.catalogues,
                    "Order sizes from the catalogue FILE (CSV: diameter, or span and rise, in m); once for pipes "
                    "and once for boxes (default: the shipped series)")
        ->option_text("FILE")
        ->allow_extra_args(false);
    command
        .add_option("--barrels", options.barrels,
                    "N identical barrels side by side share the discharge (1 to " + std::to_string(MAX_BARRELS) +
                        ", default 1)")
        ->option_text("N")
        ->check(CLI::Validator(
            [](const std::string& text) -> std::string {
                if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string::npos ||
                    std::stoi(text) < 1 || std::stoi(text) > MAX_BARRELS) {
                    return "'" + text + "' is not a whole number from 1 to " + std::to_string(MAX_BARRELS);
                }
                return {};
            },
            "N"));
}

}  // namespace

int run_command_line(int argc, const char* const* argv, TextSink& out, TextSink& err) {
    run_deferred_constructors();

    CLI::App app(PROGRAM_DESCRIPTION, "culvert");
    app.footer(PROGRAM_EXAMPLES);
    app.set_help_flag("-h,--help", "Print this help and exit");
    const std::string version = std::string("culvert ") + CULVERT_VERSION;
    app.set_version_flag("-V,--version", version, "Print the version and exit");
    // One command at a time.
    app.require_subcommand(0, 1);
    // Without a command: the run without arguments, and the size to order.
    std::vector<std::string> report_catalogues;
    app.add_option("--catalogue", report_catalogues,
                   "Without a command: make the report run, then name on standard error the size to order "
                   "from the catalogue FILE")
        ->option_text("FILE")
        ->allow_extra_args(false);

    BatchOptions batch;
    CLI::App* batch_command = app.add_subcommand("batch", BATCH_DESCRIPTION);
    batch_command->footer(BATCH_EXAMPLES);
    batch_command->add_option("FILE", batch.file, "The table of designs (CSV)")->required();
    batch_command->add_option("-o,--output", batch.output,
                              "Write the table to OUT, replaced once complete (default: standard output)")
        ->option_text("OUT");
    batch_command
        ->add_option("-j,--jobs", batch.jobs,
                     platform::HAS_THREADS
                         ? "Size on N threads (default: one per core, " + std::to_string(default_jobs()) + " here)"
                         : std::string("Size on N threads (this build sizes on one thread only)"))
        ->option_text("N")
        ->check(CLI::Validator(
            [](const std::string& text) -> std::string {
                unsigned value = 0;
                const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
                if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > 1024) {
                    return "'" + text + "' is not a whole number from 1 to 1024";
                }
                return {};
            },
            "N"));
    batch_command
        ->add_option("--separator", batch.separator,
                     "The table's field separator: comma, semicolon or tab (default: found from the header)")
        ->option_text("SEP")
        ->check(CLI::Validator(
            [](const std::string& text) -> std::string {
                if (separator_named(text) == 0) return "'" + text + "' is not comma, semicolon or tab";
                return {};
            },
            "SEP"));
    batch_command
        ->add_option("--digits", batch.digits,
                     "shortest: exact numbers, for programs (default); report: the report's places, for people")
        ->option_text("shortest|report")
        ->check(CLI::Validator(
            [](const std::string& text) -> std::string {
                if (text != "shortest" && text != "report") return "'" + text + "' is not shortest or report";
                return {};
            },
            "DIGITS"));
    batch_command->add_flag("-q,--quiet", batch.quiet, "No progress line on the terminal");
    add_catalogue_options(*batch_command, batch.sizing);

    CurveOptions curve;
    std::string from;
    std::string to;
    std::string steps;
    std::string curve_size;
    std::string curve_barrels;
    CLI::App* curve_command = app.add_subcommand("curve", CURVE_DESCRIPTION);
    curve_command->footer(CURVE_EXAMPLES);
    curve_command->add_option("--input", curve.input, "Read the design from FILE (default INPUT.TXT)")
        ->option_text("FILE");
    curve_command->add_option("--vary", curve.texts.vary, "The value along the horizontal axis (default Q)")
        ->option_text("Q|HW|TW|S0|n");
    CLI::Option* from_option =
        curve_command->add_option("--from", from, "Start of the range (default a quarter of the design value)")
            ->option_text("A");
    CLI::Option* to_option =
        curve_command->add_option("--to", to, "End of the range (default twice the design value)")->option_text("B");
    CLI::Option* steps_option =
        curve_command->add_option("--steps", steps, "Divide the range into N steps, N + 1 points (default 200)")
            ->option_text("N");
    curve_command
        ->add_option("-o,--output", curve.output,
                     "Write to FILE (replaced only once complete) instead of standard output")
        ->option_text("FILE");
    curve_command->add_flag("--csv", curve.csv, "Write the points as a CSV table instead of the SVG picture");
    curve_command->add_flag("--performance", curve.texts.performance,
                            "The headwater of one culvert against the discharge, by inlet and outlet control");
    CLI::Option* size_option =
        curve_command->add_option("--size", curve_size, "The culvert's width, height or diameter, as MODE says (m; "
                                                        "default: the size to order)")
            ->option_text("X");
    curve_command->add_option("--mark", curve.texts.marks, "Mark the discharge Q named NAME (repeatable: --mark Q100=5)")
        ->option_text("NAME=Q");
    curve_command
        ->add_option("--entrance", curve.entrance,
                     "The entrance of the standard check (default: concrete-square-headwall or box-wingwall-90-15)")
        ->option_text("NAME");
    curve_command
        ->add_option("--catalogue", curve.catalogue,
                     "A catalogue of the sizes to order (--performance: default the shipped series)")
        ->option_text("FILE");
    CLI::Option* barrels_option =
        curve_command->add_option("--barrels", curve_barrels, "N barrels side by side share Q (1 to 10, default 1)")
            ->option_text("N");

    ExplainOptions explain;
    CLI::App* explain_command = app.add_subcommand("explain", EXPLAIN_DESCRIPTION);
    explain_command->footer(EXPLAIN_EXAMPLES);
    explain_command->add_option("--input", explain.input, "Read the design from FILE (default INPUT.TXT)")
        ->option_text("FILE");
    explain_command->add_flag("--json", explain.json, "Print one JSON object instead of the text");
    add_catalogue_options(*explain_command, explain.sizing);
    explain_command
        ->add_option("--entrance", explain.sizing.entrance,
                     "The entrance of the standard check (default: concrete-square-headwall or box-wingwall-90-15)")
        ->option_text("NAME");

    CheckOptions check;
    CLI::App* check_command = app.add_subcommand("check", CHECK_DESCRIPTION);
    check_command->footer(check_examples());
    check_command->add_option("--input", check.input, "Read the design from FILE (default INPUT.TXT)")
        ->option_text("FILE");
    check_command->add_option("--size", check.size, "The culvert's width, height or diameter, as MODE says (m)")
        ->option_text("X")
        ->required();
    check_command
        ->add_option("--entrance", check.entrance,
                     "The entrance (default: concrete-square-headwall or box-wingwall-90-15)")
        ->option_text("NAME");
    check_command->add_flag("--json", check.json, "Print one JSON object instead of the text");

    const CLI::App* failing_command = nullptr;
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out.write(app.help());
        return 0;
    } catch (const CLI::CallForAllHelp&) {
        out.write(app.help("", CLI::AppFormatMode::All));
        return 0;
    } catch (const CLI::CallForVersion&) {
        out.write(version + "\n");
        return 0;
    } catch (const CLI::ParseError& error) {
        if (batch_command->parsed()) failing_command = batch_command;
        if (curve_command->parsed()) failing_command = curve_command;
        if (explain_command->parsed()) failing_command = explain_command;
        if (check_command->parsed()) failing_command = check_command;
        err.write("culvert: " + usage_problem(error, app, failing_command) + HELP_HINT);
        return 2;
    }

    if (batch_command->parsed()) {
        if (!is_file(batch.file)) {
            err.write("culvert: batch: no such file: " + batch.file + HELP_HINT);
            return 2;
        }
        return run_batch_command(batch, out, err);
    }
    if (curve_command->parsed()) {
        if (from_option->count() > 0) curve.texts.from = from;
        if (to_option->count() > 0) curve.texts.to = to;
        if (steps_option->count() > 0) curve.texts.steps = steps;
        if (size_option->count() > 0) curve.texts.size = curve_size;
        if (barrels_option->count() > 0) curve.texts.barrels = curve_barrels;
        return run_curve_command(curve, out, err);
    }
    if (explain_command->parsed()) return run_explain_command(explain, out, err);
    if (check_command->parsed()) return run_check_command(check, out, err);
    if (!report_catalogues.empty()) return run_program_with_catalogues(report_catalogues, out, err);
    // Options alone and no command: say what the program can do.
    err.write(std::string("culvert: no command given") + HELP_HINT);
    return 2;
}

}  // namespace culvert
