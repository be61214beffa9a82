// Whole-program runs of `culvert batch` and of the command line: the built
// binary in a temporary directory. Every sized row is checked against the
// report that the run without arguments writes for the same design, and its
// standard check against the engine's check of the same culvert.
//
// The batch carries the standard check's columns (hw_inlet, hw_outlet,
// control, outlet_velocity, least_size after size), and the check's warning
// replaced the minimum-energy warning: the expected headers, the column
// places and the reviewed crossings-sized.csv changed with them.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "culvert/batch/row_sizing.hpp"
#include "culvert/catalogue/catalogue_file.hpp"
#include "culvert/checks/design_checks.hpp"
#include "culvert/engine/sizing.hpp"
#include "culvert/ground/version.hpp"
#include "culvert/standard/entrances.hpp"
#include "culvert/standard/standard_check.hpp"
#include "culvert/table/csv_reader.hpp"
#include "culvert/table/csv_writer.hpp"
#include "culvert/text/line_output.hpp"
#include "program_run.hpp"

namespace {

namespace fs = std::filesystem;
using culvert_test::Outcome;
using culvert_test::read_file;
using culvert_test::split;
using culvert_test::write_file;

using Table = std::vector<std::vector<std::string>>;

// The records of a table, read with the program's own reader.
Table parse_table(const std::string& text, char separator = ',') {
    culvert::MemorySource source(text);
    culvert::CsvReader reader(source, "output", culvert::CsvReader::RECORD_LIMIT, separator);
    Table table;
    culvert::Record record;
    while (reader.next(record)) {
        std::vector<std::string>& row = table.emplace_back();
        for (std::size_t i = 0; i < record.size(); ++i) row.emplace_back(record.field(i));
    }
    return table;
}

// Every test in a fresh directory, with the binary run there.
using BatchRun = culvert_test::ProgramRun;

void expect_one_line(const std::string& text) {
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_EQ(text.back(), '\n') << text;
}

// ---------------------------------------------------------------------------
// The batch row of a design equals the report of the same design.

struct Design {
    const char* id;
    std::string values;    // mode,inlet,Q,S0,L,HW,TW,n,Ke,Kx,given
    const char* status;    // ok, none or error
    const char* expected;  // the limiting condition of an ok row, or words of the message
};

const std::vector<Design> DESIGNS = {
    // Each run kind and inlet option.
    {"height unsubmerged", "2,1,5.0,0.01,30.0,1.0,0.3,0.013,0.5,1.0,2.0", "ok", "CR1"},
    {"height submerged", "2,2,5.0,0.01,30.0,2.5,1.0,0.013,0.5,1.0,2.0", "ok", "PFa"},
    {"width unsubmerged", "1,1,2.0,0.001,30.0,1.5,0.3,0.013,0.5,1.0,2.0", "ok", "CBn"},
    {"width submerged", "1,2,10.0,0.03,30.0,3.0,0.3,0.013,0.5,1.0,2.0", "ok", "PR1"},
    {"diameter unsubmerged", "3,1,3.0,0.005,40.0,1.5,0.4,0.013,0.5,1.0,", "ok", "CR1"},
    {"diameter submerged", "3,2,3.0,0.005,40.0,1.5,0.4,0.013,0.5,1.0,", "ok", "PFn"},
    {"height, tailwater above", "2,1,5.0,0.01,30.0,1.0,1.5,0.013,0.5,1.0,2.0", "ok", "CR2"},
    {"width, tailwater above", "1,1,2.0,0.03,30.0,1.5,2.5,0.013,0.5,1.0,2.0", "ok", "CR2"},
    {"words, blanks and exponents", "Height, unsubmerged , 5e0 ,1.0E-2,30,1,.3,13e-3,0.5,1.,2", "ok", "CR1"},
    {"pipe with a given value ignored", "diameter,SUBMERGED,3.0,0.005,40.0,1.5,0.4,0.013,0.5,1.0,abc", "ok", "PFn"},
    // Failed searches and NaN among the candidates of a limiting condition.
    {"height search fails (-9999.999)", "2,2,1.44,0.0025,42.2,4.81,2.39,0.013,0.5,1.0,2.3", "ok", "PFa"},
    // A limiting condition that rests on a search that found no root is no result.
    {"chosen height search stops on NaN", "2,2,17.88,0.0107,10.6,2.87,2.99,0.013,0.5,1.0,0.6", "none",
     "the computed height of PFa (1.485 m) is a search limit, not a root"},
    {"chosen height at the first midpoint", "2,2,100,0.0001,30,6.5,7,0.013,0.5,1,2", "none",
     "the computed height of PFa (3.300 m) is a search limit, not a root"},
    {"width searches exhausted", "1,2,0.05,0.05,30,3.0,0.05,0.013,0.5,1,2", "none",
     "the computed width of PFn (10.000 m) is a search limit, not a root"},
    {"pipe candidate NaN", "3,2,17.71,0.0361,45.2,2.34,2.92,0.013,0.5,1.0,", "ok", "PR2"},
    // No suitable flow condition.
    {"height, none suits", "2,1,5.0,0.01,30.0,2.5,1.0,0.013,0.5,1.0,2.0", "none", "no flow condition suits"},
    {"height submerged, none", "2,2,5.0,0.01,30.0,1.0,0.3,0.013,0.5,1.0,2.0", "none", "no flow condition suits"},
    {"width submerged, none", "1,2,1.0,0.0005,30.0,2.5,2.0,0.013,0.5,1.0,2.0", "none", "no flow condition suits"},
    {"pipe, none", "3,1,2.0,0.01,30.0,2.0,0.5,0.013,0.5,1.0,", "none", "no flow condition suits"},
    {"pipe searches fail, none", "3,2,2.0,0.01,30.0,0.5,0.3,0.013,0.5,1.0,", "none", "no flow condition suits"},
    // The width run's headwater error and the arithmetic that ends a run.
    {"headwater above, unsubmerged", "1,1,5.0,0.01,30.0,2.41,1.2,0.013,0.5,1.0,2.0", "error",
     "the headwater depth HW = 2.41 m exceeds 1.2 times the given height (2.4 m)"},
    {"headwater not above, submerged", "1,2,5.0,0.01,30.0,2.4,1.0,0.013,0.5,1.0,2.0", "error",
     "the headwater depth HW = 2.4 m does not exceed 1.2 times the given height (2.4 m)"},
    {"negative slope", "2,1,5.0,-0.01,30.0,1.0,0.3,0.013,0.5,1.0,2.0", "error",
     "the sizing met the square root of a negative number while computing the normal depth of the given width; "
     "hint: the slope S0 = -0.01 is negative"},
    // Values no culvert can have are refused before sizing (they were sized, with a
    // warning or a failure of the arithmetic, until this mend).
    {"zero given width", "2,1,5.0,0.01,30.0,1.0,0.3,0.013,0.5,1.0,0", "error", "the given width G = 0 m must be above 0"},
    {"negative discharge", "3,1,-1.5,0.01,30.0,1.0,0.3,0.013,0.5,1.0,", "error",
     "the discharge Q = -1.5 m3/s must be above 0"},
    {"negative exit loss", "3,2,1.5,0.01,30.0,2.0,0.3,0.013,0.5,-1,", "error",
     "the exit loss coefficient Kx = -1 must not be below 0"},
    {"pipe tailwater above its fall", "3,2,2,0.01,30,2,2.4,0.013,0.5,1,", "error", "square root"},
    // Rows the report run could not read as they are.
    {"not a number", "2,1,5.0,0.0l,30.0,1.0,0.3,0.013,0.5,1.0,2.0", "error", "S0 '0.0l' is not a number"},
    {"empty value", "2,1,5.0,0.01,30.0,,0.3,0.013,0.5,1.0,2.0", "error", "HW is empty"},
    {"box without its given value", "1,1,5.0,0.01,30.0,1.0,0.3,0.013,0.5,1.0, ", "error", "given is empty"},
    {"several faults at once", "2,1,x,0.01,30.0,1.0,0.3,,0.5,1.0,2.0", "error",
     "Q 'x' is not a number; n is empty"},
    {"too large", "2,1,1e999,0.01,30.0,1.0,0.3,0.013,0.5,1.0,2.0", "error", "Q '1e999' is too large"},
    {"mode out of range", "4,1,5.0,0.01,30.0,1.0,0.3,0.013,0.5,1.0,2.0", "error",
     "mode '4' is not 1, 2, 3, width, height or diameter"},
    {"inlet out of range", "2,3,5.0,0.01,30.0,1.0,0.3,0.013,0.5,1.0,2.0", "error",
     "inlet '3' is not 1, 2, unsubmerged or submerged"},
    {"decimal comma", "2,1,5,0,0.01,30.0,1.0,0.3,0.013,0.5,1.0,2.0", "error",
     "has 13 fields but the header has 12 (a decimal comma, or a comma in a value that is not in quotes?)"},
    {"missing value", "2,1,5.0,0.01,30.0,1.0,0.3,0.013,0.5,1.0", "error", "has 11 fields but the header has 12 (a value left out with its comma?)"},
};

constexpr const char* DESIGN_HEADER = "id,mode,inlet,Q,S0,L,HW,TW,n,Ke,Kx,given";

// The design table; the ids hold commas, quotes and line breaks, so that
// rows span lines and the carried column needs its quotes.
std::string design_table(std::vector<std::size_t>& lines) {
    std::string table = std::string(DESIGN_HEADER) + "\r\n";
    std::size_t line = 2;
    for (std::size_t i = 0; i < DESIGNS.size(); ++i) {
        std::string id = std::to_string(i + 1) + " " + DESIGNS[i].id;
        if (i % 5 == 1) id += "\nsecond line of the name";
        if (i % 3 == 0) id += " \"quoted\"";
        std::string field = "\"";
        for (const char c : id) field += c == '"' ? std::string("\"\"") : std::string(1, c);
        field += "\"";
        table += field + "," + DESIGNS[i].values + "\r\n";
        lines.push_back(line);
        line += 1 + static_cast<std::size_t>(std::count(id.begin(), id.end(), '\n'));
    }
    return table;
}

std::string trim(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// INPUT.TXT for a design row (mode and inlet words as numbers).
std::string input_file(const std::vector<std::string>& values) {
    const auto code = [](std::string word) {
        word = trim(word);
        for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (word == "width" || word == "unsubmerged") return std::string("1");
        if (word == "height" || word == "submerged") return std::string("2");
        if (word == "diameter") return std::string("3");
        return word;
    };
    const bool pipe = code(values[0]) == "3";
    std::string design;
    for (std::size_t i = 2; i < (pipe ? 10 : 11); ++i) design += values[i] + " ";
    return "CULVERT DESIGN DATA\nfrom a batch row\n\n" + code(values[0]) + " " + code(values[1]) +
           "\nQ S0 L HW TW n Ke Kx G\n" + design + "\n";
}

double number(const std::string& text) {
    if (text == "NaN") return std::nan("");
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << "not a shortest number: " << text;
    return value;
}

// The run kind of a row's mode field (1, 2, 3 or its word).
int mode_of(std::string word) {
    word = trim(word);
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (word == "width") return 1;
    if (word == "height") return 2;
    if (word == "diameter") return 3;
    return word.size() == 1 ? word[0] - '0' : 0;
}

// The design values of a row's fields mode, inlet, Q ... Kx, given.
culvert::DESIGN design_of(const std::vector<std::string>& values) {
    culvert::DESIGN d;
    d.Q = number(trim(values[2]));
    d.S0 = number(trim(values[3]));
    d.CLEN = number(trim(values[4]));
    d.HW = number(trim(values[5]));
    d.TW = number(trim(values[6]));
    d.RN = number(trim(values[7]));
    d.KE = number(trim(values[8]));
    d.KX = number(trim(values[9]));
    if (mode_of(values[0]) != 3) d.GIVEN = number(trim(values[10]));
    return d;
}

// The standard check's columns hw_inlet, hw_outlet, control,
// outlet_velocity and least_size of a check, as the batch writes them.
std::vector<std::string> check_columns(const culvert::StandardCheck& check, bool report_digits) {
    const auto text = [&](double value) {
        std::string out;
        if (report_digits) {
            culvert::append_fixed_number(out, value, 3);
        } else {
            culvert::append_number(out, value);
        }
        return out;
    };
    return {text(check.hw.inlet), text(check.hw.outlet), culvert::control_word(check.hw.control()),
            text(check.outlet_velocity), check.least_size ? text(*check.least_size) : ""};
}
constexpr std::size_t CHECK_COLUMNS = 5;  // after size
constexpr std::size_t ORDER_COLUMNS = 6;  // after the check's: the size to order, and barrels

// The size to order's columns and barrels, as the engine sizes the design
// with the shipped catalogue of its shape: order_size, order_set_by,
// order_hw, order_control, order_outlet_velocity, barrels.
std::vector<std::string> order_columns(const culvert::Sizing& sizing) {
    std::vector<std::string> columns(ORDER_COLUMNS);
    if (sizing.order && sizing.order->size) {
        const culvert::Order& order = *sizing.order;
        culvert::append_number(columns[0], *order.size);
        columns[1] = culvert::set_by_word(order.set_by);
        culvert::append_number(columns[2], order.check->hw.controlling());
        columns[3] = culvert::control_word(order.check->hw.control());
        culvert::append_number(columns[4], order.check->outlet_velocity);
    }
    columns[5] = std::to_string(sizing.barrels);
    return columns;
}

culvert::Sizing sized_with_order(int mode, int inlet, const culvert::DESIGN& design, const culvert::Entrance* entrance) {
    culvert::SizingChoices choices;
    choices.entrance = entrance;
    choices.catalogue = &culvert::standard_catalogue(culvert::shape_of_run_kind(mode));
    return culvert::size_design(mode, inlet, design, culvert::Detail::Result, choices);
}

// The warnings column without the sentence of a missing size to order,
// which the report run does not give.
std::string without_order_reason(const std::string& warnings) {
    const std::size_t at = warnings.find("no size to order: ");
    if (at == std::string::npos) return warnings;
    return warnings.substr(0, at >= 2 ? at - 2 : 0);
}

// The columns of a table row of the report (F12.3, F12.3, 3X, F12.3, 4X,
// F12.5, then 3X F10.3 unsubmerged or F11.3 submerged), after the label.
struct Field {
    std::size_t start, width;
    int decimals;
};
std::vector<Field> report_fields(bool unsubmerged) {
    return {{8, 12, 3}, {20, 12, 3}, {35, 12, 3}, {51, 12, 5}, unsubmerged ? Field{66, 10, 3} : Field{63, 11, 3}};
}

const std::string RESULT_HEADER =
    "status,message,limiting,size,hw_inlet,hw_outlet,control,outlet_velocity,least_size,"
    "order_size,order_set_by,order_hw,order_control,order_outlet_velocity,barrels,"
    "label_1,size_1,yc_1,vc_1,sc_1,yn_1,label_2,size_2,yc_2,vc_2,sc_2,yn_2,"
    "label_3,size_3,yc_3,vc_3,sc_3,yn_3,warnings";

// The column of candidate k's value f (size, yc, vc, sc, yn), counted from
// the status column; its label is the column before its size.
std::size_t candidate_column(std::size_t status_column, std::size_t k, std::size_t f) {
    return status_column + 5 + CHECK_COLUMNS + ORDER_COLUMNS + 6 * k + f;
}

// The standard check's columns of a row from the status column on.
std::vector<std::string> check_columns_of(const std::vector<std::string>& row, std::size_t status_column) {
    const auto first = row.begin() + static_cast<std::ptrdiff_t>(status_column + 4);
    return {first, first + CHECK_COLUMNS};
}
std::vector<std::string> order_columns_of(const std::vector<std::string>& row, std::size_t status_column) {
    const auto first = row.begin() + static_cast<std::ptrdiff_t>(status_column + 4 + CHECK_COLUMNS);
    return {first, first + ORDER_COLUMNS};
}

TEST_F(BatchRun, EveryRowEqualsTheReportOfItsDesign) {
    std::vector<std::size_t> lines;
    write_file(dir_ / "designs.csv", design_table(lines));
    const Outcome batch = run_with("batch designs.csv --quiet");
    EXPECT_EQ(batch.status, 1) << batch.diagnostics;
    EXPECT_EQ(batch.diagnostics, "");
    const Table table = parse_table(batch.console);
    ASSERT_EQ(table.size(), DESIGNS.size() + 1) << "one output row per input row";
    const std::vector<std::string> header = split(std::string(DESIGN_HEADER) + "," + RESULT_HEADER, ",");
    ASSERT_EQ(table[0], header);
    const std::size_t status_column = 12;
    // The same table written for people: the report's figures, and the units
    // of the columns of numbers in the header.
    const Outcome for_people = run_with("batch designs.csv --quiet --digits report");
    EXPECT_EQ(for_people.status, 1) << for_people.diagnostics;
    const Table rounded = parse_table(for_people.console);
    ASSERT_EQ(rounded.size(), table.size());
    EXPECT_EQ(rounded[0][status_column + 3], "size (m)");
    EXPECT_EQ(check_columns_of(rounded[0], status_column),
              (std::vector<std::string>{"hw_inlet (m)", "hw_outlet (m)", "control", "outlet_velocity (m/s)",
                                        "least_size (m)"}));
    EXPECT_EQ(rounded[0][candidate_column(status_column, 0, 2)], "vc_1 (m/s)");
    EXPECT_EQ(rounded[0][candidate_column(status_column, 2, 3)], "sc_3 (m/m)");
    EXPECT_EQ(rounded[0][candidate_column(status_column, 1, 0) - 1], "label_2");

    fs::create_directory(dir_ / "report");
    for (std::size_t i = 0; i < DESIGNS.size(); ++i) {
        const Design& design = DESIGNS[i];
        const std::vector<std::string>& row = table[i + 1];
        SCOPED_TRACE(design.id);
        ASSERT_EQ(row.size(), header.size());
        // The input fields come back as they were (the id with its quotes and line breaks).
        EXPECT_EQ(row[0].substr(0, row[0].find(' ')), std::to_string(i + 1));
        const std::vector<std::string> values = split(design.values, ",");
        for (std::size_t c = 0; c < std::min<std::size_t>(values.size(), 11); ++c) EXPECT_EQ(row[c + 1], values[c]);
        const std::string& status = row[status_column];
        const std::string& message = row[status_column + 1];
        const std::string& limiting = row[status_column + 2];
        EXPECT_EQ(status, design.status);
        if (status == "ok") {
            EXPECT_EQ(message, "");
            EXPECT_EQ(limiting, design.expected);
            // The standard check of the size found, with the default entrance of its shape: the engine's numbers.
            const int mode = mode_of(values[0]);
            const culvert::StandardCheck check =
                culvert::check_culvert(mode, number(row[status_column + 3]),
                                       culvert::default_entrance(culvert::shape_of_run_kind(mode)), design_of(values));
            EXPECT_EQ(check_columns_of(row, status_column), check_columns(check, false));
            EXPECT_EQ(check_columns_of(rounded[i + 1], status_column), check_columns(check, true));
            EXPECT_EQ(order_columns_of(row, status_column),
                      order_columns(sized_with_order(mode, mode_of(values[1]), design_of(values), nullptr)));
        } else {
            EXPECT_EQ(check_columns_of(row, status_column), std::vector<std::string>(CHECK_COLUMNS));
            EXPECT_EQ(message.rfind("line " + std::to_string(lines[i]), 0), 0u) << message;
            EXPECT_NE(message.find(design.expected), std::string::npos) << message;
            EXPECT_EQ(limiting, "");
            EXPECT_EQ(row[status_column + 3], "");
        }
        if (status == "error") {
            // Nothing of the method; a design that was read and sized (the method
            // met the headwater rule or a failure of its arithmetic) still has the
            // standard check's size to order and its barrels.
            const std::size_t order = status_column + 4 + CHECK_COLUMNS;
            const bool sized = !row[order + ORDER_COLUMNS - 1].empty();
            for (std::size_t c = status_column + 2; c + 1 < row.size(); ++c) {
                if (sized && c >= order && c < order + ORDER_COLUMNS) continue;
                EXPECT_EQ(row[c], "") << header[c];
            }
            if (sized) {
                const int mode = mode_of(values[0]);
                const culvert::Sizing sizing = sized_with_order(mode, mode_of(values[1]), design_of(values), nullptr);
                EXPECT_EQ(sizing.outcome == culvert::Outcome::HeadwaterError ||
                              sizing.outcome == culvert::Outcome::ArithmeticFailure,
                          true);
                EXPECT_EQ(order_columns_of(row, status_column), order_columns(sizing));
            }
        } else {
            // Each candidate's values follow the label of its flow condition.
            const bool unsubmerged = trim(values[1]) == "1" || trim(values[1]) == "unsubmerged";
            const char* const labels[2][3] = {{"PFn", "PFa", "PR"}, {"CBn", "CBa", "CR"}};
            for (std::size_t k = 0; k < 3; ++k) {
                EXPECT_EQ(row[candidate_column(status_column, k, 0) - 1], labels[unsubmerged ? 1 : 0][k]);
            }
        }
        // Written for people, the row differs only in its numbers.
        for (std::size_t c = 0; c < row.size(); ++c) {
            const std::size_t order = status_column + 4 + CHECK_COLUMNS;
            const bool check_number = c >= status_column + 3 && c < status_column + 4 + CHECK_COLUMNS &&
                                      c != status_column + 6;  // size, and the check's but control
            const bool order_number = c == order || c == order + 2 || c == order + 4;
            const std::size_t first_label = status_column + 4 + CHECK_COLUMNS + ORDER_COLUMNS;
            if (order_number) continue;
            if (check_number || (c > first_label && c + 1 < row.size() && (c - first_label) % 6 != 0)) continue;
            EXPECT_EQ(rounded[i + 1][c], row[c]) << header[c];
        }
        if (values.size() != 11 || std::string(design.expected).find("' is") != std::string::npos ||
            std::string(design.expected).find(" is empty") != std::string::npos) {
            continue;  // no report run reads this row as it is
        }

        // The report of the same design, and its warnings on standard error.
        write_file(dir_ / "report/INPUT.TXT", input_file(values));
        const Outcome report_run = run_in(dir_ / "report", "");
        const int report_status = report_run.status;
        const std::string report = fs::exists(dir_ / "report/OUTPUT.TXT") ? read_file(dir_ / "report/OUTPUT.TXT") : "";
        const std::vector<std::string> report_lines = split(report, "\r\n");
        std::string report_warnings;
        for (const std::string& line : split(report_run.diagnostics, "\n")) {
            const std::string prefix = "culvert: warning: ";
            if (line.rfind(prefix, 0) != 0 || line.find("OUTPUT.TXT") != std::string::npos) continue;
            report_warnings += (report_warnings.empty() ? "" : "; ") + line.substr(prefix.size());
        }
        fs::remove(dir_ / "report/OUTPUT.TXT");
        const bool refused_choice = std::string(design.expected).find("' is not 1, 2") != std::string::npos;
        if (!refused_choice) {
            EXPECT_EQ(without_order_reason(row.back()), report_warnings) << "the warnings column";
        }

        // A report with a table: the candidates, and the limiting condition.
        if (report_status == 0 || report_status == 5) {
            const auto rule = std::find(report_lines.begin(), report_lines.end(), std::string(1, ' ').append(75, '-'));
            ASSERT_NE(rule, report_lines.end());
            const bool unsubmerged = trim(values[1]) == "1" || trim(values[1]) == "unsubmerged";
            for (std::size_t k = 0; k < 3; ++k) {
                const std::string& report_row = *(rule + 1 + static_cast<std::ptrdiff_t>(k));
                const std::vector<Field> fields = report_fields(unsubmerged);
                for (std::size_t f = 0; f < 5; ++f) {
                    const std::size_t column = candidate_column(status_column, k, f);
                    const std::string& value = row[column];
                    const std::string printed = report_row.substr(fields[f].start, fields[f].width);
                    EXPECT_EQ(culvert::fixed_field(number(value), static_cast<int>(fields[f].width), fields[f].decimals),
                              printed)
                        << header[column] << " = " << value;
                    EXPECT_EQ(rounded[i + 1][column], trim(printed)) << header[column] << " for people";
                }
            }
        }
        const auto limiting_line = std::find_if(report_lines.begin(), report_lines.end(), [](const std::string& l) {
            return l.find("Limiting culvert flow condition") != std::string::npos;
        });
        if (status == "ok") {
            ASSERT_EQ(report_status, 0);
            ASSERT_NE(limiting_line, report_lines.end());
            EXPECT_EQ(trim(limiting_line->substr(limiting_line->size() - 3)), limiting);
            const bool pipe = trim(values[0]) == "3" || trim(values[0]) == "diameter";
            const std::string& computed = *(limiting_line + (pipe ? 1 : 2));
            EXPECT_NE(computed.find("computed (m)"), std::string::npos) << computed;
            EXPECT_EQ(culvert::fixed_field(number(row[status_column + 3]), 10, 3), computed.substr(computed.size() - 10));
            EXPECT_EQ(rounded[i + 1][status_column + 3], trim(computed.substr(computed.size() - 10)));
        } else if (report_status == 5) {
            // The report names a condition that rests on a search limit; the row names none.
            EXPECT_EQ(status, "none");
            ASSERT_NE(limiting_line, report_lines.end());
            EXPECT_NE(message.find(" of " + trim(limiting_line->substr(limiting_line->size() - 3)) + " ("),
                      std::string::npos)
                << message;
        } else if (status == "none") {
            EXPECT_EQ(report_status, 1);
            EXPECT_NE(report.find("There's NO suitable flow condtion"), std::string::npos);
        } else if (std::string(design.expected).find("headwater") != std::string::npos) {
            EXPECT_EQ(report_status, 1);
            EXPECT_NE(report.find("Headwater depth must be"), std::string::npos);
        } else if (std::string(design.expected).find("square root") != std::string::npos) {
            EXPECT_EQ(report_status, 3);
        } else if (std::string(design.expected).find("zero raised") != std::string::npos) {
            EXPECT_EQ(report_status, 4);
        } else if (std::string(design.expected).find("must be above 0") != std::string::npos ||
                   std::string(design.expected).find("must not be below 0") != std::string::npos) {
            EXPECT_EQ(report_status, 2) << "the report run refuses the value as an input diagnostic";
        } else if (refused_choice) {
            EXPECT_EQ(report_status, 1) << "the report run refuses it in its own words";
        } else {
            ADD_FAILURE() << "no report expectation for this row";
        }
    }
}

TEST_F(BatchRun, OutputIsTheSameForAnyNumberOfJobsAndKeepsTheInputOrder) {
    // Enough rows for many blocks on every thread.
    std::string table = std::string(DESIGN_HEADER) + "\n";
    const std::size_t rows = 3000;
    for (std::size_t i = 0; i < rows; ++i) table += std::to_string(i) + "," + DESIGNS[(i * 7) % DESIGNS.size()].values + "\n";
    write_file(dir_ / "many.csv", table);
    const Outcome one = run_with("batch many.csv --jobs 1");
    EXPECT_EQ(one.status, 1);
    const Table parsed = parse_table(one.console);
    ASSERT_EQ(parsed.size(), rows + 1);
    for (std::size_t i = 0; i < rows; ++i) ASSERT_EQ(parsed[i + 1][0], std::to_string(i));
    for (const char* jobs : {"2", "3", "8"}) {
        const Outcome many = run_with(std::string("batch many.csv -j ") + jobs);
        EXPECT_EQ(many.status, 1);
        EXPECT_TRUE(many.console == one.console) << "--jobs " << jobs << " differs from --jobs 1";
    }
}

TEST_F(BatchRun, StatusZeroWhenEveryRowIsOk) {
    std::string table = std::string(DESIGN_HEADER) + "\n";
    for (std::size_t i = 0; i < 6; ++i) table += "x," + DESIGNS[i].values + "\n";
    write_file(dir_ / "ok.csv", table);
    const Outcome outcome = run_with("batch ok.csv");
    EXPECT_EQ(outcome.status, 0) << outcome.diagnostics;
    EXPECT_EQ(outcome.diagnostics, "");
    EXPECT_EQ(parse_table(outcome.console).size(), 7u);
    write_file(dir_ / "header-only.csv", std::string(DESIGN_HEADER) + "\n");
    EXPECT_EQ(run_with("batch header-only.csv").status, 0);
}

// ---------------------------------------------------------------------------
// The entrance of the standard check, and existing culverts checked rather
// than sized.

struct CheckRow {
    const char* id;
    std::string values;   // mode,inlet,Q,S0,L,HW,TW,n,Ke,Kx,given,entrance,existing_size
    const char* status;   // ok, none, short or error
    std::string message;  // of an error row, without its line; the start of a none row's
};

const std::string BOX_ENTRANCES = culvert::entrance_names(culvert::Shape::Box);

const std::vector<CheckRow> CHECK_ROWS = {
    {"sized, a box entrance", "1,1,2.0,0.001,30.0,1.5,0.3,0.013,0.5,1.0,2.0,box-headwall-chamfer,", "ok", ""},
    {"sized pipe, an entrance in capitals", "3,2,3.0,0.005,40.0,1.5,0.4,0.013,0.5,1.0,, CMP-Mitered ,", "ok", ""},
    {"sized, none suits", "2,1,5.0,0.01,30.0,2.5,1.0,0.013,0.5,1.0,2.0,,", "none", "no flow condition suits"},
    {"existing box, HW enough, no inlet", "2,,5.0,0.01,30.0,3.0,0.3,0.013,0.5,1.0,2.0,,1.5", "ok", ""},
    {"existing box, short", "2,,5.0,0.01,30.0,1.0,0.3,0.013,0.5,1.0,2.0,,1.5", "short", ""},
    {"existing pipe, an inlet and an entrance", "diameter,submerged,3.0,0.005,40.0,1.5,0.4,0.013,0.5,1.0,,pipe-bevel-45,1.4",
     "ok", ""},
    {"existing width, too steep a slope", "width,,2.0,0.6,30.0,1.5,0.3,0.013,0.5,1.0,2.0,,0.2", "short", ""},
    {"existing, an inlet out of its choices", "2,3,5.0,0.01,30.0,1.0,0.3,0.013,0.5,1.0,2.0,,1.5", "error",
     "inlet '3' is not 1, 2, unsubmerged or submerged"},
    {"existing_size not a number", "2,,5.0,0.01,30.0,1.0,0.3,0.013,0.5,1.0,2.0,,1.5 m", "error",
     "existing_size '1.5 m' is not a number"},
    {"existing_size zero", "2,,5.0,0.01,30.0,1.0,0.3,0.013,0.5,1.0,2.0,,0", "error", "existing_size '0' is not above 0"},
    {"existing_size negative", "2,,5.0,0.01,30.0,1.0,0.3,0.013,0.5,1.0,2.0,,-0.5", "error",
     "existing_size '-0.5' is not above 0"},
    {"existing box without its given", "2,,5.0,0.01,30.0,1.0,0.3,0.013,0.5,1.0,,,1.5", "error", "given is empty"},
    {"existing pipe, no discharge", "3,,0,0.005,40.0,1.5,0.4,0.013,0.5,1.0,,,1.2", "error",
     "the discharge Q = 0 m3/s must be above 0"},
    {"existing pipe, no headwater", "3,,2.0,0.005,40.0,1.5,0.4,0.013,0.5,1.0,,,1e300", "error",
     "the standard check of the diameter 1e+300 m gives a headwater that is not a number"},
    {"unknown entrance", "2,1,5.0,0.01,30.0,1.0,0.3,0.013,0.5,1.0,2.0,frob,", "error",
     "unknown entrance 'frob'; the entrances of a box are " + BOX_ENTRANCES},
    {"long unknown entrance", "2,1,5.0,0.01,30.0,1.0,0.3,0.013,0.5,1.0,2.0," + std::string(60, 'x') + ",", "error",
     "unknown entrance '" + std::string(40, 'x') + "...'; the entrances of a box are " + BOX_ENTRANCES},
    {"a pipe's entrance on a box", "2,1,5.0,0.01,30.0,1.0,0.3,0.013,0.5,1.0,2.0,cmp-headwall,1.5", "error",
     "the entrance cmp-headwall is one of a pipe; the entrances of a box are " + BOX_ENTRANCES},
    {"a box's entrance on a pipe", "3,1,3.0,0.005,40.0,1.5,0.4,0.013,0.5,1.0,,box-wingwall-0,", "error",
     "the entrance box-wingwall-0 is one of a box; the entrances of a pipe are " +
         culvert::entrance_names(culvert::Shape::Pipe)},
};

std::string joined(const std::vector<std::string>& sentences) {
    std::string text;
    for (const std::string& sentence : sentences) text += (text.empty() ? "" : "; ") + sentence;
    return text;
}

TEST_F(BatchRun, EntrancesAndExistingCulvertsAmongSizedRowsOnTwoThreads) {
    // Enough rows for several blocks: the existing culverts are shared out like any other row.
    constexpr std::size_t repeats = 20;
    std::string table = std::string(DESIGN_HEADER) + ",entrance,existing_size\n";
    for (std::size_t r = 0; r < repeats; ++r) {
        // Appended piece by piece: GCC 12's -Wrestrict misreads "x" + std::string(...) at -O3.
        for (const CheckRow& c : CHECK_ROWS) table.append("\"").append(c.id).append("\",").append(c.values).append("\n");
    }
    write_file(dir_ / "inventory.csv", table);
    const Outcome two = run_with("batch inventory.csv --jobs 2");
    EXPECT_EQ(two.status, 1) << "short, none and error rows";
    EXPECT_EQ(two.diagnostics, "");
    EXPECT_TRUE(two.console == run_with("batch inventory.csv --jobs 1").console);
    const Table rows = parse_table(two.console);
    ASSERT_EQ(rows.size(), repeats * CHECK_ROWS.size() + 1);
    const std::size_t status_column = 14;
    ASSERT_EQ(rows[0][status_column], "status");
    const std::size_t first_label = status_column + 4 + CHECK_COLUMNS + ORDER_COLUMNS;

    for (std::size_t i = 0; i < repeats * CHECK_ROWS.size(); ++i) {
        const CheckRow& c = CHECK_ROWS[i % CHECK_ROWS.size()];
        const std::vector<std::string>& row = rows[i + 1];
        SCOPED_TRACE(std::string(c.id) + ", row " + std::to_string(i + 1));
        ASSERT_EQ(row.size(), rows[0].size());
        const std::vector<std::string> values(row.begin() + 1, row.begin() + status_column);
        const std::string line = "line " + std::to_string(i + 2) + ": ";
        const std::string& message = row[status_column + 1];
        EXPECT_EQ(row[status_column], c.status);
        if (row[status_column] == "error") {
            EXPECT_EQ(message, line + c.message);
            for (std::size_t k = status_column + 2; k + 1 < row.size(); ++k) EXPECT_EQ(row[k], "") << rows[0][k];
            continue;
        }
        const int mode = mode_of(values[0]);
        const culvert::DESIGN design = design_of(values);
        const culvert::Entrance* entrance = culvert::choose_entrance(culvert::shape_of_run_kind(mode), trim(values[11])).entrance;
        ASSERT_NE(entrance, nullptr);
        const bool existing = !values[12].empty();
        std::optional<culvert::StandardCheck> check;
        if (existing) {
            // Checked at its size: no limiting condition, size or candidates; the warnings about the values.
            check = culvert::check_culvert(mode, number(values[12]), *entrance, design);
            EXPECT_EQ(row[status_column], check->enough ? "ok" : "short");
            EXPECT_EQ(message, check->enough ? "" : line + culvert::standard_check_warning(*check));
            for (std::size_t k = status_column + 2; k < status_column + 4; ++k) EXPECT_EQ(row[k], "") << rows[0][k];
            for (std::size_t k = first_label; k + 1 < row.size(); ++k) EXPECT_EQ(row[k], "") << rows[0][k];
            EXPECT_EQ(order_columns_of(row, status_column), (std::vector<std::string>{"", "", "", "", "", "1"}));
            EXPECT_EQ(row.back(), joined(culvert::plausibility_warnings(mode, design)));
        } else {
            // Sized with the row's entrance: its check is the one of the size found.
            const int inlet = mode_of(values[1]);
            const culvert::Sizing sizing = culvert::size_design(mode, inlet, design, culvert::Detail::Result, entrance);
            EXPECT_EQ(without_order_reason(row.back()), joined(sizing.warnings));
            EXPECT_EQ(order_columns_of(row, status_column), order_columns(sized_with_order(mode, inlet, design, entrance)));
            EXPECT_EQ(row[first_label], inlet == 2 ? "PFn" : "CBn");
            if (row[status_column] == "ok") {
                check = culvert::check_culvert(mode, number(row[status_column + 3]), *entrance, design);
            } else {
                EXPECT_EQ(message.rfind(line + c.message, 0), 0u) << message;
            }
        }
        EXPECT_EQ(check_columns_of(row, status_column),
                  check ? check_columns(*check, false) : std::vector<std::string>(CHECK_COLUMNS));
    }
    // Every row ok, an existing culvert's with HW enough among them: status 0.
    write_file(dir_ / "all-ok.csv", std::string(DESIGN_HEADER) + ",entrance,existing_size\n" + "a," +
                                        CHECK_ROWS[0].values + "\nb," + CHECK_ROWS[3].values + "\n");
    EXPECT_EQ(run_with("batch all-ok.csv").status, 0);
}

// A row that no flow condition suits names, in short, each candidate's
// failing comparison by what holds instead: "CBa: yc > TW" where the test's
// yc <= TW failed. On many random designs, every note is the negation of a
// comparison that failed in its candidate's tests, written as the
// explanation writes it, and every relation is met.
TEST_F(BatchRun, EachShortNoteIsTheNegationOfAComparisonThatFailed) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> factor(0.2, 3.0);
    std::string text = std::string(DESIGN_HEADER) + "\n";
    for (int i = 0; i < 4000; ++i) {
        // Each run kind and inlet option in turn; Q, S0, HW and TW varied widely.
        std::vector<std::string> values = split(DESIGNS[static_cast<std::size_t>(i % 6)].values, ",");
        for (const std::size_t k : {2, 3, 5, 6}) {
            char scaled[32];
            std::snprintf(scaled, sizeof scaled, "%.4g", number(values[k]) * factor(random));
            values[k] = scaled;
        }
        text += "r";
        for (const std::string& value : values) text += "," + value;
        text += "\n";
    }
    write_file(dir_ / "random.csv", text);
    const Table table = parse_table(run_with("batch random.csv --jobs 2").console);
    ASSERT_EQ(table.size(), 4001u);

    const std::map<std::string, std::string> negation = {{"<", ">="}, {"<=", ">"}, {">", "<="}, {">=", "<"}};
    std::map<std::string, int> notes_of;  // by relation
    const std::string opening = "no flow condition suits this design (";
    for (std::size_t r = 1; r < table.size(); ++r) {
        const std::vector<std::string>& row = table[r];
        if (row[12] != "none") continue;
        const std::size_t from = row[13].find(opening);
        if (from == std::string::npos) continue;  // a search limit
        const std::size_t begin = from + opening.size();
        const std::vector<std::string> values(row.begin() + 1, row.begin() + 12);
        const int mode = mode_of(values[0]);
        const int inlet = std::stoi(values[1]);
        const culvert::Sizing sizing = culvert::size_design(mode, inlet, design_of(values));
        for (const std::string& note : split(row[13].substr(begin, row[13].find(')', begin) - begin), "; ")) {
            SCOPED_TRACE("line " + std::to_string(r + 1) + ": " + note);
            const std::size_t colon = note.find(": ");
            ASSERT_NE(colon, std::string::npos);
            const std::vector<std::string> words = split(note.substr(colon + 2), " ");
            // "a > b", each side a name of one or two words ("1.2 h").
            const auto relation = std::find_if(words.begin(), words.end(),
                                               [&](const std::string& w) { return negation.contains(w); });
            if (relation == words.end()) continue;  // no size found, or not a number
            const auto joined_words = [](auto first, auto last) {
                std::string joined;
                for (; first != last; ++first) joined += (joined.empty() ? "" : " ") + *first;
                return joined;
            };
            const std::string written = joined_words(words.begin(), relation) + " " + negation.at(*relation) + " " +
                                        joined_words(relation + 1, words.end());
            // The candidate the note names, and the comparisons that failed in its tests
            // (tests 1 and 2 are the first two candidates', 3 and 4 the third's).
            const auto& labels = culvert::CANDIDATE_LABELS[static_cast<std::size_t>(inlet - 1)];
            const auto k = static_cast<std::size_t>(
                std::find(labels.begin(), labels.end(), note.substr(0, colon)) - labels.begin());
            ASSERT_LT(k, 3u);
            std::vector<std::string> failed;
            for (std::size_t t = 0; t < sizing.trace.count; ++t) {
                const culvert::SelectionTest& test = sizing.trace.tests[t];
                if (std::min(test.LIMIT, 3) - 1 != static_cast<int>(k)) continue;
                for (std::size_t c = 0; c < test.count; ++c) {
                    if (!test.comparisons[c].holds) failed.push_back(test.comparisons[c].text());
                }
            }
            EXPECT_NE(std::find(failed.begin(), failed.end(), written), failed.end())
                << "failed: " << testing::PrintToString(failed);
            ++notes_of[*relation];
        }
    }
    for (const auto& [relation, negated] : negation) {
        EXPECT_GT(notes_of[relation], 0) << "no note says " << relation;
    }
}

TEST_F(BatchRun, ColumnsAreFoundByNameAndOtherColumnsCarriedThrough) {
    write_file(dir_ / "shuffled.csv",
               "\xEF\xBB\xBF" "GIVEN, note ,Kx,ke,N,tw,hw,l,s0,q,INLET,Mode,x\r\n"
               "2.0,\"a, b\",1.0,0.5,0.013,0.3,1.0,30.0,0.01,5.0,1,2,\r\n");
    const Outcome outcome = run_with("batch shuffled.csv");
    EXPECT_EQ(outcome.status, 0) << outcome.diagnostics;
    // The byte-order mark and the header come back as they were.
    EXPECT_EQ(outcome.console.rfind("\xEF\xBB\xBF" "GIVEN, note ,Kx,ke,N,tw,hw,l,s0,q,INLET,Mode,x,status,", 0), 0u)
        << outcome.console;
    EXPECT_NE(outcome.console.find("\r\n2.0,\"a, b\",1.0,0.5,0.013,0.3,1.0,30.0,0.01,5.0,1,2,,ok,,CR1,1.17"),
              std::string::npos)
        << outcome.console;

    // A table of pipes needs no column given; a box in it cannot be sized.
    write_file(dir_ / "pipes.csv", "mode,inlet,Q,S0,L,HW,TW,n,Ke,Kx\n3,1,3.0,0.005,40.0,1.5,0.4,0.013,0.5,1.0\n"
                                   "2,1,5.0,0.01,30.0,1.0,0.3,0.013,0.5,1.0\n");
    const Table pipes = parse_table(run_with("batch pipes.csv").console);
    ASSERT_EQ(pipes.size(), 3u);
    EXPECT_EQ(pipes[1][10], "ok");
    EXPECT_EQ(pipes[2][10], "error");
    EXPECT_EQ(pipes[2][11], "line 3: the table has no column given, which a box culvert needs");
}

// ---------------------------------------------------------------------------
// Dialects: the same table as spreadsheets save it in other locales.

struct Dialect {
    const char* name;
    char separator;
    char decimal_mark;
    const char* line_end;
    bool byte_order_mark;
};

// The design table written in a dialect: the ids quoted where the separator
// needs it, the design numbers with the decimal mark.
std::string table_in(const Dialect& dialect, const std::vector<std::string>& ids) {
    const auto record = [&](const std::vector<std::string>& fields) {
        std::string line;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i > 0) line.push_back(dialect.separator);
            culvert::append_csv_field(line, fields[i], dialect.separator);
        }
        return line + dialect.line_end;
    };
    std::string table = dialect.byte_order_mark ? "\xEF\xBB\xBF" : "";
    table += record(split(DESIGN_HEADER, ","));
    for (std::size_t i = 0; i < ids.size(); ++i) {
        std::vector<std::string> fields = split(DESIGNS[i].values, ",");
        if (fields.size() != 11) continue;  // rows whose comma is the point of the case
        for (std::string& field : fields) std::replace(field.begin(), field.end(), '.', dialect.decimal_mark);
        fields.insert(fields.begin(), ids[i]);
        table += record(fields);
    }
    return table;
}

