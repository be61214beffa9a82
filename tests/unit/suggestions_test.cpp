// What to change in a design that gives no usable result: every change
// offered is sized again here at exactly the value it names, is the nearest
// millimetre that works, and the list keeps its order.

#include "culvert/engine/suggestions.hpp"
#include "culvert/decimal/decimal_text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace culvert {
namespace {

DESIGN box(double Q, double S0, double L, double HW, double TW, double GIVEN) {
    return {.Q = Q, .S0 = S0, .CLEN = L, .HW = HW, .TW = TW, .RN = 0.013, .KE = 0.5, .KX = 1.0, .GIVEN = GIVEN};
}
DESIGN pipe(double Q, double S0, double L, double HW, double TW) { return box(Q, S0, L, HW, TW, 0.0); }

struct Case {
    const char* name;
    int MODE;
    int INLET;
    DESIGN design;
    Shortfall shortfall;
    // The kinds of change the list holds, in order without repeats ("" none).
    const char* kinds;
};

const Case CASES[] = {
    {"width, unsubmerged, none", WIDTH_SOUGHT, 1, box(7.9, 0.0232, 34, 3.54, 0.33, 3.4), Shortfall::NoCondition,
     "HW given"},
    {"width, submerged, none: only the given height", WIDTH_SOUGHT, 2, box(1.0, 0.0005, 30, 2.5, 2.0, 2.0),
     Shortfall::NoCondition, "given"},
    {"height, unsubmerged, none (the example)", HEIGHT_SOUGHT, 1, box(5.0, 0.01, 30, 2.5, 1.0, 2.0),
     Shortfall::NoCondition, "HW given INLET"},
    {"height, submerged, none", HEIGHT_SOUGHT, 2, box(5.0, 0.01, 30, 1.0, 0.3, 2.0), Shortfall::NoCondition,
     "HW given INLET"},
    {"pipe, unsubmerged, none", DIAMETER_SOUGHT, 1, pipe(2.0, 0.01, 30, 2.0, 0.5), Shortfall::NoCondition,
     "HW INLET"},
    {"pipe, submerged, searches fail", DIAMETER_SOUGHT, 2, pipe(2.0, 0.01, 30, 0.5, 0.3), Shortfall::NoCondition,
     "HW INLET"},
    {"width, unsubmerged, none: only the given height", WIDTH_SOUGHT, 1, box(24.67, 0.0011, 46, 2.85, 2.63, 2.4),
     Shortfall::NoCondition, "given"},
    {"pipe, submerged, short: a higher HW", DIAMETER_SOUGHT, 2, pipe(2.07, 0.0316, 58, 2.96, 1.32),
     Shortfall::ShortCheck, "HW"},
    {"height, unsubmerged, short: nothing sized again is enough", HEIGHT_SOUGHT, 1, box(5.0, 0.01, 30, 1.0, 0.3, 2.0),
     Shortfall::ShortCheck, ""},
    {"width, unsubmerged, short", WIDTH_SOUGHT, 1, box(2.0, 0.01, 30, 1.5, 0.3, 2.0), Shortfall::ShortCheck, ""},
    {"pipe, enough (the HW found above)", DIAMETER_SOUGHT, 2, pipe(2.07, 0.0316, 58, 3.654, 1.32), Shortfall::None,
     ""},
    {"width, HW above 1.2 H", WIDTH_SOUGHT, 1, box(2.0, 0.001, 30, 2.5, 0.3, 2.0), Shortfall::None, ""},
};

// Whether the design with `value` in place of the changed one gives what
// the shortfall asks for, and the sizing.
Sizing sized_with(const Case& c, Change change, double value) {
    DESIGN design = c.design;
    int INLET = c.INLET;
    if (change == Change::HW) design.HW = value;
    if (change == Change::Given) design.GIVEN = value;
    if (change == Change::Inlet) INLET = static_cast<int>(value);
    return size_design(c.MODE, INLET, design);
}

bool gives(const Sizing& s, Shortfall shortfall) {
    if (s.outcome != Outcome::Completed) return false;
    return shortfall != Shortfall::ShortCheck || s.standard_check->enough;
}

double design_value(const Case& c, Change change) {
    return change == Change::HW ? c.design.HW : change == Change::Given ? c.design.GIVEN : c.INLET;
}

TEST(SuggestChanges, EachChangeSizedAgainGivesWhatItSays) {
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        const Sizing s = size_design(c.MODE, c.INLET, c.design, Detail::Explained);
        ASSERT_EQ(shortfall_of(s), c.shortfall);
        const std::vector<Suggestion> changes = suggest_changes(s);

        std::string kinds;
        for (const Suggestion& change : changes) {
            const std::string word = change_word(change.change);
            if (kinds.size() < word.size() || kinds.compare(kinds.size() - word.size(), word.size(), word) != 0) {
                kinds += (kinds.empty() ? "" : " ") + word;
            }
        }
        EXPECT_EQ(kinds, c.kinds);

        for (std::size_t i = 0; i < changes.size(); ++i) {
            const Suggestion& change = changes[i];
            SCOPED_TRACE(std::string(change_word(change.change)) + " = " + shortest_decimal(change.value));
            // A whole number of millimetres, which its text reads back to.
            EXPECT_EQ(std::round(change.value * 1000.0) / 1000.0, change.value);
            EXPECT_EQ(std::strtod(shortest_decimal(change.value).c_str(), nullptr), change.value);
            // Sized again with exactly that value: the condition and the size named.
            const Sizing again = sized_with(c, change.change, change.value);
            ASSERT_TRUE(gives(again, c.shortfall));
            EXPECT_EQ(again.limiting, change.limiting);
            EXPECT_EQ(again.size(), change.size);
            if (change.change == Change::Inlet) {
                EXPECT_EQ(change.value, 3 - c.INLET);
                continue;
            }
            // The nearest millimetre: one nearer the design's value gives nothing.
            const double from = design_value(c, change.change);
            const double nearer = change.value > from ? change.value - 0.001 : change.value + 0.001;
            if (change.value > from ? nearer > from : nearer < from) {
                EXPECT_FALSE(gives(sized_with(c, change.change, nearer), c.shortfall)) << nearer;
            }
            // The nearer of the two sides first, within each kind of change.
            if (i > 0 && changes[i - 1].change == change.change) {
                EXPECT_LE(std::fabs(changes[i - 1].value - from), std::fabs(change.value - from));
            }
        }

        // The batch's first entry is the list's first.
        const std::vector<Suggestion> first = suggest_changes(s, Reach::First);
        if (changes.empty()) {
            EXPECT_TRUE(first.empty());
        } else {
            ASSERT_EQ(first.size(), 1u);
            EXPECT_EQ(first[0].change, changes[0].change);
            EXPECT_EQ(first[0].value, changes[0].value);
        }
        // A sizing made for a result alone gives the same list.
        const std::vector<Suggestion> plain = suggest_changes(size_design(c.MODE, c.INLET, c.design));
        ASSERT_EQ(plain.size(), changes.size());
        for (std::size_t i = 0; i < plain.size(); ++i) EXPECT_EQ(plain[i].value, changes[i].value);
    }
}

