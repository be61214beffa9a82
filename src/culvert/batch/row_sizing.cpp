#include "culvert/batch/row_sizing.hpp"

#include "culvert/batch/table_number.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <span>
#include <utility>

#include "culvert/checks/design_checks.hpp"
#include "culvert/engine/sizing.hpp"
#include "culvert/engine/suggestions.hpp"
#include "culvert/wording/sentences.hpp"
#include "culvert/ground/run_end.hpp"
#include "culvert/hydraulics/design.hpp"
#include "culvert/table/csv_writer.hpp"
#include "culvert/text/names.hpp"

namespace culvert {

namespace {

// The unit of each result column, which the output names with it when it
// is written for people. Each candidate's columns follow the label of its
// flow condition, which depends on the inlet option.
constexpr std::array<std::string_view, RESULT_COLUMN_NAMES.size()> RESULT_UNITS = {
    "", "", "", "m", "m", "m", "", "m/s", "m",                 // status ... least_size
    "m", "", "m", "", "m/s", "",                               // order_size ... barrels
    "", "m", "m", "m/s", "m/m", "m", "", "m", "m", "m/s", "m/m", "m",  // label_1 ... yn_2
    "", "m", "m", "m/s", "m/m", "m", ""};                      // label_3 ... warnings
// Separators after `status` for a row without results: message, limiting,
// size, the check's five columns, the order's six, three candidates of a
// label and five values each, and the warnings.
constexpr std::size_t RESULT_FIELDS_AFTER_STATUS = RESULT_COLUMN_NAMES.size() - 1;
// Separators of the candidates' columns, each before its field.
constexpr std::size_t CANDIDATE_FIELDS = 3 * 6;
// The standard check's columns: hw_inlet, hw_outlet, control, outlet_velocity, least_size.
constexpr std::size_t CHECK_FIELDS = 5;
// The place of barrels among the result columns.
constexpr std::size_t RESULT_BARRELS = 14;
static_assert(RESULT_COLUMN_NAMES[RESULT_BARRELS] == "barrels");

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

std::string shown(std::string_view text) { return shown_value(text); }

// The decimal mark the numbers of a row are read and written with; a point
// where the rows have not settled it.
char decimal_mark(const TableColumns& columns) {
    return columns.dialect.decimal_mark == 0 ? '.' : columns.dialect.decimal_mark;
}

// Why a number written with the other decimal mark is none here.
std::string other_mark_hint(std::string_view text, char mark) {
    const char other = mark == ',' ? '.' : ',';
    double value = 0.0;
    if (text.find(other) == std::string_view::npos || parse_number(text, value, other) != NumberParse::Ok) return {};
    return mark == ',' ? " (the decimal mark of this table is the comma)"
                       : " (the decimal mark of this table is the point)";
}

class RowReader {
public:
    RowReader(const Record& row, const TableColumns& columns) : row_(row), columns_(columns) {}

    // A column the table lacks, or one past the row's fields, reads as empty.
    bool has(TableColumns::Column column) const {
        return columns_.index[column] && *columns_.index[column] < row_.size();
    }
    std::string_view field(TableColumns::Column column) const {
        return has(column) ? row_.field(*columns_.index[column]) : std::string_view();
    }
    std::string_view text(TableColumns::Column column) const { return trim(field(column)); }
    std::string_view name(TableColumns::Column column) const {
        return columns_.index[column] && *columns_.index[column] < columns_.header.size()
                   ? column_name(columns_.header[*columns_.index[column]])
                   : TableColumns::NAMES[column];
    }

    int choice(TableColumns::Column column, std::initializer_list<std::string_view> words, const char* choices) {
        const std::string_view value = text(column);
        if (value.empty()) {
            problem(std::string(name(column)) + " is empty");
            return 0;
        }
        int number = 1;
        for (const std::string_view word : words) {
            if (value.size() == 1 && value[0] == static_cast<char>('0' + number)) return number;
            if (same_name(value, word)) return number;
            ++number;
        }
        problem(std::string(name(column)) + " " + shown(value) + " is not " + choices);
        return 0;
    }

