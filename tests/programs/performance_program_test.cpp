// Whole-program runs of `culvert curve --performance` and of the marks on
// both curves: the pictures and tables compared byte for byte with the
// reviewed files of programs/curves; marks leave the CSV as it is and widen
// a default end of the range; refused options, marks and catalogues give
// one line and status 2; a design without a size to order says why, with
// status 1.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "program_run.hpp"

namespace {

namespace fs = std::filesystem;
using culvert_test::Outcome;
using culvert_test::ProgramRun;
using culvert_test::read_file;
using culvert_test::write_file;

const std::string BOX =
    "CULVERT DESIGN DATA\nbox culvert 2.0 m wide\n\n2 1\nQ S0 L HW TW n Ke Kx B\n"
    "5.0  0.01  30.0  1.0  0.3  0.013  0.5  1.0  2.0\n";
const std::string PIPE =
    "CULVERT DESIGN DATA\npipe culvert\n\n3 2\nQ S0 L HW TW n Ke Kx\n3.0  0.005  40.0  1.5  0.4  0.013  0.5  1.0\n";
// A catalogue of a few pipes, for the size to order.
const std::string PIPES = "diameter\n0.6\n0.9\n1.2\n1.5\n1.8\n";

class CurveRun : public ProgramRun {
protected:
    void SetUp() override {
        ProgramRun::SetUp();
        write_file(dir_ / "box.txt", BOX);
        write_file(dir_ / "pipe.txt", PIPE);
        write_file(dir_ / "pipes.csv", PIPES);
        write_file(dir_ / "boxes.csv", "span,rise\n2,1.2\n");
    }
};

struct Reviewed {
    const char* file;       // in programs/curves
    const char* arguments;  // after `curve`
};

void PrintTo(const Reviewed& c, std::ostream* out) { *out << c.file; }

class ReviewedCurve : public CurveRun, public testing::WithParamInterface<Reviewed> {};

TEST_P(ReviewedCurve, IsWrittenByteForByte) {
    const Outcome outcome = run_with(std::string("curve ") + GetParam().arguments);
    EXPECT_EQ(outcome.status, 0) << outcome.diagnostics;
    EXPECT_EQ(outcome.console, read_file(fs::path(CULVERT_CURVES) / GetParam().file));
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReviewedCurve,
    testing::Values(
        // Three marks, inlet control at the design and outlet control at the smallest flows.
        Reviewed{"box-performance-marks.svg",
                 "--input box.txt --performance --size 1.5 --mark Q10=3.2 --mark Q50=4.4 --mark Q100=5.6 --steps 60"},
        Reviewed{"box-performance-2-barrels.svg", "--input box.txt --performance --size 1.2 --barrels 2 --steps 60"},
        // The size to order from the shipped series of pipes.
        Reviewed{"pipe-performance.svg", "--input pipe.txt --performance --steps 60"},
        Reviewed{"pipe-performance.csv", "--input pipe.txt --performance --csv --steps 10"},
        Reviewed{"box-sizing-marks.svg", "--input box.txt --mark Q10=2.1 --mark Q50=4 --mark Q100=7.5 --steps 60"},
        // The sizing curve of two barrels with the sizes to order from a user's catalogue.
        Reviewed{"pipe-sizing-order-2-barrels.csv", "--input pipe.txt --catalogue pipes.csv --barrels 2 --csv --steps 8"},
        Reviewed{"pipe-sizing-order-2-barrels.svg",
                 "--input pipe.txt --catalogue pipes.csv --barrels 2 --mark Q100=5 --steps 60"}),
    [](const testing::TestParamInfo<Reviewed>& test) {
        std::string name;
        for (const char c : std::string(test.param.file)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST_F(CurveRun, MarksLeaveTheTableAsItIsAndWidenADefaultEnd) {
    const Outcome plain = run_with("curve --input pipe.txt --performance --csv --steps 10");
    const Outcome marked = run_with("curve --input pipe.txt --performance --csv --steps 10 --mark Q10=2 --mark Q50=4");
    EXPECT_EQ(marked.status, 0) << marked.diagnostics;
    EXPECT_EQ(marked.console, plain.console);
    // Twice the design Q is 6: a mark at 7.5 takes the range's end there, and
    // one at 0.5 its start (a quarter is 0.75).
    const Outcome widened = run_with("curve --input pipe.txt --csv --steps 4 --mark Q500=7.5 --mark Q1=0.5");
    EXPECT_EQ(widened.status, 0) << widened.diagnostics;
    EXPECT_EQ(widened.console.substr(widened.console.find("\r\n") + 2, 4), "0.5,");
    EXPECT_NE(widened.console.find("\r\n7.5,"), std::string::npos) << widened.console;
}

// The label boxes of a picture (each text of the plot on its white ground,
// fill-opacity 0.85) and the height of the allowed headwater's line.
struct LabelBox {
    double x_min, y_min, x_max, y_max;
};

std::vector<LabelBox> label_boxes(const std::string& svg) {
    static const std::regex ground(R"re(<rect x="([0-9.]+)" y="([0-9.]+)" width="([0-9.]+)" height="([0-9.]+)" fill="#ffffff" fill-opacity="0.85")re");
    std::vector<LabelBox> boxes;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), ground); it != std::sregex_iterator(); ++it) {
        const double x = std::stod((*it)[1]);
        const double y = std::stod((*it)[2]);
        boxes.push_back({x, y, x + std::stod((*it)[3]), y + std::stod((*it)[4])});
    }
    return boxes;
}

// Marks crowded together or near the allowed headwater, where the nearest
// places of their labels hide the allowed line or each other: every label is moved
// clear of both (the allowed line's own label sits on it at the left).
TEST_F(CurveRun, CrowdedMarkLabelsHideNeitherTheAllowedLineNorEachOther) {
    for (const char* marks :
         {"--input box.txt --size 1.5 --mark Q5=2.6 --mark Q10=2.8 --mark Q20=3.0 --mark Q50=3.2 --mark Q100=3.4",
          "--input box.txt --size 1.5 --mark Q10=3.41 --mark Q50=7.25 --mark Q5=2.63 --mark Q100=4.32",
          "--input pipe.txt --mark Q50=1.95 --mark Q100=0.95 --mark Q2=1.39 --mark Q5=0.84 --mark Q20=1.6"}) {
        const Outcome outcome = run_with(std::string("curve --performance --steps 60 ") + marks);
        ASSERT_EQ(outcome.status, 0) << outcome.diagnostics;
        std::smatch line;
        ASSERT_TRUE(std::regex_search(outcome.console, line, std::regex(R"re(<line class="allowed" x1="[0-9.]+" y1="([0-9.]+)")re")));
        const double allowed = std::stod(line[1]);
        const std::vector<LabelBox> boxes = label_boxes(outcome.console);
        ASSERT_GE(boxes.size(), 2U);
        EXPECT_TRUE(boxes[0].y_min < allowed + 16.0 && boxes[0].y_max > allowed - 16.0) << "the allowed line's label";
        for (std::size_t i = 1; i < boxes.size(); ++i) {
            const LabelBox& a = boxes[i];
            EXPECT_FALSE(a.y_min < allowed && allowed < a.y_max) << marks << ": label " << i << " over the allowed line";
            for (std::size_t j = 0; j < i; ++j) {
                const LabelBox& b = boxes[j];
                EXPECT_FALSE(a.x_min < b.x_max && b.x_min < a.x_max && a.y_min < b.y_max && b.y_min < a.y_max)
                    << marks << ": labels " << j << " and " << i << " overlap";
            }
        }
    }
}

// A mark's name typed in another encoding (Latin-1's "Q\xe9" is no UTF-8)
// is drawn with U+FFFD for each stray byte, on both curves: the picture stays
// an XML document that a browser or an editor opens.
TEST_F(CurveRun, AMarkNameThatIsNotUTF8LeavesThePictureReadable) {
    for (const char* curve : {"curve --input pipe.txt", "curve --input pipe.txt --performance"}) {
        const Outcome outcome = run_with(std::string(curve) + " --mark 'Q\xe9\xe2=2' --mark 'Q\xc3\xa9=3'");
        EXPECT_EQ(outcome.status, 0) << curve << ": " << outcome.diagnostics;
        EXPECT_EQ(outcome.console.find("\xe9\xe2"), std::string::npos) << curve;
        EXPECT_NE(outcome.console.find("Q\xEF\xBF\xBD\xEF\xBF\xBD"), std::string::npos) << curve;
        EXPECT_NE(outcome.console.find("Q\xc3\xa9"), std::string::npos) << curve << ": well-formed UTF-8 is kept";
    }
}

TEST_F(CurveRun, OneBarrelIsTheCurveWithoutBarrels) {
    EXPECT_EQ(run_with("curve --input box.txt --steps 20 --barrels 1").console,
              run_with("curve --input box.txt --steps 20").console);
    EXPECT_EQ(run_with("curve --input pipe.txt --performance --barrels 1 --steps 20").console,
              run_with("curve --input pipe.txt --performance --steps 20").console);
}

TEST_F(CurveRun, WithoutASizeToOrderSaysWhyAndHowToGiveOne) {
    const Outcome outcome = run_with("curve --input box.txt --performance");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.console, "");
    EXPECT_EQ(outcome.diagnostics,
              "culvert: curve: no size to order from the shipped catalogue: the catalogue has no box of the given "
              "width 2 m; the nearest widths it has are 1.8 m and 2.1 m; give the culvert's size with --size\n");
    const Outcome small = run_with("curve --input pipe.txt --performance --catalogue boxes.csv");
    EXPECT_EQ(small.status, 2);
    EXPECT_EQ(small.diagnostics, "culvert: curve: the catalogue boxes.csv lists boxes, and the design's culvert is a pipe\n");
}

struct Refused {
    const char* arguments;
    const char* message;  // the whole of standard error
};

void PrintTo(const Refused& c, std::ostream* out) { *out << c.arguments; }

class RefusedCurveOption : public CurveRun, public testing::WithParamInterface<Refused> {};

TEST_P(RefusedCurveOption, GivesOneLineAndStatusTwo) {
    const Outcome outcome = run_with(std::string("curve --input box.txt ") + GetParam().arguments);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.diagnostics, GetParam().message);
    EXPECT_EQ(outcome.console, "");
}

