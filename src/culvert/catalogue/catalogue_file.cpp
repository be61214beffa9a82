#include "culvert/catalogue/catalogue_file.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

#include "culvert/batch/row_sizing.hpp"
#include "culvert/batch/table_number.hpp"
#include "culvert/catalogue/shipped_catalogues.hpp"
#include "culvert/ground/run_end.hpp"
#include "culvert/table/csv_reader.hpp"

namespace culvert {

namespace {

enum Column : std::size_t { DIAMETER, SPAN, RISE, SERIES, COUNT };
constexpr std::array<std::string_view, COUNT> NAMES = {"diameter", "span", "rise", "series"};
// The names that choose the separator: those of the sizes.
constexpr std::array<std::string_view, 3> SIZE_NAMES = {"diameter", "span", "rise"};

// A catalogue file larger than this is no catalogue (a catalogue has tens of rows).
constexpr std::size_t LARGEST_FILE = std::size_t{16} << 20;

// Why a catalogue could not be read; the reading's problem.
class Refusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

bool all_blank(const Record& row) {
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (!trim(row.field(i)).empty()) return false;
    }
    return true;
}

// The size columns of a header, and the series column where there is one.
struct Columns {
    std::array<std::optional<std::size_t>, COUNT> index;
    std::vector<std::string> header;  // the fields as written
    Shape shape = Shape::Pipe;

    std::string name(Column column) const {
        return std::string(column_name(header[*index[column]]));
    }
};

class CatalogueReader {
public:
    CatalogueReader(std::string_view text, std::string source) : text_(text), source_(std::move(source)) {}

    // The catalogue, and the text of its series column (distinct values in
    // their order, joined by "; "). Throws Refusal or RunEnd.
    Catalogue read(std::string& series) {
        MemorySource bytes(text_);
        CsvReader reader(bytes, source_);
        reader.set_separator(choose_separator(reader.first_line(), source_, SIZE_NAMES));
        Record header;
        if (!reader.next(header)) refuse("the catalogue " + source_ + " is empty (no header, no sizes)");
        const Columns columns = find_columns(header);

        std::vector<Record> rows;
        for (Record row; reader.next(row);) {
            if (all_blank(row)) continue;  // a spreadsheet's empty row
            rows.push_back(std::move(row));
            row = Record();
        }
        if (rows.empty()) refuse(at(header.line) + "no sizes after the header (the catalogue is empty)");
        const char mark = decimal_mark(columns, rows, reader.separator());

        Catalogue catalogue;
        catalogue.shape = columns.shape;
        catalogue.source = source_;
        for (const Record& row : rows) {
            if (row.malformed != nullptr) {
                refuse(at(row.line) + "field " + std::to_string(row.malformed_field + 1) + " " + row.malformed);
            }
            // A size written with a decimal comma in a table of commas would
            // otherwise be read as its whole part.
            if (row.size() > columns.header.size()) {
                refuse(at(row.line) + "the row has " + std::to_string(row.size()) + " fields but the header has " +
                       std::to_string(columns.header.size()) + field_count_hint(true, reader.separator()));
            }
            CatalogueSize size;
            if (columns.shape == Shape::Pipe) {
                size.span = size.rise = number(row, columns, DIAMETER, mark);
            } else {
                size.span = number(row, columns, SPAN, mark);
                size.rise = number(row, columns, RISE, mark);
            }
            catalogue.sizes.push_back(size);
            if (columns.index[SERIES] && *columns.index[SERIES] < row.size()) {
                add_series(series, trim(row.field(*columns.index[SERIES])));
            }
        }
        return catalogue;
    }

private:
    [[noreturn]] static void refuse(const std::string& problem) { throw Refusal(problem); }

    std::string at(std::size_t line) const { return "the catalogue " + source_ + ", line " + std::to_string(line) + ": "; }

    Columns find_columns(const Record& header) const {
        if (header.malformed != nullptr) {
            refuse(at(header.line) + "header field " + std::to_string(header.malformed_field + 1) + " " +
                   header.malformed);
        }
        Columns columns;
        for (std::size_t i = 0; i < header.size(); ++i) {
            columns.header.emplace_back(header.field(i));
            for (std::size_t c = 0; c < COUNT; ++c) {
                if (!names_column(header.field(i), NAMES[c])) continue;
                if (columns.index[c]) refuse(at(header.line) + "the column " + std::string(NAMES[c]) + " appears twice");
                columns.index[c] = i;
            }
        }
        const bool pipe = columns.index[DIAMETER].has_value();
        const bool box = columns.index[SPAN] && columns.index[RISE];
        if (pipe && (columns.index[SPAN] || columns.index[RISE])) {
            refuse(at(header.line) + "the header has both diameter and " +
                   (columns.index[SPAN] ? "span" : "rise") +
                   ": a catalogue holds pipes (diameter) or boxes (span and rise), not both");
        }
        if (!pipe && !box) refuse(at(header.line) + "no column diameter, nor span and rise, in the header");
        columns.shape = pipe ? Shape::Pipe : Shape::Box;
        return columns;
    }