const Dialect DIALECTS[] = {
    {"comma", ',', '.', "\n", false},
    {"semicolon", ';', ',', "\r\n", true},  // a spreadsheet in a European locale
    {"tab", '\t', '.', "\r\n", false},
    {"tab, decimal comma", '\t', ',', "\n", true},
    {"semicolon, decimal point", ';', '.', "\n", false},  // a program's semicolons
};

TEST_F(BatchRun, OneTableInEveryDialectSizesToTheSameNumbersWrittenInItsDialect) {
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < DESIGNS.size(); ++i) ids.push_back(std::to_string(i) + ", \"" + DESIGNS[i].id + "\"");
    write_file(dir_ / "comma.csv", table_in(DIALECTS[0], ids));
    const Outcome comma = run_with("batch comma.csv");
    const Table expected = parse_table(comma.console);
    ASSERT_GT(expected.size(), 20u);
    for (const Dialect& dialect : DIALECTS) {
        SCOPED_TRACE(dialect.name);
        write_file(dir_ / "table.csv", table_in(dialect, ids));
        const Outcome outcome = run_with("batch table.csv");
        EXPECT_EQ(outcome.status, comma.status) << outcome.diagnostics;
        EXPECT_EQ(outcome.diagnostics, "");
        const std::string& text = outcome.console;
        // The byte-order mark, the separator and the line ends of the input.
        EXPECT_EQ(text.starts_with("\xEF\xBB\xBF"), dialect.byte_order_mark);
        const std::string line_end = dialect.line_end;
        EXPECT_EQ(text.find('\r') != std::string::npos, line_end == "\r\n");
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<long>(expected.size()));
        // The numbers with the input's decimal mark: the same numbers.
        Table table = parse_table(text.substr(dialect.byte_order_mark ? 3 : 0), dialect.separator);
        ASSERT_EQ(table.size(), expected.size());
        EXPECT_EQ(table[0], expected[0]);
        for (std::size_t r = 1; r < table.size(); ++r) {
            ASSERT_EQ(table[r].size(), expected[r].size());
            for (std::size_t c = 0; c < table[r].size(); ++c) {
                std::string field = table[r][c];
                if (c > 0 && c < 12 && dialect.decimal_mark == ',') {
                    EXPECT_EQ(field.find('.'), std::string::npos) << field;
                }
                // The numbers with a point again, and the values the messages
                // quote; the sentences of the engine write points as they are.
                std::string reference = expected[r][c];
                if (c > 0 && c + 1 < table[r].size() && dialect.decimal_mark == ',') {
                    std::replace(field.begin(), field.end(), ',', '.');
                    std::replace(reference.begin(), reference.end(), ',', '.');
                }
                EXPECT_EQ(field, reference) << "row " << r << ", " << expected[0][c];
            }
        }
        // --separator names it as well.
        const char* const names[] = {",", "semicolon", "tab", "tab", "';'"};
        const Outcome named = run_with(std::string("batch table.csv --separator ") + names[&dialect - DIALECTS]);
        EXPECT_TRUE(named.console == outcome.console);
    }
}