    double number(TableColumns::Column column) {
        if (!columns_.index[column]) {
            problem("the table has no column " + std::string(TableColumns::NAMES[column]) +
                    ", which a box culvert needs");
            return 0.0;
        }
        double value = 0.0;
        const char mark = decimal_mark(columns_);
        // The field as it is: parse_number leaves out the blanks around it itself.
        switch (parse_number(field(column), value, mark)) {
            case NumberParse::Ok: break;
            case NumberParse::Empty: problem(std::string(name(column)) + " is empty"); break;
            case NumberParse::NotANumber:
                problem(std::string(name(column)) + " " + shown(text(column)) + " is not a number" +
                        other_mark_hint(text(column), mark));
                break;
            case NumberParse::TooLarge:
                problem(std::string(name(column)) + " " + shown(text(column)) + " is too large");
                break;
        }
        return value;
    }

    void problem(const std::string& what) {
        if (!problems_.empty()) problems_ += "; ";
        problems_ += what;
    }
    const std::string& problems() const { return problems_; }

private:
    const Record& row_;
    const TableColumns& columns_;
    std::string problems_;
};

std::string line_prefix(const Record& row) { return "line " + std::to_string(row.line) + ": "; }

std::string shortest(double value) {
    std::string text;
    append_number(text, value);
    return text;
}

// What most likely gave a row too many or too few fields.
std::string field_count_hint_of(bool too_many, char separator) {
    if (separator == ',') {
        return too_many ? " (a decimal comma, or a comma in a value that is not in quotes?)"
                        : " (a value left out with its comma?)";
    }
    const std::string name = separator == ';' ? "semicolon" : "tab";
    return too_many ? " (a " + name + " in a value that is not in quotes?)"
                    : " (a value left out with its " + name + "?)";
}

}  // namespace

RowDesign read_row_design(const Record& row, const TableColumns& columns) {
    RowReader reader(row, columns);
    RowDesign r;
    r.mode = reader.choice(TableColumns::MODE, {"width", "height", "diameter"}, "1, 2, 3, width, height or diameter");
    // An existing culvert is checked, not sized: its inlet may be left empty.
    const bool existing = !reader.text(TableColumns::EXISTING_SIZE).empty();
    if (!existing || !reader.text(TableColumns::INLET).empty()) {
        r.inlet = reader.choice(TableColumns::INLET, {"unsubmerged", "submerged"}, "1, 2, unsubmerged or submerged");
    }
    DESIGN& d = r.design;
    d.Q = reader.number(TableColumns::Q);
    d.S0 = reader.number(TableColumns::S0);
    d.CLEN = reader.number(TableColumns::L);
    d.HW = reader.number(TableColumns::HW);
    d.TW = reader.number(TableColumns::TW);
    d.RN = reader.number(TableColumns::N);
    d.KE = reader.number(TableColumns::KE);
    d.KX = reader.number(TableColumns::KX);
    // A pipe has no given dimension: the column is not read for it.
    if (r.mode == WIDTH_SOUGHT || r.mode == HEIGHT_SOUGHT) d.GIVEN = reader.number(TableColumns::GIVEN);
    // The entrance of a run kind the row names (a row without one has said so).
    if (r.mode != 0) {
        const std::string_view name = reader.text(TableColumns::ENTRANCE);
        EntranceChoice choice = choose_entrance(shape_of_run_kind(r.mode), name);
        if (choice.entrance == nullptr) {
            // The name quoted as every value in a message is: shortened, on one line.
            const std::string quoted = "'" + std::string(name) + "'";
            if (const std::size_t at = choice.problem.find(quoted); at != std::string::npos) {
                choice.problem.replace(at, quoted.size(), shown(name));
            }
            reader.problem(choice.problem);
        }
        r.entrance = choice.entrance;
    }
    if (existing) {
        const std::size_t problems_before = reader.problems().size();
        const double size = reader.number(TableColumns::EXISTING_SIZE);
        if (reader.problems().size() == problems_before) {
            if (size > 0.0) {
                r.existing_size = size;
            } else {
                reader.problem(std::string(reader.name(TableColumns::EXISTING_SIZE)) + " " +
                               shown(reader.text(TableColumns::EXISTING_SIZE)) + " is not above 0");
            }
        }
    }
    r.barrels = columns.barrels;
    if (!reader.text(TableColumns::BARRELS).empty()) {
        const std::string_view text = reader.text(TableColumns::BARRELS);
        // A whole number, also as a spreadsheet may write it (2.0, or 2,0
        // with decimal commas).
        double value = 0.0;
        const bool read = parse_number(text, value, decimal_mark(columns)) == NumberParse::Ok;
        if (read && value >= 1.0 && value <= double(MAX_BARRELS) && value == std::floor(value)) {
            r.barrels = static_cast<int>(value);
        } else {
            reader.problem(std::string(reader.name(TableColumns::BARRELS)) + " " + shown(text) +
                           " is not a whole number from 1 to " + std::to_string(MAX_BARRELS));
        }
    }
    // A row whose values were all read but that no culvert can have is no
    // design: it says so naming the value as the cell has it ("0,0").
    // The cells' texts are looked up only for a row refused.
    if (reader.problems().empty() && (r.mode >= WIDTH_SOUGHT && r.mode <= DIAMETER_SOUGHT) &&
        !impossible_value(r.mode, d).empty()) {
        const auto cell = [&reader](TableColumns::Column column) {
            const std::string quoted = shown(reader.text(column));
            return quoted.substr(1, quoted.size() - 2);
        };
        const WrittenValues written{cell(TableColumns::Q),  cell(TableColumns::S0), cell(TableColumns::L),
                                    cell(TableColumns::HW), cell(TableColumns::TW), cell(TableColumns::N),
                                    cell(TableColumns::KE), cell(TableColumns::KX), cell(TableColumns::GIVEN)};
        if (const std::string problem = impossible_value(r.mode, d, written); !problem.empty()) reader.problem(problem);
    }
    r.problems = reader.problems();
    return r;
}

RowVerdict row_verdict(const Sizing& sizing) {
    RowVerdict verdict;
    for (const std::string& warning : sizing.warnings) {
        if (!verdict.warnings.empty()) verdict.warnings += "; ";
        verdict.warnings += warning;
    }
    switch (sizing.outcome) {
        case Outcome::Completed: verdict.status = RowStatus::Ok; break;
        case Outcome::HeadwaterError:
            // In the words of the report run's note.
            verdict.message = headwater_sentence(sizing, shortest);
            break;
        case Outcome::ArithmeticFailure:
            verdict.message =
                "the sizing met " + std::string(words_of(sizing.results.failure.fault)) + failure_detail(sizing);
            break;
        case Outcome::SearchLimit:
            // The report names the condition all the same (status 5); here it is no result.
            verdict.status = RowStatus::None;
            verdict.message = sizing.search_limit;
            break;
        case Outcome::NoSuitableCondition: {
            verdict.status = RowStatus::None;
            verdict.message = no_condition_sentence(sizing);
            // The nearest change of HW (or else of the given dimension) that
            // gives a result, sized again; the other inlet option is said already.
            const std::vector<Suggestion> nearest = suggest_changes(sizing, Reach::First);
            if (!nearest.empty() && nearest.front().change != Change::Inlet) {
                const Suggestion& c = nearest.front();
                const std::string name = c.change == Change::HW ? "HW" : sizing.MODE == WIDTH_SOUGHT ? "H" : "B";
                verdict.message += "; nearest: " + name + " = " + shortest_decimal(c.value) + " m gives a " +
                                   std::string(dimension_name(sizing.MODE)) + " of " + sentence_figure(c.size) +
                                   " m (" + std::string(c.limiting->FLOWLABEL) + ")";
            }
            break;
        }
        case Outcome::UnknownInlet:
        case Outcome::UnknownRunKind:
            verdict.status = RowStatus::None;
            verdict.message = "no flow condition suits this design";
            break;
    }
    return verdict;
}

RowResult evaluate_row(const Record& row, const TableColumns& columns) {
    RowResult outcome;
    if (row.size() != columns.header.size()) {
        outcome.message = "line " + std::to_string(row.line) + " has " + std::to_string(row.size()) +
                          " fields but the header has " + std::to_string(columns.header.size()) +
                          field_count_hint_of(row.size() > columns.header.size(), columns.dialect.separator);
        return outcome;
    }
    if (row.malformed != nullptr) {
        outcome.message = line_prefix(row) + "field " + std::to_string(row.malformed_field + 1) + " (" +
                          std::string(trim(columns.header[row.malformed_field])) + ") " + row.malformed;
        return outcome;
    }

    const RowDesign r = read_row_design(row, columns);
    if (!r.problems.empty()) {
        outcome.message = line_prefix(row) + r.problems;
        return outcome;
    }

    if (r.existing_size) {
        // An existing culvert: the check of its size, and the warnings about
        // the design values. Each of several barrels carries its share of Q,
        // and is warned about as a sized row's barrel is.
        const OneBarrel barrel = one_barrel(r.design, r.barrels);
        for (const std::string& warning : plausibility_warnings(r.mode, barrel.design, barrel.written)) {
            if (!outcome.warnings.empty()) outcome.warnings += "; ";
            outcome.warnings += warning;
        }
        outcome.barrels = r.barrels;
        StandardCheck check = check_culvert(r.mode, *r.existing_size, *r.entrance, barrel.design);
        if (const std::string unusable = unusable_check_sentence(check, r.design); !unusable.empty()) {
            // No headwater to compare with HW: the values cannot be checked, as they could not be sized.
            outcome.message = line_prefix(row) + unusable;
            return outcome;
        }
        outcome.existing = true;
        outcome.status = check.enough ? RowStatus::Ok : RowStatus::Short;
        if (!check.enough) outcome.message = line_prefix(row) + standard_check_warning(check);
        outcome.check = std::move(check);
        return outcome;
    }

    SizingChoices choices;
    choices.entrance = r.entrance;
    choices.catalogue = columns.catalogues[catalogue_index(shape_of_run_kind(r.mode))];
    choices.barrels = r.barrels;
    Sizing sizing = size_design(r.mode, r.inlet, r.design, Detail::Result, choices);
    outcome.inlet = r.inlet;
    outcome.barrels = r.barrels;
    RowVerdict verdict = row_verdict(sizing);
    outcome.status = verdict.status;
    if (!verdict.message.empty()) outcome.message = line_prefix(row) + verdict.message;
    outcome.warnings = std::move(verdict.warnings);
    if (sizing.outcome == Outcome::Completed) {
        outcome.condition = sizing.limiting;
        outcome.check = std::move(sizing.standard_check);
    }
    outcome.results = sizing.results;
    if (sizing.order) {
        if (!sizing.order->size) {
            if (!outcome.warnings.empty()) outcome.warnings += "; ";
            outcome.warnings += "no size to order: " + sizing.order->reason;
        }
        outcome.order = std::move(sizing.order);
    }
    return outcome;
}

namespace {

// The carried fields of a row, each followed by the separator, written in
// place in room made for them at once; a field the row lacks is empty.
void write_fields(const Record& row, const TableColumns& columns, std::string& out) {
    const char separator = columns.dialect.separator;
    std::size_t room = columns.carried.size();  // the separators
    for (const std::size_t i : columns.carried) {
        if (i < row.size()) room += csv_field_room(row.field(i));
    }
    const std::size_t start = out.size();
    out.resize(start + room);
    char* next = out.data() + start;
    for (const std::size_t i : columns.carried) {
        if (i < row.size()) next = write_csv_field(next, row.field(i), separator);
        *next++ = separator;
    }
    out.resize(static_cast<std::size_t>(next - out.data()));
}

// The carried fields of a row as write_fields writes them. A row that needs
// no quotes is the line as it was read, or the part of it before the
// result columns of an earlier batch.
void append_carried_fields(const Record& row, const TableColumns& columns, std::string& out) {
    if (row.plain && row.size() == columns.header.size()) {
        const std::size_t carried = columns.carried.size();
        if (carried == row.size()) {
            out.append(row.text);
            out.push_back(columns.dialect.separator);
            return;
        }
        if (carried > 0 && columns.carried[carried - 1] == carried - 1) {  // results at the end
            out.append(row.text, 0, row.ends[carried - 1]);
            out.push_back(columns.dialect.separator);
            return;
        }
    }
    write_fields(row, columns, out);
}

std::string separator_words(char separator) {
    switch (separator) {
        case ',': return "commas";
        case ';': return "semicolons";
        case '\t': return "tabs";
        default: return std::string("'") + separator + "'";
    }
}

// What a header holds when it is split at `separator`, for a diagnostic.
std::string header_contents(const Record& header, char separator) {
    constexpr std::size_t most_shown = 12;
    std::string text = "split at " + separator_words(separator) + ", the header has " + std::to_string(header.size()) +
                       (header.size() == 1 ? " column: " : " columns: ");
    for (std::size_t i = 0; i < std::min(header.size(), most_shown); ++i) {
        if (i > 0) text += ", ";
        text += shown(header.field(i));
    }
    if (header.size() > most_shown) text += ", ...";
    return text;
}

}  // namespace

std::string shown_value(std::string_view text) {
    constexpr std::size_t longest = 40;
    std::string out;
    for (const char c : text.substr(0, longest)) out.push_back(c == '\n' || c == '\r' || c == '\t' ? ' ' : c);
    if (text.size() > longest) {
        // Do not cut a UTF-8 sequence in two.
        while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xC0) == 0x80) out.pop_back();
        if (!out.empty() && (static_cast<unsigned char>(out.back()) & 0x80) != 0) out.pop_back();
        out += "...";
    }
    return "'" + out + "'";
}