TEST(SuggestChanges, TheHeadwaterTheChosenSizeNeedsToTheMillimetre) {
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        const Sizing s = size_design(c.MODE, c.INLET, c.design);
        const std::optional<double> HW = headwater_for_chosen_size(s);
        if (c.shortfall != Shortfall::ShortCheck) {
            EXPECT_FALSE(HW.has_value());
            continue;
        }
        ASSERT_TRUE(HW.has_value());
        EXPECT_EQ(std::round(*HW * 1000.0) / 1000.0, *HW);
        DESIGN design = c.design;
        design.HW = *HW;
        EXPECT_TRUE(check_culvert(c.MODE, s.size(), *s.entrance, design).enough);
        design.HW = *HW - 0.001;
        EXPECT_FALSE(check_culvert(c.MODE, s.size(), *s.entrance, design).enough);
    }
}

TEST(SuggestChanges, NoneForValuesBeyondTheGrid) {
    // A headwater of 1e300 m: no millimetre grid around it; the given width
    // is still searched.
    const Sizing s = size_design(HEIGHT_SOUGHT, 1, box(5.0, 0.01, 30, 1e300, 1.0, 2.0));
    ASSERT_EQ(shortfall_of(s), Shortfall::NoCondition);
    for (const Suggestion& change : suggest_changes(s)) EXPECT_NE(change.change, Change::HW);
}

}  // namespace
}  // namespace culvert
