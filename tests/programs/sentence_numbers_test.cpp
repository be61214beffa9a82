// Whole-program scan of the numbers in the program's sentences: the report
// run's standard error, explain's text, check's text, curve's warnings and
// the batch's message, warnings and notes columns, over the reviewed
// examples and over designs whose values are far out of any culvert's range. A number a
// person reads is a value as it was given or a figure at the report's
// precision, at most seven significant digits: nowhere a run of eight or
// more digits (1.7999999999999998 for 1.2 x 1.5, or the 300 digits of a
// discharge of 1e300 at three decimals). JSON and the batch's number
// columns keep exact doubles and are not scanned.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "culvert/table/csv_reader.hpp"
#include "program_run.hpp"

namespace {

namespace fs = std::filesystem;
using culvert_test::Outcome;
using culvert_test::read_file;
using culvert_test::write_file;

// The lines of `text` that hold a run of eight or more digits, each after
// `where`; empty when none does.
std::string long_digit_runs(const std::string& where, const std::string& text) {
    static const std::regex run("[0-9]{8,}");
    std::string found;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        if (std::regex_search(line, run)) found += where + ": " + line.substr(0, 400) + "\n";
        start = end + 1;
    }
    return found;
}

struct Extreme {
    const char* name;
    const char* values;  // Q S0 L HW TW n Ke Kx G
};

// Each with every run kind and inlet option.
const std::vector<Extreme> EXTREMES = {
    {"a discharge of 1e300", "1e300 0.01 30 1.0 0.3 0.013 0.5 1.0 2.0"},
    {"a discharge of 1e-300", "1e-300 0.01 30 1.0 0.3 0.013 0.5 1.0 2.0"},
    {"a headwater and a given dimension of 1e300", "5 0.01 30 1e300 0.3 0.013 0.5 1.0 1e300"},
    {"every value but HW huge", "5 1e300 1e300 1.0 1e300 1e300 1e300 1e300 2.0"},
    {"a discharge of tens of thousands", "12345.678 0.01 30 1.0 0.3 0.013 0.5 1.0 2.0"},
    {"HW + S0 L as binary sums it (0.30000000000000004)", "5 0.2 1 0.1 1 0.013 0.5 1.0 2.0"},
    {"the given height of 1.5 (1.2 times it is 1.7999999999999998)", "5 0.01 30 2.0 0.3 0.013 0.5 1.0 1.5"},
    {"a size the search leaves at a limit", "17.88 0.0107 10.6 2.87 2.99 0.013 0.5 1.0 0.6"},
};

std::string input_file(int MODE, int INLET, const std::string& values) {
    return "scan\n\n\n" + std::to_string(MODE) + " " + std::to_string(INLET) + "\nQ S0 L HW TW n Ke Kx G\n" + values +
           "\n";
}

class SentenceNumbers : public culvert_test::ProgramRun {
protected:
    // Every command that writes sentences about the design in INPUT.TXT;
    // what each says with a long run of digits.
    std::string scan_runs(const std::string& design) {
        std::string found;
        for (const char* arguments : {"", "explain", "explain --barrels 3", "check --size 1.2", "check --size 1e300",
                                      "check --size 1e-300", "curve -o curve.csv"}) {
            const Outcome outcome = run_with(arguments);
            const std::string where = design + ", culvert " + arguments;
            found += long_digit_runs(where + " (standard error)", outcome.diagnostics);
            if (*arguments != '\0') found += long_digit_runs(where, outcome.console);
            fs::remove(dir_ / "OUTPUT.TXT");
            fs::remove(dir_ / "curve.csv");
        }
        return found;
    }

    // The batch's sentences of every row of `table`.
    std::string scan_batch(const std::string& name, const std::string& table) {
        write_file(dir_ / "table.csv", table);
        const Outcome outcome = run_with("batch -q table.csv -o sized.csv");
        std::string found = long_digit_runs(name + " (batch's standard error)", outcome.diagnostics);
        const std::string sized = read_file(dir_ / "sized.csv");
        culvert::MemorySource source(sized);
        culvert::CsvReader reader(source, "sized.csv");
        culvert::Record record;
        std::vector<std::string> header;
        std::vector<std::size_t> sentences;
        while (reader.next(record)) {
            if (header.empty()) {
                for (std::size_t i = 0; i < record.size(); ++i) {
                    header.emplace_back(record.field(i));
                    if (header.back() == "message" || header.back() == "warnings" || header.back() == "notes") {
                        sentences.push_back(i);
                    }
                }
                EXPECT_EQ(sentences.size(), 3U) << "the columns message, warnings and notes in " << sized.substr(0, 400);
                continue;
            }
            for (const std::size_t i : sentences) {
                found += long_digit_runs(name + ", line " + std::to_string(record.line) + ", " + header[i],
                                         std::string(record.field(i)));
            }
        }
        EXPECT_GT(header.size(), 0U) << outcome.diagnostics;
        return found;
    }
};