char choose_separator(std::string_view line, const std::string& file, std::span<const std::string_view> names) {
    char best = ',';
    std::size_t best_found = 0;
    std::size_t best_fields = 0;
    for (const char separator : {',', ';', '\t'}) {
        MemorySource source(line);
        CsvReader reader(source, file, CsvReader::RECORD_LIMIT, separator);
        Record header;
        try {
            if (!reader.next(header)) continue;
        } catch (const RunEnd&) {
            continue;  // a quote the line does not close; the table's reading will say so
        }
        std::size_t found = 0;
        for (const std::string_view wanted : names) {
            for (std::size_t i = 0; i < header.size(); ++i) {
                if (names_column(header.field(i), wanted)) {
                    ++found;
                    break;
                }
            }
        }
        if (found > best_found || (found == best_found && header.size() > best_fields)) {
            best = separator;
            best_found = found;
            best_fields = header.size();
        }
    }
    return best;
}

char field_decimal_mark(std::string_view field) {
    const bool point = field.find('.') != std::string_view::npos;
    const bool comma = field.find(',') != std::string_view::npos;
    return point == comma ? '\0' : point ? '.' : ',';
}

std::string_view column_name(std::string_view field) {
    // A spreadsheet wraps a long header cell: a line break around the name
    // or its unit counts as a blank ("Q\n(m3/s)" is Q).
    const auto trim_name = [](std::string_view text) {
        const auto space = [](char c) { return is_blank(c) || c == '\n' || c == '\r'; };
        while (!text.empty() && space(text.front())) text.remove_prefix(1);
        while (!text.empty() && space(text.back())) text.remove_suffix(1);
        return text;
    };
    std::string_view name = trim_name(field);
    if (name.empty()) return name;
    const char close = name.back();
    if (close != ')' && close != ']') return name;
    const std::size_t open = name.find(close == ')' ? '(' : '[');
    if (open == std::string_view::npos || open == 0) return name;
    const std::string_view before = trim_name(name.substr(0, open));
    return before.empty() ? name : before;
}