TEST_F(BatchRun, HeaderNamesMayCarryTheirUnits) {
    write_file(dir_ / "units.csv",
               "id,Mode,inlet,Q (m3/s),S0 (m/m),L [m],HW [m], TW(m) ,n (-),Ke,Kx,given [m],note (text)\n"
               "a,2,1,5.0,0.01,30.0,1.0,0.3,0.013,0.5,1.0,2.0,x\n"
               "b,2,1,5.0,0.01,30.0,,0.3,0.013,0.5,1.0,2.0,x\n");
    const Outcome outcome = run_with("batch units.csv");
    EXPECT_EQ(outcome.status, 1) << outcome.diagnostics;
    const Table table = parse_table(outcome.console);
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0][3], "Q (m3/s)");  // the header as written
    EXPECT_EQ(table[1][13], "ok");
    EXPECT_EQ(table[1][15], "CR1");
    // A message names the column without its unit.
    EXPECT_EQ(table[2][14], "line 3: HW is empty");

    // A spreadsheet's wrapped header cells: line breaks around a name and before its unit.
    write_file(dir_ / "wrapped.csv", "id;mode;inlet;\"Q\n(m3/s)\";S0;L;\"HW\r\n[m]\";\"\nTW\r\n\";n;Ke;Kx;given\n"
                                     "a;2;1;5,0;0,01;30;1;0,3;0,013;0,5;1;2\n");
    const Outcome wrapped = run_with("batch wrapped.csv");
    EXPECT_EQ(wrapped.status, 0) << wrapped.diagnostics;
    const Table wrapped_table = parse_table(wrapped.console, ';');
    ASSERT_EQ(wrapped_table.size(), 2u);
    EXPECT_EQ(wrapped_table[0][3], "Q\n(m3/s)");
    EXPECT_EQ(wrapped_table[0][6], "HW\r\n[m]");
    EXPECT_EQ(wrapped_table[1][12], "ok");
}

