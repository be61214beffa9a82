#pragma once
// One row of a batch table: the design values found by column name, sized
// with the engine of the report run, and written back with the results in
// the table's own dialect.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "culvert/hydraulics/design.hpp"
#include "culvert/selection/flow_conditions.hpp"
#include "culvert/standard/order.hpp"
#include "culvert/standard/standard_check.hpp"
#include "culvert/table/csv_reader.hpp"
#include "culvert/table/csv_writer.hpp"

namespace culvert {

// How the numbers of the results are written.
enum class Digits {
    Shortest,  // the shortest text that reads back to the same double: for programs
    Report,    // the report's places, three decimals and five for a slope: for people
};

// What the batch knows of a table from its header: where the columns it
// reads are, which columns it carries through, and how the output is written.
// The columns are found by name whatever their case, order, surrounding
// blanks and line breaks and a unit after the name in brackets or
// parentheses (`Q (m3/s)`).
struct TableColumns {
    // The design columns, then the optional columns of the standard check:
    // the entrance (empty: the default of the row's shape) and the size of
    // an existing culvert, which is checked rather than sized; and the
    // number of barrels that share the row's Q (empty: the table's).
    enum Column : std::size_t { MODE, INLET, Q, S0, L, HW, TW, N, KE, KX, GIVEN, ENTRANCE, EXISTING_SIZE, BARRELS, COUNT };
    static constexpr std::array<std::string_view, COUNT> NAMES = {
        "mode", "inlet", "Q", "S0", "L", "HW", "TW", "n", "Ke", "Kx", "given", "entrance", "existing_size", "barrels"};
    // Whether a table may lack the column: given (a table of pipes needs
    // none), entrance, existing_size and barrels.
    static constexpr bool optional(std::size_t column) { return column >= GIVEN; }

