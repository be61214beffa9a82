// The engine of the calculator page: the program's own entry points, called
// from JavaScript on files in emscripten's in-memory file system. The page
// writes INPUT.TXT (or a table) there, calls the same run as the command line
// and reads back what the run wrote, so it shows the command line's bytes.
//
// Each call keeps the console and the diagnostics of its run until the next
// call; the page reads them with culvert_console() and culvert_diagnostics().

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "culvert/api/culvert.hpp"
#include "culvert/ground/run_end.hpp"

extern "C" int culvert_check_number(const char* field);

namespace {

struct RunText {
    culvert::StringSink console;
    culvert::StringSink diagnostics;
    std::string answer;  // what the last query returned
};

RunText& last_run() {
    static RunText text;
    return text;
}

RunText& fresh_run() {
    RunText& text = last_run();
    text = RunText{};
    return text;
}

// Characters that would make a field hold more than one value for the
// list-directed reader: blanks, line ends, the comma, the slash, the repeat star.
bool holds_separator(std::string_view text) {
    return text.find_first_of(" \t\r\n,/*") != std::string_view::npos;
}

// Tells the page's script, where it listens (Module.onRowsWritten, set in the
// worker that sizes tables), of the rows a batch has written so far. Numbers
// as doubles: JavaScript has no 64-bit integers to take them.
EM_JS(void, tell_rows_written, (double ok, double none, double short_of_hw, double error, double empty, double bytes_read), {
    if (Module.onRowsWritten) Module.onRowsWritten(ok, none, short_of_hw, error, empty, bytes_read);
});

// The command line with `words` after "culvert"; its standard output and
// error go to `out` and `err`. Returns the exit status.
int run_words(const std::vector<std::string>& words, culvert::TextSink& out, culvert::TextSink& err) {
    std::vector<const char*> argv{"culvert"};
    for (const std::string& word : words) argv.push_back(word.c_str());
    return culvert::run_command_line(static_cast<int>(argv.size()), argv.data(), out, err);
}

// The nine fields Q, S0, L, HW, TW, n, Ke, Kx, G, one per line, as a design;
// a field that is not a number is NaN. `written`, where given, gets each
// number as it was typed, for a sentence that names it.
culvert::DESIGN form_design(const char* values, culvert::WrittenValues* written = nullptr) {
    culvert::DESIGN d;
    double* const fields[] = {&d.Q, &d.S0, &d.CLEN, &d.HW, &d.TW, &d.RN, &d.KE, &d.KX, &d.GIVEN};
    culvert::WrittenValues ignored;
    culvert::WrittenValues& texts = written != nullptr ? *written : ignored;
    std::string* const typed[] = {&texts.Q,  &texts.S0, &texts.CLEN, &texts.HW,   &texts.TW,
                                  &texts.RN, &texts.KE, &texts.KX,   &texts.GIVEN};
    const std::string_view all(values);
    std::size_t start = 0;
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        double* const field = fields[i];
        const std::size_t end = std::min(all.find('\n', start), all.size());
        const std::string value(all.substr(start, end - start));
        start = end + 1;
        *field = std::numeric_limits<double>::quiet_NaN();
        if (culvert_check_number(value.c_str()) == 0) {
            culvert::InputReader reader(value + "\n", "the field");
            reader.read({field});
            if (written != nullptr) *typed[i] = reader.written(field);
        }
    }
    return d;
}

}  // namespace