// A first header cell longer than the reader's buffer (64 KiB), quoted and
// holding commas: the separator is chosen from the whole header.
TEST_F(BatchRun, ALongFirstHeaderCellLeavesTheSeparatorToTheWholeHeader) {
    for (const std::size_t length : {std::size_t{65'530}, std::size_t{65'560}, std::size_t{1'000'000}}) {
        const std::string cell = std::string(length, 'x') + ", a remark";
        write_file(dir_ / "long.csv", "\"" + cell + "\";mode;inlet;Q;S0;L;HW;TW;n;Ke;Kx;given\r\n"
                                      "x;2;1;5,0;0,01;30;1;0,3;0,013;0,5;1;2\r\n");
        const Outcome outcome = run_with("batch long.csv");
        EXPECT_EQ(outcome.status, 0) << length << ": " << outcome.diagnostics.substr(0, 300);
        const Table table = parse_table(outcome.console, ';');
        ASSERT_EQ(table.size(), 2u) << length;
        EXPECT_EQ(table[0][0], cell);
        EXPECT_EQ(table[1][12], "ok");
    }
}

TEST_F(BatchRun, NumbersWithTheOtherDecimalMarkAreNotNumbers) {
    write_file(dir_ / "mixed.csv",
               "mode;inlet;Q;S0;L;HW;TW;n;Ke;Kx;given\n"
               "2;1;5,0;0,01;30;1;0,3;0,013;0,5;1;2\n"
               "2;1;5.0;0,01;30;1;0,3;0,013;0,5;1;2\n"
               "2;1;1.000,5;0,01;30;1;0,3;0,013;0,5;1;2\n");
    const Table table = parse_table(run_with("batch mixed.csv").console, ';');
    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(table[1][11], "ok");
    EXPECT_EQ(table[2][12], "line 3: Q '5.0' is not a number (the decimal mark of this table is the comma)");
    EXPECT_EQ(table[3][12], "line 4: Q '1.000,5' is not a number");
}

