#pragma once
// The engine's public header: what every front end of the program uses —
// the commands and the program's main, the page's WebAssembly entry and the
// Python module — and the only header of the engine they include (besides
// the ground layer's platform and exit statuses). scripts/check-layers holds
// them to it.
//
// What it offers, and where each part is documented:
// - the design values and run kinds (DESIGN, RunKind): hydraulics/design.hpp;
// - the one sizing call, its outcome, warnings and trace (size_design,
//   Sizing, add_explanation): engine/sizing.hpp; the sentences that say why
//   (headwater_sentence, no_condition_sentence, ...): wording/sentences.hpp;
// - the standard check of a culvert and its entrances (check_culvert,
//   least_size, choose_entrance, ...): standard/standard_check.hpp and
//   standard/entrances.hpp;
// - the warnings and hints about design values: checks/design_checks.hpp;
// - the explanation and the check as text and JSON: explain/explanation.hpp
//   and explain/json_text.hpp;
// - INPUT.TXT read as the report run reads it, the report run's drivers and
//   its channels: driver/sizing_driver.hpp, channels/channels.hpp,
//   text/input_reader.hpp, report/report_writer.hpp;
// - the table run (the batch) and its rules of columns, separators and
//   decimal marks: batch/batch_run.hpp, batch/row_sizing.hpp,
//   batch/output_file.hpp, table/csv_reader.hpp, table/csv_writer.hpp; a
//   number in a table's field, read with its decimal mark (parse_number):
//   batch/table_number.hpp;
// - the sizing curve: curve/curve_points.hpp, curve/curve_range.hpp,
//   curve/curve_svg.hpp, curve/curve_csv.hpp; the performance curve of one
//   culvert: curve/performance_curve.hpp, curve/performance_svg.hpp,
//   curve/performance_csv.hpp; the flows marked on both: curve/curve_marks.hpp;
// - the catalogues of standard sizes, shipped and a user's (read_catalogue,
//   standard_catalogue): catalogue/catalogue_file.hpp; the catalogues a run
//   takes its size to order from (CatalogueChoice): catalogue/catalogue_choice.hpp;
// - the size to order and barrels (order_size, SizingChoices):
//   standard/order.hpp and engine/sizing.hpp;
// - the numbers as the program writes them: decimal/decimal_text.hpp;
// - names compared as the program compares them (same_name): text/names.hpp;
// - the end of a run on a diagnostic: ending/run_end_line.hpp;
// - and, below, the command line and the run without arguments.

#include <filesystem>

#include "culvert/batch/batch_run.hpp"
#include "culvert/batch/output_file.hpp"
#include "culvert/batch/row_sizing.hpp"
#include "culvert/batch/table_number.hpp"
#include "culvert/catalogue/catalogue_choice.hpp"
#include "culvert/catalogue/catalogue_file.hpp"
#include "culvert/channels/channels.hpp"
#include "culvert/checks/design_checks.hpp"
#include "culvert/curve/curve_csv.hpp"
#include "culvert/curve/curve_marks.hpp"
#include "culvert/curve/curve_options.hpp"
#include "culvert/curve/curve_points.hpp"
#include "culvert/curve/curve_range.hpp"
#include "culvert/curve/curve_svg.hpp"
#include "culvert/curve/performance_csv.hpp"
#include "culvert/curve/performance_curve.hpp"
#include "culvert/curve/performance_svg.hpp"
#include "culvert/decimal/decimal_text.hpp"
#include "culvert/driver/sizing_driver.hpp"
#include "culvert/ending/run_end_line.hpp"
#include "culvert/engine/sizing.hpp"
#include "culvert/engine/suggestions.hpp"
#include "culvert/explain/explanation.hpp"
#include "culvert/explain/json_text.hpp"
#include "culvert/hydraulics/design.hpp"
#include "culvert/report/report_writer.hpp"
#include "culvert/standard/entrances.hpp"
#include "culvert/standard/standard_check.hpp"
#include "culvert/table/csv_reader.hpp"
#include "culvert/table/csv_writer.hpp"
#include "culvert/text/input_reader.hpp"
#include "culvert/text/line_output.hpp"
#include "culvert/text/names.hpp"
#include "culvert/wording/sentences.hpp"

namespace culvert {

// The program's command line: the commands and options after `culvert`
// (without any argument the program makes its report run instead, and this
// is never reached). Parses the arguments and runs the command they name;
// returns the exit status. --help and --version print on `out` and return 0;
// a usage error prints one line naming the problem on `err`, with a hint to
// --help, and returns 2. Defined with the commands.
int run_command_line(int argc, const char* const* argv, TextSink& out, TextSink& err);

// One run without arguments: INPUT.TXT in, OUTPUT.TXT and the console out,
// on the files of `directory`; returns the exit status: 0 a report naming a
// limiting flow condition, 1 the program's own error lines, 2 an input or
// file diagnostic, 3 the square-root diagnostic, 4 the integer-power
// diagnostic, 5 a report whose limiting condition rests on a search that
// found no root, 6 out of memory or another unexpected failure. Diagnostics,
// warnings and the notes of runs ending with status 1 or 5 go to
// `diagnostics`, one line each. A run that ends with a diagnostic (status 2,
// 3, 4 or 6) leaves an earlier OUTPUT.TXT as it was. No exception leaves it.
// Defined with the commands.
int run_program(const std::filesystem::path& directory, TextSink& console, TextSink& diagnostics) noexcept;
// The same on the files of the current directory.
int run_program(TextSink& console, TextSink& diagnostics) noexcept;

}  // namespace culvert