bool names_column(std::string_view field, std::string_view name) { return same_name(column_name(field), name); }

EarlierResults earlier_result_columns(std::span<const std::string_view> header) {
    const auto matches_at = [&](std::size_t from, const auto& wanted) {
        if (from + wanted.size() > header.size()) return false;
        for (std::size_t k = 0; k < wanted.size(); ++k) {
            if (!names_column(header[from + k], wanted[k])) return false;
        }
        return true;
    };
    for (std::size_t from = header.size(); from-- > 0;) {
        if (matches_at(from, RESULT_COLUMN_NAMES)) return {from, RESULT_COLUMN_NAMES.size()};
        if (matches_at(from, RESULT_COLUMN_NAMES_BEFORE_ORDER)) return {from, RESULT_COLUMN_NAMES_BEFORE_ORDER.size()};
        if (matches_at(from, RESULT_COLUMN_NAMES_BEFORE_CHECK)) return {from, RESULT_COLUMN_NAMES_BEFORE_CHECK.size()};
        if (matches_at(from, UNLABELLED_RESULT_COLUMN_NAMES)) return {from, UNLABELLED_RESULT_COLUMN_NAMES.size()};
    }
    return {};
}

EarlierResults earlier_result_columns(const std::vector<std::string>& header) {
    const std::vector<std::string_view> fields(header.begin(), header.end());
    return earlier_result_columns(std::span<const std::string_view>(fields));
}

