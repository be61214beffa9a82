// Catalogues of standard sizes: the dialects the batch reads, the problems
// of a file that is no catalogue (in the program's words), the file read by
// name, and the shipped series.

#include "culvert/catalogue/catalogue_file.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../support/fresh_directory.hpp"

namespace culvert {
namespace {

using Sizes = std::vector<std::pair<double, double>>;

Sizes sizes_of(const Catalogue& catalogue) {
    Sizes sizes;
    for (const CatalogueSize& size : catalogue.sizes) sizes.emplace_back(size.span, size.rise);
    return sizes;
}

struct DialectCase {
    const char* name;
    std::string text;
    Shape shape;
    Sizes sizes;
};

TEST(CatalogueFile, ReadsTheDialectsOfTheBatch) {
    const std::string bom = "\xEF\xBB\xBF";
    const std::vector<DialectCase> cases = {
        {"commas", "diameter\n0.3\n0.45\n", Shape::Pipe, {{0.3, 0.3}, {0.45, 0.45}}},
        {"name with a unit, any case, extra columns", "series,Diameter (m),note\nC76M,0.375,\"a, b\"\n",
         Shape::Pipe, {{0.375, 0.375}}},
        {"semicolons with decimal commas", "SPAN [m];RISE [m]\n1,2;0,9\n1,8;1,2\n", Shape::Box,
         {{1.2, 0.9}, {1.8, 1.2}}},
        {"semicolons with decimal points", "span;rise\n1;0.9\n2;1.5\n", Shape::Box, {{1.0, 0.9}, {2.0, 1.5}}},
        {"semicolons without a decimal mark", "diameter;x\n2;a,b\n", Shape::Pipe, {{2.0, 2.0}}},
        {"tabs with a decimal comma", "rise\tspan\n0,6\t0,9\n", Shape::Box, {{0.9, 0.6}}},
        {"byte-order mark, CR LF, empty lines and rows, quotes", bom + "\r\n\"diameter\",series\r\n\r\n\"0.6\",x\r\n,\r\n 0.9 ,x",
         Shape::Pipe, {{0.6, 0.6}, {0.9, 0.9}}},
        {"wrapped header cell", "\"Diameter\n(m)\"\n1.2\n", Shape::Pipe, {{1.2, 1.2}}},
        {"exponent, the largest size", "diameter\n4.5e-1\n20\n", Shape::Pipe, {{0.45, 0.45}, {20.0, 20.0}}},
    };
    for (const DialectCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CatalogueReading reading = read_catalogue(c.text, "sizes.csv");
        ASSERT_TRUE(reading.catalogue) << reading.problem;
        EXPECT_EQ(reading.problem, "");
        EXPECT_EQ(reading.catalogue->shape, c.shape);
        EXPECT_EQ(reading.catalogue->source, "sizes.csv");
        EXPECT_EQ(reading.catalogue->follows, "");
        EXPECT_EQ(sizes_of(*reading.catalogue), c.sizes);
    }
}

struct ProblemCase {
    std::string text;
    std::string problem;
};

TEST(CatalogueFile, SaysWhyATextIsNoCatalogue) {
    const std::string at = "the catalogue sizes.csv, line ";
    const std::vector<ProblemCase> cases = {
        {"", "the catalogue sizes.csv is empty (no header, no sizes)"},
        {"\n\n", "the catalogue sizes.csv is empty (no header, no sizes)"},
        {"size,width\n0.3,1\n", at + "1: no column diameter, nor span and rise, in the header"},
        {"span\n0.3\n", at + "1: no column diameter, nor span and rise, in the header"},
        {"diameter,span,rise\n1,1,1\n",
         at + "1: the header has both diameter and span: a catalogue holds pipes (diameter) or boxes (span and "
              "rise), not both"},
        {"diameter,Diameter [mm]\n1,1000\n", at + "1: the column diameter appears twice"},
        {"\ndiameter\n", at + "2: no sizes after the header (the catalogue is empty)"},
        {"diameter\n\n,\n", at + "1: no sizes after the header (the catalogue is empty)"},
        {"Diameter (m)\n0.3\n0.3m\n", at + "3: Diameter '0.3m' is not a number"},
        // A decimal comma in a table of commas splits the row (0 and 45): refused, not read as 0.
        {"diameter\n0,45\n", at + "2: the row has 2 fields but the header has 1 (a decimal comma, or a comma in a "
                                  "value that is not in quotes?)"},
        {"diameter\n0.9\n1,2\n", at + "3: the row has 2 fields but the header has 1 (a decimal comma, or a comma in "
                                      "a value that is not in quotes?)"},
        {"diameter;x\n0.3;1\n0,45;1\n",
         at + "3: diameter '0,45' is not a number (the decimal mark of this catalogue is the point)"},
        {"diameter\nnan\n", at + "2: diameter 'nan' is not a number"},
        {"diameter\n1e400\n", at + "2: diameter '1e400' is too large"},
        {"diameter\n0.00\n", at + "2: diameter '0.00' is not above 0"},
        {"diameter\n-1.5\n", at + "2: diameter '-1.5' is not above 0"},
        {"span,rise\n1.2,600\n", at + "2: rise '600' is above 20 m (sizes are in metres)"},
        {"diameter\n20.000001\n", at + "2: diameter '20.000001' is above 20 m (sizes are in metres)"},
        {"span,rise\n1.2, \n", at + "2: rise is empty"},
        {"span,rise\n1.2,0.9\n1.5\n", at + "3: the row ends before its rise (it has 1 field)"},
        {"x,y,diameter\n1,2\n", at + "2: the row ends before its diameter (it has 2 fields)"},
        {"diameter\n\"0.3\"x\n", at + "2: field 1 has text after its closing quote"},
        {"diameter\n\"0.3\n", at + "2: a quoted field is never closed"},
    };
    for (const ProblemCase& c : cases) {
        SCOPED_TRACE(c.text);
        const CatalogueReading reading = read_catalogue(c.text, "sizes.csv");
        EXPECT_FALSE(reading.catalogue);
        EXPECT_EQ(reading.problem, c.problem);
    }
}

class CatalogueFileByName : public culvert_test::InFreshDirectory {};

TEST_F(CatalogueFileByName, ReadsItOrSaysWhyNot) {
    const std::string path = (dir_ / "boxes.csv").string();
    culvert_test::write_file(path, "span;rise\r\n1,2;0,6\r\n");
    const CatalogueReading reading = read_catalogue_file(path);
    ASSERT_TRUE(reading.catalogue) << reading.problem;
    EXPECT_EQ(reading.catalogue->source, path);
    EXPECT_EQ(sizes_of(*reading.catalogue), (Sizes{{1.2, 0.6}}));

    culvert_test::write_file(path, "span;rise\r\n1,2;0,6\r\n1,5;0\r\n");
    EXPECT_EQ(read_catalogue_file(path).problem, "the catalogue " + path + ", line 3: rise '0' is not above 0");
    culvert_test::write_file(path, "span;rise\r\n1,2;0,6;x\r\n");
    EXPECT_EQ(read_catalogue_file(path).problem, "the catalogue " + path +
                                                     ", line 2: the row has 3 fields but the header has 2 (a semicolon "
                                                     "in a value that is not in quotes?)");

    const std::string missing = (dir_ / "missing.csv").string();
    EXPECT_EQ(read_catalogue_file(missing).problem, "cannot open the catalogue " + missing + ": file not found");
    EXPECT_EQ(read_catalogue_file(dir_.string()).problem,
              "cannot read the catalogue " + dir_.string() + ": is a directory");
}

TEST(CatalogueFile, ShippedSeriesAreSortedPositiveAndNamed) {
    for (const Shape shape : {Shape::Pipe, Shape::Box}) {
        const Catalogue& catalogue = standard_catalogue(shape);
        SCOPED_TRACE(catalogue.follows);
        EXPECT_EQ(&catalogue, &standard_catalogue(shape));  // read once
        EXPECT_EQ(catalogue.shape, shape);
        EXPECT_EQ(catalogue.source, "catalogue");
        EXPECT_NE(catalogue.follows.find("ASTM C"), std::string::npos);
        EXPECT_EQ(catalogue.follows.find(';'), std::string::npos);  // one series each
        ASSERT_GE(catalogue.sizes.size(), 20u);
        const auto before = [](const CatalogueSize& a, const CatalogueSize& b) {
            return a.span < b.span || (a.span == b.span && a.rise < b.rise);
        };
        EXPECT_TRUE(std::is_sorted(catalogue.sizes.begin(), catalogue.sizes.end(), before));
        EXPECT_EQ(std::adjacent_find(catalogue.sizes.begin(), catalogue.sizes.end(),
                                     [](const CatalogueSize& a, const CatalogueSize& b) {
                                         return a.span == b.span && a.rise == b.rise;
                                     }),
                  catalogue.sizes.end());
        for (const CatalogueSize& size : catalogue.sizes) {
            EXPECT_GT(size.span, 0.0);
            EXPECT_GT(size.rise, 0.0);
            EXPECT_LE(std::max(size.span, size.rise), LARGEST_CATALOGUE_SIZE);
            if (shape == Shape::Pipe) {
                EXPECT_EQ(size.span, size.rise);
            }
        }
    }
    // The ends of each series, as the data files give them.
    const Catalogue& pipes = standard_catalogue(Shape::Pipe);
    EXPECT_EQ(pipes.sizes.front().span, 0.3);
    EXPECT_EQ(pipes.sizes.back().span, 3.6);
    const Catalogue& boxes = standard_catalogue(Shape::Box);
    EXPECT_EQ(sizes_of(Catalogue{Shape::Box, "", "", {boxes.sizes.front(), boxes.sizes.back()}}),
              (Sizes{{0.9, 0.6}, {3.6, 3.6}}));
}

TEST(CatalogueFile, ShippedTextIsTheInstalledFile) {
    // The compiled-in series read the same as the data files beside the sources.
    for (const auto& [shape, file] : {std::pair{Shape::Pipe, "pipes.csv"}, std::pair{Shape::Box, "boxes.csv"}}) {
        const std::string path = std::string(CULVERT_EXAMPLES) + "/../data/catalogues/" + file;
        const CatalogueReading reading = read_catalogue_file(path);
        ASSERT_TRUE(reading.catalogue) << reading.problem;
        EXPECT_EQ(sizes_of(*reading.catalogue), sizes_of(standard_catalogue(shape)));
    }
}

}  // namespace
}  // namespace culvert