    // The decimal mark, as the batch settles it: a point after commas; after
    // semicolons or tabs that of the first size written with one, or else
    // the comma after semicolons and the point after tabs.
    static char decimal_mark(const Columns& columns, const std::vector<Record>& rows, char separator) {
        if (separator == ',') return '.';
        for (const Record& row : rows) {
            for (const Column c : {DIAMETER, SPAN, RISE}) {
                if (!columns.index[c] || *columns.index[c] >= row.size()) continue;
                if (const char mark = field_decimal_mark(row.field(*columns.index[c])); mark != 0) return mark;
            }
        }
        return separator == ';' ? ',' : '.';
    }

    double number(const Record& row, const Columns& columns, Column column, char mark) const {
        const std::string name = columns.name(column);
        const std::size_t index = *columns.index[column];
        if (index >= row.size()) {
            refuse(at(row.line) + "the row ends before its " + name + " (it has " + std::to_string(row.size()) +
                   (row.size() == 1 ? " field)" : " fields)"));
        }
        const std::string_view text = trim(row.field(index));
        double value = 0.0;
        switch (parse_number(text, value, mark)) {
            case NumberParse::Ok: break;
            case NumberParse::Empty: refuse(at(row.line) + name + " is empty");
            case NumberParse::NotANumber: {
                std::string hint;
                double other = 0.0;
                if (parse_number(text, other, mark == ',' ? '.' : ',') == NumberParse::Ok) {
                    hint = mark == ',' ? " (the decimal mark of this catalogue is the comma)"
                                       : " (the decimal mark of this catalogue is the point)";
                }
                refuse(at(row.line) + name + " " + shown_value(text) + " is not a number" + hint);
            }
            case NumberParse::TooLarge: refuse(at(row.line) + name + " " + shown_value(text) + " is too large");
        }
        if (!std::isfinite(value)) refuse(at(row.line) + name + " " + shown_value(text) + " is not a finite number");
        if (!(value > 0.0)) refuse(at(row.line) + name + " " + shown_value(text) + " is not above 0");
        if (value > LARGEST_CATALOGUE_SIZE) {
            refuse(at(row.line) + name + " " + shown_value(text) + " is above 20 m (sizes are in metres)");
        }
        return value;
    }

    static void add_series(std::string& series, std::string_view value) {
        if (value.empty()) return;
        std::size_t from = 0;
        while (from <= series.size()) {
            const std::size_t end = std::min(series.find("; ", from), series.size());
            if (std::string_view(series).substr(from, end - from) == value) return;
            from = end + 2;
        }
        if (!series.empty()) series += "; ";
        series += value;
    }

    std::string_view text_;
    std::string source_;
};

CatalogueReading read_text(std::string_view text, std::string source, std::string* series) {
    CatalogueReading reading;
    std::string found_series;
    try {
        CatalogueReader reader(text, source);
        reading.catalogue = reader.read(found_series);
    } catch (const Refusal& refusal) {
        reading.problem = refusal.what();
    } catch (const RunEnd& end) {
        // The table reader's own diagnostic, which begins with the source.
        reading.problem = "the catalogue " + end.diagnostic();
    }
    if (series != nullptr) *series = std::move(found_series);
    return reading;
}

// "cannot open sizes.csv: file not found" as "cannot open the catalogue sizes.csv: file not found".
std::string file_problem(const std::string& diagnostic, const std::string& path) {
    const std::size_t at = diagnostic.find(path);
    if (at == std::string::npos) return "the catalogue " + path + ": " + diagnostic;
    return diagnostic.substr(0, at) + "the catalogue " + diagnostic.substr(at);
}

}  // namespace

CatalogueReading read_catalogue(std::string_view text, std::string source) {
    return read_text(text, std::move(source), nullptr);
}

CatalogueReading read_catalogue_file(const std::string& path) {
    std::string text;
    try {
        FileSource file(path);
        std::array<char, 64 * 1024> buffer;
        for (std::size_t got; (got = file.read(buffer.data(), buffer.size())) > 0;) {
            if (text.size() + got > LARGEST_FILE) {
                return {std::nullopt, "the catalogue " + path + " is larger than 16 MiB: no catalogue is that long"};
            }
            text.append(buffer.data(), got);
        }
    } catch (const RunEnd& end) {
        return {std::nullopt, file_problem(end.diagnostic(), path)};
    }
    return read_catalogue(text, path);
}

const Catalogue& standard_catalogue(Shape shape) {
    // The shipped files are checked by the tests: a problem here is the
    // build's, not the user's.
    const auto shipped = [](Shape wanted) {
        std::string series;
        CatalogueReading reading = read_text(shipped_catalogue_text(wanted), std::string(SHIPPED_SOURCE), &series);
        if (!reading.catalogue || reading.catalogue->shape != wanted) {
            throw std::logic_error("the shipped catalogue is broken: " + reading.problem);
        }
        reading.catalogue->follows = std::move(series);
        return std::move(*reading.catalogue);
    };
    static const Catalogue pipes = shipped(Shape::Pipe);
    static const Catalogue boxes = shipped(Shape::Box);
    return shape == Shape::Box ? boxes : pipes;
}

}  // namespace culvert
