// Arbitrary bytes as a batch table, in a dialect the first byte chooses (the
// separator found from the header, or a comma, a semicolon or a tab; the
// shortest digits or the report's): read record by record with a small
// record limit, and, once the header names the design columns, every later
// record sized as the batch sizes a row. The reader either gives records or
// ends with a one-line diagnostic naming the file and the line; records
// written back in the dialect read the same; every output row reads back as
// one record with the carried fields and the result columns; and a row of
// the header's width sized again from the output gives the same output.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "culvert/batch/row_sizing.hpp"
#include "culvert/catalogue/catalogue_file.hpp"
#include "culvert/ground/run_end.hpp"
#include "culvert/table/csv_reader.hpp"
#include "culvert/table/csv_writer.hpp"
#include "fuzz_check.hpp"

namespace {

using namespace culvert;

constexpr std::size_t LIMIT = 512;
constexpr std::size_t RESULT_COLUMNS = RESULT_COLUMN_NAMES.size();  // status ... warnings
constexpr std::string_view FILE_NAME = "/fuzz/table.csv";

void check_diagnostic(const RunEnd& end) {
    FUZZ_CHECK(end.status() == ExitStatus::InputOrFile);
    const std::string diagnostic = end.what();
    FUZZ_CHECK(diagnostic.find('\n') == std::string::npos);
    FUZZ_CHECK(diagnostic.rfind(std::string(FILE_NAME) + ", line ", 0) == 0 ||
               diagnostic == std::string(FILE_NAME) + ": no header row (the file is empty)");
}

std::vector<std::string> fields_of(const Record& record) {
    std::vector<std::string> fields;
    for (std::size_t i = 0; i < record.size(); ++i) fields.emplace_back(record.field(i));
    return fields;
}

// The output row, read back after the output's header: one record of the
// carried fields and the result columns.
Record read_output_row(const std::string& head, const std::string& out, const TableColumns& columns) {
    const std::string_view end = columns.dialect.record_end;
    FUZZ_CHECK(out.size() >= end.size() && out.compare(out.size() - end.size(), end.size(), end) == 0);
    const std::string table = head + out;
    MemorySource source(table);
    CsvReader reader(source, "output", CsvReader::RECORD_LIMIT, columns.dialect.separator);
    Record record;
    FUZZ_CHECK(reader.next(record) && reader.next(record));
    FUZZ_CHECK(record.malformed == nullptr);
    FUZZ_CHECK(record.size() == columns.carried.size() + RESULT_COLUMNS);
    Record rest;
    FUZZ_CHECK(!reader.next(rest));
    return record;
}

void check_output_row(const Record& record, const TableColumns& columns, RowStatus status) {
    const std::size_t at = columns.carried.size();
    const std::string_view word = record.field(at);
    switch (status) {
        case RowStatus::Ok: FUZZ_CHECK(word == "ok"); break;
        case RowStatus::None: FUZZ_CHECK(word == "none"); break;
        case RowStatus::Error: FUZZ_CHECK(word == "error"); break;
        case RowStatus::Short: FUZZ_CHECK(word == "short"); break;
        case RowStatus::Empty:
            for (std::size_t i = 0; i < record.size(); ++i) FUZZ_CHECK(column_name(record.field(i)).empty());
            return;
    }
    FUZZ_CHECK(record.field(at + 1).empty() == (status == RowStatus::Ok));
    // The standard check's columns: filled for an ok or short row, empty for none or error.
    const bool checked = status == RowStatus::Ok || status == RowStatus::Short;
    for (std::size_t k = 4; k < 8; ++k) FUZZ_CHECK(record.field(at + k).empty() != checked);
    // The size to order: a size comes with the rule that set it and its check.
    const std::string_view order_size = record.field(at + 9);
    const std::string_view set_by = record.field(at + 10);
    FUZZ_CHECK(order_size.empty() == set_by.empty());
    FUZZ_CHECK(set_by.empty() || set_by == "method" || set_by == "standard");
    FUZZ_CHECK(order_size.empty() == record.field(at + 12).empty());
    // The barrels of every row that was read: a whole number from 1 to 10.
    const std::string_view barrels = record.field(at + 14);
    if (status != RowStatus::Error) {
        FUZZ_CHECK(!barrels.empty() && barrels.size() <= 2 && barrels.find_first_not_of("0123456789") == std::string_view::npos);
    }
}

// The catalogues of the size to order, for every other input: the shipped series.
void order_from_the_shipped_series(TableColumns& columns) {
    for (const Shape shape : {Shape::Pipe, Shape::Box}) columns.catalogues[catalogue_index(shape)] = &standard_catalogue(shape);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t choice = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    constexpr char SEPARATORS[] = {0, ',', ';', '\t'};
    const char chosen = SEPARATORS[choice % 4];
    const Digits digits = (choice & 4) != 0 ? Digits::Report : Digits::Shortest;
    const bool ordered = (choice & 8) != 0;

    // The reader alone, with the chosen separator (or the one the batch finds).
    MemorySource source(bytes);
    CsvReader reader(source, std::string(FILE_NAME), LIMIT);
    std::optional<TableColumns> columns;
    std::vector<std::vector<std::string>> kept;  // well-formed records, for the round trip
    std::string head;
    Record record;
    try {
        try {
            columns = read_table_header(reader, chosen == 0 ? std::nullopt : std::optional<char>(chosen), digits);
            if (ordered) order_from_the_shipped_series(*columns);
            append_output_header(head, *columns);
        } catch (const RunEnd& end) {
            check_diagnostic(end);
        }
        while (reader.next(record)) {
            FUZZ_CHECK(record.size() >= 1);
            FUZZ_CHECK(record.text.size() <= LIMIT);
            const bool lone_empty_field = record.size() == 1 && record.text.empty();
            if (record.malformed == nullptr && !lone_empty_field) kept.push_back(fields_of(record));
            if (!columns) continue;
            settle_decimal_mark(*columns, &record, 1);
            std::string out;
            const RowStatus status = size_row(record, *columns, out);
            const Record written = read_output_row(head, out, *columns);
            check_output_row(written, *columns, status);

            // Sized again from the output, a row gives the same output.
            if (record.size() != columns->header.size() || record.malformed != nullptr) continue;
            MemorySource again_source(head);
            CsvReader again_reader(again_source, "output", CsvReader::RECORD_LIMIT);
            TableColumns again = read_table_header(again_reader, columns->dialect.separator, digits);
            if (ordered) order_from_the_shipped_series(again);
            again.dialect.decimal_mark = columns->dialect.decimal_mark;
            FUZZ_CHECK(again.carried.size() == columns->carried.size());
            Record again_row = written;
            again_row.line = record.line;
            std::string again_out;
            FUZZ_CHECK(size_row(again_row, again, again_out) == status);
            FUZZ_CHECK(again_out == out);
        }
    } catch (const RunEnd& end) {
        check_diagnostic(end);
    }

    // The well-formed records, written back with the separator, read the same
    // (after a line of their own, so that a first field beginning with a
    // byte-order mark keeps it).
    const char separator = reader.separator();
    std::string written = "h\r\n";
    for (const std::vector<std::string>& fields : kept) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i > 0) written.push_back(separator);
            append_csv_field(written, fields[i], separator);
        }
        written.append(CSV_RECORD_END);
    }
    MemorySource again_source(written);
    CsvReader again(again_source, "written", CsvReader::RECORD_LIMIT, separator);
    FUZZ_CHECK(again.next(record));
    std::size_t index = 0;
    while (again.next(record)) {
        FUZZ_CHECK(index < kept.size());
        FUZZ_CHECK(fields_of(record) == kept[index]);
        ++index;
    }
    FUZZ_CHECK(index == kept.size());
    return 0;
}
