#include "culvert/table/csv_reader.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "culvert/ground/run_end.hpp"
#include "culvert/table/csv_writer.hpp"

namespace culvert {
namespace {

using Fields = std::vector<std::string>;

// Hands out its bytes a few at a time, so that every record, quote, CR LF
// and byte-order mark also meets the end of a read.
class TrickleSource final : public ByteSource {
public:
    TrickleSource(std::string_view bytes, std::size_t step) : bytes_(bytes), step_(step) {}
    std::size_t read(char* buffer, std::size_t capacity) override {
        MemorySource part(bytes_.substr(0, std::min({step_, capacity, bytes_.size()})));
        const std::size_t n = part.read(buffer, capacity);
        bytes_.remove_prefix(n);
        return n;
    }

private:
    std::string_view bytes_;
    std::size_t step_;
};

struct ReadRecord {
    Fields fields;
    std::size_t line;
    bool malformed;
};

std::vector<ReadRecord> read_all(ByteSource& source, std::size_t limit = CsvReader::RECORD_LIMIT) {
    CsvReader reader(source, "table.csv", limit);
    std::vector<ReadRecord> records;
    Record record;
    while (reader.next(record)) {
        Fields fields;
        for (std::size_t i = 0; i < record.size(); ++i) fields.emplace_back(record.field(i));
        records.push_back({fields, record.line, record.malformed != nullptr});
    }
    return records;
}

struct ReaderCase {
    const char* name;
    std::string input;
    std::vector<ReadRecord> expected;
};

void PrintTo(const ReaderCase& c, std::ostream* out) { *out << c.name; }

class CsvReading : public testing::TestWithParam<ReaderCase> {};

TEST_P(CsvReading, GivesTheFieldsAndLinesOfEveryRecordHoweverTheBytesArrive) {
    const ReaderCase& c = GetParam();
    for (const std::size_t step : {std::size_t{1}, std::size_t{2}, std::size_t{3}, c.input.size() + 1}) {
        TrickleSource source(c.input, step);
        const std::vector<ReadRecord> records = read_all(source);
        ASSERT_EQ(records.size(), c.expected.size()) << "read " << step << " bytes at a time";
        for (std::size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records[i].fields, c.expected[i].fields) << "record " << i << ", step " << step;
            EXPECT_EQ(records[i].line, c.expected[i].line) << "record " << i << ", step " << step;
            EXPECT_EQ(records[i].malformed, c.expected[i].malformed) << "record " << i << ", step " << step;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvReading,
    testing::Values(
        ReaderCase{"Plain", "a,b\n1,2\n", {{{"a", "b"}, 1, false}, {{"1", "2"}, 2, false}}},
        ReaderCase{"NoFinalLineEnd", "a,b\n1,2", {{{"a", "b"}, 1, false}, {{"1", "2"}, 2, false}}},
        ReaderCase{"CrLf", "a,b\r\n1,2\r\n", {{{"a", "b"}, 1, false}, {{"1", "2"}, 2, false}}},
        ReaderCase{"CrAtTheVeryEnd", "a,b\r", {{{"a", "b"}, 1, false}}},
        ReaderCase{"EmptyFields", ",\n,x,\n", {{{"", ""}, 1, false}, {{"", "x", ""}, 2, false}}},
        ReaderCase{"QuotedCommasAndQuotes", "\"a,b\",\"say \"\"hi\"\"\",\"\"\n",
                   {{{"a,b", "say \"hi\"", ""}, 1, false}}},
        ReaderCase{"LineBreaksInQuotesAreKeptAndCounted", "\"one\ntwo\",\"x\r\ny\"\nnext\n",
                   {{{"one\ntwo", "x\r\ny"}, 1, false}, {{"next"}, 4, false}}},
        ReaderCase{"ByteOrderMarkSkipped", "\xEF\xBB\xBFmode,Q\n1,2\n",
                   {{{"mode", "Q"}, 1, false}, {{"1", "2"}, 2, false}}},
        ReaderCase{"ByteOrderMarkAlone", "\xEF\xBB\xBF", {}},
        ReaderCase{"TwoBytesOfAMarkAreText", "\xEF\xBB,x\n", {{{"\xEF\xBB", "x"}, 1, false}}},
        ReaderCase{"EmptyLinesAreNotRecords", "\n\r\na\n\n\r\nb\n\n",
                   {{{"a"}, 3, false}, {{"b"}, 6, false}}},
        ReaderCase{"Empty", "", {}},
        ReaderCase{"QuoteInsideAnUnquotedFieldIsText", "12\" pipe,x\"y\"\n", {{{"12\" pipe", "x\"y\""}, 1, false}}},
        ReaderCase{"LoneCrIsText", "a\rb,c\n", {{{"a\rb", "c"}, 1, false}}},
        ReaderCase{"TextAfterAClosingQuoteIsMalformed", "\"ab\"c,d\nok\n",
                   {{{"abc", "d"}, 1, true}, {{"ok"}, 2, false}}},
        ReaderCase{"BlanksAroundQuotesAreMalformed", "\"a\" ,b\n", {{{"a ", "b"}, 1, true}}}),
    [](const testing::TestParamInfo<ReaderCase>& test) { return std::string(test.param.name); });

void expect_fault(const std::string& input, std::size_t limit, const std::string& words,
                  std::size_t records_before) {
    MemorySource source(input);
    CsvReader reader(source, "dir/table.csv", limit);
    Record record;
    std::size_t records = 0;
    try {
        while (reader.next(record)) ++records;
        ADD_FAILURE() << "no fault for " << words;
    } catch (const RunEnd& end) {
        EXPECT_EQ(end.status(), ExitStatus::InputOrFile);
        EXPECT_EQ(std::string(end.what()), words);
    }
    EXPECT_EQ(records, records_before) << "the records before the fault are given";
}

TEST(CsvReaderFaults, UnclosedQuoteNamesTheLineWhereItOpened) {
    expect_fault("a,b\n1,2\n3,\"open\nmore\n", 1024, "dir/table.csv, line 3: a quoted field is never closed", 2);
}

// Saved as a spreadsheet's Unicode text, in either byte order, however the
// bytes arrive: nothing is read as a record.
TEST(CsvReaderFaults, UTF16TextIsNamedForWhatItIs) {
    const std::string words =
        "dir/table.csv, line 1: the file is UTF-16 text (it begins with a UTF-16 byte-order mark); save it as UTF-8 "
        "(CSV UTF-8) and run again";
    expect_fault(std::string("\xFF\xFEm\0o\0d\0e\0\n\0", 12), 1024, words, 0);
    expect_fault(std::string("\xFE\xFF\0m\0\n", 6), 1024, words, 0);
    TrickleSource source(std::string_view("\xFF\xFEm\0", 4), 1);
    CsvReader reader(source, "dir/table.csv");
    EXPECT_THROW(reader.first_line(), RunEnd);
}

TEST(CsvReaderFaults, RecordOverTheLimitEndsTheReadingAfterTheRecordsBefore) {
    const std::string at_limit(16, 'x');
    // 16 bytes (line end not counted) read; 17 do not.
    expect_fault(at_limit + "\n" + at_limit + "y\nz\n", 16, "dir/table.csv, line 2: a record longer than 16 bytes",
                 1);
    expect_fault("a\n\"" + at_limit, 16,
                 "dir/table.csv, line 2: a record longer than 16 bytes (is a quote left open?)", 1);
}

// A record of exactly the limit is read, one byte more ends the reading:
// quoted and unquoted, at a small limit (the record whole in the buffer) and
// at the default one (a record longer than the buffer), read whole and a byte
// at a time. The limit counts the quotes and not the line end.
TEST(CsvReaderFaults, RecordOfExactlyTheLimitIsReadAndOneByteMoreIsNot) {
    for (const std::size_t limit : {std::size_t{16}, CsvReader::RECORD_LIMIT}) {
        for (const bool quoted : {false, true}) {
            for (const std::size_t bytes : {limit, limit + 1}) {
                // Unquoted: a,xx...x. Quoted: "x,""yy...y" (the field x,"yy...y).
                const std::string line = quoted ? "\"x,\"\"" + std::string(bytes - 6, 'y') + "\""
                                                : "a," + std::string(bytes - 2, 'x');
                ASSERT_EQ(line.size(), bytes);
                const Fields fields = quoted ? Fields{"x,\"" + std::string(bytes - 6, 'y')}
                                             : Fields{"a", std::string(bytes - 2, 'x')};
                const std::string input = "first\n" + line + "\r\nlast\n";
                for (const std::size_t step : {std::size_t{1}, input.size()}) {
                    const std::string label = std::to_string(bytes) + " bytes, limit " + std::to_string(limit) +
                                              (quoted ? ", quoted" : ", unquoted") + ", read " +
                                              std::to_string(step) + " at a time";
                    TrickleSource source(input, step);
                    try {
                        const std::vector<ReadRecord> records = read_all(source, limit);
                        EXPECT_EQ(bytes, limit) << "no fault for " << label;
                        ASSERT_EQ(records.size(), 3u) << label;
                        EXPECT_EQ(records[1].fields, fields) << label;
                        EXPECT_EQ(records[2].fields, Fields{"last"}) << label;
                    } catch (const RunEnd& end) {
                        EXPECT_EQ(bytes, limit + 1) << end.what() << "; " << label;
                        const std::string expected = "table.csv, line 2: a record longer than " +
                                                     (limit == 16 ? std::string("16 bytes") : std::string("1 MiB"));
                        EXPECT_EQ(std::string(end.what()).rfind(expected, 0), 0u) << end.what() << "; " << label;
                    }
                }
            }
        }
    }
}

TEST(CsvReaderFaults, EndlessBytesStopAtTheDefaultLimitOfOneMebibyte) {
    const std::string zeros(3 << 20, '\0');
    expect_fault(zeros, CsvReader::RECORD_LIMIT, "dir/table.csv, line 1: a record longer than 1 MiB", 0);
}

TEST(CsvReader, CountsTheBytesConsumedThroughEachRecord) {
    MemorySource source("\xEF\xBB\xBFh\r\n\"a\nb\"\n\nc");
    CsvReader reader(source, "t.csv");
    Record record;
    std::vector<std::uint64_t> consumed;
    while (reader.next(record)) consumed.push_back(reader.consumed());
    EXPECT_EQ(consumed, (std::vector<std::uint64_t>{6, 12, 14}));
    EXPECT_TRUE(reader.had_byte_order_mark());
}

// A plain record's text is its line, which a writer copies whole: only a
// record without quotes and without a field that needs them is plain.
TEST(CsvReader, RecordIsPlainOnlyWhenItsLineNeedsNoQuotes) {
    const struct {
        const char* input;
        bool plain;
    } cases[] = {{"a,b,,c\n", true}, {"a,b\r\n", true}, {",\n", true}, {"x\n", true},
                 {"12\" pipe,b\n", false}, {"\"a\",b\n", false}, {"a\rb,c\n", false},
                 {"a,b", false},  // the last line without its line end is read byte by byte
                 {"\"a\nb\",c\n", false}};
    for (const auto& c : cases) {
        MemorySource source(c.input);
        CsvReader reader(source, "t.csv");
        Record record;
        ASSERT_TRUE(reader.next(record)) << c.input;
        EXPECT_EQ(record.plain, c.plain) << c.input;
        if (!record.plain) continue;
        std::string line;
        for (std::size_t i = 0; i < record.size(); ++i) {
            if (i > 0) line.push_back(',');
            append_csv_field(line, record.field(i));
        }
        EXPECT_EQ(line, record.text) << c.input;
    }
}

// The same reading with another separator: a comma is then a character of
// its field, and the separator the one that needs quotes.
TEST(CsvReader, SplitsAtTheSeparatorItIsGiven) {
    const struct {
        char separator;
        std::string input;
        std::vector<Fields> expected;
    } cases[] = {
        {';', "a;5,0;\"x;y\";\n;\r\n", {{"a", "5,0", "x;y", ""}, {"", ""}}},
        {'\t', "a b\t5,0\t\"t\tab\"\r\nc,d\n", {{"a b", "5,0", "t\tab"}, {"c,d"}}},
        {';', "\"a;b\";\"c\"\"d\";12\" pipe\n", {{"a;b", "c\"d", "12\" pipe"}}},
    };
    for (const auto& c : cases) {
        for (const std::size_t step : {std::size_t{1}, c.input.size()}) {
            TrickleSource source(c.input, step);
            CsvReader reader(source, "t.csv", CsvReader::RECORD_LIMIT, c.separator);
            std::vector<Fields> records;
            Record record;
            while (reader.next(record)) {
                Fields fields;
                for (std::size_t i = 0; i < record.size(); ++i) fields.emplace_back(record.field(i));
                records.push_back(fields);
            }
            EXPECT_EQ(records, c.expected) << c.input << ", step " << step;
        }
    }
}

// The first line is there to be tried with each separator before anything
// is read: past a byte-order mark and empty lines, through a quoted line
// break, without its line end; the records are then read as ever.
TEST(CsvReader, ShowsItsFirstLineBeforeReadingIt) {
    const std::string input = "\xEF\xBB\xBF\r\n\nid;\"a\nb\";c\r\nrow\n";
    for (const std::size_t step : {std::size_t{1}, std::size_t{2}, input.size()}) {
        TrickleSource source(input, step);
        CsvReader reader(source, "t.csv", CsvReader::RECORD_LIMIT, ';');
        EXPECT_EQ(reader.first_line(), "id;\"a\nb\";c") << "step " << step;
        EXPECT_TRUE(reader.had_byte_order_mark());
        Record record;
        ASSERT_TRUE(reader.next(record));
        EXPECT_EQ(record.field(1), "a\nb");
        EXPECT_EQ(record.line, 3u);
        EXPECT_EQ(record.line_end, LineEnd::CrLf);
        ASSERT_TRUE(reader.next(record));
        EXPECT_EQ(record.field(0), "row");
        EXPECT_EQ(record.line_end, LineEnd::Lf);
        EXPECT_FALSE(reader.next(record));
    }
    for (const char* line : {"", "\n\r\n", "last,line\r"}) {
        MemorySource source(line);
        CsvReader reader(source, "t.csv");
        EXPECT_EQ(reader.first_line(), std::string(line).find('l') == 0 ? "last,line" : "");
    }
}

// A first line longer than the reader's buffer (a long quoted header cell)
// is shown whole, however the bytes arrive, up to the record limit; the
// records are then read as ever.
TEST(CsvReader, ShowsAFirstLineLongerThanItsBufferWhole) {
    for (const std::size_t length : {std::size_t{65'530}, std::size_t{65'560}, std::size_t{1'000'000}}) {
        const std::string header = "\"" + std::string(length, 'x') + "\n;\";Q";
        const std::string input = "\xEF\xBB\xBF\n" + header + "\r\n1;2\n";
        for (const std::size_t step : {std::size_t{4093}, input.size()}) {
            SCOPED_TRACE(std::to_string(length) + " bytes, read " + std::to_string(step) + " at a time");
            TrickleSource source(input, step);
            CsvReader reader(source, "t.csv", CsvReader::RECORD_LIMIT, ';');
            EXPECT_EQ(reader.first_line(), header);
            Record record;
            ASSERT_TRUE(reader.next(record));
            EXPECT_EQ(record.size(), 2u);
            EXPECT_EQ(record.field(1), "Q");
            ASSERT_TRUE(reader.next(record));
            EXPECT_EQ(record.text, "1;2");
            EXPECT_EQ(record.line, 4u);
            EXPECT_FALSE(reader.next(record));
        }
    }
    // Past the limit it reads no further than some way beyond it; the
    // reading then says why.
    const std::string input = std::string(200'000, 'y') + "\nrow\n";
    MemorySource source(input);
    CsvReader reader(source, "t.csv", 1000);
    const std::size_t shown = reader.first_line().size();
    EXPECT_GT(shown, 1000u);
    EXPECT_LT(shown, 100'000u);
    Record record;
    EXPECT_THROW(reader.next(record), RunEnd);
}

// Asked to, the reader gives an empty line as a record of one empty field,
// so that a table's rows keep their lines.
TEST(CsvReader, GivesEmptyLinesAsRecordsWhenAsked) {
    MemorySource source("h\n\n\r\nx\n\n");
    CsvReader reader(source, "t.csv");
    Record record;
    ASSERT_TRUE(reader.next(record));
    reader.keep_empty_lines(true);
    std::vector<std::pair<std::string, std::size_t>> records;
    while (reader.next(record)) records.emplace_back(record.text, record.line);
    const std::vector<std::pair<std::string, std::size_t>> expected = {{"", 2}, {"", 3}, {"x", 4}, {"", 5}};
    EXPECT_EQ(records, expected);
}

TEST(CsvWriter, WritesNumbersWithTheDecimalMarkAndAtTheReportsPlaces) {
    char room_for_number[NUMBER_SIZE];
    EXPECT_EQ(std::string(room_for_number, write_number(room_for_number, 1.1721862329418933, ',') - room_for_number),
              "1,1721862329418933");
    std::string text;
    append_number(text, 1.5e-5, ',');
    EXPECT_EQ(text, "1,5e-05");
    const struct {
        double value;
        int decimals;
        const char* point;
        const char* comma;
    } fixed[] = {{1.1721862329418933, 3, "1.172", "1,172"},   {0.003988483062979141, 5, "0.00399", "0,00399"},
                 {-9999.9990234375, 3, "-9999.999", "-9999,999"}, {-0.0004, 3, "0.000", "0,000"},
                 {0.0625, 3, "0.062", "0,062"},                    {5.050000000745058, 3, "5.050", "5,050"},
                 {1e22, 3, "10000000000000000000000.000", "10000000000000000000000,000"},
                 {std::nan(""), 3, "NaN", "NaN"},                   {-INFINITY, 3, "-Infinity", "-Infinity"}};
    for (const auto& c : fixed) {
        std::string point;
        std::string comma;
        append_fixed_number(point, c.value, c.decimals);
        append_fixed_number(comma, c.value, c.decimals, ',');
        EXPECT_EQ(point, c.point);
        EXPECT_EQ(comma, c.comma);
    }
}

TEST(CsvWriter, QuotesOnlyWhatNeedsItAndReadsBackTheSame) {
    const Fields fields = {"plain", "", "a,b", "12\" pipe", "two\nlines", "cr\r", " blanks "};
    std::string text;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) text.push_back(',');
        append_csv_field(text, fields[i]);
    }
    EXPECT_EQ(text, "plain,,\"a,b\",\"12\"\" pipe\",\"two\nlines\",\"cr\r\", blanks ");
    for (const std::string& field : fields) {
        std::string room(csv_field_room(field), '\0');
        std::string appended;
        append_csv_field(appended, field);
        EXPECT_EQ(std::string(room.data(), write_csv_field(room.data(), field)), appended);
    }
    MemorySource source(text);
    const std::vector<ReadRecord> records = read_all(source);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].fields, fields);

    // After semicolons, the comma needs no quotes and the semicolon does.
    std::string semicolons;
    for (const std::string_view field : {"a,b", "c;d", "5,0"}) {
        append_csv_field(semicolons, field, ';');
        semicolons.push_back(';');
    }
    EXPECT_EQ(semicolons, "a,b;\"c;d\";5,0;");
}

}  // namespace
}  // namespace culvert
