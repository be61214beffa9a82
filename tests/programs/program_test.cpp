// Whole-program runs: the built binary in a temporary directory, OUTPUT.TXT
// compared byte for byte with a reviewed file, the console and exit status
// checked, and INPUT.TXT never written.

#include <gtest/gtest.h>

#include "program_run.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ios>
#include <ostream>
#include <sstream>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;
using culvert_test::Outcome;
using culvert_test::ProgramRun;
using culvert_test::read_file;
using culvert_test::write_file;

constexpr const char* CLOSING_CONSOLE_LINE = "  --------Veldramon terminated------------\r\n";

// A reviewed case: INPUT.TXT and the expected OUTPUT.TXT in one directory.
struct ReviewedCase {
    const char* directory;  // under the program cases or the examples
    int status;
    bool completed;           // the closing line goes to the console
    const char* diagnostics;  // standard error, whole
};

void expect_reviewed_run(const fs::path& work, const fs::path& case_dir, const ReviewedCase& c,
                         const Outcome& outcome) {
    const std::string input = read_file(case_dir / "INPUT.TXT");
    EXPECT_EQ(outcome.status, c.status) << outcome.diagnostics;
    EXPECT_EQ(outcome.console, c.completed ? CLOSING_CONSOLE_LINE : "");
    EXPECT_EQ(outcome.diagnostics, c.diagnostics);
    EXPECT_EQ(read_file(work / "OUTPUT.TXT"), read_file(case_dir / "OUTPUT.TXT"));
    EXPECT_EQ(read_file(work / "INPUT.TXT"), input);
}

// The lines on standard error of the runs that end with status 1 after writing their report.
constexpr const char* NO_CONDITION_NOTE =
    "culvert: no flow condition suits this design; the report in OUTPUT.TXT says so\n";
constexpr const char* BAD_INLET_NOTE =
    "culvert: the inlet option INLET = 3 is neither 1 (unsubmerged) nor 2 (submerged); nothing was sized, the "
    "report in OUTPUT.TXT says so\n";

class ReviewedReport : public ProgramRun, public testing::WithParamInterface<ReviewedCase> {};

TEST_P(ReviewedReport, MatchesTheReviewedOutputByteForByte) {
    const ReviewedCase& c = GetParam();
    fs::path case_dir = fs::path(CULVERT_PROGRAM_CASES) / c.directory;
    if (!fs::exists(case_dir)) case_dir = fs::path(CULVERT_EXAMPLES) / c.directory;
    ASSERT_TRUE(fs::exists(case_dir / "INPUT.TXT")) << case_dir;
    fs::copy_file(case_dir / "INPUT.TXT", dir_ / "INPUT.TXT");
    // An earlier, longer report must not leave anything behind.
    write_file(dir_ / "OUTPUT.TXT", std::string(20000, 'x'));
    expect_reviewed_run(dir_, case_dir, c, run());
}

std::string case_name(const testing::TestParamInfo<ReviewedCase>& info) {
    std::string name = info.param.directory;
    for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ReviewedReport,
                         testing::Values(
                             // examples/: one per run kind and inlet option, and two failures
                             ReviewedCase{"height-unsubmerged", 0, true, ""},
                             ReviewedCase{"height-submerged", 0, true, ""},
                             ReviewedCase{"width-unsubmerged", 0, true, ""},
                             ReviewedCase{"width-submerged", 0, true, ""},
                             ReviewedCase{"diameter-unsubmerged", 0, true, ""},
                             ReviewedCase{"diameter-submerged", 0, true, ""},
                             ReviewedCase{"no-suitable-condition", 1, false, NO_CONDITION_NOTE},
                             // The second line of the report changed with the mend of the
                             // headwater error lines (it stated the opposite of the rule).
                             ReviewedCase{"headwater-error", 1, false,
                                          "culvert: the headwater depth HW = 2.41 m exceeds 1.2 times the given "
                                          "height (2.4 m), the most an unsubmerged inlet allows; the error is in "
                                          "OUTPUT.TXT\n"},
                             // tests/programs/
                             ReviewedCase{"height-limit-0", 1, false, NO_CONDITION_NOTE},
                             ReviewedCase{"height-inlet-3", 1, false, BAD_INLET_NOTE},
                             ReviewedCase{"height-cr2", 0, true,
                                          "culvert: warning: the tailwater depth TW = 1.5 m is above the headwater "
                                          "plus the fall of the barrel (HW + S0 L = 1.3 m)\n"},
                             ReviewedCase{"diameter-limit-0", 1, false, NO_CONDITION_NOTE},
                             ReviewedCase{"diameter-failed-searches", 1, false, NO_CONDITION_NOTE},
                             ReviewedCase{"diameter-inlet-3", 1, false, BAD_INLET_NOTE},
                             ReviewedCase{"width-limit-0", 1, false, NO_CONDITION_NOTE},
                             ReviewedCase{"width-inlet-3", 1, false, BAD_INLET_NOTE},
                             ReviewedCase{"width-limit-4", 0, true,
                                          "culvert: warning: the tailwater depth TW = 2.5 m is above the headwater "
                                          "plus the fall of the barrel (HW + S0 L = 2.4 m)\n"},
                             // Changed with the same mend as headwater-error.
                             ReviewedCase{"width-headwater-submerged", 1, false,
                                          "culvert: the headwater depth HW = 2.4 m does not exceed 1.2 times the "
                                          "given height (2.4 m), as a submerged inlet requires; the error is in "
                                          "OUTPUT.TXT\n"}),
                         case_name);