TEST_F(SentenceNumbers, TheExamplesAndDesignsFarOutOfRangeHoldNoLongRunOfDigits) {
    std::string found;
    for (const fs::directory_entry& example : fs::directory_iterator(CULVERT_EXAMPLES)) {
        if (!fs::exists(example.path() / "INPUT.TXT")) continue;
        write_file(dir_ / "INPUT.TXT", read_file(example.path() / "INPUT.TXT"));
        found += scan_runs("examples/" + example.path().filename().string());
    }
    std::string table = "id,mode,inlet,Q,S0,L,HW,TW,n,Ke,Kx,given,existing_size,notes\n";
    for (const Extreme& e : EXTREMES) {
        std::string row_values = e.values;
        for (char& c : row_values) c = c == ' ' ? ',' : c;
        for (int MODE = 1; MODE <= 3; ++MODE) {
            for (int INLET = 1; INLET <= 2; ++INLET) {
                write_file(dir_ / "INPUT.TXT", input_file(MODE, INLET, e.values));
                found += scan_runs(std::string(e.name) + " (MODE " + std::to_string(MODE) + ", INLET " +
                                   std::to_string(INLET) + ")");
                std::string row = "\"";
                row += e.name;
                row += "\",";
                row += std::to_string(MODE);
                row += ',';
                row += std::to_string(INLET);
                row += ',';
                row += row_values;
                table += row + ",,\n";
                // The same design as an existing culvert, checked instead of sized.
                if (INLET == 1) table += row + ",1.2,\n";
            }
        }
    }
    found += scan_batch("the designs far out of range", table);
    found += scan_batch("examples/batch/crossings.csv",
                        read_file(fs::path(CULVERT_EXAMPLES) / "batch" / "crossings.csv"));
    EXPECT_EQ(found, "");
}

// The figures that gave long runs, as they read now.
TEST_F(SentenceNumbers, ComputedFromGivenValuesTheyReadAsAPersonWritesThem) {
    struct Case {
        int MODE;
        int INLET;
        const char* values;
        const char* words;  // on the report run's standard error
    };
    const Case cases[] = {
        {1, 1, "5 0.01 30 2.0 0.3 0.013 0.5 1.0 1.5", "exceeds 1.2 times the given height (1.8 m)"},
        {3, 1, "5 0.2 1 0.1 1 0.013 0.5 1.0", "plus the fall of the barrel (HW + S0 L = 0.3 m)"},
        {2, 2, "5 0.01 30 1e300 0.3 0.013 0.5 1.0 1e300", "the computed height of PR1 (5e+299 m) is a search limit"},
    };
    for (const Case& c : cases) {
        write_file(dir_ / "INPUT.TXT", input_file(c.MODE, c.INLET, c.values));
        const Outcome outcome = run();
        EXPECT_NE(outcome.diagnostics.find(c.words), std::string::npos) << outcome.diagnostics;
    }
}

}  // namespace

// A value no culvert can have is refused naming it as the file or the
// table's cell has it, not as its double reads back.
TEST_F(SentenceNumbers, ARefusedValueIsNamedAsWritten) {
    struct Case {
        int MODE;
        const char* values;  // Q S0 L HW TW n Ke Kx G
        const char* words;
    };
    const Case cases[] = {
        {2, "0.00 0.01 30 1.20 0.3 0.013 0.5 1 2", "the discharge Q = 0.00 m3/s must be above 0"},
        {2, "5 0.01 -3.0E1 1.20 0.3 0.013 0.5 1 2", "the culvert length L = -3.0E1 m must be above 0"},
        {3, "5 0.01 30 1.20 0.3 +0.0 0.5 1", "the roughness n = +0.0 must be above 0"},
        {1, "5 0.01 30 -1.20 0.3 0.013 0.5 1 2", "the headwater depth HW = -1.20 m must be above 0"},
        {2, "5 0.01 30 1.20 -.30 0.013 0.5 1 2", "the tailwater depth TW = -.30 m must not be below 0"},
        // A repeat count gives both losses the value after the star.
        {2, "5 0.01 30 1.20 0.3 0.013 2*-0.50 2", "the entrance loss coefficient Ke = -0.50 must not be below 0"},
        {3, "5 0.01 30 1.20 0.3 0.013 0.5 -1D-1", "the exit loss coefficient Kx = -1D-1 must not be below 0"},
        {1, "5 0.01 30 1.20 0.3 0.013 0.5 1 0.000", "the given height G = 0.000 m must be above 0"},
    };
    for (const Case& c : cases) {
        write_file(dir_ / "INPUT.TXT", input_file(c.MODE, 1, c.values));
        for (const char* command : {"", "explain"}) {
            const Outcome outcome = run_with(command);
            EXPECT_EQ(outcome.status, 2) << command << ": " << c.values;
            EXPECT_NE(outcome.diagnostics.find(c.words), std::string::npos) << command << ": " << outcome.diagnostics;
        }
    }
    // A table's cell as it is written, decimal comma and all; an empty
    // cell of a value the row leaves out is no part of it.
    write_file(dir_ / "table.csv",
               "id;mode;inlet;Q;S0;L;HW;TW;n;Ke;Kx;given\n"
               "comma;2;1;0,00;0,01;30;1,20;0,3;0,013;0,5;1;2\n"
               "exponent;3;1;5,0;0,01;30;1,20;0,3;0,013;-5,0e-1;1;\n");
    const Outcome outcome = run_with("batch -q table.csv -o sized.csv");
    EXPECT_EQ(outcome.status, 1) << outcome.diagnostics;
    const std::string sized = read_file(dir_ / "sized.csv");
    EXPECT_NE(sized.find("line 2: the discharge Q = 0,00 m3/s must be above 0"), std::string::npos) << sized;
    EXPECT_NE(sized.find("line 3: the entrance loss coefficient Ke = -5,0e-1 must not be below 0"), std::string::npos)
        << sized;
}