// ---------------------------------------------------------------------------
// Nothing overwritten by mistake, and sizing again changes nothing.

TEST_F(BatchRun, AnOutputThatIsTheInputIsRefusedAndNothingWritten) {
    const std::string table = std::string(DESIGN_HEADER) + "\na," + DESIGNS[0].values + "\n";
    write_file(dir_ / "t.csv", table);
    fs::create_directory(dir_ / "sub");
    fs::create_symlink("t.csv", dir_ / "link.csv");
    fs::create_hard_link(dir_ / "t.csv", dir_ / "second-name.csv");
    const struct {
        const char* output;
        const char* words;
    } cases[] = {
        {"t.csv", "-o t.csv is the table being sized:"},
        {"./sub/../t.csv", "-o ./sub/../t.csv is the table being sized (t.csv) under another name:"},
        {"link.csv", "-o link.csv is the table being sized (t.csv) under another name:"},
        {"second-name.csv", "-o second-name.csv is the table being sized (t.csv) under another name:"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = run_with(std::string("batch t.csv -o ") + c.output);
        EXPECT_EQ(outcome.status, 2) << c.output;
        EXPECT_EQ(outcome.console, "");
        EXPECT_EQ(outcome.diagnostics, std::string("culvert: ") + c.words +
                                           " nothing was written; name another output file\n");
        EXPECT_EQ(read_file(dir_ / "t.csv"), table);
        EXPECT_TRUE(fs::is_symlink(dir_ / "link.csv"));
    }
    EXPECT_EQ(culvert_test::names_other_than(dir_, {"t.csv", "link.csv", "second-name.csv", "sub"}), "");
    // Through another path to the same directory too.
    EXPECT_EQ(run_in(dir_ / "sub", "batch ../t.csv -o " + (dir_ / "t.csv").string()).status, 2);
    EXPECT_EQ(read_file(dir_ / "t.csv"), table);
}

// A named pipe as both the table and the output is refused before it is
// opened: opening it to read would wait for a writer that never comes. A
// run that waits is stopped (status 124) rather than left to hang the test.
TEST_F(BatchRun, AnOutputThatIsTheInputPipeIsRefusedBeforeAnythingIsRead) {
    ASSERT_EQ(::mkfifo((dir_ / "p").c_str(), 0600), 0);
    fs::create_symlink("p", dir_ / "link");
    fs::create_hard_link(dir_ / "p", dir_ / "second-name");
    const struct {
        const char* arguments;
        const char* words;
    } cases[] = {
        {"p -o p", "-o p is the table being sized:"},
        {"p -o ./p", "-o ./p is the table being sized (p) under another name:"},
        {"link -o p", "-o p is the table being sized (link) under another name:"},
        {"p -o second-name", "-o second-name is the table being sized (p) under another name:"},
        {"second-name -o link", "-o link is the table being sized (second-name) under another name:"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = run_with(std::string("batch ") + c.arguments, "timeout 10");
        EXPECT_EQ(outcome.status, 2) << c.arguments << (outcome.status == 124 ? ": it waited to read" : "");
        EXPECT_EQ(outcome.console, "");
        EXPECT_EQ(outcome.diagnostics, std::string("culvert: ") + c.words +
                                           " nothing was written; name another output file\n");
    }
    EXPECT_TRUE(fs::is_fifo(dir_ / "p"));
    EXPECT_EQ(culvert_test::names_other_than(dir_, {"p", "link", "second-name"}), "");
}

TEST_F(BatchRun, SizingTheOutputAgainGivesTheSameOutput) {
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < DESIGNS.size(); ++i) ids.push_back(std::string("x\"") + DESIGNS[i].id);
    for (const Dialect& dialect : DIALECTS) {
        for (const char* digits : {"", " --digits report"}) {
            SCOPED_TRACE(std::string(dialect.name) + digits);
            // With empty rows, an empty line and a row of blanks among the designs.
            std::string table = table_in(dialect, ids);
            const std::string empty_row = std::string(11, dialect.separator) + dialect.line_end;
            const std::string line_end = dialect.line_end;
            table += empty_row + line_end + " " + empty_row + table.substr(table.find(line_end) + line_end.size());
            write_file(dir_ / "t.csv", table);
            const Outcome first = run_with(std::string("batch t.csv -o once.csv") + digits);
            const Outcome second = run_with(std::string("batch once.csv -o twice.csv") + digits);
            EXPECT_EQ(first.status, 1);
            EXPECT_EQ(second.status, 1);
            EXPECT_EQ(read_file(dir_ / "twice.csv"), read_file(dir_ / "once.csv"));
        }
    }
    // A table sized by version 1.1.0, without the labels, is sized anew: the
    // same output as its input gives.
    write_file(dir_ / "earlier.csv", std::string(
        "id,mode,inlet,Q,S0,L,HW,TW,n,Ke,Kx,given,note,status,message,limiting,size,size_1,yc_1,vc_1,sc_1,yn_1,"
        "size_2,yc_2,vc_2,sc_2,yn_2,size_3,yc_3,vc_3,sc_3,yn_3,warnings,checked by\n"
        "a,2,1,5.0,0.01,30.0,1.0,0.3,0.013,0.5,1.0,2.0,,ok,,CR1,1.17,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,,JS\n"));
    write_file(dir_ / "fresh.csv", std::string("id,mode,inlet,Q,S0,L,HW,TW,n,Ke,Kx,given,note,checked by\n"
                                               "a,2,1,5.0,0.01,30.0,1.0,0.3,0.013,0.5,1.0,2.0,,JS\n"));
    EXPECT_EQ(run_with("batch earlier.csv").console, run_with("batch fresh.csv").console);
    // So is a table sized for people before the standard check's columns, with the labels and a
    // column added after them, as that version wrote it.
    write_file(dir_ / "before-check.csv", std::string(
        "id,mode,inlet,Q,S0,L,HW,TW,n,Ke,Kx,given,note,status,message,limiting,size (m),label_1,size_1 (m),"
        "yc_1 (m),vc_1 (m/s),sc_1 (m/m),yn_1 (m),label_2,size_2 (m),yc_2 (m),vc_2 (m/s),sc_2 (m/m),yn_2 (m),label_3,"
        "size_3 (m),yc_3 (m),vc_3 (m/s),sc_3 (m/m),yn_3 (m),warnings,checked by\n"
        "a,2,1,5.0,0.01,30.0,1.0,0.3,0.013,0.5,1.0,2.0,,ok,,CR1,1.172,CBn,1.014,0.860,2.905,0.00399,0.618,CBa,0.776,"
        "0.860,2.905,0.00399,0.618,CR,1.172,0.860,2.905,0.00399,0.618,the computed height 1.172 m needs a headwater "
        "of at least 1.291 m to pass Q = 5 m3/s at critical depth; HW = 1 m,JS\n"
        "b,3,1,3.0,0.005,40.0,1.5,0.4,0.013,0.5,1.0,,,ok,,CR1,1.279,CBn,1.266,0.491,2.196,0.00299,1.123,CBa,1.111,"
        "0.525,2.269,0.00380,1.791,CR,1.279,0.489,2.190,0.00293,1.070,,JS\n"));
    write_file(dir_ / "fresh.csv", std::string("id,mode,inlet,Q,S0,L,HW,TW,n,Ke,Kx,given,note,checked by\n"
                                               "a,2,1,5.0,0.01,30.0,1.0,0.3,0.013,0.5,1.0,2.0,,JS\n"
                                               "b,3,1,3.0,0.005,40.0,1.5,0.4,0.013,0.5,1.0,,,JS\n"));
    const Outcome before_check = run_with("batch before-check.csv --digits report");
    EXPECT_EQ(before_check.status, 0) << before_check.diagnostics;
    EXPECT_EQ(before_check.console, run_with("batch fresh.csv --digits report").console);
}

// A table that holds two sets of result columns (an earlier version's,
// then this one's): the last set is the latest sizing's and is written anew;
// the earlier one is carried as the table's own columns, values and all.
TEST_F(BatchRun, OfTwoSetsOfResultColumnsTheLastIsReplacedAndTheEarlierCarried) {
    std::string header = DESIGN_HEADER;
    std::string row = std::string("a,") + DESIGNS[0].values;
    for (const std::string_view name : culvert::RESULT_COLUMN_NAMES_BEFORE_CHECK) {
        header.append(",").append(name);
        row.append(",kept ").append(name);
    }
    header += ",note";
    row += ",n";
    for (const std::string_view name : culvert::RESULT_COLUMN_NAMES) {
        header.append(",").append(name);
        // The latest results' barrels are the row's barrels, read again.
        row += name == "barrels" ? ",1" : ",old";
    }
    write_file(dir_ / "twice.csv", header + "\n" + row + "\n");
    const Outcome outcome = run_with("batch twice.csv");
    EXPECT_EQ(outcome.status, 0) << outcome.diagnostics;
    const Table table = parse_table(outcome.console);
    ASSERT_EQ(table.size(), 2u);
    const Table input = parse_table(header + "\n" + row + "\n");
    const std::size_t carried = 12 + culvert::RESULT_COLUMN_NAMES_BEFORE_CHECK.size() + 1;
    ASSERT_EQ(table[1].size(), carried + culvert::RESULT_COLUMN_NAMES.size());
    EXPECT_EQ(std::vector<std::string>(table[0].begin(), table[0].begin() + carried),
              std::vector<std::string>(input[0].begin(), input[0].begin() + carried));
    EXPECT_EQ(std::vector<std::string>(table[1].begin(), table[1].begin() + carried),
              std::vector<std::string>(input[1].begin(), input[1].begin() + carried));
    EXPECT_EQ(table[0][carried], "status");
    EXPECT_EQ(table[1][carried], "ok");
    EXPECT_EQ(table[1][carried + 2], "CR1");
}

// A row's barrels: a whole number from 1 to 10, also as a spreadsheet writes
// it (2.0; 2,0 in a table of decimal commas); the table's own column becomes
// the result column barrels, one column of that name (a refused field kept as
// written), and the table sized again keeps every row's barrels, also those
// --barrels gave.
TEST_F(BatchRun, BarrelsOfARowAreOneColumnAndSurviveBeingSizedAgain) {
    struct Case {
        const char* field;
        bool read;            // sized (ok or none), else an error row
        const char* barrels;  // the result column
    };
    const std::vector<Case> cases = {{"2", true, "2"},   {"2.0", true, "2"},  {" 3 ", true, "3"},
                                     {"", true, "4"},    {"10", true, "10"},  {"0", false, "0"},
                                     {"11", false, "11"}, {"2.5", false, "2.5"}, {"x", false, "x"}};
    for (const char separator : {',', ';'}) {
        std::string table = std::string("barrels,") + DESIGN_HEADER + ",note\n";
        for (const Case& c : cases) table += std::string("\"") + c.field + "\",r," + DESIGNS[4].values + ",n\n";
        if (separator == ';') {  // the same table with semicolons and decimal commas
            for (char& ch : table) ch = ch == ',' ? ';' : ch == '.' ? ',' : ch;
        }
        write_file(dir_ / "barrels.csv", table);
        const Outcome once = run_with("batch barrels.csv -o once.csv --barrels 4");
        EXPECT_EQ(once.status, 1) << once.diagnostics;
        const Table sized = parse_table(read_file(dir_ / "once.csv"), separator);
        ASSERT_EQ(sized.size(), cases.size() + 1);
        const std::vector<std::string>& header = sized[0];
        EXPECT_EQ(std::count(header.begin(), header.end(), "barrels"), 1);
        const auto at = [&](const char* name) {
            return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
        };
        EXPECT_LT(at("note"), at("status"));
        EXPECT_GT(at("barrels"), at("status"));
        for (std::size_t r = 0; r < cases.size(); ++r) {
            std::string barrels = cases[r].barrels;
            if (separator == ';') std::replace(barrels.begin(), barrels.end(), '.', ',');
            EXPECT_EQ(sized[r + 1][at("status")] != "error", cases[r].read) << cases[r].field << " " << separator;
            EXPECT_EQ(sized[r + 1][at("barrels")], barrels) << cases[r].field << " " << separator;
        }
        // Sized again without --barrels: the same table, byte for byte.
        const Outcome again = run_with("batch once.csv -o twice.csv");
        EXPECT_EQ(again.status, 1) << again.diagnostics;
        EXPECT_EQ(read_file(dir_ / "twice.csv"), read_file(dir_ / "once.csv")) << separator;
    }
}

// Several barrels: each carries its share of Q, and the warnings about the
// values are of one barrel, whether the row is sized or checked at its size.
// 1,500 m3/s in 2 barrels is 750 each, within the discharges a culvert
// carries; in one barrel it is not.
TEST_F(BatchRun, TheWarningsOfSeveralBarrelsAreOfOneBarrelSizedOrChecked) {
    write_file(dir_ / "t.csv", std::string(DESIGN_HEADER) + ",barrels,existing_size\n" +
                                   "sized,3,1,1500,0.01,30,9,0.3,0.013,0.5,1,,2,\n"
                                   "checked,3,1,1500,0.01,30,9,0.3,0.013,0.5,1,,2,9\n"
                                   "one sized,3,1,1500,0.01,30,9,0.3,0.013,0.5,1,,1,\n"
                                   "one checked,3,1,1500,0.01,30,9,0.3,0.013,0.5,1,,1,9\n");
    const Table rows = parse_table(run_with("batch t.csv").console);
    ASSERT_EQ(rows.size(), 5u);
    const auto column = static_cast<std::size_t>(std::find(rows[0].begin(), rows[0].end(), "warnings") -
                                                 rows[0].begin());
    ASSERT_LT(column, rows[0].size());
    const std::string above = "the discharge Q = 1500 m3/s is above 1,000 m3/s";
    for (std::size_t r = 1; r <= 4; ++r) {
        EXPECT_EQ(rows[r][column].find(above) != std::string::npos, r >= 3) << rows[r][0] << ": " << rows[r][column];
    }
}

TEST_F(BatchRun, EmptyRowsStayEmptyRowsAndDoNotChangeTheStatus) {
    std::string table = std::string(DESIGN_HEADER) + "\r\n" + "a," + DESIGNS[0].values + "\r\n" +
                        ",,,,,,,,,,,\r\n" + "\r\n" + " , ,\"\",,,,,,,,,\r\n" + ",,,\r\n" + "b," + DESIGNS[1].values + "\r\n";
    write_file(dir_ / "t.csv", table);
    const Outcome outcome = run_with("batch t.csv");
    EXPECT_EQ(outcome.status, 0) << outcome.console;
    EXPECT_EQ(outcome.diagnostics, "");
    const std::vector<std::string> lines = split(outcome.console, "\r\n");
    ASSERT_EQ(lines.size(), 8u);
    const std::string results(34, ',');
    EXPECT_EQ(lines[2], ",,,,,,,,,,," + results);
    EXPECT_EQ(lines[3], ",,,,,,,,,,," + results) << "an empty line keeps its place";
    EXPECT_EQ(lines[4], " , ,,,,,,,,,," + results);
    EXPECT_EQ(lines[5], ",,,,,,,,,,," + results);
    EXPECT_EQ(parse_table(outcome.console)[6][12], "ok");
    EXPECT_NE(lines[6].find(",ok,"), std::string::npos);
}

// ---------------------------------------------------------------------------
// Tables that cannot be read, outputs that cannot be written.

struct Fault {
    const char* name;
    std::string table;
    const char* words;
    std::size_t rows_kept;  // data rows written before the fault
};

void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

class BatchFault : public BatchRun, public testing::WithParamInterface<Fault> {};

const std::string GOOD_ROW = "a," + DESIGNS[0].values + "\n";

TEST_P(BatchFault, EndsWithStatusTwoAndOneLineNamingTheFileAndTheLine) {
    const Fault& fault = GetParam();
    write_file(dir_ / "table.csv", fault.table);
    const Outcome outcome = run_with("batch table.csv");
    EXPECT_EQ(outcome.status, 2);
    expect_one_line(outcome.diagnostics);
    EXPECT_EQ(outcome.diagnostics, std::string("culvert: table.csv") + fault.words + "\n");
    const Table kept = parse_table(outcome.console);
    EXPECT_EQ(kept.size(), fault.rows_kept == 0 && outcome.console.empty() ? 0 : fault.rows_kept + 1);

    // With -o, an earlier table stays exactly as it was, and nothing is left beside it.
    write_file(dir_ / "out.csv", "earlier table\n");
    EXPECT_EQ(run_with("batch table.csv -o out.csv").status, 2);
    EXPECT_EQ(read_file(dir_ / "out.csv"), "earlier table\n");
    EXPECT_EQ(culvert_test::names_other_than(dir_, {"table.csv", "out.csv"}), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BatchFault,
    testing::Values(
        Fault{"Empty", "", ": no header row (the file is empty)", 0},
        Fault{"OnlyEmptyLines", "\n\r\n\n", ": no header row (the file is empty)", 0},
        Fault{"RequiredColumnsMissing", "id,mode,inlet,Q,S0,L,n,Ke,Kx\n" + GOOD_ROW,
              ", line 1: no column HW, TW in the header (it needs mode, inlet, Q, S0, L, HW, TW, n, Ke, Kx and, for "
              "boxes, given); split at commas, the header has 9 columns: 'id', 'mode', 'inlet', 'Q', 'S0', 'L', "
              "'n', 'Ke', 'Kx'",
              0},
        // Blanks are no separator: the whole line is one column.
        Fault{"NoSeparatorFound", "mode inlet Q S0 L HW TW n Ke Kx given\n1 1 5 0.01 30 1 0.3 0.013 0.5 1 2\n",
              ", line 1: no column mode, inlet, Q, S0, L, HW, TW, n, Ke, Kx in the header (it needs mode, inlet, Q, "
              "S0, L, HW, TW, n, Ke, Kx and, for boxes, given); split at commas, the header has 1 column: "
              "'mode inlet Q S0 L HW TW n Ke Kx given'",
              0},
        // Semicolons give the most columns but not all: what they give is named.
        Fault{"SemicolonsGiveTooFew", "id;mode;inlet;Q;S0;L;HW\n",
              ", line 1: no column TW, n, Ke, Kx in the header (it needs mode, inlet, Q, S0, L, HW, TW, n, Ke, Kx and, "
              "for boxes, given); split at semicolons, the header has 7 columns: 'id', 'mode', 'inlet', 'Q', 'S0', "
              "'L', 'HW'",
              0},
        Fault{"ColumnTwice", std::string(DESIGN_HEADER) + ",q\n" + GOOD_ROW, ", line 1: the column Q appears twice", 0},
        Fault{"UnclosedQuote", std::string(DESIGN_HEADER) + "\n" + GOOD_ROW + GOOD_ROW + "\"open," + DESIGNS[0].values,
              ", line 4: a quoted field is never closed", 2},
        Fault{"RecordTooLong",
              std::string(DESIGN_HEADER) + "\n" + GOOD_ROW + std::string(2 << 20, 'x') + "," + DESIGNS[0].values +
                  "\n" + GOOD_ROW,
              ", line 3: a record longer than 1 MiB", 1}),
    [](const testing::TestParamInfo<Fault>& test) { return std::string(test.param.name); });

TEST_F(BatchRun, UnreadableTableAndUnwritableOutput) {
    fs::create_directory(dir_ / "folder.csv");
    Outcome outcome = run_with("batch folder.csv");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.diagnostics, "culvert: cannot read folder.csv: is a directory\n");

    write_file(dir_ / "t.csv", std::string(DESIGN_HEADER) + "\n" + GOOD_ROW);
    outcome = run_with("batch t.csv -o missing/out.csv");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.diagnostics, "culvert: cannot create missing/out.csv: no such directory\n");
    outcome = run_with("batch t.csv -o folder.csv");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.diagnostics, "culvert: cannot write folder.csv: is a directory\n");
    if (fs::exists("/dev/full")) {
        outcome = run_with("batch t.csv -o /dev/full");
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.diagnostics, "culvert: cannot write /dev/full: no space left on device\n");
        outcome = run_console_to("/dev/full", "batch t.csv");
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.diagnostics, "culvert: cannot write standard output\n");
    }
}

