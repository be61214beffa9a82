#pragma once
// A whole batch: a table of designs in, the same table with the results of
// every row out, in input order and byte for byte the same for any number
// of threads.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "culvert/batch/progress.hpp"
#include "culvert/batch/row_sizing.hpp"
#include "culvert/table/csv_reader.hpp"
#include "culvert/text/line_output.hpp"

namespace culvert {

struct RowCounts {
    std::uint64_t ok = 0;
    std::uint64_t none = 0;
    std::uint64_t error = 0;
    std::uint64_t empty = 0;
    std::uint64_t short_of_hw = 0;  // existing culverts that need more headwater than HW
    std::uint64_t rows() const { return ok + none + error + empty + short_of_hw; }
};

// Told after each block of rows is written: the rows written so far, by
// status, and the input bytes read through the last of them. For a front end
// that shows its own progress (the page, whose batch runs in a worker).
using RowsWritten = std::function<void(const RowCounts& written, std::uint64_t bytes_read)>;

// The data rows a batch sizes, by their place after the header (0 the first;
// empty rows count): a table shared out in consecutive ranges among several
// runs (the page's workers), whose outputs joined in order are the output of
// the whole table. The rows before `first` are read, and settle the decimal
// mark, but are neither sized nor written; only a range that starts at the
// first row and is not empty writes the header; no row from `end` on is read.
struct RowRange {
    std::uint64_t first = 0;
    std::uint64_t end = UINT64_MAX;
};

// Sizes every data row that `reader` gives after the header, on `jobs`
// threads (1: on the calling thread), and writes the output records to
// `out` in input order; the first rows settle the decimal mark of `columns`
// where the header has not. Only the rows of `range` are sized and written.
// A fault of the reader ends it after the rows before the fault were written
// (the fault is rethrown).
RowCounts size_table(CsvReader& reader, TableColumns& columns, TextSink& out, unsigned jobs, ProgressLine* progress,
                     const RowsWritten& rows_written = {}, RowRange range = {});

struct BatchSettings {
    std::string input;                  // the table of designs
    std::optional<std::string> output;  // -o OUT; standard output without it
    std::optional<char> separator;      // --separator; found from the header without it
    Digits digits = Digits::Shortest;   // --digits
    unsigned jobs = 1;
    TextSink* progress = nullptr;       // the terminal for the progress line, or none
    RowsWritten rows_written;           // told of the rows as they are written, or none
    RowRange rows;                      // the rows sized: all of them unless told
    // The catalogues of the size to order, by shape (catalogue_index): none
    // leaves the order columns empty.
    std::array<const Catalogue*, 2> catalogues{};
    int barrels = 1;                    // --barrels: of the rows that name none
};

// Runs a batch and returns its exit status: 0 every row `ok` (or empty), 1
// some rows `none`, `short` or `error`, 2 a table that cannot be read, an output that
// cannot be written or one that is the table itself, 6 out of memory or a
// failure with no diagnostic of its own (one line on `diagnostics`). Nothing
// leaves it by an exception.
int run_batch(const BatchSettings& settings, TextSink& standard_output, TextSink& diagnostics) noexcept;

}  // namespace culvert
