#include "culvert/report/report_writer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace culvert {
namespace {

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    EXPECT_EQ(start, text.size()) << "every line ends with CR LF";
    return lines;
}

const DESIGN DESIGN_VALUES{.Q = 5.0, .S0 = 0.01, .CLEN = 30.0, .HW = 1.0, .TW = 0.3,
                           .RN = 0.013, .KE = 0.5, .KX = 1.0, .GIVEN = 2.0};

Candidates results_with(int LIMIT) {
    Candidates r;
    r.SIZE = {1.0142, 0.7760, 1.1722};
    r.YC = {0.8605, 0.8605, 0.8605};
    r.VC = {2.9054, 2.9054, 2.9054};
    r.SC = {0.003988, 0.003988, 0.003988};
    r.YN = {0.6176, 0.6176, 0.6176};
    r.LIMIT = LIMIT;
    return r;
}

std::vector<std::string> report(int MODE, int INLET, const Candidates& results) {
    StringSink sink;
    write_report(sink, MODE, INLET, results, DESIGN_VALUES);
    return lines_of(sink.text);
}

TEST(ReportWriter, HeightReportWithCriticalDepthAtTheInletHasSeventyOneLines) {
    const std::vector<std::string> lines = report(HEIGHT_SOUGHT, 1, results_with(3));
    ASSERT_EQ(lines.size(), 71u);
    EXPECT_EQ(lines[59], "   Limiting culvert flow condition  =       CR1");
    EXPECT_EQ(lines[60], "       Given culvert  width (m)     =      2.000");
    EXPECT_EQ(lines[61], "    Culvert height computed (m)     =      1.172");
    EXPECT_EQ(lines[26], "         *     Input Data of CULVERT    *\t");  // the tab stays
}

TEST(ReportWriter, BannerLinesKeepTheirFrame) {
    const std::vector<std::string> lines = report(HEIGHT_SOUGHT, 1, results_with(3));
    for (std::size_t i : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 8u, 10u, 11u, 12u, 13u, 14u, 15u, 16u, 17u, 18u, 19u, 20u}) {
        EXPECT_EQ(lines[i].size(), 51u) << "line " << i + 1;
    }
    for (std::size_t i : {12u, 13u, 14u, 15u, 16u, 18u}) {  // the credit lines
        EXPECT_EQ(lines[i].substr(0, 12), "           *") << "line " << i + 1;
        EXPECT_EQ(lines[i].back(), '*') << "line " << i + 1;
    }
}

TEST(ReportWriter, EveryLimitingConditionNamesItsLabelAndSize) {
    struct Case {
        int INLET;
        int LIMIT;
        const char* label;
        const char* size;
    };
    for (const Case& c : {Case{1, 1, "CBn", "1.014"}, Case{1, 2, "CBa", "0.776"}, Case{1, 3, "CR1", "1.172"},
                          Case{1, 4, "CR2", "1.172"}, Case{2, 1, "PFn", "1.014"}, Case{2, 2, "PFa", "0.776"},
                          Case{2, 3, "PR1", "1.172"}, Case{2, 4, "PR2", "1.172"}}) {
        const std::vector<std::string> lines = report(DIAMETER_SOUGHT, c.INLET, results_with(c.LIMIT));
        ASSERT_EQ(lines.size(), 69u);  // no given-size echo and one dimension line
        EXPECT_EQ(lines[58], std::string("   Limiting culvert flow condition  =       ") + c.label);
        EXPECT_EQ(lines[59], std::string("    Culvert diameter computed (m)   =      ") + c.size);
    }
}

TEST(ReportWriter, SubmergedRowsEndTwoColumnsFurtherLeft) {
    Candidates r = results_with(1);
    r.SC[2] = NAN;
    const std::vector<std::string> unsubmerged = report(WIDTH_SOUGHT, 1, r);
    const std::vector<std::string> submerged = report(WIDTH_SOUGHT, 2, r);
    EXPECT_EQ(unsubmerged[53], "   CBn         1.014       0.861          2.905         0.00399        0.618");
    EXPECT_EQ(submerged[53], "   PFn         1.014       0.861          2.905         0.00399      0.618");
    EXPECT_EQ(submerged[55], "   PR          1.172       0.861          2.905     NaN              0.618");
    EXPECT_EQ(submerged[31], "   Inlet Submergence =        Inlet  Submerged          ");
}

TEST(ReportWriter, NoSuitableConditionEndsAfterTheResultsBox) {
    StringSink sink;
    EXPECT_FALSE(write_report(sink, HEIGHT_SOUGHT, 3, results_with(0), DESIGN_VALUES));
    const std::vector<std::string> lines = lines_of(sink.text);
    ASSERT_EQ(lines.size(), 51u);
    EXPECT_EQ(lines.back(), "   [Error] There's NO suitable flow condtion. Check your input data.");
}

}  // namespace
}  // namespace culvert