std::vector<std::size_t> replaced_result_columns(std::span<const std::string_view> header) {
    const EarlierResults results = earlier_result_columns(header);
    const auto earlier = [&](std::size_t i) { return i >= results.from && i < results.from + results.count; };
    // A table sized before keeps the barrels each row was sized with, unless it has its own.
    bool own_barrels = false;
    for (std::size_t i = 0; i < header.size(); ++i) {
        own_barrels = own_barrels || (!earlier(i) && names_column(header[i], TableColumns::NAMES[TableColumns::BARRELS]));
    }
    const bool barrels_kept = results.count == RESULT_COLUMN_NAMES.size() && !own_barrels;
    std::vector<std::size_t> replaced;
    for (std::size_t i = results.from; i < results.from + results.count; ++i) {
        if (!(barrels_kept && i == results.from + RESULT_BARRELS)) replaced.push_back(i);
    }
    return replaced;
}

std::vector<std::size_t> replaced_result_columns(const std::vector<std::string>& header) {
    const std::vector<std::string_view> fields(header.begin(), header.end());
    return replaced_result_columns(std::span<const std::string_view>(fields));
}

TableColumns find_columns(const Record& header, const std::string& file, char separator) {
    TableColumns columns;
    columns.dialect.separator = separator;
    const auto fail = [&](const std::string& problem) {
        throw RunEnd(ExitStatus::InputOrFile, file + ", line " + std::to_string(header.line) + ": " + problem);
    };
    if (header.malformed != nullptr) {
        fail("header field " + std::to_string(header.malformed_field + 1) + " " + header.malformed);
    }
    std::vector<std::string_view> fields;
    for (std::size_t i = 0; i < header.size(); ++i) {
        columns.header.emplace_back(header.field(i));
        fields.push_back(header.field(i));
    }
    // The result columns of an earlier sizing are written anew; their barrels,
    // where kept, are read as the batch's column barrels.
    const std::vector<std::size_t> replaced = replaced_result_columns(std::span<const std::string_view>(fields));
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (std::find(replaced.begin(), replaced.end(), i) != replaced.end()) continue;
        bool carried = true;
        for (std::size_t c = 0; c < TableColumns::COUNT; ++c) {
            if (!names_column(fields[i], TableColumns::NAMES[c])) continue;
            if (columns.index[c]) fail("the column " + std::string(TableColumns::NAMES[c]) + " appears twice");
            columns.index[c] = i;
            carried = c != TableColumns::BARRELS;
        }
        if (carried) columns.carried.push_back(i);
    }
    std::string missing;
    for (std::size_t c = 0; c < TableColumns::COUNT; ++c) {
        if (TableColumns::optional(c) || columns.index[c]) continue;
        missing += missing.empty() ? "" : ", ";
        missing += TableColumns::NAMES[c];
    }
    if (!missing.empty()) {
        fail("no column " + missing +
             " in the header (it needs mode, inlet, Q, S0, L, HW, TW, n, Ke, Kx and, for boxes, given); " +
             header_contents(header, separator));
    }
    return columns;
}

