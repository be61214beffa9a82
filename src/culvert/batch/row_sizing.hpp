#pragma once
// One row of a batch table: the design values found by column name, sized
// with the engine of the report run, and written back with the results.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "culvert/hydraulics/design.hpp"
#include "culvert/selection/flow_conditions.hpp"
#include "culvert/table/csv_reader.hpp"

namespace culvert {

// The columns the batch reads, found in the header by name whatever their
// case, order and surrounding blanks. Every other column is carried through.
struct TableColumns {
    enum Column : std::size_t { MODE, INLET, Q, S0, L, HW, TW, N, KE, KX, GIVEN, COUNT };
    static constexpr std::array<std::string_view, COUNT> NAMES = {
        "mode", "inlet", "Q", "S0", "L", "HW", "TW", "n", "Ke", "Kx", "given"};

    std::array<std::optional<std::size_t>, COUNT> index;  // only GIVEN may be missing
    std::vector<std::string> header;                      // the header's fields as written
};

// Finds the columns in the header record. A required column that is missing
// or appears twice ends the batch (RunEnd, status 2) naming `file`.
TableColumns find_columns(const Record& header, const std::string& file);

// The header of the output table: the input's, then the result columns.
void append_output_header(std::string& out, const TableColumns& columns);

// What became of a row: `ok` a limiting flow condition, `none` sized but no
// condition suits the design, `error` it could not be sized.
enum class RowStatus { Ok, None, Error };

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
};
RowResult evaluate_row(const Record& row, const TableColumns& columns);

// Sizes one data row and appends its output record. Never throws for
// anything the row holds: a row that cannot be sized is an `error` row.
RowStatus size_row(const Record& row, const TableColumns& columns, std::string& out);

}  // namespace culvert
