// Whole-program runs of `culvert curve`: every point of the --csv table
// equals the report that the run without arguments writes for the design of
// that step; refused ranges and bad input files give their messages and
// statuses (the input ones exactly as the run without arguments gives them);
// the picture goes to standard output or replaces its file whole, and
// OUTPUT.TXT is never touched.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "culvert/text/line_output.hpp"
#include "program_run.hpp"

namespace {

namespace fs = std::filesystem;
using culvert_test::Outcome;
using culvert_test::ProgramRun;
using culvert_test::read_file;
using culvert_test::split;
using culvert_test::write_file;

constexpr std::array<const char*, 9> VALUE_NAMES = {"Q", "S0", "L", "HW", "TW", "n", "Ke", "Kx", "G"};

struct CurveCase {
    const char* name;
    int MODE;
    int INLET;
    std::array<const char*, 9> values;  // as typed in INPUT.TXT; G not written for a pipe
    const char* arguments;              // after `curve --csv`
    const char* varied;                 // the name of the varied value in VALUE_NAMES
    int status;                         // of the curve command
    const char* kinds;                  // the kinds of point met, in the order of KINDS
};

// The kinds of point: a result; none for no suitable condition, or for a
// result that rests on a search that found no root (status 5); error for the
// headwater error, or for a run ended by the arithmetic (status 3 or 4).
constexpr std::array<const char*, 5> KINDS = {"ok", "no-condition", "search-limit", "headwater", "arithmetic"};

std::string input_text(const CurveCase& c, const std::string& varied_value) {
    std::string text = "CULVERT DESIGN DATA\ncurve point\n\n" + std::to_string(c.MODE) + " " +
                       std::to_string(c.INLET) + "\nQ S0 L HW TW n Ke Kx G\n";
    for (std::size_t i = 0; i < (c.MODE == 3 ? 8u : 9u); ++i) {
        text += std::string(VALUE_NAMES[i]) == c.varied && !varied_value.empty() ? varied_value : c.values[i];
        text += ' ';
    }
    return text + "\n";
}

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A CSV value as the report prints it (Fw.3).
std::string as_printed(const std::string& value, int width) {
    return trimmed(culvert::fixed_field(std::strtod(value.c_str(), nullptr), width, 3));
}

// What a report says: its status, limiting condition, computed size and the
// candidates' computed sizes, as printed.
struct Report {
    int status = -1;
    std::string limiting;
    std::string size;
    std::vector<std::string> candidates;
    bool no_condition = false;
    bool headwater_error = false;
};

Report read_report(const Outcome& outcome, const std::string& text, int INLET) {
    Report report;
    report.status = outcome.status;
    const std::array<std::string, 2> labels = INLET == 1 ? std::array<std::string, 2>{"CBn", "CBa"}
                                                         : std::array<std::string, 2>{"PFn", "PFa"};
    const std::string third = INLET == 1 ? "CR " : "PR ";
    for (const std::string& line : split(text, "\r\n")) {
        const std::string start = line.substr(0, std::min<std::size_t>(line.size(), 7));
        if (start == "   " + labels[0] + " " || start == "   " + labels[1] + " " || start == "   " + third + " ") {
            report.candidates.push_back(line.substr(8, 12));
        }
        if (line.find("Limiting culvert flow condition  =") != std::string::npos) {
            report.limiting = trimmed(line.substr(line.find('=') + 1));
        }
        if (line.find("computed (m)") != std::string::npos) report.size = line.substr(line.find('=') + 1);
        if (line.find("NO suitable flow condtion") != std::string::npos) report.no_condition = true;
        if (line.find("Headwater depth must be") != std::string::npos) report.headwater_error = true;
    }
    for (std::string& size : report.candidates) size = trimmed(size);
    report.size = trimmed(report.size);
    return report;
}

class CsvPoints : public ProgramRun, public testing::WithParamInterface<CurveCase> {};

TEST_P(CsvPoints, EqualTheReportOfEachStep) {
    const CurveCase& c = GetParam();
    write_file(dir_ / "INPUT.TXT", input_text(c, ""));
    const Outcome curve = run_with(std::string("curve --csv ") + c.arguments);
    ASSERT_EQ(curve.status, c.status) << curve.diagnostics;
    EXPECT_FALSE(fs::exists(dir_ / "OUTPUT.TXT"));
    std::vector<std::string> rows = split(curve.console, "\r\n");
    ASSERT_GE(rows.size(), 3u);
    ASSERT_EQ(rows.back(), "");  // the last record ends with CR LF too
    rows.pop_back();
    EXPECT_EQ(rows.front(), std::string(c.varied) + ",status,limiting,size,size_1,size_2,size_3");

    std::array<bool, KINDS.size()> seen{};
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const std::vector<std::string> f = split(rows[r], ",");
        ASSERT_EQ(f.size(), 7u) << rows[r];
        SCOPED_TRACE(std::string(c.varied) + " = " + f[0] + ": " + rows[r]);
        write_file(dir_ / "INPUT.TXT", input_text(c, f[0]));
        const Outcome outcome = run();
        const Report report = read_report(outcome, read_file(dir_ / "OUTPUT.TXT"), c.INLET);
        if (f[1] == "ok") {
            seen[0] = true;
            EXPECT_EQ(report.status, 0) << outcome.diagnostics;
            EXPECT_EQ(report.limiting, f[2]);
            EXPECT_EQ(report.size, as_printed(f[3], 10));
        } else if (f[1] == "none") {
            // No condition suits, or the one named rests on a search that found no root.
            EXPECT_TRUE((report.status == 1 && report.no_condition) || report.status == 5) << outcome.diagnostics;
            seen[report.status == 5 ? 2 : 1] = true;
            EXPECT_EQ(f[2], "");
            EXPECT_EQ(f[3], "");
        } else {
            ASSERT_EQ(f[1], "error");
            // The width run's headwater error, or a run ended by the arithmetic.
            EXPECT_TRUE((report.status == 1 && report.headwater_error) || report.status == 3 || report.status == 4)
                << outcome.diagnostics;
            seen[report.status == 1 ? 3 : 4] = true;
            for (std::size_t i = 2; i < 7; ++i) EXPECT_EQ(f[i], "") << i;
            continue;
        }
        // A report without a suitable condition ends before the candidates' table.
        if (report.no_condition) continue;
        ASSERT_EQ(report.candidates.size(), 3u);
        for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(report.candidates[k], as_printed(f[4 + k], 12)) << k;
    }
    std::string kinds;
    for (std::size_t i = 0; i < KINDS.size(); ++i) {
        if (seen[i]) kinds += (kinds.empty() ? "" : " ") + std::string(KINDS[i]);
    }
    EXPECT_EQ(kinds, c.kinds);
}

