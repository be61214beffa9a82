// Arbitrary bytes as a batch table: read record by record with a small
// record limit, and, once the first record names the design columns, every
// later record sized as the batch sizes a row. The reader either gives
// records or ends with a one-line diagnostic naming the file and the line;
// records written back read the same; every output row reads back as one
// record with the header's fields and the result columns.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "culvert/batch/row_sizing.hpp"
#include "culvert/ground/run_end.hpp"
#include "culvert/table/csv_reader.hpp"
#include "culvert/table/csv_writer.hpp"
#include "fuzz_check.hpp"

namespace {

using namespace culvert;

constexpr std::size_t LIMIT = 512;
constexpr std::size_t RESULT_COLUMNS = 20;  // status ... warnings

void check_diagnostic(const RunEnd& end) {
    FUZZ_CHECK(end.status() == ExitStatus::InputOrFile);
    const std::string diagnostic = end.what();
    FUZZ_CHECK(diagnostic.find('\n') == std::string::npos);
    FUZZ_CHECK(diagnostic.rfind("/fuzz/table.csv, line ", 0) == 0);
}

std::vector<std::string> fields_of(const Record& record) {
    std::vector<std::string> fields;
    for (std::size_t i = 0; i < record.size(); ++i) fields.emplace_back(record.field(i));
    return fields;
}

void check_output_row(const std::string& out, const TableColumns& columns, RowStatus status) {
    FUZZ_CHECK(out.size() >= 2 && out.compare(out.size() - 2, 2, "\r\n") == 0);
    // After a line of its own, so that nothing in the row counts as a byte-order mark.
    const std::string table = "h\r\n" + out;
    MemorySource source(table);
    CsvReader reader(source, "output", CsvReader::RECORD_LIMIT);
    Record record;
    FUZZ_CHECK(reader.next(record) && reader.next(record));
    FUZZ_CHECK(record.malformed == nullptr);
    FUZZ_CHECK(record.size() == columns.header.size() + RESULT_COLUMNS);
    const std::string_view word = record.field(columns.header.size());
    const std::string_view expected = status == RowStatus::Ok ? "ok" : status == RowStatus::None ? "none" : "error";
    FUZZ_CHECK(word == expected);
    FUZZ_CHECK(record.field(columns.header.size() + 1).empty() == (status == RowStatus::Ok));
    FUZZ_CHECK(!reader.next(record));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    MemorySource source(bytes);
    CsvReader reader(source, "/fuzz/table.csv", LIMIT);
    std::optional<TableColumns> columns;
    bool header_seen = false;
    std::vector<std::vector<std::string>> kept;  // well-formed records, for the round trip
    Record record;
    try {
        while (reader.next(record)) {
            FUZZ_CHECK(record.size() >= 1);
            FUZZ_CHECK(record.text.size() <= LIMIT);
            FUZZ_CHECK(reader.consumed() <= size);
            const bool lone_empty_field = record.size() == 1 && record.text.empty();
            if (record.malformed == nullptr && !lone_empty_field) kept.push_back(fields_of(record));
            if (!header_seen) {
                header_seen = true;
                try {
                    columns = find_columns(record, "/fuzz/table.csv");
                } catch (const RunEnd& end) {
                    check_diagnostic(end);
                }
            } else if (columns) {
                std::string out;
                const RowStatus status = size_row(record, *columns, out);
                check_output_row(out, *columns, status);
            }
        }
    } catch (const RunEnd& end) {
        check_diagnostic(end);
    }

    // The well-formed records, written back, read the same (after a line of
    // their own, so that a first field beginning with a byte-order mark keeps it).
    std::string written = "h\r\n";
    for (const std::vector<std::string>& fields : kept) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i > 0) written.push_back(',');
            append_csv_field(written, fields[i]);
        }
        written.append(CSV_RECORD_END);
    }
    MemorySource again_source(written);
    CsvReader again(again_source, "written", CsvReader::RECORD_LIMIT);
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
