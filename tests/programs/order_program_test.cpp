// Whole-program runs of the size to order outside the curve: the report run
// with --catalogue (OUTPUT.TXT and the status as without it, the size to
// order on standard error, a file that is no catalogue refused before the
// run, leaving an earlier report as it was), and explain with --catalogue
// and --barrels (several barrels are one barrel of Q/N).

#include <gtest/gtest.h>

#include <string>

#include "program_run.hpp"

namespace {

namespace fs = std::filesystem;
using culvert_test::Outcome;
using culvert_test::ProgramRun;
using culvert_test::read_file;
using culvert_test::write_file;

std::string pipe_input(const std::string& Q) {
    return "CULVERT DESIGN DATA\npipe culvert\n\n3 1\nQ S0 L HW TW n Ke Kx\n" + Q +
           "  0.005  40.0  1.5  0.4  0.013  0.5  1.0\n";
}

class OrderRun : public ProgramRun {
protected:
    void SetUp() override {
        ProgramRun::SetUp();
        write_file(dir_ / "INPUT.TXT", pipe_input("3.0"));
        write_file(dir_ / "pipes.csv", "Diameter (m)\n0.9\n1.2\n1.5\n1.8\n");
        write_file(dir_ / "boxes.csv", "span;rise\n1,8;1,2\n");
    }
};

// The last line of standard error.
std::string last_line(const std::string& text) {
    const std::size_t end = text.size() > 0 && text.back() == '\n' ? text.size() - 1 : text.size();
    const std::size_t start = text.rfind('\n', end == 0 ? 0 : end - 1);
    return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1));
}

TEST_F(OrderRun, TheReportRunSaysTheSizeToOrderAndChangesNothingElse) {
    const Outcome plain = run();
    const std::string report = read_file(dir_ / "OUTPUT.TXT");
    fs::remove(dir_ / "OUTPUT.TXT");
    const Outcome ordered = run_with("--catalogue pipes.csv");
    EXPECT_EQ(ordered.status, plain.status);
    EXPECT_EQ(ordered.console, plain.console);
    EXPECT_EQ(read_file(dir_ / "OUTPUT.TXT"), report) << "the report byte for byte";
    // Everything the plain run said, then the one line of the order.
    ASSERT_EQ(ordered.diagnostics.rfind(plain.diagnostics, 0), 0u) << ordered.diagnostics;
    EXPECT_EQ(last_line(ordered.diagnostics),
              "culvert: the size to order is a pipe of 1.5 m (pipes.csv), set by the standard check: it needs HW = "
              "1.363 m by inlet control (outlet control 1.292 m), outlet velocity 2.957 m/s");
    // The explanation names the same size from the same file.
    const Outcome explained = run_with("explain --catalogue pipes.csv --json");
    EXPECT_NE(explained.console.find("\"order\": {\"size\": 1.5, \"source\": \"pipes.csv\", \"set_by\": \"standard\""),
              std::string::npos)
        << explained.console;
}

// Where the method gives no size because the arithmetic fails (status 3,
// the earlier report kept), the standard check alone still names a size to
// order, as explain does.
TEST_F(OrderRun, AFailureOfTheArithmeticStillNamesTheStandardChecksOrder) {
    write_file(dir_ / "INPUT.TXT", "CULVERT DESIGN DATA\npipe culvert\n\n3 1\nQ S0 L HW TW n Ke Kx\n"
                                   "2.0  -0.005  40.0  1.5  0.4  0.013  0.5  1.0\n");
    write_file(dir_ / "OUTPUT.TXT", "an earlier report\r\n");
    const Outcome plain = run();
    EXPECT_EQ(plain.status, 3);
    const Outcome ordered = run_with("--catalogue pipes.csv");
    EXPECT_EQ(ordered.status, 3);
    EXPECT_EQ(read_file(dir_ / "OUTPUT.TXT"), "an earlier report\r\n");
    ASSERT_EQ(ordered.diagnostics.rfind(plain.diagnostics, 0), 0u) << ordered.diagnostics;
    EXPECT_EQ(last_line(ordered.diagnostics).rfind("culvert: the method found no size; the size to order is a pipe of ", 0),
              0u)
        << ordered.diagnostics;
    const Outcome explained = run_with("explain --catalogue pipes.csv --json");
    EXPECT_NE(explained.console.find("\"set_by\": \"standard\""), std::string::npos) << explained.console;
}