INSTANTIATE_TEST_SUITE_P(
    Options, RefusedCurveOption,
    testing::Values(
        Refused{"--mark Q100", "culvert: curve: --mark Q100 is not NAME=Q (Q100=5.0, say) (see culvert --help)\n"},
        Refused{"--mark =5", "culvert: curve: --mark =5 has no name before '=' (see culvert --help)\n"},
        Refused{"--mark Q100=abc", "culvert: curve: --mark Q100=abc 'abc' after '=' is not a number (see culvert --help)\n"},
        Refused{"--mark Q100=0",
                "culvert: curve: --mark Q100=0 '0' after '=' is not a discharge above zero (see culvert --help)\n"},
        Refused{"--mark", "culvert: curve: --mark needs a value (see culvert --help)\n"},
        Refused{"--vary HW --mark Q100=5",
                "culvert: curve: --mark Q100=5 marks a discharge, and the curve varies HW: give --vary Q (see culvert "
                "--help)\n"},
        Refused{"--from 2 --to 8 --mark Q10=3 --mark Q100=9",
                "culvert: curve: --mark Q100=9 lies outside the range 2 to 8 of --from and --to (see culvert --help)\n"},
        Refused{"--performance --to 8 --mark Q1=0.5 --mark Q100=9",
                "culvert: curve: --mark Q100=9 lies outside the range 0.5 to 8 of --from and --to (see culvert --help)\n"},
        Refused{"--barrels 0", "culvert: curve: --barrels 0 is not a whole number from 1 to 10 (see culvert --help)\n"},
        Refused{"--barrels 11", "culvert: curve: --barrels 11 is not a whole number from 1 to 10 (see culvert --help)\n"},
        Refused{"--barrels 1.5", "culvert: curve: --barrels 1.5 is not a whole number from 1 to 10 (see culvert --help)\n"},
        Refused{"--size 1.2", "culvert: curve: --size 1.2 is for the performance curve (--performance) (see culvert --help)\n"},
        Refused{"--performance --size 0", "culvert: curve: --size 0 is not a positive number (see culvert --help)\n"},
        Refused{"--performance --size wide", "culvert: curve: --size wide is not a positive number (see culvert --help)\n"},
        Refused{"--performance --vary TW",
                "culvert: curve: the performance curve runs over the discharge: --vary TW is not for it (see culvert "
                "--help)\n"},
        Refused{"--performance --size 1.2 --catalogue pipes.csv",
                "culvert: curve: --catalogue pipes.csv chooses the size to order, and --size 1.2 gives the size: give "
                "one of them (see culvert --help)\n"},
        Refused{"--performance --catalogue missing.csv",
                "culvert: curve: cannot open the catalogue missing.csv: file not found\n"},
        Refused{"--performance --size 1.2 --entrance cmp-projecting",
                "culvert: curve: the entrance cmp-projecting is one of a pipe; the entrances of a box are "
                "box-wingwall-30-75, box-wingwall-90-15, box-wingwall-0, box-wingwall-45-bevel, "
                "box-wingwall-18-33.7-bevel, box-headwall-chamfer, box-headwall-bevel-45, box-headwall-bevel-33.7, "
                "box-skew-45-chamfer, box-skew-30-chamfer, box-skew-15-chamfer, box-skew-10-45-bevel (see culvert "
                "--help)\n"}),
    [](const testing::TestParamInfo<Refused>& test) {
        std::string name;
        for (const char c : std::string(test.param.arguments)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

}  // namespace
