#include "culvert/batch/row_sizing.hpp"

#include "culvert/batch/table_number.hpp"

#include <algorithm>
#include <cmath>

#include "culvert/engine/sizing.hpp"
#include "culvert/ground/run_end.hpp"
#include "culvert/hydraulics/design.hpp"
#include "culvert/table/csv_writer.hpp"

namespace culvert {

namespace {

constexpr std::string_view RESULT_COLUMNS =
    "status,message,limiting,size,"
    "size_1,yc_1,vc_1,sc_1,yn_1,size_2,yc_2,vc_2,sc_2,yn_2,size_3,yc_3,vc_3,sc_3,yn_3,"
    "warnings";
// Commas after `status` for a row without results: message, limiting, size,
// fifteen candidate values and the warnings.
constexpr std::size_t RESULT_FIELDS_AFTER_STATUS = 19;

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// A value quoted in a message: shortened, on one line.
std::string shown(std::string_view text) {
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

class RowReader {
public:
    RowReader(const Record& row, const TableColumns& columns) : row_(row), columns_(columns) {}

    std::string_view text(TableColumns::Column column) const { return trim(row_.field(*columns_.index[column])); }
    std::string_view name(TableColumns::Column column) const { return trim(columns_.header[*columns_.index[column]]); }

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
        // The field as it is: parse_number leaves out the blanks around it itself.
        switch (parse_number(row_.field(*columns_.index[column]), value)) {
            case NumberParse::Ok: break;
            case NumberParse::Empty: problem(std::string(name(column)) + " is empty"); break;
            case NumberParse::NotANumber:
                problem(std::string(name(column)) + " " + shown(text(column)) + " is not a number");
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

}  // namespace

RowDesign read_row_design(const Record& row, const TableColumns& columns) {
    RowReader reader(row, columns);
    RowDesign r;
    r.mode = reader.choice(TableColumns::MODE, {"width", "height", "diameter"}, "1, 2, 3, width, height or diameter");
    r.inlet = reader.choice(TableColumns::INLET, {"unsubmerged", "submerged"}, "1, 2, unsubmerged or submerged");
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
        case Outcome::NoSuitableCondition:
            verdict.status = RowStatus::None;
            verdict.message = no_condition_sentence(sizing);
            break;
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
                          (row.size() > columns.header.size()
                               ? " (a decimal comma, or a comma in a value that is not in quotes?)"
                               : " (a value left out with its comma?)");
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

    const Sizing sizing = size_design(r.mode, r.inlet, r.design);
    RowVerdict verdict = row_verdict(sizing);
    outcome.status = verdict.status;
    if (!verdict.message.empty()) outcome.message = line_prefix(row) + verdict.message;
    outcome.warnings = std::move(verdict.warnings);
    if (sizing.outcome == Outcome::Completed) outcome.condition = sizing.limiting;
    outcome.results = sizing.results;
    return outcome;
}

namespace {

// The first `count` fields of a row, each followed by a comma, written in
// place in room made for them at once.
void write_fields(const Record& row, std::size_t count, std::string& out) {
    const std::size_t fields = std::min(row.size(), count);
    std::size_t room = count;  // the commas
    for (std::size_t i = 0; i < fields; ++i) room += csv_field_room(row.field(i));
    const std::size_t start = out.size();
    out.resize(start + room);
    char* next = out.data() + start;
    for (std::size_t i = 0; i < count; ++i) {
        if (i < fields) next = write_csv_field(next, row.field(i));
        *next++ = ',';
    }
    out.resize(static_cast<std::size_t>(next - out.data()));
}

}  // namespace

TableColumns find_columns(const Record& header, const std::string& file) {
    TableColumns columns;
    const auto fail = [&](const std::string& problem) {
        throw RunEnd(ExitStatus::InputOrFile, file + ", line " + std::to_string(header.line) + ": " + problem);
    };
    if (header.malformed != nullptr) {
        fail("header field " + std::to_string(header.malformed_field + 1) + " " + header.malformed);
    }
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string_view name = trim(header.field(i));
        columns.header.emplace_back(header.field(i));
        for (std::size_t c = 0; c < TableColumns::COUNT; ++c) {
            if (!same_name(name, TableColumns::NAMES[c])) continue;
            if (columns.index[c]) fail("the column " + std::string(TableColumns::NAMES[c]) + " appears twice");
            columns.index[c] = i;
        }
    }
    std::string missing;
    for (std::size_t c = 0; c < TableColumns::COUNT; ++c) {
        if (c == TableColumns::GIVEN || columns.index[c]) continue;
        missing += missing.empty() ? "" : ", ";
        missing += TableColumns::NAMES[c];
    }
    if (!missing.empty()) {
        fail("no column " + missing +
             " in the header (it needs mode, inlet, Q, S0, L, HW, TW, n, Ke, Kx and, for boxes, given)");
    }
    return columns;
}

void append_output_header(std::string& out, const TableColumns& columns) {
    for (const std::string& name : columns.header) {
        append_csv_field(out, name);
        out.push_back(',');
    }
    out.append(RESULT_COLUMNS);
    out.append(CSV_RECORD_END);
}

RowStatus size_row(const Record& row, const TableColumns& columns, std::string& out) {
    const RowResult outcome = evaluate_row(row, columns);
    // The input fields in their places: a short row is filled with empty
    // fields, a long one (an error row) keeps the header's count. A row that
    // needs no quotes is the line as it was read.
    if (row.plain && row.size() == columns.header.size()) {
        out.append(row.text);
        out.push_back(',');
    } else {
        write_fields(row, columns.header.size(), out);
    }
    switch (outcome.status) {
        case RowStatus::Ok: out.append("ok"); break;
        case RowStatus::None: out.append("none"); break;
        case RowStatus::Error:
            out.append("error,");
            append_csv_field(out, outcome.message);
            out.append(RESULT_FIELDS_AFTER_STATUS - 1, ',');
            append_csv_field(out, outcome.warnings);
            out.append(CSV_RECORD_END);
            return outcome.status;
    }
    out.push_back(',');
    append_csv_field(out, outcome.message);
    out.push_back(',');
    if (outcome.condition != nullptr) {
        out.append(outcome.condition->FLOWLABEL);
        out.push_back(',');
        append_number(out, outcome.results.SIZE[outcome.condition->size_entry]);
    } else {
        out.push_back(',');
    }
    // The fifteen candidate values written in place, in room made for them at once.
    const Candidates& r = outcome.results;
    constexpr std::size_t CANDIDATE_VALUES = 15;
    const std::size_t numbers_start = out.size();
    out.resize(numbers_start + CANDIDATE_VALUES * (1 + NUMBER_SIZE));
    char* next = out.data() + numbers_start;
    for (std::size_t k = 0; k < 3; ++k) {
        for (const double value : {r.SIZE[k], r.YC[k], r.VC[k], r.SC[k], r.YN[k]}) {
            *next++ = ',';
            next = write_number(next, value);
        }
    }
    out.resize(static_cast<std::size_t>(next - out.data()));
    out.push_back(',');
    append_csv_field(out, outcome.warnings);
    out.append(CSV_RECORD_END);
    return outcome.status;
}

}  // namespace culvert
