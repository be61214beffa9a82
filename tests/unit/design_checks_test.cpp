// The warnings about design values: the upper bounds that point to values in
// another unit (millimetres, feet, litres per second).

#include "culvert/checks/design_checks.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace culvert {
namespace {

DESIGN plausible() {
    return {.Q = 5.0, .S0 = 0.01, .CLEN = 30.0, .HW = 1.0, .TW = 0.3, .RN = 0.013, .KE = 0.5, .KX = 1.0, .GIVEN = 2.0};
}

TEST(PlausibilityWarnings, ValuesFarAboveAnyCulvertsPointToAnotherUnit) {
    struct Case {
        const char* name;
        int MODE;
        void (*change)(DESIGN&);
        std::vector<std::string> warnings;  // each followed by the units hint
    };
    const std::string units = " (are the values in other units? the program reads metres and m3/s)";
    const Case cases[] = {
        {"plausible", 2, [](DESIGN&) {}, {}},
        {"Q at 1000", 2, [](DESIGN& d) { d.Q = 1000.0; }, {}},
        {"Q in l/s", 2, [](DESIGN& d) { d.Q = 5000.0; }, {"the discharge Q = 5000 m3/s is above 1,000 m3/s"}},
        {"HW at 20", 2, [](DESIGN& d) { d.HW = 20.0; }, {}},
        {"HW in mm", 2, [](DESIGN& d) { d.HW = 1500.0; }, {"the headwater depth HW = 1500 m is above 20 m"}},
        {"TW in mm", 3, [](DESIGN& d) { d.TW = 300.0; d.HW = 2000.0; }, {"the headwater depth HW = 2000 m is above 20 m", "the tailwater depth TW = 300 m is above 20 m"}},
        {"L at 500", 1, [](DESIGN& d) { d.CLEN = 500.0; }, {}},
        {"L in ft", 1, [](DESIGN& d) { d.CLEN = 980.0; }, {"the culvert length L = 980 m is above 500 m"}},
        {"given at 10", 2, [](DESIGN& d) { d.GIVEN = 10.0; }, {}},
        {"given above the searches", 1, [](DESIGN& d) { d.GIVEN = 12.0; },
         {"the given height G = 12 m is above 10 m, the top of the range the sizes are searched in"}},
        {"a pipe has no given", 3, [](DESIGN& d) { d.GIVEN = 12.0; }, {}},
    };
    for (const Case& c : cases) {
        DESIGN d = plausible();
        c.change(d);
        const std::vector<std::string> warnings = plausibility_warnings(c.MODE, d);
        std::vector<std::string> expected;
        for (const std::string& warning : c.warnings) expected.push_back(warning + units);
        EXPECT_EQ(warnings, expected) << c.name;
    }
}

}  // namespace
}  // namespace culvert