TableColumns read_table_header(CsvReader& reader, std::optional<char> separator, Digits digits) {
    reader.set_separator(separator ? *separator
                                    : choose_separator(reader.first_line(), reader.file(), TableColumns::NAMES));
    Record header;
    if (!reader.next(header)) {
        throw RunEnd(ExitStatus::InputOrFile, reader.file() + ": no header row (the file is empty)");
    }
    TableColumns columns = find_columns(header, reader.file(), reader.separator());
    columns.dialect.record_end = header.line_end == LineEnd::Lf ? std::string_view("\n") : CSV_RECORD_END;
    columns.dialect.byte_order_mark = reader.had_byte_order_mark();
    columns.dialect.decimal_mark = reader.separator() == ',' ? '.' : 0;
    columns.digits = digits;
    columns.header_line = header.line;
    reader.keep_empty_lines(true);
    return columns;
}

void settle_decimal_mark(TableColumns& columns, const Record* rows, std::size_t count) {
    if (columns.dialect.decimal_mark != 0) return;
    for (std::size_t r = 0; r < count && columns.dialect.decimal_mark == 0; ++r) {
        const Record& row = rows[r];
        if (row.size() != columns.header.size()) continue;
        // The columns of numbers (an entrance's name may hold a point).
        for (std::size_t c = TableColumns::Q; c < TableColumns::COUNT; ++c) {
            if (c == TableColumns::ENTRANCE || !columns.index[c]) continue;
            if (const char mark = field_decimal_mark(row.field(*columns.index[c])); mark != 0) {
                columns.dialect.decimal_mark = mark;
                break;
            }
        }
    }
    if (columns.dialect.decimal_mark == 0) columns.dialect.decimal_mark = columns.dialect.separator == ';' ? ',' : '.';
}