    std::array<std::optional<std::size_t>, COUNT> index;  // missing only where optional
    std::vector<std::string> header;                      // the header's fields as written
    // The columns written back, in their order: every column but the result
    // columns of an earlier batch, which are written anew after them, and
    // the table's own barrels, which the result column barrels holds (one
    // column of that name, read back when the output is sized again).
    std::vector<std::size_t> carried;
    // The input's dialect, which the output keeps. The decimal mark is 0
    // until the rows settle it (settle_decimal_mark).
    CsvDialect dialect;
    Digits digits = Digits::Shortest;
    std::size_t header_line = 1;  // after as many empty lines
    // The catalogues of the size to order, by shape (catalogue_index); the
    // order columns stay empty for a shape without one. Set by the caller.
    std::array<const Catalogue*, 2> catalogues{};
    // The barrels of a row that names none.
    int barrels = 1;
};

// The place of a shape's catalogue in TableColumns::catalogues.
constexpr std::size_t catalogue_index(Shape shape) { return shape == Shape::Pipe ? 0 : 1; }

// A header field's column name: without the blanks and line breaks around
// it and without a unit in brackets or parentheses after it ("HW [m]" and
// "HW\n[m]", a wrapped cell, are HW).
std::string_view column_name(std::string_view field);
// Whether a header field names the column `name`: its column_name is the
// name but for the case of ASCII letters ("q (m3/s)" names Q). Every reader
// of tables finds its columns so.
bool names_column(std::string_view field, std::string_view name);

// The rules of the batch's tables that other readers of tables (the
// catalogues of standard sizes) share, so that a file reads the same way:
//
// Which separator a table's first line is split with: the one of comma,
// semicolon and tab under which it names the most of `names`, then the one
// that splits it into the most fields; the comma when nothing tells them apart.
char choose_separator(std::string_view line, const std::string& file, std::span<const std::string_view> names);
// The decimal mark a field of numbers shows: '.' or ',' where it holds one
// and not the other, else 0 (none, or both: a thousands mark).
char field_decimal_mark(std::string_view field);
// A value quoted in a message: in single quotes, on one line, shortened to
// 40 bytes (not cutting a UTF-8 sequence) with "..." after.
std::string shown_value(std::string_view text);

// Finds the columns in the header record, read with `separator`. A required
// column that is missing or appears twice ends the batch (RunEnd, status 2)
// naming `file`, the separator and what the header holds.
TableColumns find_columns(const Record& header, const std::string& file, char separator = ',');

// Reads the header of a table: with `separator`, or with the separator of
// comma, semicolon and tab under which its first line names the most of the
// columns the batch reads; then finds the columns and takes the dialect of
// the output from the input. An empty table ends the batch (RunEnd, status 2).
// The reader then gives empty lines as (empty) rows.
TableColumns read_table_header(CsvReader& reader, std::optional<char> separator, Digits digits);

// The decimal mark of a table separated by semicolons or tabs: that of its
// first number with a decimal mark among the design columns of `rows` (the
// first rows read), or else the comma after semicolons and the point after
// tabs. A table separated by commas writes a point. Nothing once settled.
void settle_decimal_mark(TableColumns& columns, const Record* rows, std::size_t count);

// The result columns the batch writes after the carried columns, in their
// order. Written for people, the columns of numbers name their unit.
inline constexpr std::array<std::string_view, 34> RESULT_COLUMN_NAMES = {
    "status",  "message", "limiting", "size",  "hw_inlet", "hw_outlet", "control", "outlet_velocity",
    "least_size", "order_size", "order_set_by", "order_hw", "order_control", "order_outlet_velocity", "barrels",
    "label_1", "size_1", "yc_1", "vc_1", "sc_1", "yn_1", "label_2", "size_2", "yc_2",
    "vc_2",    "sc_2",    "yn_2",     "label_3", "size_3", "yc_3", "vc_3", "sc_3", "yn_3", "warnings"};
// The result columns of earlier versions, which a table may still hold:
// before the size to order, before the standard check's columns, and
// (version 1.1.0) also without the candidates' labels.
inline constexpr std::array<std::string_view, 28> RESULT_COLUMN_NAMES_BEFORE_ORDER = {
    "status",  "message", "limiting", "size",  "hw_inlet", "hw_outlet", "control", "outlet_velocity",
    "least_size", "label_1", "size_1", "yc_1", "vc_1", "sc_1", "yn_1", "label_2", "size_2", "yc_2",
    "vc_2",    "sc_2",    "yn_2",     "label_3", "size_3", "yc_3", "vc_3", "sc_3", "yn_3", "warnings"};
inline constexpr std::array<std::string_view, 23> RESULT_COLUMN_NAMES_BEFORE_CHECK = {
    "status", "message", "limiting", "size", "label_1", "size_1", "yc_1", "vc_1", "sc_1", "yn_1", "label_2", "size_2",
    "yc_2",   "vc_2",    "sc_2",     "yn_2", "label_3", "size_3", "yc_3", "vc_3", "sc_3", "yn_3", "warnings"};
inline constexpr std::array<std::string_view, 20> UNLABELLED_RESULT_COLUMN_NAMES = {
    "status", "message", "limiting", "size", "size_1", "yc_1", "vc_1", "sc_1", "yn_1", "size_2",
    "yc_2",   "vc_2",    "sc_2",     "yn_2", "size_3", "yc_3", "vc_3", "sc_3", "yn_3", "warnings"};

// Where the result columns of an earlier batch lie in a header: the first
// of them and how many (count 0: none). A table sized before is sized again
// with them left out and written anew. Any of the four sets above counts,
// each a run of consecutive columns named as there (by column_name, so with
// any case, blanks and unit); where a header holds several, the last is the
// latest and the others are carried as the table's own columns.
struct EarlierResults {
    std::size_t from = 0;
    std::size_t count = 0;
};
EarlierResults earlier_result_columns(std::span<const std::string_view> header);
EarlierResults earlier_result_columns(const std::vector<std::string>& header);
// The columns of a header that a sizing again leaves out, in order: the
// earlier result columns, but for their barrels where the header has no
// barrels of its own (the latest results' barrels are then the rows').
std::vector<std::size_t> replaced_result_columns(std::span<const std::string_view> header);
std::vector<std::size_t> replaced_result_columns(const std::vector<std::string>& header);

// What most likely gave a row too many or too few fields, after the count:
// " (a decimal comma, or a comma in a value that is not in quotes?)".
std::string field_count_hint(bool too_many, char separator);

// The header of the output table: the carried columns, then the result columns.
void append_output_header(std::string& out, const TableColumns& columns);

// What became of a row: `ok` a limiting flow condition, or an existing
// culvert that HW is enough for; `none` sized but no condition suits the
// design; `error` it could not be sized or checked; `empty` every field of
// the row is empty (a spreadsheet's empty row), carried through; `short` an
// existing culvert that needs more headwater than HW.
enum class RowStatus { Ok, None, Error, Empty, Short };

struct Sizing;

// A row's design as its fields give it: the run kind and the inlet option
// among their choices, the design values, the entrance and the size of an
// existing culvert; or what is wrong with them, in the words of the row's
// header ("Q '0.0l' is not a number; HW is empty"), without the row's line.
// A row with an existing size may leave its inlet empty (0): the check
// does not read it.
struct RowDesign {
    int mode = 0;
    int inlet = 0;
    DESIGN design;
    const Entrance* entrance = nullptr;   // the row's, or its shape's default; set when the row can be sized
    std::optional<double> existing_size;  // above 0
    int barrels = 1;                      // the row's, or the table's
    std::string problems;                 // empty when the row can be sized
};
RowDesign read_row_design(const Record& row, const TableColumns& columns);

// What a sizing becomes in the table: the status, the message (empty for
// `ok`; without the row's line) and the warnings, joined with "; ".
struct RowVerdict {
    RowStatus status = RowStatus::Error;
    std::string message;
    std::string warnings;
};
RowVerdict row_verdict(const Sizing& sizing);

// A row read, sized and judged, as size_row writes it: the message begins
// with the row's line ("line 10: ..."); the limiting condition for a sized
// `ok` only; the candidates as the sizing left them. A row with an existing
// size is not sized: it has the check of that size, `ok` or `short` (the
// message then the check's warning), no candidates and, as warnings, those
// about the design values.
struct RowResult {
    RowStatus status = RowStatus::Error;
    std::string message;
    std::string warnings;
    const FlowCondition* condition = nullptr;
    Candidates results;
    int inlet = 0;          // of a sized row: names its candidates
    bool existing = false;  // checked at its existing size, not sized
    // The standard check of the size found (an `ok` sized row) or of the
    // existing size (an `ok` or `short` existing row).
    std::optional<StandardCheck> check;
    // The size to order of a sized row whose shape has a catalogue (its
    // reason, when it has no size, is among the warnings), and the barrels.
    std::optional<Order> order;
    int barrels = 1;
};
RowResult evaluate_row(const Record& row, const TableColumns& columns);

// Whether every field of a row is empty or blanks: a spreadsheet's empty
// row, which the output carries as an empty row.
bool all_fields_empty(const Record& row);

// Sizes one data row and appends its output record. Never throws for
// anything the row holds: a row that cannot be sized is an `error` row.
RowStatus size_row(const Record& row, const TableColumns& columns, std::string& out);

}  // namespace culvert