TEST_F(BatchRun, OutputFileIsReplacedWhenCompleteKeepingItsPermissionsAndALinkStaysALink) {
    std::string table = std::string(DESIGN_HEADER) + "\n";
    for (const Design& design : DESIGNS) table += "x," + design.values + "\n";
    write_file(dir_ / "t.csv", table);
    const Outcome to_stdout = run_with("batch t.csv");
    write_file(dir_ / "sized.csv", std::string(100000, 'z'));
    fs::permissions(dir_ / "sized.csv", fs::perms(0640));
    fs::create_symlink("sized.csv", dir_ / "link.csv");
    const Outcome to_file = run_with("batch t.csv -o link.csv");
    EXPECT_EQ(to_file.status, 1);
    EXPECT_EQ(to_file.console, "");
    EXPECT_EQ(to_file.diagnostics, "");
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.csv"));
    EXPECT_EQ(read_file(dir_ / "sized.csv"), to_stdout.console);
    // The new table keeps the permissions of the one it replaced.
    EXPECT_EQ(fs::status(dir_ / "sized.csv").permissions(), fs::perms(0640));
    EXPECT_EQ(culvert_test::names_other_than(dir_, {"t.csv", "sized.csv", "link.csv"}), "");
}

// ---------------------------------------------------------------------------
// The reviewed example.