const std::string HEADER = "CULVERT DESIGN DATA\nsite 12, road crossing\n\n";

TEST_F(ProgramRun, BadModeWritesTwoConsoleLinesAndLeavesAnEarlierReport) {
    for (const char* mode_line : {"0 1", "4 1", "-1 2"}) {
        write_file(dir_ / "INPUT.TXT", HEADER + mode_line + "\nQ S0\n5 0.01 30 1 0.3 0.013 0.5 1 2\n");
        write_file(dir_ / "OUTPUT.TXT", "earlier report\r\n");
        const Outcome outcome = run();
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.console,
                  " [ERROR]  Mode optional have only 1, 2 or 3.\r\n"
                  "                      Check your input data.\r\n");
        EXPECT_EQ(outcome.diagnostics, "");
        EXPECT_EQ(read_file(dir_ / "OUTPUT.TXT"), "earlier report\r\n");
    }
}

TEST_F(ProgramRun, MissingInputEndsWithFileNotFoundAndCreatesNothing) {
    const Outcome outcome = run();
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.diagnostics.find("file not found"), std::string::npos) << outcome.diagnostics;
    EXPECT_NE(outcome.diagnostics.find("channel 5"), std::string::npos);
    EXPECT_NE(outcome.diagnostics.find(fs::canonical(dir_).string() + "/INPUT.TXT"), std::string::npos)
        << outcome.diagnostics;
    EXPECT_FALSE(fs::exists(dir_ / "INPUT.TXT"));
    EXPECT_FALSE(fs::exists(dir_ / "OUTPUT.TXT"));
    EXPECT_EQ(outcome.console, "");
}

// Input that ends the run with a diagnostic. INPUT.TXT is left exactly as it
// was; an earlier report survives an input error, while a floating-point
// failure after a successful read leaves the report of this run: no lines.
struct InputFailure {
    const char* name;
    std::string input;
    int status;
    const char* words;  // in the diagnostic
    const char* hint;   // also in it: where the failure was met and the value at fault
};

void PrintTo(const InputFailure& failure, std::ostream* out) { *out << failure.name; }
void PrintTo(const ReviewedCase& reviewed, std::ostream* out) { *out << reviewed.directory; }

class FailingInput : public ProgramRun, public testing::WithParamInterface<InputFailure> {};