void append_output_header(std::string& out, const TableColumns& columns) {
    const CsvDialect& dialect = columns.dialect;
    if (dialect.byte_order_mark) out.append("\xEF\xBB\xBF");
    // The empty lines before the header too, so that every row keeps its line.
    for (std::size_t line = 1; line < columns.header_line; ++line) out.append(dialect.record_end);
    for (const std::size_t i : columns.carried) {
        append_csv_field(out, columns.header[i], dialect.separator);
        out.push_back(dialect.separator);
    }
    for (std::size_t k = 0; k < RESULT_COLUMN_NAMES.size(); ++k) {
        if (k > 0) out.push_back(dialect.separator);
        out.append(RESULT_COLUMN_NAMES[k]);
        // Written for people, the columns of numbers say their unit.
        if (columns.digits == Digits::Report && !RESULT_UNITS[k].empty()) {
            out.append(" (").append(RESULT_UNITS[k]).append(")");
        }
    }
    out.append(dialect.record_end);
}

bool all_fields_empty(const Record& row) {
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (!trim(row.field(i)).empty()) return false;
    }
    return true;
}

namespace {

// The size to order and the barrels: order_size, order_set_by, order_hw,
// order_control, order_outlet_velocity, barrels (the separators between
// them, none before or after).
void append_order_fields(std::string& out, const RowResult& outcome, const TableColumns& columns) {
    const char separator = columns.dialect.separator;
    const char mark = decimal_mark(columns);
    const auto append_value = [&](double value) {
        if (columns.digits == Digits::Shortest) {
            append_number(out, value, mark);
        } else {
            append_fixed_number(out, value, 3, mark);
        }
    };
    if (outcome.order && outcome.order->size) {
        const Order& order = *outcome.order;
        append_value(*order.size);
        out.push_back(separator);
        out.append(set_by_word(order.set_by));
        out.push_back(separator);
        append_value(order.check->hw.controlling());
        out.push_back(separator);
        out.append(control_word(order.check->hw.control()));
        out.push_back(separator);
        append_value(order.check->outlet_velocity);
    } else {
        out.append(4, separator);
    }
    out.push_back(separator);
    out.append(std::to_string(outcome.barrels));
}

}  // namespace