void PrintTo(const CurveCase& c, std::ostream* out) { *out << c.name; }

// Each run kind and inlet, each quantity, and points of every kind: results,
// no suitable condition, results resting on failed searches, the headwater
// error and the arithmetic's run-ending failures.
INSTANTIATE_TEST_SUITE_P(
    Designs, CsvPoints,
    testing::Values(
        CurveCase{"HeightUnsubmergedDischarge", 2, 1, {"5.0", "0.01", "30.0", "1.0", "0.3", "0.013", "0.5", "1.0", "2.0"},
                  "--steps 20", "Q", 0, "ok no-condition"},
        CurveCase{"HeightSubmergedTailwater", 2, 2, {"5.0", "0.01", "30.0", "2.5", "1.0", "0.013", "0.5", "1.0", "2.0"},
                  "--vary TW --steps 12", "TW", 0, "ok no-condition"},
        CurveCase{"HeightUnsubmergedSlope", 2, 1, {"5.0", "0.01", "30.0", "1.0", "0.3", "0.013", "0.5", "1.0", "2.0"},
                  "--vary S0 --from 0 --to 0.03 --steps 12", "S0", 0, "ok"},
        CurveCase{"WidthSubmergedHeadwater", 1, 2, {"10.0", "0.03", "30.0", "3.0", "0.3", "0.013", "0.5", "1.0", "2.0"},
                  "--vary HW --steps 20", "HW", 0, "ok headwater"},
        CurveCase{"WidthUnsubmergedHeadwater", 1, 1, {"2.0", "0.001", "30.0", "1.5", "0.3", "0.013", "0.5", "1.0", "2.0"},
                  "--vary HW --from 0.3 --to 3 --steps 18", "HW", 0, "ok no-condition headwater"},
        CurveCase{"WidthSubmergedFailedSearches", 1, 2, {"0.05", "0.05", "30", "3.0", "0.05", "0.013", "0.5", "1", "2"},
                  "--from 0.01 --to 2 --steps 12", "Q", 0, "ok search-limit"},
        CurveCase{"DiameterSubmergedDischarge", 3, 2, {"3.0", "0.005", "40.0", "1.5", "0.4", "0.013", "0.5", "1.0", ""},
                  "--steps 20", "Q", 0, "ok no-condition"},
        CurveCase{"DiameterUnsubmergedRoughness", 3, 1, {"3.0", "0.005", "40.0", "1.5", "0.4", "0.013", "0.5", "1.0", ""},
                  "--vary n --steps 12", "n", 0, "ok"},
        CurveCase{"DiameterSubmergedHeadwater", 3, 2, {"2.0", "0.01", "30.0", "0.5", "0.3", "0.013", "0.5", "1.0", ""},
                  "--vary HW --from 0.3 --to 3 --steps 12", "HW", 0, "ok no-condition"},
        // A residual that is not a number stops the PFa search at the first midpoint of
        // [0.1, HW] everywhere, and PFa is chosen: no point has a result.
        CurveCase{"HeightSubmergedFailedSearches", 2, 2, {"100", "0.0001", "30", "6.5", "7", "0.013", "0.5", "1", "2"},
                  "--steps 10", "Q", 1, "search-limit"},
        // Every point ends in the square root of a negative slope: the whole range has no
        // result. (A zero given width, which ended in zero to a negative power, is refused
        // as input since the mend that refuses values no culvert can have.)
        CurveCase{"HeightNegativeSlope", 2, 1, {"5.0", "-0.01", "30.0", "1.0", "0.3", "0.013", "0.5", "1.0", "2"},
                  "--steps 4", "Q", 1, "arithmetic"},
        CurveCase{"HeightNoSuitableCondition", 2, 1, {"5.0", "0.01", "30.0", "2.5", "1.0", "0.013", "0.5", "1.0", "2.0"},
                  "--steps 4", "Q", 1, "no-condition"}),
    [](const testing::TestParamInfo<CurveCase>& test) { return std::string(test.param.name); });