TEST_P(FailingInput, EndsWithOneDiagnosticAndKeepsTheEarlierReport) {
    const InputFailure& c = GetParam();
    write_file(dir_ / "INPUT.TXT", c.input);
    write_file(dir_ / "OUTPUT.TXT", "earlier report\r\n");
    const Outcome outcome = run();
    EXPECT_EQ(outcome.status, c.status);
    // One diagnostic line, after any warnings about implausible values.
    const std::size_t last_line = outcome.diagnostics.rfind('\n', outcome.diagnostics.size() - 2);
    const std::string diagnostic =
        outcome.diagnostics.substr(last_line == std::string::npos ? 0 : last_line + 1);
    EXPECT_EQ(diagnostic.rfind("culvert: ", 0), 0u) << outcome.diagnostics;
    EXPECT_EQ(diagnostic.find("warning"), std::string::npos) << outcome.diagnostics;
    EXPECT_NE(diagnostic.find(c.words), std::string::npos) << outcome.diagnostics;
    EXPECT_NE(diagnostic.find(c.hint), std::string::npos) << outcome.diagnostics;
    EXPECT_EQ(outcome.console, "");
    EXPECT_EQ(read_file(dir_ / "INPUT.TXT"), c.input);
    EXPECT_EQ(read_file(dir_ / "OUTPUT.TXT"), c.status == 2 ? "earlier report\r\n" : "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailingInput,
    testing::Values(
        InputFailure{"Empty", "", 2, "end of file on channel 5", ""},
        InputFailure{"ShortHeader", HEADER + "2 1", 2, "end of file on channel 5", ""},
        InputFailure{"NoDesignValues", HEADER + "2 1\nQ S0\n", 2, "end of file on channel 5", ""},
        InputFailure{"TooFewDesignValues", HEADER + "2 1\nQ S0\n5 0.01 30 1 0.3 0.013 0.5 1\n", 2,
                     "end of file on channel 5", ""},
        InputFailure{"MalformedMode", HEADER + "x1 1\nQ S0\n5\n", 2, "syntax error on channel 5", ""},
        InputFailure{"MalformedDesignValue", HEADER + "2 1\nQ S0\n5 0.01 30 1.2.3 0.3 0.013 0.5 1 2\n", 2,
                     "syntax error on channel 5", ""},
        InputFailure{"ModeOutOfRange", HEADER + "99999999999 1\nQ S0\n5\n", 2, "out of range", ""},
        InputFailure{"ValueTooLarge", HEADER + "2 1\nQ S0\n1E999 0.01 30 1 0.3 0.013 0.5 1 2\n", 2,
                     "too large", ""},
        InputFailure{"ZeroGivenWidth", HEADER + "2 1\nQ S0\n5 0.01 30 1 0.3 0.013 0.5 1 0\n", 4,
                     "zero raised to a negative power",
                     "while computing the CBn height; hint: the given width G = 0 m is not positive"},
        InputFailure{"NegativeSlope", HEADER + "2 1\nQ S0\n5 -0.01 30 1 0.3 0.013 0.5 1 2\n", 3,
                     "square root", "while computing the normal depth of the given width; hint: the slope S0 = -0.01 is negative"},
        InputFailure{"TailwaterAbovePipeFall", HEADER + "3 2\nQ S0\n2 0.01 30 2 2.4 0.013 0.5 1\n", 3,
                     "square root", "while computing the PFa diameter; hint: the tailwater depth TW = 2.4 m is above "
                     "the headwater plus the fall of the barrel (HW + S0 L = 2.3 m)"}),
    [](const testing::TestParamInfo<InputFailure>& test) { return std::string(test.param.name); });

TEST_F(ProgramRun, ModeAndInletOnSeparateLinesShiftTheDesignLine) {
    // INLET from line 5, the skip takes line 6, the design values come from line 7.
    write_file(dir_ / "INPUT.TXT",
               HEADER + "2\n1 and a comment\nskipped 1.2.3\n5 0.01 30 1.0 0.3 0.013 0.5 1.0 2.0\n");
    const Outcome outcome = run();
    EXPECT_EQ(outcome.status, 0) << outcome.diagnostics;
    const std::string report = read_file(dir_ / "OUTPUT.TXT");
    EXPECT_NE(report.find("Limiting culvert flow condition  =       CR1"), std::string::npos);
}

}  // namespace

namespace {

const std::string HEIGHT_RUN = HEADER + "2 1\nQ S0\n5 0.01 30 1.0 0.3 0.013 0.5 1.0 2.0\n";

// A report that cannot be written ends the run with a diagnostic naming
// channel 6 and the file, and the console line of a completed report is
// never printed for it.
void expect_write_fault(const Outcome& outcome, const char* words) {
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.diagnostics.find(words), std::string::npos) << outcome.diagnostics;
    EXPECT_NE(outcome.diagnostics.find("channel 6"), std::string::npos) << outcome.diagnostics;
    EXPECT_NE(outcome.diagnostics.find("/OUTPUT.TXT"), std::string::npos) << outcome.diagnostics;
    EXPECT_EQ(outcome.console, "");
}

TEST_F(ProgramRun, ReportThatIsADirectoryCannotBeOpened) {
    write_file(dir_ / "INPUT.TXT", HEIGHT_RUN);
    fs::create_directory(dir_ / "OUTPUT.TXT");
    expect_write_fault(run(), "cannot open");
}

TEST_F(ProgramRun, FullDiskEndsTheRunBeforeTheConsoleLine) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    for (const char* inlet : {"1", "3"}) {  // a completed report, and one without a limiting condition
        write_file(dir_ / "INPUT.TXT", HEADER + "2 " + inlet + "\nQ S0\n5 0.01 30 1.0 0.3 0.013 0.5 1.0 2.0\n");
        fs::remove(dir_ / "OUTPUT.TXT");
        fs::create_symlink("/dev/full", dir_ / "OUTPUT.TXT");
        expect_write_fault(run(), "cannot write");
    }
}

TEST_F(ProgramRun, ReadOnlyDirectoryRefusesANewReport) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    write_file(dir_ / "INPUT.TXT", HEIGHT_RUN);
    fs::permissions(dir_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    expect_write_fault(run(), "permission denied");
}

TEST_F(ProgramRun, UnwritableConsoleIsReportedAfterTheReport) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    write_file(dir_ / "INPUT.TXT", HEIGHT_RUN);
    const std::string command = "cd '" + dir_.string() + "' && '" CULVERT_BINARY "' >/dev/full 2>diagnostics.out";
    const int raw = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 2);
    EXPECT_NE(read_file(dir_ / "diagnostics.out").find("standard output"), std::string::npos);
    EXPECT_EQ(read_file(dir_ / "OUTPUT.TXT"), read_file(fs::path(CULVERT_EXAMPLES) / "height-unsubmerged/OUTPUT.TXT"));
}

}  // namespace