TEST_F(OrderRun, ACatalogueOfTheOtherShapeOrNoCatalogue) {
    const Outcome other = run_with("--catalogue boxes.csv");
    EXPECT_EQ(last_line(other.diagnostics),
              "culvert: no size to order: the catalogue boxes.csv lists boxes, and the design is a pipe");
    const Outcome explained = run_with("explain --catalogue boxes.csv");
    EXPECT_EQ(explained.status, 2);
    EXPECT_EQ(explained.console, "");
    EXPECT_EQ(explained.diagnostics,
              "culvert: explain: the catalogue boxes.csv lists boxes, and the design is a pipe\n");

    // A file that is no catalogue: refused before the run, the earlier report kept.
    write_file(dir_ / "OUTPUT.TXT", "an earlier report\r\n");
    write_file(dir_ / "bad.csv", "diameter\n0.9\n1,2\n");
    const Outcome bad = run_with("--catalogue bad.csv");
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.console, "");
    EXPECT_EQ(bad.diagnostics,
              "culvert: the catalogue bad.csv, line 3: the row has 2 fields but the header has 1 (a decimal comma, or "
              "a comma in a value that is not in quotes?)\n");
    EXPECT_EQ(read_file(dir_ / "OUTPUT.TXT"), "an earlier report\r\n");
    const Outcome missing = run_with("--catalogue nowhere.csv");
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.diagnostics.find("nowhere.csv"), std::string::npos) << missing.diagnostics;
}

// Two barrels of Q are one barrel of Q/2: the same candidates, check and
// order; the design values still show the crossing's Q.
TEST_F(OrderRun, TwoBarrelsAreOneBarrelOfHalfTheDischarge) {
    const Outcome two = run_with("explain --json --barrels 2");
    const Outcome text = run_with("explain --barrels 2");
    write_file(dir_ / "INPUT.TXT", pipe_input("1.5"));
    const Outcome half = run_with("explain --json");
    EXPECT_EQ(two.status, half.status);
    const auto field = [](const std::string& json, const std::string& name) {
        const std::size_t at = json.find("\n  \"" + name + "\": ");
        EXPECT_NE(at, std::string::npos) << name;
        return json.substr(at, json.find('\n', at + 1) - at);
    };
    for (const char* name : {"limiting", "size", "candidates", "standard_check"}) {
        EXPECT_EQ(field(two.console, name), field(half.console, name)) << name;
    }
    EXPECT_NE(field(two.console, "design").find("{\"Q\": 3,"), std::string::npos) << field(two.console, "design");
    EXPECT_EQ(field(two.console, "barrels"), "\n  \"barrels\": 2,");
    EXPECT_NE(field(two.console, "order").find("\"barrels\": 2, \"q_per_barrel\": 1.5"), std::string::npos);
    EXPECT_NE(text.console.find("Size to order (2 barrels side by side, 1.5 m3/s each)"), std::string::npos)
        << text.console;
    for (const char* refused : {"--barrels 0", "--barrels 11", "--barrels two", "--barrels 1.5"}) {
        const Outcome outcome = run_with(std::string("explain ") + refused);
        EXPECT_EQ(outcome.status, 2) << refused;
        EXPECT_NE(outcome.diagnostics.find("is not a whole number from 1 to 10"), std::string::npos)
            << refused << ": " << outcome.diagnostics;
    }
}

}  // namespace
