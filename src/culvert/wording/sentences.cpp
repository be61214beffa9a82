// The sentences that say why a sizing came out as it did (wording/sentences.hpp).

#include <cmath>
#include <cstddef>
#include <string_view>

#include "culvert/wording/sentences.hpp"

#include "culvert/checks/design_checks.hpp"
#include "culvert/decimal/decimal_text.hpp"

namespace culvert {

namespace {

// The candidate a test belongs to: tests 1 and 2 to the first two, tests 3
// and 4 both to the third.
std::size_t candidate_of(const SelectionTest& test) { return test.LIMIT >= 3 ? 2 : static_cast<std::size_t>(test.LIMIT - 1); }

// The index of the first comparison of a test that fails; `count` when none.
std::size_t first_failure(const SelectionTest& test) {
    std::size_t i = 0;
    while (i < test.count && test.comparisons[i].holds) ++i;
    return i;
}

// For each candidate, the test that names its failure: the only one, or of
// two (CR1 and CR2, PR1 and PR2) the one that got further; nullptr when a
// test of the candidate passed.
std::array<const SelectionTest*, 3> failing_tests(const SelectionTrace& trace) {
    std::array<const SelectionTest*, 3> tests{};
    std::array<bool, 3> passed{};
    for (std::size_t t = 0; t < trace.count; ++t) {
        const SelectionTest& test = trace.tests[t];
        const std::size_t k = candidate_of(test);
        if (test.passes) {
            passed[k] = true;
        } else if (tests[k] == nullptr || first_failure(test) > first_failure(*tests[k])) {
            tests[k] = &test;
        }
    }
    for (std::size_t k = 0; k < 3; ++k) {
        if (passed[k]) tests[k] = nullptr;
    }
    return tests;
}

// The relation that holds where the comparison's fails.
std::string_view failed_relation_text(Relation relation) {
    switch (relation) {
        case Relation::Less: return ">=";
        case Relation::LessEqual: return ">";
        case Relation::Greater: return "<=";
        case Relation::GreaterEqual: return "<";
    }
    return "?";
}

std::string_view failed_relation_words(Relation relation) {
    switch (relation) {
        case Relation::Less: return "is not less than";
        case Relation::LessEqual: return "is greater than";
        case Relation::Greater: return "is not greater than";
        case Relation::GreaterEqual: return "is less than";
    }
    return "?";
}

bool is_design_value(std::string_view name) { return name == "TW" || name == "HW" || name == "S0" || name == "H"; }

// A value as the sentences show it: a design value as it was given, a
// computed one at the report's precision (five decimals for a slope), the
// size an earlier test chose to seven significant digits.
std::string value_text(std::string_view name, double value) {
    if (is_design_value(name)) return shortest_decimal(value);
    if (name == "CHOSEN") return seven_digit_figure(value);
    return sentence_figure(value, name == "Sc" ? 5 : 3);
}

std::string side(std::string_view name, double value, const Sizing& s, std::size_t k) {
    const std::string unit = name == "S0" || name == "Sc" ? "" : " m";
    if (name.substr(0, 4) == "1.2 ") {
        // 1.2 x 1.172 m = 1.407 m
        return "1.2 x " + sentence_figure(s.results.SIZE[k]) + " m = " + sentence_figure(value) + " m";
    }
    return std::string(name) + " = " + value_text(name, value) + unit;
}

// CHOSEN < size failing on a size that is no size: a search that found none
// leaves -9999.999 (or NaN).
bool no_size_found(const Comparison& c) { return c.subject == Subject::Chosen && !(c.right > 0.0); }

std::string_view consequence(const Comparison& c) {
    switch (c.subject) {
        case Subject::Headwater:
            return c.relation == Relation::GreaterEqual ? "the inlet would be submerged"
                                                        : "the inlet would not be submerged";
        case Subject::Slope:
            return c.relation == Relation::Less ? "the slope is steep for this flow" : "the slope is mild for this flow";
        case Subject::Critical:
            return c.left_name == "TW" ? "the tailwater is at or above critical depth"
                                       : "the tailwater is below critical depth";
        case Subject::Tailwater:
            return c.relation == Relation::Less || c.relation == Relation::LessEqual
                       ? "the tailwater would submerge the outlet"
                       : "the tailwater would not submerge the outlet";
        case Subject::Normal:
            return c.relation == Relation::GreaterEqual ? "the barrel would not flow full"
                                                        : "the barrel would flow full";
        case Subject::Chosen: return "no larger than the size an earlier test chose";
    }
    return "";
}

}  // namespace

std::vector<std::string> failing_comparisons(const Sizing& s) {
    std::vector<std::string> sentences;
    const auto tests = failing_tests(s.trace);
    for (std::size_t k = 0; k < 3 && s.trace.count > 0; ++k) {
        if (tests[k] == nullptr) {
            sentences.emplace_back();
            continue;
        }
        const SelectionTest& test = *tests[k];
        const Comparison& c = test.comparisons[first_failure(test)];
        std::string sentence = std::string(CANDIDATE_LABELS[static_cast<std::size_t>(s.INLET - 1)][k]) + ": ";
        if (no_size_found(c)) {
            sentence += "its search found no " + std::string(dimension_name(s.MODE)) + " (" +
                        std::string(c.right_name) + " = " + seven_digit_figure(c.right) + ")";
        } else if (std::isnan(c.left) || std::isnan(c.right)) {
            sentence += (std::isnan(c.left) ? std::string(c.left_name) : std::string(c.right_name)) +
                        " is not a number, and no comparison with it holds";
        } else {
            sentence += side(c.left_name, c.left, s, k) + " " + std::string(failed_relation_words(c.relation)) + " " +
                        side(c.right_name, c.right, s, k) + ": " + std::string(consequence(c));
        }
        sentences.push_back(std::move(sentence));
    }
    return sentences;
}

std::vector<std::string> failing_comparisons_in_short(const Sizing& s) {
    std::vector<std::string> notes;
    const auto tests = failing_tests(s.trace);
    for (std::size_t k = 0; k < 3 && s.trace.count > 0; ++k) {
        if (tests[k] == nullptr) {
            notes.emplace_back();
            continue;
        }
        const SelectionTest& test = *tests[k];
        const Comparison& c = test.comparisons[first_failure(test)];
        std::string note = std::string(CANDIDATE_LABELS[static_cast<std::size_t>(s.INLET - 1)][k]) + ": ";
        if (no_size_found(c)) {
            note += "no " + std::string(dimension_name(s.MODE)) + " found";
        } else if (std::isnan(c.left) || std::isnan(c.right)) {
            note += std::string(std::isnan(c.left) ? c.left_name : c.right_name) + " is not a number";
        } else {
            note += std::string(c.left_name) + " " + std::string(failed_relation_text(c.relation)) + " " +
                    std::string(c.right_name);
        }
        notes.push_back(std::move(note));
    }
    return notes;
}

namespace {

// The words of an inlet option.
std::string_view inlet_words(int INLET) { return INLET == 1 ? "an unsubmerged inlet" : "a submerged inlet"; }

// The width run's headwater rule of an inlet option, in the words of each
// form: HW against 1.2 times the given height.
struct HeadwaterRule {
    std::string_view needs;     // what the inlet needs of HW
    std::string_view broken;    // how HW breaks it
    std::string_view why;       // what the inlet allows, around its words
    std::string_view why_end;
    std::string_view in_short;  // broken, for a picture
};

const HeadwaterRule& headwater_rule(int INLET) {
    static constexpr HeadwaterRule UNSUBMERGED{"needs HW at most", "exceeds", "the most ", " allows", "HW above 1.2 H"};
    static constexpr HeadwaterRule SUBMERGED{"needs HW above", "does not exceed", "as ", " requires",
                                             "HW not above 1.2 H"};
    return INLET == 1 ? UNSUBMERGED : SUBMERGED;
}

constexpr std::string_view GIVEN_HEIGHT_LIMIT = "1.2 times the given height";

}  // namespace

std::string headwater_rule_sentence(int INLET) {
    return std::string(inlet_words(INLET)) + " " + std::string(headwater_rule(INLET).needs) + " " +
           std::string(GIVEN_HEIGHT_LIMIT);
}

std::string_view headwater_rule_in_short(int INLET) { return headwater_rule(INLET).in_short; }

std::string unknown_run_kind_sentence(int MODE, std::string_view file) {
    std::string sentence = "the run selector MODE = " + std::to_string(MODE);
    if (!file.empty()) sentence += " in " + std::string(file);
    return sentence + " is neither 1 (width), 2 (height) nor 3 (diameter)";
}

std::string unknown_inlet_sentence(int INLET) {
    return "the inlet option INLET = " + std::to_string(INLET) + " is neither 1 (unsubmerged) nor 2 (submerged)";
}

std::string other_inlet_sentence(const Sizing& s) {
    if (!s.other_inlet) return "";
    const OtherInlet& o = *s.other_inlet;
    const std::string inlet(inlet_words(o.INLET));
    switch (o.outcome) {
        case Outcome::Completed:
            return inlet + " gives " + std::string(o.limiting->FLOWLABEL) + ", " + sentence_figure(o.size) + " m";
        case Outcome::NoSuitableCondition: return inlet + " suits no flow condition either";
        case Outcome::HeadwaterError: return headwater_rule_sentence(o.INLET);
        case Outcome::SearchLimit:
            return inlet + " gives " + std::string(o.limiting->FLOWLABEL) + " only at a search limit";
        case Outcome::ArithmeticFailure: return inlet + " cannot be sized: its arithmetic fails";
        case Outcome::UnknownInlet:
        case Outcome::UnknownRunKind: break;
    }
    return "";
}

std::string bracketed_failing_comparisons(const Sizing& s) {
    std::string notes;
    for (const std::string& note : failing_comparisons_in_short(s)) {
        if (note.empty()) continue;
        notes += notes.empty() ? "" : "; ";
        notes += note;
    }
    return notes.empty() ? notes : " (" + notes + ")";
}

std::string no_condition_sentence(const Sizing& s) {
    std::string sentence = "no flow condition suits this design" + bracketed_failing_comparisons(s);
    if (const std::string other = other_inlet_sentence(s); !other.empty()) sentence += "; " + other;
    return sentence;
}

std::string unusable_check_sentence(const StandardCheck& c, const DESIGN& design) {
    if (!std::isnan(c.hw.inlet) && !std::isnan(c.hw.outlet)) return {};
    std::string sentence = "the standard check of the " + std::string(dimension_name(c.MODE)) + " " +
                           shortest_decimal(c.size) + " m gives a headwater that is not a number";
    if (const std::string hint = out_of_range_hint(c.MODE, design); !hint.empty()) sentence += "; " + hint;
    return sentence;
}

std::string headwater_sentence(const Sizing& s, NumberText number) {
    const std::string headwater = "the headwater depth HW = " + number(s.design.HW) + " m";
    // Shown with the decimal 1.2: the check's single-precision factor would
    // print as 2.4000000953674316 for a height of 2.
    const std::string limit =
        std::string(GIVEN_HEIGHT_LIMIT) + " (" + number(to_seven_digits(1.2 * s.design.GIVEN)) + " m)";
    const HeadwaterRule& rule = headwater_rule(s.INLET);
    return headwater + " " + std::string(rule.broken) + " " + limit + ", " + std::string(rule.why) +
           std::string(inlet_words(s.INLET)) + std::string(rule.why_end);
}

std::string failure_detail(const Sizing& s) {
    std::string detail = " while computing " + s.results.failure.place_text();
    const std::string hint = out_of_range_hint(s.MODE, s.design);
    if (!hint.empty()) detail += "; " + hint;
    return detail;
}

std::string barrels_sentence(const Sizing& s) {
    if (s.barrels == 1) return {};
    return std::to_string(s.barrels) + " barrels side by side, " + seven_digit_figure(s.design.Q) + " m3/s each";
}

std::string order_sentence(const Sizing& s) {
    if (!s.order) return {};
    const Order& o = *s.order;
    std::string sentence = s.outcome == Outcome::Completed ? "" : "the method found no size; ";
    if (!o.size) return sentence + "no size to order: " + o.reason;
    const StandardCheck& c = *o.check;
    const bool outlet = c.hw.control() == Control::Outlet;
    if (s.MODE == DIAMETER_SOUGHT) {
        sentence += "the size to order is a pipe of " + shortest_decimal(*o.size) + " m";
    } else {
        const double span = s.MODE == WIDTH_SOUGHT ? *o.size : c.given;
        const double rise = s.MODE == WIDTH_SOUGHT ? c.given : *o.size;
        sentence += "the size to order is a box " + shortest_decimal(span) + " m wide and " + shortest_decimal(rise) +
                    " m high";
    }
    sentence += " (" + source_words(o.source) + "), set by the " + (o.set_by == SetBy::Method ? "method" : "standard check");
    sentence += std::string(": it needs HW = ") + sentence_figure(c.hw.controlling()) + " m by " +
                control_word(c.hw.control()) + " control (" + control_word(outlet ? Control::Inlet : Control::Outlet) +
                " control " + sentence_figure(outlet ? c.hw.inlet : c.hw.outlet) + " m), outlet velocity " +
                sentence_figure(c.outlet_velocity) + " m/s";
    return sentence;
}

}  // namespace culvert