RowStatus size_row(const Record& row, const TableColumns& columns, std::string& out) {
    const CsvDialect& dialect = columns.dialect;
    const char separator = dialect.separator;
    // A spreadsheet's empty row stays an empty row.
    if (all_fields_empty(row)) {
        write_fields(row, columns, out);
        out.append(RESULT_FIELDS_AFTER_STATUS, separator);
        out.append(dialect.record_end);
        return RowStatus::Empty;
    }
    const RowResult outcome = evaluate_row(row, columns);
    // The input fields in their places: a short row is filled with empty
    // fields, a long one (an error row) keeps the header's count.
    append_carried_fields(row, columns, out);
    switch (outcome.status) {
        case RowStatus::Ok: out.append("ok"); break;
        case RowStatus::None: out.append("none"); break;
        case RowStatus::Short: out.append("short"); break;
        case RowStatus::Error:
        case RowStatus::Empty:  // not an outcome of evaluate_row: an empty row was written above
            out.append("error");
            out.push_back(separator);
            append_csv_field(out, outcome.message, separator);
            if (outcome.order) {
                // Sized, but the method gave nothing (the width run's headwater
                // error, a failure of the arithmetic): the size to order is the
                // standard check's, and the barrels those of the row.
                out.append(1 + 2 + CHECK_FIELDS, separator);
                append_order_fields(out, outcome, columns);
                out.append(CANDIDATE_FIELDS + 1, separator);
            } else {
                // Not read: the row's barrels as it has them, lest they be lost
                // (the separators from the message's end to the barrels' start).
                out.append(RESULT_BARRELS - 1, separator);
                if (columns.index[TableColumns::BARRELS] && *columns.index[TableColumns::BARRELS] < row.size()) {
                    append_csv_field(out, row.field(*columns.index[TableColumns::BARRELS]), separator);
                }
                out.append(CANDIDATE_FIELDS + 1, separator);
            }
            append_csv_field(out, outcome.warnings, separator);
            out.append(dialect.record_end);
            return RowStatus::Error;
    }
    const char mark = decimal_mark(columns);
    const bool shortest = columns.digits == Digits::Shortest;
    const auto append_value = [&](double value) {
        if (shortest) {
            append_number(out, value, mark);
        } else {
            append_fixed_number(out, value, 3, mark);
        }
    };
    out.push_back(separator);
    append_csv_field(out, outcome.message, separator);
    out.push_back(separator);
    if (outcome.condition != nullptr) {
        out.append(outcome.condition->FLOWLABEL);
        out.push_back(separator);
        append_value(outcome.results.SIZE[outcome.condition->size_entry]);
    } else {
        out.push_back(separator);
    }
    // The standard check: hw_inlet, hw_outlet, control, outlet_velocity, least_size.
    if (outcome.check) {
        const StandardCheck& check = *outcome.check;
        out.push_back(separator);
        append_value(check.hw.inlet);
        out.push_back(separator);
        append_value(check.hw.outlet);
        out.push_back(separator);
        out.append(control_word(check.hw.control()));
        out.push_back(separator);
        append_value(check.outlet_velocity);
        out.push_back(separator);
        if (check.least_size) append_value(*check.least_size);
    } else {
        out.append(5, separator);
    }
    out.push_back(separator);
    append_order_fields(out, outcome, columns);
    if (outcome.existing) {
        out.append(CANDIDATE_FIELDS, separator);  // not sized: no candidates
    } else {
        // Each candidate: its label, then its five values; the critical slope
        // to five places where the report's places are asked for.
        const Candidates& r = outcome.results;
        const std::array<std::string_view, 3>& labels = CANDIDATE_LABELS[outcome.inlet == 2 ? 1 : 0];
        for (std::size_t k = 0; k < 3; ++k) {
            out.push_back(separator);
            out.append(labels[k]);
            const std::array<double, 5> values = {r.SIZE[k], r.YC[k], r.VC[k], r.SC[k], r.YN[k]};
            if (shortest) {
                // Written in place, in room made for them at once.
                const std::size_t numbers_start = out.size();
                out.resize(numbers_start + values.size() * (1 + NUMBER_SIZE));
                char* next = out.data() + numbers_start;
                for (const double value : values) {
                    *next++ = separator;
                    next = write_number(next, value, mark);
                }
                out.resize(static_cast<std::size_t>(next - out.data()));
            } else {
                for (std::size_t v = 0; v < values.size(); ++v) {
                    out.push_back(separator);
                    append_fixed_number(out, values[v], v == 3 ? 5 : 3, mark);
                }
            }
        }
    }
    out.push_back(separator);
    append_csv_field(out, outcome.warnings, separator);
    out.append(dialect.record_end);
    return outcome.status;
}

std::string field_count_hint(bool too_many, char separator) { return field_count_hint_of(too_many, separator); }

}  // namespace culvert