const std::string EXAMPLE_INPUT =
    "CULVERT DESIGN DATA\nbox culvert 2.0 m wide\n\n2 1\nQ S0 L HW TW n Ke Kx B\n"
    "5.0  0.01  30.0  1.0  0.3  0.013  0.5  1.0  2.0\n";

struct Refused {
    const char* arguments;
    const char* message;  // the whole of standard error
};

void PrintTo(const Refused& c, std::ostream* out) { *out << c.arguments; }

class RefusedOption : public ProgramRun, public testing::WithParamInterface<Refused> {};

TEST_P(RefusedOption, GivesOneLineAndStatusTwo) {
    write_file(dir_ / "INPUT.TXT", EXAMPLE_INPUT);
    const Outcome outcome = run_with(std::string("curve ") + GetParam().arguments);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.diagnostics, GetParam().message);
    EXPECT_EQ(outcome.console, "");
    EXPECT_FALSE(fs::exists(dir_ / "OUTPUT.TXT"));
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, RefusedOption,
    testing::Values(
        Refused{"--from -1 --to 4",
                "culvert: curve: the discharge Q cannot be zero or negative: --from -1 (see culvert --help)\n"},
        Refused{"--vary n --from -0.01 --to 0.02",
                "culvert: curve: the roughness n cannot be zero or negative: --from -0.01 (see culvert --help)\n"},
        Refused{"--vary TW --from 0.5 --to -1",
                "culvert: curve: the tailwater depth TW cannot be negative: --to -1 (see culvert --help)\n"},
        Refused{"--from 3 --to 3", "culvert: curve: the range is empty: --from 3 and --to 3 (see culvert --help)\n"},
        Refused{"--from 8 --to 2",
                "culvert: curve: the range is reversed: --from 8 is above --to 2 (see culvert --help)\n"},
        Refused{"--from 12",
                "culvert: curve: the range is reversed: --from 12 is above --to 10 (twice the design value Q = 5); "
                "give the range with --from and --to (see culvert --help)\n"},
        Refused{"--from abc", "culvert: curve: --from abc is not a number (see culvert --help)\n"},
        Refused{"--to nan", "culvert: curve: --to nan is not a number (see culvert --help)\n"},
        Refused{"--to 1e999", "culvert: curve: --to 1e999 is not a number (see culvert --help)\n"},
        Refused{"--steps 0", "culvert: curve: --steps 0 is not a whole number from 1 to 100000 (see culvert --help)\n"},
        Refused{"--steps 2.5",
                "culvert: curve: --steps 2.5 is not a whole number from 1 to 100000 (see culvert --help)\n"},
        Refused{"--vary L", "culvert: curve: --vary L is not one of Q, HW, TW, S0, n (see culvert --help)\n"},
        Refused{"--from", "culvert: curve: --from needs a value (see culvert --help)\n"},
        Refused{"--colour red", "culvert: unknown option --colour (see culvert --help)\n"},
        Refused{"extra", "culvert: curve: unexpected argument extra (see culvert --help)\n"}),
    [](const testing::TestParamInfo<Refused>& test) {
        std::string name;
        for (const char c : std::string(test.param.arguments)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// A bad input file: the curve says what the run without arguments says, with
// the same status, and touches no file.
struct BadInput {
    const char* name;
    std::string input;
    int status;
};

void PrintTo(const BadInput& c, std::ostream* out) { *out << c.name; }

class BadInputFile : public ProgramRun, public testing::WithParamInterface<BadInput> {};

TEST_P(BadInputFile, GivesTheDiagnosticAndStatusOfTheReportRun) {
    const BadInput& c = GetParam();
    if (!c.input.empty()) write_file(dir_ / "INPUT.TXT", c.input);
    write_file(dir_ / "OUTPUT.TXT", "earlier report\r\n");
    const Outcome curve = run_with("curve");
    EXPECT_EQ(read_file(dir_ / "OUTPUT.TXT"), "earlier report\r\n");
    const Outcome report = run();
    EXPECT_EQ(curve.status, c.status);
    EXPECT_EQ(report.status, c.status);
    EXPECT_EQ(curve.console, "");
    if (c.status == 2) {
        EXPECT_EQ(curve.diagnostics, report.diagnostics);
    }
}

const std::string HEADER = "CULVERT DESIGN DATA\n\n\n";

INSTANTIATE_TEST_SUITE_P(
    Files, BadInputFile,
    testing::Values(BadInput{"Missing", "", 2},
                    BadInput{"EndsEarly", HEADER + "2 1\nQ S0\n5 0.01 30 1 0.3 0.013 0.5 1\n", 2},
                    BadInput{"MalformedValue", HEADER + "2 1\nQ S0\n5 0.01 30 1.2.3 0.3 0.013 0.5 1 2\n", 2},
                    BadInput{"MalformedMode", HEADER + "x1 1\nQ S0\n5\n", 2},
                    BadInput{"ValueTooLarge", HEADER + "2 1\nQ S0\n1E999 0.01 30 1 0.3 0.013 0.5 1 2\n", 2},
                    BadInput{"ModeOutOfItsChoices", HEADER + "4 1\nQ S0\n5 0.01 30 1 0.3 0.013 0.5 1 2\n", 1},
                    BadInput{"InletOutOfItsChoices", HEADER + "2 3\nQ S0\n5 0.01 30 1 0.3 0.013 0.5 1 2\n", 1}),
    [](const testing::TestParamInfo<BadInput>& test) { return std::string(test.param.name); });

TEST_F(ProgramRun, CurveNamesTheChoicesOfModeAndInlet) {
    write_file(dir_ / "INPUT.TXT", HEADER + "4 1\nQ S0\n5\n");
    EXPECT_EQ(run_with("curve").diagnostics,
              "culvert: curve: INPUT.TXT: the run selector MODE = 4 is neither 1 (width), 2 (height) nor 3 "
              "(diameter); nothing was sized\n");
    write_file(dir_ / "design.txt", HEADER + "3 0\nQ S0\n3 0.005 40 1.5 0.4 0.013 0.5 1\n");
    EXPECT_EQ(run_with("curve --input design.txt").diagnostics,
              "culvert: curve: design.txt: the inlet option INLET = 0 is neither 1 (unsubmerged) nor 2 "
              "(submerged); nothing was sized\n");
}

// The performance curve and the check need a run kind but no inlet option;
// each names a run kind it does not know in the engine's words.
TEST_F(ProgramRun, PerformanceCurveAndCheckNameAnUnknownRunKindAndTakeAnyInlet) {
    write_file(dir_ / "INPUT.TXT", HEADER + "4 1\nQ S0\n5\n");
    const Outcome performance = run_with("curve --performance --size 1 --from 5");
    EXPECT_EQ(performance.status, 1);
    EXPECT_EQ(performance.diagnostics,
              "culvert: curve: INPUT.TXT: the run selector MODE = 4 is neither 1 (width), 2 (height) nor 3 "
              "(diameter); nothing was drawn\n");
    const Outcome check = run_with("check --size 1");
    EXPECT_EQ(check.status, 1);
    EXPECT_EQ(check.diagnostics,
              "culvert: check: the run selector MODE = 4 in INPUT.TXT is neither 1 (width), 2 (height) nor 3 "
              "(diameter)\n");
    write_file(dir_ / "INPUT.TXT", HEADER + "2 3\nQ S0\n5 0.01 30 1 0.3 0.013 0.5 1 2\n");
    const Outcome any_inlet = run_with("curve --performance --size 1.2 --csv --steps 2");
    EXPECT_EQ(any_inlet.status, 0) << any_inlet.diagnostics;
    EXPECT_EQ(any_inlet.diagnostics, "");
}

TEST_F(ProgramRun, CurveReadsANamedInputWithTheSameDiagnostics) {
    fs::create_directory(dir_ / "site");
    const Outcome missing = run_with("curve --input site/design.txt");
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.diagnostics, "culvert: cannot open channel 5, file " + fs::canonical(dir_).string() +
                                       "/site/design.txt: file not found\n");
    write_file(dir_ / "site" / "design.txt", HEADER + "2 1\nQ S0\n5 0.01 30 1 abc 0.013 0.5 1 2\n");
    const Outcome malformed = run_with("curve --input site/design.txt");
    EXPECT_EQ(malformed.status, 2);
    EXPECT_EQ(malformed.diagnostics, "culvert: list-input syntax error on channel 5, file " +
                                         fs::canonical(dir_).string() + "/site/design.txt, line 6: \"abc\" is not a number\n");
    write_file(dir_ / "site" / "design.txt", EXAMPLE_INPUT);
    const Outcome good = run_with("curve --input site/design.txt --csv --steps 2");
    EXPECT_EQ(good.status, 0) << good.diagnostics;
    EXPECT_EQ(good.console, "Q,status,limiting,size,size_1,size_2,size_3\r\n"
                            "1.25,none,,,0.32017760422492003,0.31524389531948893,0.46518238330351247\r\n"
                            "5.625,ok,CR1,1.2679406656057033,1.1102154029875368,0.8379804148159273,1.2679406656057033\r\n"
                            "10,ok,CR1,1.8607292425962516,1.7065232527818157,1.22062285078586,1.8607292425962516\r\n");
}

TEST_F(ProgramRun, CurveWarnsAboutImplausibleValuesAsTheReportRunDoes) {
    write_file(dir_ / "INPUT.TXT", HEADER + "2 1\nQ S0\n5 0.01 30 1 1.4 0.013 0.5 1 2\n");
    const Outcome curve = run_with("curve --csv --steps 2");
    const Outcome report = run();
    EXPECT_EQ(curve.status, 0);
    EXPECT_EQ(curve.diagnostics, report.diagnostics);
    EXPECT_NE(curve.diagnostics.find("culvert: warning: the tailwater depth TW = 1.4 m"), std::string::npos);
}

TEST_F(ProgramRun, CurveReplacesItsOutputFileWholeAndLeavesTheReportAlone) {
    write_file(dir_ / "INPUT.TXT", EXAMPLE_INPUT);
    write_file(dir_ / "OUTPUT.TXT", "earlier report\r\n");
    write_file(dir_ / "curve.svg", "an earlier picture");
    const Outcome to_console = run_with("curve --steps 40");
    ASSERT_EQ(to_console.status, 0) << to_console.diagnostics;
    const Outcome to_file = run_with("curve --steps 40 -o curve.svg");
    ASSERT_EQ(to_file.status, 0) << to_file.diagnostics;
    EXPECT_EQ(to_file.console, "");
    EXPECT_EQ(read_file(dir_ / "curve.svg"), to_console.console);
    EXPECT_EQ(to_console.console.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u);
    EXPECT_EQ(read_file(dir_ / "OUTPUT.TXT"), "earlier report\r\n");
    // Nothing else beside it: the temporary file was renamed.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"INPUT.TXT", "OUTPUT.TXT", "curve.svg"}));

    const Outcome nowhere = run_with("curve -o missing/curve.svg");
    EXPECT_EQ(nowhere.status, 2);
    EXPECT_EQ(nowhere.diagnostics, "culvert: curve: cannot create missing/curve.svg: no such directory\n");
    const Outcome directory = run_with("curve --csv -o .");
    EXPECT_EQ(directory.status, 2);
    EXPECT_EQ(directory.diagnostics, "culvert: curve: cannot write .: is a directory\n");
}

TEST_F(ProgramRun, HelpListsTheCurveWithAnExample) {
    const Outcome help = run_with("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.console.find("curve"), std::string::npos) << help.console;
    EXPECT_NE(help.console.find("culvert curve -o curve.svg"), std::string::npos) << help.console;
    const Outcome curve_help = run_with("curve --help");
    EXPECT_EQ(curve_help.status, 0);
    for (const char* option : {"--input", "--vary", "--from", "--to", "--steps", "--output", "--csv"}) {
        EXPECT_NE(curve_help.console.find(option), std::string::npos) << option;
    }
}

}  // namespace