TEST_F(BatchRun, ExampleCrossingsGiveTheirReviewedTable) {
    const fs::path example = fs::path(CULVERT_EXAMPLES) / "batch";
    fs::copy_file(example / "crossings.csv", dir_ / "crossings.csv");
    const Outcome outcome = run_with("batch crossings.csv -o crossings-sized.csv");
    EXPECT_EQ(outcome.status, 1) << "one row has a typing error";
    EXPECT_EQ(outcome.diagnostics, "");
    EXPECT_EQ(read_file(dir_ / "crossings-sized.csv"), read_file(example / "crossings-sized.csv"));
}

// ---------------------------------------------------------------------------
// The command line.

TEST_F(BatchRun, HelpAndVersion) {
    for (const char* help : {"--help", "-h", "batch --help"}) {
        const Outcome outcome = run_with(help);
        EXPECT_EQ(outcome.status, 0) << help;
        EXPECT_EQ(outcome.diagnostics, "") << help;
        EXPECT_NE(outcome.console.find("Usage: culvert"), std::string::npos) << help;
        EXPECT_NE(outcome.console.find("culvert batch crossings.csv -o"), std::string::npos) << help;
    }
    EXPECT_NE(run_with("--help").console.find("--version"), std::string::npos);
    EXPECT_NE(run_with("batch --help").console.find("--jobs N"), std::string::npos);
    for (const char* version : {"--version", "-V"}) {
        const Outcome outcome = run_with(version);
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.console, std::string("culvert ") + CULVERT_VERSION + "\n");
    }
}

