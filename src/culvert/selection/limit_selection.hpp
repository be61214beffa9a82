#pragma once
// The tests that choose the limiting flow condition among the three
// candidates of an inlet option, and the record of how they went.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "culvert/hydraulics/design.hpp"

namespace culvert {

enum class Relation : unsigned char { Less, LessEqual, Greater, GreaterEqual };

// "<", "<=", ">", ">="
std::string_view relation_text(Relation relation);

// What one comparison of a test is about, for the words that explain it.
enum class Subject : unsigned char {
    Chosen,     // a later test replaces the choice only with a larger size
    Critical,   // TW against the critical depth
    Tailwater,  // TW against the size or the given height
    Slope,      // S0 against the critical slope
    Normal,     // the normal depth against the size or the given height
    Headwater,  // 1.2 times the size against HW
};

// One comparison as a test made it: both sides with their names ("TW",
// "yc", "1.2 h", "CHOSEN"), and whether it held. Every comparison with a
// value that is not a number fails.
struct Comparison {
    Subject subject;
    std::string_view left_name;
    double left;
    Relation relation;
    std::string_view right_name;
    double right;
    bool holds;

    // "TW < yc"
    std::string text() const;
};

// One of the four tests of an inlet option: the limit it sets when all its
// comparisons hold, in the order the method's table writes them.
struct SelectionTest {
    int LIMIT = 0;
    std::array<Comparison, 5> comparisons{};
    std::size_t count = 0;
    bool passes = false;
};

// The four tests in the order they are made. LIMIT is the last test that
// passed (0 none); the tests are empty when INLET is neither 1 nor 2.
struct SelectionTrace {
    std::array<SelectionTest, 4> tests{};
    std::size_t count = 0;
    int LIMIT = 0;
};

// The names of a candidate's size in the trace of a selection: the size and
// 1.2 times it.
struct SizeNames {
    std::string_view size;
    std::string_view scaled;
};
inline constexpr SizeNames HEIGHT_NAMES{"h", "1.2 h"};
inline constexpr SizeNames DIAMETER_NAMES{"D", "1.2 D"};

// The selection of the height and the diameter sizings: the tests compare the
// tailwater, the normal depth and 1.2 times the headwater with each
// candidate's own size. LIMIT 0 when INLET is neither 1 nor 2. Fills `trace`
// when given, naming the sizes by `names`.
int select_limit_by_candidate_size(int INLET, const Candidates& results, const DESIGN& design,
                                   SelectionTrace* trace = nullptr, SizeNames names = HEIGHT_NAMES);

// The selection of the width sizing: it compares the tailwater and the normal
// depth with the given height instead. LIMIT 0 when INLET is neither 1 nor 2.
int select_limit_by_given_height(int INLET, const Candidates& results, const DESIGN& design,
                                 SelectionTrace* trace = nullptr);

}  // namespace culvert
