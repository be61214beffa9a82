#include "culvert/checks/design_checks.hpp"

#include <string_view>

#include "culvert/decimal/decimal_text.hpp"
#include "culvert/selection/flow_conditions.hpp"

namespace culvert {

namespace {

// A design value as the user typed it: the shortest decimal that reads back
// to the same double.
std::string shortest(double value) { return shortest_decimal(value); }

// A computed value as the report prints it, to three decimals (an
// exponent for the huge ones).
std::string three_decimals(double value) { return sentence_figure(value); }

// A sum of design values to seven digits: 0.1 + 0.2 x 1 is 0.3, not
// 0.30000000000000004.
std::string computed(double value) { return seven_digit_figure(value); }

std::string_view given_words(int MODE) {
    return MODE == 1 ? "the given height G" : "the given width G";
}

std::string_view sought_words(int MODE) {
    switch (MODE) {
        case 1: return "width";
        case 2: return "height";
        default: return "diameter";
    }
}

// `written` where it is known, else the shortest decimal of `value`.
std::string named(std::string_view words, double value, std::string_view unit, const std::string& written = {}) {
    std::string text(words);
    text += " = ";
    text += written.empty() ? shortest(value) : written;
    if (!unit.empty()) {
        text += ' ';
        text += unit;
    }
    return text;
}

bool has_given(int MODE) { return MODE == 1 || MODE == 2; }

// Written so that a value that is not a number counts as out of range too.
bool not_positive(double x) { return !(x > 0.0); }
bool negative(double x) { return !(x >= 0.0); }

}  // namespace

std::vector<std::string> plausibility_warnings(int MODE, const DESIGN& d, const WrittenValues& w) {
    std::vector<std::string> warnings;
    auto positive_quantity = [&](std::string_view words, double value, std::string_view unit,
                                 const std::string& written) {
        if (not_positive(value)) warnings.push_back(named(words, value, unit, written) + " is zero or negative");
    };
    positive_quantity("the discharge Q", d.Q, "m3/s", w.Q);
    // Values far above any road culvert's: most often another unit.
    constexpr std::string_view OTHER_UNITS = " (are the values in other units? the program reads metres and m3/s)";
    auto at_most = [&](std::string_view words, double value, std::string_view unit, const std::string& written,
                       double limit, std::string_view limit_text) {
        if (value > limit) {
            warnings.push_back(named(words, value, unit, written) + " is above " + std::string(limit_text) +
                               std::string(OTHER_UNITS));
        }
    };
    at_most("the discharge Q", d.Q, "m3/s", w.Q, double(1000.0f), "1,000 m3/s");
    if (d.S0 > 0.5) {
        warnings.push_back(named("the slope S0", d.S0, "", w.S0) +
                           " is above 0.5 (a slope is a ratio, not a percentage; are slope and length swapped?)");
    } else if (negative(d.S0)) {
        warnings.push_back(named("the slope S0", d.S0, "", w.S0) + " is below zero");
    }
    positive_quantity("the culvert length L", d.CLEN, "m", w.CLEN);
    at_most("the culvert length L", d.CLEN, "m", w.CLEN, double(500.0f), "500 m");
    positive_quantity("the headwater depth HW", d.HW, "m", w.HW);
    at_most("the headwater depth HW", d.HW, "m", w.HW, double(20.0f), "20 m");
    at_most("the tailwater depth TW", d.TW, "m", w.TW, double(20.0f), "20 m");
    if (not_positive(d.RN)) {
        warnings.push_back(named("the roughness n", d.RN, "", w.RN) + " is zero or negative");
    } else if (d.RN > 0.1) {
        warnings.push_back(named("the roughness n", d.RN, "", w.RN) +
                           " is above 0.1 (Manning's n of a culvert barrel is about 0.009 to 0.03)");
    }
    auto loss_coefficient = [&](std::string_view words, double value, const std::string& written) {
        if (!(value >= 0.0 && value <= 1.5)) {
            warnings.push_back(named(words, value, "", written) + " is outside 0 to 1.5");
        }
    };
    loss_coefficient("the entrance loss coefficient Ke", d.KE, w.KE);
    loss_coefficient("the exit loss coefficient Kx", d.KX, w.KX);
    if (has_given(MODE)) {
        positive_quantity(given_words(MODE), d.GIVEN, "m", w.GIVEN);
        if (d.GIVEN > double(10.0f)) {
            warnings.push_back(named(given_words(MODE), d.GIVEN, "m", w.GIVEN) +
                               " is above 10 m, the top of the range the sizes are searched in" +
                               std::string(OTHER_UNITS));
        }
    }
    const double available = d.HW + d.S0 * d.CLEN;
    if (d.TW > available) {
        warnings.push_back(named("the tailwater depth TW", d.TW, "m", w.TW) +
                           " is above the headwater plus the fall of the barrel (HW + S0 L = " +
                           computed(available) + " m)");
    }
    return warnings;
}

std::string impossible_value(int MODE, const DESIGN& d, const WrittenValues& w) {
    struct Rule {
        std::string_view words;
        double value;
        std::string_view unit;
        bool zero_allowed;
        const std::string& written;
    };
    std::vector<Rule> rules = {
        {"the discharge Q", d.Q, "m3/s", false, w.Q},
        {"the culvert length L", d.CLEN, "m", false, w.CLEN},
        {"the roughness n", d.RN, "", false, w.RN},
        {"the headwater depth HW", d.HW, "m", false, w.HW},
        {"the tailwater depth TW", d.TW, "m", true, w.TW},
        {"the entrance loss coefficient Ke", d.KE, "", true, w.KE},
        {"the exit loss coefficient Kx", d.KX, "", true, w.KX},
    };
    if (has_given(MODE)) rules.push_back({given_words(MODE), d.GIVEN, "m", false, w.GIVEN});
    for (const Rule& rule : rules) {
        if (rule.zero_allowed ? !negative(rule.value) : !not_positive(rule.value)) continue;
        const std::string value = named(rule.words, rule.value, rule.unit, rule.written);
        if (rule.value != rule.value) return value + " is not a number";
        return value + (rule.zero_allowed ? " must not be below 0" : " must be above 0");
    }
    if (d.S0 != d.S0) return "the slope S0 is not a number";
    return {};
}

std::string out_of_range_hint(int MODE, const DESIGN& d) {
    std::string hint;
    auto add = [&](bool out, std::string_view words, double value, std::string_view unit, const std::string& why) {
        if (!out) return;
        hint += hint.empty() ? "hint: " : ", ";
        hint += named(words, value, unit);
        hint += ' ';
        hint += why;
    };
    add(not_positive(d.Q), "the discharge Q", d.Q, "m3/s", "is not positive");
    add(negative(d.S0), "the slope S0", d.S0, "", "is negative");
    add(not_positive(d.CLEN), "the culvert length L", d.CLEN, "m", "is not positive");
    add(not_positive(d.HW), "the headwater depth HW", d.HW, "m", "is not positive");
    add(negative(d.TW), "the tailwater depth TW", d.TW, "m", "is negative");
    add(not_positive(d.RN), "the roughness n", d.RN, "", "is not positive");
    add(negative(d.KE), "the entrance loss coefficient Ke", d.KE, "", "is negative");
    add(negative(d.KX), "the exit loss coefficient Kx", d.KX, "", "is negative");
    if (has_given(MODE)) add(not_positive(d.GIVEN), given_words(MODE), d.GIVEN, "m", "is not positive");
    // No head is left to drive the flow through a full barrel.
    const double available = d.HW + d.S0 * d.CLEN;
    add(d.TW > available, "the tailwater depth TW", d.TW, "m",
        "is above the headwater plus the fall of the barrel (HW + S0 L = " + computed(available) + " m)");
    return hint;
}

std::optional<std::string> search_limit_in_result(int MODE, int INLET, const Candidates& r, const DESIGN& d) {
    const FlowCondition* condition = find_flow_condition(INLET, r.LIMIT);
    if (condition == nullptr) return std::nullopt;
    const std::size_t k = condition->size_entry;
    std::string problems;
    auto add = [&](const std::string& problem) {
        if (!problems.empty()) problems += "; ";
        problems += problem;
    };

    const SearchStop size_stop = r.SIZE_STOP[k];
    if (!found_root(size_stop) && size_stop != SearchStop::NotSearched) {
        std::string problem = "the computed " + std::string(sought_words(MODE)) + " of " +
                              std::string(condition->FLOWLABEL) + " (" + three_decimals(r.SIZE[k]) +
                              " m) is a search limit, not a root: ";
        if (size_stop == SearchStop::NotANumber) {
            problem += "its search stopped where the flow condition's equation is not a number";
        } else {
            // Height and diameter searches of a submerged inlet end at HW.
            const bool up_to_headwater = INLET == 2 && MODE != 1;
            problem += "its equation has no root between 0.1 m and " +
                       (up_to_headwater ? "the headwater depth " + shortest(d.HW) : std::string("10")) + " m";
        }
        add(problem);
    }
    const SearchStop depth_stop = r.YN_STOP[k];
    if (INLET == 2 && (depth_stop == SearchStop::NotANumber || depth_stop == SearchStop::ExhaustedPositive)) {
        std::string problem = "the normal depth (" + three_decimals(r.YN[k]) + " m) that selected " +
                              std::string(condition->FLOWLABEL) + " is a search limit: ";
        if (depth_stop == SearchStop::NotANumber) {
            problem += "its search stopped where Manning's equation is not a number";
        } else {
            problem += "at the smallest depth tried (0.1 m) Manning's discharge already exceeds Q, "
                       "so the normal depth lies below the range searched";
        }
        add(problem);
    }
    if (problems.empty()) return std::nullopt;
    return problems;
}

}  // namespace culvert