struct UsageError {
    const char* arguments;
    const char* line;
};

void PrintTo(const UsageError& error, std::ostream* out) { *out << error.arguments; }

class CommandLineUsage : public BatchRun, public testing::WithParamInterface<UsageError> {};

TEST_P(CommandLineUsage, OneLineNamingTheProblemWithAHintAndStatusTwo) {
    write_file(dir_ / "t.csv", std::string(DESIGN_HEADER) + "\n" + GOOD_ROW);
    const Outcome outcome = run_with(GetParam().arguments);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.console, "");
    EXPECT_EQ(outcome.diagnostics, std::string("culvert: ") + GetParam().line + " (see culvert --help)\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandLineUsage,
                         testing::Values(UsageError{"frob", "unknown command frob"},
                                         UsageError{"--frob", "unknown option --frob"},
                                         UsageError{"--barrels 2", "--barrels is not for the run of INPUT.TXT, "
                                                                   "whose report is one barrel: culvert explain, "
                                                                   "batch or curve --barrels N sizes several"},
                                         UsageError{"batch", "batch: FILE is required"},
                                         UsageError{"batch nowhere.csv", "batch: no such file: nowhere.csv"},
                                         UsageError{"batch t.csv --frob", "unknown option --frob"},
                                         UsageError{"batch t.csv extra", "batch: unexpected argument extra"},
                                         UsageError{"batch t.csv -o", "batch: --output needs a value"},
                                         UsageError{"batch t.csv --jobs 0",
                                                    "batch: --jobs: '0' is not a whole number from 1 to 1024"},
                                         UsageError{"batch t.csv --jobs two",
                                                    "batch: --jobs: 'two' is not a whole number from 1 to 1024"}));

}  // namespace
