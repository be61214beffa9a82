#pragma once
// One row of a batch table: the design values found by column name, sized
// with the engine of the report run, and written back with the results in
// the table's own dialect.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "culvert/hydraulics/design.hpp"
#include "culvert/selection/flow_conditions.hpp"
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
// blanks and a unit after the name in brackets or parentheses (`Q (m3/s)`).
struct TableColumns {
    enum Column : std::size_t { MODE, INLET, Q, S0, L, HW, TW, N, KE, KX, GIVEN, COUNT };
    static constexpr std::array<std::string_view, COUNT> NAMES = {
        "mode", "inlet", "Q", "S0", "L", "HW", "TW", "n", "Ke", "Kx", "given"};

    std::array<std::optional<std::size_t>, COUNT> index;  // only GIVEN may be missing
    std::vector<std::string> header;                      // the header's fields as written
    // The columns written back, in their order: every column but the result
    // columns of an earlier batch, which are written anew after them.
    std::vector<std::size_t> carried;
    // The input's dialect, which the output keeps. The decimal mark is 0
    // until the rows settle it (settle_decimal_mark).
    CsvDialect dialect;
    Digits digits = Digits::Shortest;
    std::size_t header_line = 1;  // after as many empty lines
};

// A header field's column name: without the blanks around it and without a
// unit in brackets or parentheses after it ("HW [m]" is HW).
std::string_view column_name(std::string_view field);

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

// The header of the output table: the carried columns, then the result columns.
void append_output_header(std::string& out, const TableColumns& columns);

// What became of a row: `ok` a limiting flow condition, `none` sized but no
// condition suits the design, `error` it could not be sized, `empty` every
// field of the row is empty (a spreadsheet's empty row), carried through.
enum class RowStatus { Ok, None, Error, Empty };

struct Sizing;

// A row's design as its fields give it: the run kind and the inlet option
// among their choices, and the design values; or what is wrong with them,
// in the words of the row's header ("Q '0.0l' is not a number; HW is
// empty"), without the row's line.
struct RowDesign {
    int mode = 0;
    int inlet = 0;
    DESIGN design;
    std::string problems;  // empty when the row can be sized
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
// with the row's line ("line 10: ..."); the limiting condition for `ok`
// only; the candidates as the sizing left them.
struct RowResult {
    RowStatus status = RowStatus::Error;
    std::string message;
    std::string warnings;
    const FlowCondition* condition = nullptr;
    Candidates results;
    int inlet = 0;  // of a sized row: names its candidates
};
RowResult evaluate_row(const Record& row, const TableColumns& columns);

// Whether every field of a row is empty or blanks: a spreadsheet's empty
// row, which the output carries as an empty row.
bool all_fields_empty(const Record& row);

// Sizes one data row and appends its output record. Never throws for
// anything the row holds: a row that cannot be sized is an `error` row.
RowStatus size_row(const Record& row, const TableColumns& columns, std::string& out);

}  // namespace culvert