extern "C" {

// The run without arguments in `directory`: reads INPUT.TXT there and writes
// OUTPUT.TXT beside it. Returns the exit status.
EMSCRIPTEN_KEEPALIVE int culvert_report(const char* directory) {
    RunText& text = fresh_run();
    return culvert::run_program(directory, text.console, text.diagnostics);
}

// The command line with `arguments` after "culvert", one per line ("batch\n
// /table/input.csv\n-o\n/table/sized.csv"). Returns the exit status.
EMSCRIPTEN_KEEPALIVE int culvert_command(const char* arguments) {
    RunText& text = fresh_run();
    std::vector<std::string> words;
    const std::string_view all(arguments);
    std::size_t start = 0;
    while (start <= all.size()) {
        const std::size_t end = std::min(all.find('\n', start), all.size());
        words.emplace_back(all.substr(start, end - start));
        start = end + 1;
    }
    return run_words(words, text.console, text.diagnostics);
}

// `culvert batch TABLE -o OUTPUT --jobs 1` (with `--digits report` where
// `report_digits` is not 0), the page's table run: the same run as the
// command's, which also tells Module.onRowsWritten of the rows after every
// block it writes (256 rows), with the table's bytes read through them.
// Only the data rows from `first_row` up to `end_row` (negative: the last)
// are sized, so that workers can share a table out (batch_run.hpp's
// RowRange). Returns the exit status.
EMSCRIPTEN_KEEPALIVE int culvert_batch(const char* table, const char* output, int report_digits, double first_row,
                                       double end_row, const char* catalogues, int barrels) {
    RunText& text = fresh_run();
    culvert::BatchSettings settings;
    settings.input = table;
    settings.output = output;
    settings.digits = report_digits != 0 ? culvert::Digits::Report : culvert::Digits::Shortest;
    settings.jobs = 1;
    // The size to order from the user's catalogues (`catalogues`: their
    // files, one a line, as `--catalogue FILE` once for each), and for a
    // shape without one from the shipped series, as the command reads them.
    std::vector<std::string> files;
    const std::string_view all(catalogues != nullptr ? catalogues : "");
    for (std::size_t start = 0; start < all.size();) {
        const std::size_t end = std::min(all.find('\n', start), all.size());
        if (end > start) files.emplace_back(all.substr(start, end - start));
        start = end + 1;
    }
    const culvert::CatalogueChoiceReading reading = culvert::read_catalogue_files(files);
    if (!reading.problem.empty()) {
        text.diagnostics.write("culvert: batch: " + reading.problem + "\n");
        return static_cast<int>(culvert::ExitStatus::InputOrFile);
    }
    for (const culvert::Shape shape : {culvert::Shape::Pipe, culvert::Shape::Box}) {
        settings.catalogues[culvert::catalogue_index(shape)] = &reading.choice.for_shape(shape);
    }
    settings.barrels = barrels >= 1 && barrels <= culvert::MAX_BARRELS ? barrels : 1;
    // Row numbers from the page are whole numbers below 2^53; anything else
    // (not a number, below 0) is the table's start or end.
    const auto row_number = [](double row, std::uint64_t otherwise) {
        return row >= 0.0 && row < 0x1p53 ? static_cast<std::uint64_t>(row) : otherwise;
    };
    settings.rows.first = row_number(first_row, 0);
    settings.rows.end = row_number(end_row, UINT64_MAX);
    settings.rows_written = [](const culvert::RowCounts& written, std::uint64_t bytes_read) {
        tell_rows_written(static_cast<double>(written.ok), static_cast<double>(written.none),
                          static_cast<double>(written.short_of_hw), static_cast<double>(written.error),
                          static_cast<double>(written.empty), static_cast<double>(bytes_read));
    };
    return culvert::run_batch(settings, text.console, text.diagnostics);
}

// What the page shows of a table, read as the batch reads it, kept as the
// answer: a JSON object
//   {"table": whether the header (split with the separator the batch
//        chooses) names mode and inlet: a table of designs, whether or not
//        the batch can size it,
//    "separator": ";", "decimal_mark": ",",
//    "header": [the header's fields as written],
//    "names": [each field's column name as the batch finds it: "Q\n(m3/s)" is Q],
//    "columns": {"mode": 0, ..., "existing_size": null}: where the batch
//        reads each of its columns,
//    "results": {"from": 12, "count": 28}: the latest result columns of a
//        sized table (count 0: none),
//    "rows": [{"fields": [...], "mode": 1}, ...]: the first `shown_rows`
//        data rows (an empty line is a row of one empty field) and the run
//        kind each names (0: none the batch reads),
//    "rows_read": the data rows read, "bytes_read": through the last of them,
//    "to_the_end": whether they were read to the end of the file}.
// A file cut short (the first bytes of a large table, from which the page
// guesses its rows) counts its rows up to where it is cut. Returns 0 where
// the batch reads the table, or the exit status with which it would end,
// its diagnostic kept as the diagnostics (the answer then has what could be
// read: the header and, for a table, whether it is one).
EMSCRIPTEN_KEEPALIVE int culvert_table_view(const char* table, double shown_rows) {
    RunText& text = fresh_run();
    const auto json_list = [](const std::vector<std::string>& items) {
        std::string list = "[";
        for (std::size_t i = 0; i < items.size(); ++i) list += (i > 0 ? ", " : "") + culvert::json_string(items[i]);
        return list + "]";
    };
    const auto names_of = [&](const std::vector<std::string>& header) {
        std::vector<std::string> names;
        for (const std::string& field : header) names.emplace_back(culvert::column_name(field));
        return names;
    };
    const std::size_t shown = shown_rows >= 0.0 && shown_rows < 1e9 ? static_cast<std::size_t>(shown_rows) : 0;
    try {
        culvert::FileSource source(table);
        culvert::CsvReader reader(source, table);
        const std::string first_line(reader.first_line());
        std::optional<culvert::TableColumns> columns;
        try {
            columns = culvert::read_table_header(reader, std::nullopt, culvert::Digits::Shortest);
        } catch (const culvert::RunEnd& end) {
            // Not a table the batch sizes. Whether it is a table at all: its
            // first line split as the batch split it.
            text.diagnostics.write("culvert: " + end.diagnostic() + "\n");
            culvert::MemorySource line(first_line);
            culvert::CsvReader header_reader(line, table, culvert::CsvReader::RECORD_LIMIT, reader.separator());
            culvert::Record header;
            std::vector<std::string> fields;
            bool mode = false;
            bool inlet = false;
            try {
                if (header_reader.next(header)) {
                    for (std::size_t i = 0; i < header.size(); ++i) {
                        fields.emplace_back(header.field(i));
                        mode = mode || culvert::names_column(header.field(i), "mode");
                        inlet = inlet || culvert::names_column(header.field(i), "inlet");
                    }
                }
            } catch (const culvert::RunEnd&) {
                // A quote the line leaves open: no header to show.
            }
            text.answer = std::string("{\"table\": ") + (mode && inlet ? "true" : "false") +
                          ", \"separator\": " + culvert::json_string(std::string(1, reader.separator())) +
                          ", \"header\": " + json_list(fields) + ", \"names\": " +
                          json_list(names_of(fields)) + "}";
            return static_cast<int>(end.status());
        }

        // The rows: those shown, and as many more as the batch settles the
        // decimal mark with (its first block).
        constexpr std::size_t SETTLING_ROWS = 256;
        std::vector<culvert::Record> rows;
        culvert::Record record;
        std::uint64_t rows_read = 0;
        std::uint64_t bytes_read = reader.consumed();
        bool to_the_end = true;
        try {
            while (reader.next(record)) {
                ++rows_read;
                bytes_read = reader.consumed();
                if (rows.size() < std::max(shown, SETTLING_ROWS)) rows.push_back(record);
            }
        } catch (const culvert::RunEnd&) {
            // A record the file leaves unfinished (cut short) or over the limit.
            to_the_end = false;
        }
        culvert::settle_decimal_mark(*columns, rows.data(), rows.size());

        std::string indices;
        for (std::size_t c = 0; c < culvert::TableColumns::COUNT; ++c) {
            const auto& at = columns->index[c];
            indices += std::string(c > 0 ? ", " : "") + culvert::json_string(culvert::TableColumns::NAMES[c]) + ": " +
                       (at ? std::to_string(*at) : "null");
        }
        const culvert::EarlierResults results = culvert::earlier_result_columns(columns->header);
        std::string shown_list;
        for (std::size_t r = 0; r < std::min(shown, rows.size()); ++r) {
            std::vector<std::string> fields;
            for (std::size_t i = 0; i < rows[r].size(); ++i) fields.emplace_back(rows[r].field(i));
            const int mode = culvert::all_fields_empty(rows[r]) ? 0 : culvert::read_row_design(rows[r], *columns).mode;
            shown_list += std::string(r > 0 ? ", " : "") + "{\"fields\": " + json_list(fields) +
                          ", \"mode\": " + std::to_string(mode) + "}";
        }
        text.answer = "{\"table\": true, \"separator\": " +
                      culvert::json_string(std::string(1, columns->dialect.separator)) +
                      ", \"decimal_mark\": " + culvert::json_string(std::string(1, columns->dialect.decimal_mark)) +
                      ", \"header\": " + json_list(columns->header) +
                      ", \"names\": " + json_list(names_of(columns->header)) + ", \"columns\": {" + indices +
                      "}, \"results\": {\"from\": " + std::to_string(results.from) +
                      ", \"count\": " + std::to_string(results.count) + "}, \"rows\": [" + shown_list +
                      "], \"rows_read\": " + std::to_string(rows_read) +
                      ", \"bytes_read\": " + std::to_string(bytes_read) +
                      ", \"to_the_end\": " + (to_the_end ? "true" : "false") + "}";
        return 0;
    } catch (const culvert::RunEnd& end) {
        text.diagnostics.write("culvert: " + end.diagnostic() + "\n");
        text.answer = "{\"table\": false}";
        return static_cast<int>(end.status());
    } catch (...) {
        text.diagnostics.write("culvert: the table could not be read\n");
        text.answer = "{\"table\": false}";
        return static_cast<int>(culvert::ExitStatus::Unexpected);
    }
}

// A catalogue of sizes to order, kept as the answer: the file `path` read
// as `--catalogue` reads it (the page keeps the user's files in its working
// directory under their own names, so that the path is the name the user
// knows), or for an empty `path` the series shipped for the shape of run
// kind MODE: {"shape": "pipe"|"box", "source": NAME, "follows": WORDS,
// "sizes": COUNT}. Returns 0, or 2 for a file that is no catalogue,
// its sentence kept as the diagnostics ("the catalogue sizes.csv, line 4:
// diameter '0,45' is not a number").
EMSCRIPTEN_KEEPALIVE int culvert_catalogue(const char* path, int MODE) {
    RunText& text = fresh_run();
    std::optional<culvert::Catalogue> read;
    const culvert::Catalogue* catalogue = nullptr;
    if (path == nullptr || *path == '\0') {
        catalogue = &culvert::standard_catalogue(culvert::shape_of_run_kind(MODE));
    } else {
        culvert::CatalogueReading reading = culvert::read_catalogue_file(path);
        if (!reading.catalogue) {
            text.diagnostics.write(reading.problem + "\n");
            return static_cast<int>(culvert::ExitStatus::InputOrFile);
        }
        read = std::move(reading.catalogue);
        catalogue = &*read;
    }
    text.answer = std::string("{\"shape\": ") + (catalogue->shape == culvert::Shape::Pipe ? "\"pipe\"" : "\"box\"") +
                  ", \"source\": " + culvert::json_string(catalogue->source) +
                  ", \"follows\": " + culvert::json_string(catalogue->follows) +
                  ", \"sizes\": " + std::to_string(catalogue->sizes.size()) + "}";
    return 0;
}

// Standard output and standard error of the last run.
EMSCRIPTEN_KEEPALIVE const char* culvert_console() { return last_run().console.text.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* culvert_diagnostics() { return last_run().diagnostics.text.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* culvert_answer() { return last_run().answer.c_str(); }

// Whether the text of one form field is a value the input reader takes for a
// real number: 0 yes, 1 empty, 2 more than one value (a blank, comma, slash
// or star inside), 3 not a number, 4 too large for a real number.
EMSCRIPTEN_KEEPALIVE int culvert_check_number(const char* field) {
    const std::string_view value(field);
    if (value.empty()) return 1;
    if (holds_separator(value)) return 2;
    culvert::InputReader reader(std::string(value) + "\n", "the field");
    double number = 0.0;
    try {
        reader.read({&number});
    } catch (const culvert::RunEnd& end) {
        return std::string_view(end.what()).find("too large") != std::string_view::npos ? 4 : 3;
    }
    return 0;
}

// Whether the text of a form field is a number written with a decimal
// comma ("1,5", "1,5E-3"), as a table separated by semicolons writes it,
// whose point form the input reader takes: returns 1 and keeps that form
// ("1.5") as the answer; else 0, the answer empty.
EMSCRIPTEN_KEEPALIVE int culvert_decimal_comma(const char* field) {
    RunText& text = fresh_run();
    const std::string_view value(field);
    double number = 0.0;
    if (value.find(',') == std::string_view::npos ||
        culvert::parse_number(value, number, ',') != culvert::NumberParse::Ok) {
        return 0;
    }
    std::string point(value);
    std::replace(point.begin(), point.end(), ',', '.');
    if (culvert_check_number(point.c_str()) != 0) return 0;
    text.answer = std::move(point);
    return 1;
}

// A field of a table as the batch reads its numbers, with the table's
// `decimal_mark` (the character's code): 0 a number, 1 empty (or blanks),
// 2 not a number, 3 too large for a real number.
EMSCRIPTEN_KEEPALIVE int culvert_table_number(const char* field, int decimal_mark) {
    double number = 0.0;
    switch (culvert::parse_number(field, number, decimal_mark == ',' ? ',' : '.')) {
        case culvert::NumberParse::Ok: return 0;
        case culvert::NumberParse::Empty: return 1;
        case culvert::NumberParse::NotANumber: return 2;
        case culvert::NumberParse::TooLarge: return 3;
    }
    return 2;
}

// The warnings about the values of a design (what the run writes on
// standard error as "culvert: warning: ..."), kept as the answer one per
// line, before the design is complete: those of its sizing, but for the
// standard check's, which the page shows with the check. `values` holds the
// nine fields Q, S0, L, HW, TW, n, Ke, Kx, G one per line, and a field that
// is not a number counts as NaN (its warning, and those that read it, are
// for the page to leave out).
EMSCRIPTEN_KEEPALIVE void culvert_warnings(int MODE, int INLET, const char* values) {
    RunText& text = fresh_run();
    const culvert::Sizing sizing = culvert::size_design(MODE, INLET, form_design(values));
    const std::size_t standard = sizing.standard_warning().empty() ? 0U : 1U;
    for (std::size_t i = 0; i + standard < sizing.warnings.size(); ++i) text.answer += sizing.warnings[i] + "\n";
}

// The first value of the form (as culvert_warnings reads it) that no
// culvert can have, in the sentence the run refuses it with, the value as
// typed ("the discharge Q = -1.50 m3/s must be above 0"), kept as the
// answer; empty when none is.
EMSCRIPTEN_KEEPALIVE void culvert_impossible(int MODE, const char* values) {
    RunText& text = fresh_run();
    culvert::WrittenValues written;
    const culvert::DESIGN design = form_design(values, &written);
    text.answer = culvert::impossible_value(MODE, design, written);
}


// Reads MODE, INLET and the design values from INPUT.TXT in `directory` as
// the run does, without writing anything. Returns 0 and keeps, as the answer,
// the values one per line (MODE, INLET, Q, S0, L, HW, TW, n, Ke, Kx, and the
// given dimension but for a pipe), each in the shortest form that reads back
// to the same value; or the exit status of the run, the diagnostic kept as
// the diagnostics.
EMSCRIPTEN_KEEPALIVE int culvert_read_design(const char* directory) {
    RunText& text = fresh_run();
    try {
        culvert::Channels channels(directory, text.console, text.diagnostics);
        channels.open_input();
        int MODE = 0;
        int INLET = 0;
        culvert::read_mode_and_inlet(channels.input(), MODE, INLET);
        const culvert::DESIGN d = culvert::read_design_values(channels.input(), MODE);
        if (MODE < 1 || MODE > 3) {
            // The form has no such run kind: said in the program's words.
            text.diagnostics.write("culvert: " + culvert::unknown_run_kind_sentence(MODE) + "\n");
            return 1;
        }
        std::vector<double> values{d.Q, d.S0, d.CLEN, d.HW, d.TW, d.RN, d.KE, d.KX};
        if (MODE != 3) values.push_back(d.GIVEN);
        text.answer = std::to_string(MODE) + "\n" + std::to_string(INLET) + "\n";
        for (double value : values) text.answer += culvert::shortest_decimal(value) + "\n";
        return 0;
    } catch (const culvert::RunEnd& end) {
        text.diagnostics.write("culvert: " + end.diagnostic() + "\n");
        return static_cast<int>(end.status());
    }
}

// Why the design of INPUT.TXT in `directory` gets its result: the JSON
// object of `culvert explain --json --entrance ENTRANCE --catalogue FILE
// --barrels N` (an empty `entrance`: the default of the run kind's shape; an
// empty `catalogue`: the shipped series), kept as the answer.
// Returns the exit status the run without arguments would have; for an input
// diagnostic or an entrance the shape has not (2) the answer is empty and
// the diagnostic kept as the diagnostics.
EMSCRIPTEN_KEEPALIVE int culvert_explain(const char* directory, const char* entrance, const char* catalogue,
                                         int barrels) {
    RunText& text = fresh_run();
    std::vector<std::string> words{"explain", "--json", "--input", std::string(directory) + "/INPUT.TXT"};
    if (entrance != nullptr && *entrance != '\0') {
        words.emplace_back("--entrance");
        words.emplace_back(entrance);
    }
    if (catalogue != nullptr && *catalogue != '\0') {
        words.emplace_back("--catalogue");
        words.emplace_back(catalogue);
    }
    if (barrels != 1) {
        words.emplace_back("--barrels");
        words.emplace_back(std::to_string(barrels));
    }
    culvert::StringSink json;
    const int status = run_words(words, json, text.diagnostics);
    text.answer = std::move(json.text);
    return status;
}

// The entrances of the standard check for the culvert of run kind MODE (a
// box for 1 and 2, a pipe for 3), in the table's order, kept as the answer:
// {"default": NAME, "entrances": [{"name": NAME, "description": WORDS}, ...]},
// the names those `--entrance` takes. Returns their number.
EMSCRIPTEN_KEEPALIVE int culvert_entrances(int MODE) {
    RunText& text = fresh_run();
    const culvert::Shape shape = culvert::shape_of_run_kind(MODE);
    std::string list;
    int count = 0;
    for (const culvert::Entrance& entrance : culvert::entrances()) {
        if (entrance.shape != shape) continue;
        list += std::string(count++ == 0 ? "" : ", ") + "{\"name\": " + culvert::json_string(entrance.name) +
                ", \"description\": " + culvert::json_string(entrance.description) + "}";
    }
    text.answer = "{\"default\": " + culvert::json_string(culvert::default_entrance(shape).name) +
                  ", \"entrances\": [" + list + "]}";
    return count;
}

// A number of the explanation as the program writes it: at `decimals`
// places (rounded on the exact binary value, ties to even, as the report
// rounds), or for a negative `decimals` in the shortest form that reads back
// to it. Valid until the next call.
// The two sides of a comparison of the selection tests as `culvert explain`
// shows them, separated by a line feed.
EMSCRIPTEN_KEEPALIVE const char* culvert_compared_values(double left, double right, int decimals) {
    static std::string shown;
    const auto [left_text, right_text] = culvert::side_by_side(left, right, decimals);
    shown = left_text + "\n" + right_text;
    return shown.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* culvert_number_text(double value, int decimals) {
    static std::string shown;
    shown = decimals < 0 ? culvert::shortest_decimal(value) : culvert::fixed_decimal(value, decimals);
    return shown.c_str();
}

}  // extern "C"
