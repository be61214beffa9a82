#include "culvert/explain/explanation.hpp"

#include <cctype>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "culvert/decimal/decimal_text.hpp"
#include "culvert/engine/suggestions.hpp"
#include "culvert/explain/json_text.hpp"

namespace culvert {

namespace {

// ---- shared between the text and the JSON --------------------------------

// Whether the sizing got as far as the candidates: a headwater error, an
// arithmetic failure and an unknown run kind or inlet option leave none to
// show (the report run drops or leaves out its table for these).
bool has_candidates(const Sizing& s) {
    return s.outcome == Outcome::Completed || s.outcome == Outcome::NoSuitableCondition ||
           s.outcome == Outcome::SearchLimit;
}

// Whether the design values were read: the report run reads them only for a
// run kind it knows.
bool design_was_read(const Sizing& s) { return s.outcome != Outcome::UnknownRunKind; }

std::string_view candidate_label(const Sizing& s, std::size_t k) {
    return CANDIDATE_LABELS[static_cast<std::size_t>(s.INLET - 1)][k];
}

std::string_view test_label(const Sizing& s, const SelectionTest& test) {
    const FlowCondition* condition = find_flow_condition(s.INLET, test.LIMIT);
    return condition != nullptr ? condition->FLOWLABEL : std::string_view("?");
}

std::string_view outcome_word(Outcome outcome) {
    switch (outcome) {
        case Outcome::Completed: return "completed";
        case Outcome::NoSuitableCondition: return "no_suitable_condition";
        case Outcome::HeadwaterError: return "headwater_error";
        case Outcome::UnknownInlet: return "unknown_inlet";
        case Outcome::UnknownRunKind: return "unknown_run_kind";
        case Outcome::SearchLimit: return "search_limit";
        case Outcome::ArithmeticFailure: return "arithmetic_failure";
    }
    return "unknown";
}

std::string_view stop_word(SearchStop stop) {
    switch (stop) {
        case SearchStop::NotSearched: return "not_searched";
        case SearchStop::Converged: return "converged";
        case SearchStop::Zero: return "zero";
        case SearchStop::NotANumber: return "not_a_number";
        case SearchStop::ExhaustedPositive: return "exhausted_positive";
        case SearchStop::ExhaustedNegative: return "exhausted_negative";
    }
    return "unknown";
}

// The same for the candidate table of the text: a search that narrowed a
// sign change (or met an exact zero) found a root; the others did not.
std::string_view stop_text(SearchStop stop) {
    switch (stop) {
        case SearchStop::NotSearched: return "-";
        case SearchStop::Converged:
        case SearchStop::Zero: return "root";
        case SearchStop::NotANumber: return "NaN";
        case SearchStop::ExhaustedPositive: return "none>0";
        case SearchStop::ExhaustedNegative: return "none<0";
    }
    return "?";
}

std::string_view inlet_words(int INLET) {
    switch (INLET) {
        case 1: return "unsubmerged";
        case 2: return "submerged";
        default: return "neither";
    }
}

// ---- text ------------------------------------------------------------------

constexpr std::size_t LINE_WIDTH = 80;

// Whether `word` is a unit written after a number ("m", "m3/s)," ...), which
// stays on the number's line.
bool is_unit(std::string_view word) {
    while (!word.empty() && (word.back() == ')' || word.back() == ',' || word.back() == '.' || word.back() == ';' ||
                             word.back() == ':')) {
        word.remove_suffix(1);
    }
    for (const std::string_view unit : {"m", "m3/s", "m/s", "m/m", "s/m^(1/3)"}) {
        if (word == unit) return true;
    }
    return false;
}

// `text` broken into lines of at most LINE_WIDTH characters at blanks, the
// first line after `first`, the others after `rest` (a word longer than a
// line stays whole, and a number keeps its unit on its line).
std::string wrapped(std::string_view first, std::string_view rest, std::string_view text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view word = text.substr(start, end - start);
        start = end + 1;
        if (word.empty()) continue;
        const bool after_number = !words.empty() && std::isdigit(static_cast<unsigned char>(words.back().back()));
        if (after_number && is_unit(word)) {
            words.back() += ' ';
            words.back() += word;
        } else {
            words.emplace_back(word);
        }
    }
    std::string out(first);
    std::size_t column = first.size();
    bool line_empty = true;
    for (const std::string& word : words) {
        if (!line_empty && column + 1 + word.size() > LINE_WIDTH) {
            out += '\n';
            out += rest;
            column = rest.size();
            line_empty = true;
        }
        if (!line_empty) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        line_empty = false;
    }
    out += '\n';
    return out;
}

std::string padded(std::string_view text, std::size_t width) {
    std::string out(text);
    if (out.size() < width) out.append(width - out.size(), ' ');
    return out;
}

std::string right_aligned(std::string_view text, std::size_t width) {
    std::string out;
    if (text.size() < width) out.append(width - text.size(), ' ');
    out += text;
    return out;
}

std::string title(const Sizing& s) {
    std::string what;
    switch (s.MODE) {
        case WIDTH_SOUGHT: what = "The width of a box culvert of given height"; break;
        case HEIGHT_SOUGHT: what = "The height of a box culvert of given width"; break;
        case DIAMETER_SOUGHT: what = "The diameter of a pipe culvert"; break;
        default: return "No run kind: MODE = " + std::to_string(s.MODE) + "\n";
    }
    if (s.INLET == 1 || s.INLET == 2) return what + ", inlet " + std::string(inlet_words(s.INLET)) + "\n";
    return what + ", inlet option INLET = " + std::to_string(s.INLET) + "\n";
}

std::string result_text(const Sizing& s) {
    const std::string status = " (exit status " + std::to_string(static_cast<int>(s.exit_status())) + ")";
    if (s.outcome == Outcome::Completed) {
        return "Result: " + std::string(s.limiting->FLOWLABEL) + ", " + std::string(dimension_name(s.MODE)) + " " +
               sentence_figure(s.size()) + " m" + status + "\n";
    }
    if (s.outcome == Outcome::SearchLimit) {
        return wrapped("Result: ", "  ",
                       std::string(s.limiting->FLOWLABEL) + ", " + std::string(dimension_name(s.MODE)) + " " +
                           sentence_figure(s.size()) + " m, resting on a search that found no root: " +
                           outcome_sentence(s) + status);
    }
    if (s.outcome == Outcome::NoSuitableCondition) {
        // Each candidate's failing comparison follows the tests, in words.
        return "Result: no flow condition suits this design" + status + "\n";
    }
    return wrapped("Result: ", "  ", "no size: " + outcome_sentence(s) + status);
}

struct DesignRow {
    std::string_view symbol;
    std::string_view words;
    double value;
    std::string_view unit;
};

std::string design_text(const Sizing& s) {
    const DESIGN& d = s.design;
    // The discharge of the crossing, which several barrels share.
    std::vector<DesignRow> rows = {
        {"Q", "design discharge", s.total_Q, " m3/s"}, {"S0", "culvert slope", d.S0, " m/m"},
        {"L", "culvert length", d.CLEN, " m"},   {"HW", "headwater depth", d.HW, " m"},
        {"TW", "tailwater depth", d.TW, " m"},   {"n", "Manning roughness", d.RN, " s/m^(1/3)"},
        {"Ke", "entrance loss", d.KE, ""},       {"Kx", "exit loss", d.KX, ""},
    };
    if (s.MODE == WIDTH_SOUGHT) rows.push_back({"H", "given height", d.GIVEN, " m"});
    if (s.MODE == HEIGHT_SOUGHT) rows.push_back({"B", "given width", d.GIVEN, " m"});
    std::string out = "Design values\n";
    for (const DesignRow& row : rows) {
        out += "  " + padded(row.symbol, 4) + padded(row.words, 20) + shortest_decimal(row.value) +
               std::string(row.unit) + "\n";
    }
    if (s.barrels != 1) out += wrapped("  ", "  ", "Barrels: " + barrels_sentence(s) + "; each is sized and checked with its share.");
    return out;
}

// The size to order, and the catalogue it comes from.
std::string order_text(const Sizing& s) {
    std::string sentence = order_sentence(s);
    if (!sentence.empty() && sentence[0] >= 'a' && sentence[0] <= 'z') sentence[0] = static_cast<char>(sentence[0] - 'a' + 'A');
    std::string heading = "Size to order";
    if (s.barrels != 1) heading += " (" + barrels_sentence(s) + ")";
    std::string out = heading + "\n" + wrapped("  ", "  ", sentence + ".");
    return out;
}

std::string candidates_text(const Sizing& s) {
    const Candidates& r = s.results;
    std::string out = "Candidates\n" + padded("", 8) +
                      right_aligned(std::string(dimension_name(s.MODE)) + " (m)", 12) +
                      "   yc (m)  vc (m/s)        Sc   yn (m)  searches\n";
    bool without_root = false;
    bool not_searched = false;
    for (std::size_t k = 0; k < 3; ++k) {
        // Huge values (a discharge of 1e300) with an exponent, not hundreds of digits.
        out += "  " + padded(candidate_label(s, k), 6) + right_aligned(sentence_figure(r.SIZE[k]), 12) +
               right_aligned(sentence_figure(r.YC[k]), 9) + right_aligned(sentence_figure(r.VC[k]), 10) +
               right_aligned(sentence_figure(r.SC[k], 5), 10) + right_aligned(sentence_figure(r.YN[k]), 9) + "  " +
               std::string(stop_text(r.SIZE_STOP[k])) + ", " + std::string(stop_text(r.YN_STOP[k])) + "\n";
        for (SearchStop stop : {r.SIZE_STOP[k], r.YN_STOP[k]}) {
            not_searched = not_searched || stop == SearchStop::NotSearched;
            without_root = without_root || (!found_root(stop) && stop != SearchStop::NotSearched);
        }
    }
    // The legend names only the stops the table shows besides a root.
    std::string legend = "searches: how the search of the " + std::string(dimension_name(s.MODE)) +
                         " and of the normal depth stopped";
    if (without_root) {
        legend += "; none>0 and none<0: no root, the residual kept its sign through 100 iterations; NaN: "
                  "stopped on an equation that is not a number";
    }
    if (not_searched) legend += "; -: not found by a search";
    out += wrapped("  (", "  ", legend + ")");
    return out;
}

std::string test_heading(const Sizing& s, const SelectionTest& test) {
    std::string line = "  " + std::to_string(test.LIMIT) + "  " + padded(test_label(s, test), 5);
    if (!test.passes) return line + "fails\n";
    if (test.LIMIT == s.trace.LIMIT) return line + "passes: it sets the limiting condition\n";
    return line + "passes, but a later test passes too\n";
}

std::string comparison_line(const Comparison& c) {
    const int decimals = c.subject == Subject::Slope ? 5 : 3;
    const auto [left, right] = side_by_side(c.left, c.right, decimals);
    return "       " + padded(c.holds ? "holds" : "fails", 7) + padded(c.text(), 15) + left + " " +
           std::string(relation_text(c.relation)) + " " + right + "\n";
}

std::string tests_text(const Sizing& s) {
    std::string out = wrapped("", "",
                              "Selection tests of the " + std::string(inlet_words(s.INLET)) +
                                  " inlet, in order: the last that passes sets the limiting condition; "
                                  "CHOSEN is the size an earlier test chose, which a later one must exceed");
    const std::string_view size_name = s.MODE == WIDTH_SOUGHT ? "w" : s.MODE == DIAMETER_SOUGHT ? "D" : "h";
    out += "  (" + std::string(size_name) + ": the candidate's " + std::string(dimension_name(s.MODE)) +
           (s.MODE == WIDTH_SOUGHT ? "; H: the given height" : "") + ")\n";
    for (std::size_t t = 0; t < s.trace.count; ++t) {
        const SelectionTest& test = s.trace.tests[t];
        out += test_heading(s, test);
        for (std::size_t i = 0; i < test.count; ++i) out += comparison_line(test.comparisons[i]);
    }
    if (s.trace.LIMIT == 0) out += "  No test passes.\n";
    return out;
}

std::string failing_text(const Sizing& s) {
    std::string out = "Why no flow condition suits: each candidate's first failing comparison\n";
    for (const std::string& sentence : failing_comparisons(s)) {
        if (!sentence.empty()) out += wrapped("  ", "    ", sentence);
    }
    return out;
}

std::string headwater_text(const Sizing& s) {
    std::string out = "Minimum specific energy (information, not part of the method)\n";
    if (!s.headwater_check) {
        return out + wrapped("  ", "  ", "Not made: the submerged inlet's sizing equations contain HW.");
    }
    const HeadwaterCheck& check = *s.headwater_check;
    const std::size_t k = s.limiting->size_entry;
    // HW as given; what is needed at the report's precision, unless that
    // shows the two alike.
    const std::string HW = shortest_decimal(check.HW);
    std::string needed = sentence_figure(check.needed);
    if (needed == sentence_figure(check.HW)) needed = seven_digit_figure(check.needed);
    out += wrapped("  ", "  ",
                   "The least headwater that drives Q through the " + std::string(dimension_name(s.MODE)) + " " +
                       sentence_figure(s.results.SIZE[k]) + " m is its minimum specific energy yc + vc^2/2g = " +
                       sentence_figure(s.results.YC[k]) + " + " + sentence_figure(s.results.VC[k]) +
                       "^2 / (2 x 9.81) = " + needed + " m.");
    out += wrapped("  ", "  ",
                   "HW = " + HW + " m" +
                       (check.enough ? " is enough." : " is less: the headwater cannot drive this flow."));
    return out;
}

// A changed value as the program writes it: a whole number of millimetres,
// which read back is the value that was sized.
std::string change_value_text(const Suggestion& c) {
    return c.change == Change::Inlet ? std::to_string(static_cast<int>(c.value)) : shortest_decimal(c.value);
}

std::string change_text(const Sizing& s, const Suggestion& c) {
    std::string what;
    switch (c.change) {
        case Change::HW: what = "HW = " + change_value_text(c) + " m"; break;
        case Change::Given:
            what = s.MODE == WIDTH_SOUGHT ? "the given height H = " : "the given width B = ";
            what += change_value_text(c) + " m";
            break;
        case Change::Inlet:
            what = "INLET = " + change_value_text(c) + " (" + std::string(inlet_words(static_cast<int>(c.value))) +
                   " inlet)";
            break;
    }
    return what + ": " + std::string(c.limiting->FLOWLABEL) + ", " + std::string(dimension_name(s.MODE)) + " " +
           sentence_figure(c.size) + " m";
}

// For a size the standard check finds short, the changes that leave the
// method aside, each checked by the standard check: the HW that the
// method's size needs (the size kept), and the least size that HW allows
// (HW kept). Empty for any other sizing.
struct CheckedChange {
    std::string_view keep;  // "size" or "HW"
    double HW = 0.0;
    double size = 0.0;
};

std::vector<CheckedChange> checked_changes(const Sizing& s) {
    std::vector<CheckedChange> changes;
    if (shortfall_of(s) != Shortfall::ShortCheck) return changes;
    if (const std::optional<double> HW = headwater_for_chosen_size(s)) changes.push_back({"size", *HW, s.size()});
    if (s.standard_check->least_size) changes.push_back({"HW", s.design.HW, *s.standard_check->least_size});
    return changes;
}

std::string suggestions_text(const Sizing& s, const std::vector<Suggestion>& changes) {
    const Shortfall shortfall = shortfall_of(s);
    const std::string dimension(dimension_name(s.MODE));
    const std::string given = s.MODE == WIDTH_SOUGHT    ? " or given height"
                              : s.MODE == HEIGHT_SOUGHT ? " or given width"
                                                        : "";
    std::string out = "What to change\n";
    if (shortfall == Shortfall::NoCondition) {
        out += wrapped("  ", "  ", "The nearest values that give a result, each sized again with it:");
    } else {
        out += wrapped("  ", "  ",
                       "The nearest values whose " + dimension +
                           ", sized again with them, has its headwater within HW by the standard check:");
    }
    for (const Suggestion& c : changes) out += wrapped("  - ", "    ", change_text(s, c));
    if (changes.empty()) {
        out += wrapped("  ", "  ",
                       "None found: no HW" + given +
                           " tried outward from the design's (up to ten times it), nor the other inlet option, "
                           "gives one.");
    }
    if (shortfall == Shortfall::ShortCheck) {
        // Changes that keep the method's size or leave the method aside,
        // each checked by the standard check.
        std::vector<std::string> keep;
        for (const CheckedChange& c : checked_changes(s)) {
            if (c.keep == "size") {
                keep.push_back("keep the " + dimension + " " + sentence_figure(c.size) + " m and allow HW = " +
                               shortest_decimal(c.HW) + " m");
            } else {
                keep.push_back("keep HW = " + shortest_decimal(c.HW) + " m and build the least " + dimension +
                               " it allows, " + sentence_figure(c.size) + " m");
            }
        }
        if (!keep.empty()) out += "  Without sizing again, by the standard check:\n";
        for (const std::string& line : keep) out += wrapped("  - ", "    ", line);
    }
    out += wrapped("  ", "  ", "The whole picture: culvert curve --vary HW");
    return out;
}

std::string warnings_text(const Sizing& s) {
    if (s.warnings.empty()) return "Warnings: none\n";
    std::string out = "Warnings\n";
    for (const std::string& warning : s.warnings) out += wrapped("  - ", "    ", warning);
    return out;
}

// ---- JSON --------------------------------------------------------------------

std::string json_design(const Sizing& s) {
    if (!design_was_read(s)) return "null";
    const DESIGN& d = s.design;
    return "{\"Q\": " + json_number(s.total_Q) + ", \"S0\": " + json_number(d.S0) + ", \"L\": " + json_number(d.CLEN) +
           ", \"HW\": " + json_number(d.HW) + ", \"TW\": " + json_number(d.TW) + ", \"n\": " + json_number(d.RN) +
           ", \"Ke\": " + json_number(d.KE) + ", \"Kx\": " + json_number(d.KX) +
           ", \"given\": " + (s.MODE == DIAMETER_SOUGHT ? std::string("null") : json_number(d.GIVEN)) + "}";
}

std::string json_label(const FlowCondition* condition) {
    return condition != nullptr ? json_string(condition->FLOWLABEL) : "null";
}

std::string json_optional_string(const std::string& text) { return text.empty() ? "null" : json_string(text); }

std::string json_candidates(const Sizing& s) {
    if (!has_candidates(s)) return "[]";
    const Candidates& r = s.results;
    const std::vector<std::string> failing = failing_comparisons(s);
    std::string out = "[";
    for (std::size_t k = 0; k < 3; ++k) {
        out += k == 0 ? "\n    " : ",\n    ";
        out += "{\"label\": " + json_string(candidate_label(s, k)) + ", \"size\": " + json_number(r.SIZE[k]) +
               ", \"yc\": " + json_number(r.YC[k]) + ", \"vc\": " + json_number(r.VC[k]) +
               ", \"sc\": " + json_number(r.SC[k]) + ", \"yn\": " + json_number(r.YN[k]) +
               ", \"size_stop\": " + json_string(stop_word(r.SIZE_STOP[k])) +
               ", \"yn_stop\": " + json_string(stop_word(r.YN_STOP[k])) +
               ", \"failing\": " + json_optional_string(k < failing.size() ? failing[k] : std::string()) + "}";
    }
    return out + "\n  ]";
}

std::string json_tests(const Sizing& s) {
    if (s.trace.count == 0) return "[]";
    std::string out = "[";
    for (std::size_t t = 0; t < s.trace.count; ++t) {
        const SelectionTest& test = s.trace.tests[t];
        out += t == 0 ? "\n    " : ",\n    ";
        out += "{\"limit\": " + std::to_string(test.LIMIT) + ", \"label\": " + json_string(test_label(s, test)) +
               ", \"comparisons\": [";
        for (std::size_t i = 0; i < test.count; ++i) {
            const Comparison& c = test.comparisons[i];
            out += i == 0 ? "\n      " : ",\n      ";
            out += "{\"text\": " + json_string(c.text()) + ", \"left\": " + json_number(c.left) +
                   ", \"right\": " + json_number(c.right) + ", \"holds\": " + json_bool(c.holds) + "}";
        }
        out += "\n    ], \"passes\": " + json_bool(test.passes) + "}";
    }
    return out + "\n  ]";
}

std::string json_headwater_check(const Sizing& s) {
    if (!s.headwater_check) return "null";
    const HeadwaterCheck& check = *s.headwater_check;
    return "{\"needed\": " + json_number(check.needed) + ", \"HW\": " + json_number(check.HW) +
           ", \"enough\": " + json_bool(check.enough) + "}";
}

std::string json_standard_check(const Sizing& s) {
    if (!s.standard_check) return "null";
    return standard_check_json(*s.standard_check);
}

std::string json_order(const Sizing& s) {
    if (!s.order) return "null";
    const Order& o = *s.order;
    return "{\"size\": " + (o.size ? json_number(*o.size) : std::string("null")) + ", \"source\": " +
           json_string(o.source) + ", \"set_by\": " + (o.size ? json_string(set_by_word(o.set_by)) : std::string("null")) +
           ", \"barrels\": " + std::to_string(s.barrels) + ", \"q_per_barrel\": " + json_number(s.design.Q) +
           ", \"check\": " + (o.check ? standard_check_json(*o.check) : std::string("null")) +
           ", \"reason\": " + json_optional_string(o.reason) + ", \"sentence\": " + json_string(order_sentence(s)) + "}";
}

std::string json_other_inlet(const Sizing& s) {
    if (!s.other_inlet) return "null";
    const OtherInlet& o = *s.other_inlet;
    return "{\"inlet\": " + std::to_string(o.INLET) + ", \"status\": " + std::to_string(static_cast<int>(o.status)) +
           ", \"outcome\": " + json_string(outcome_word(o.outcome)) + ", \"limiting\": " + json_label(o.limiting) +
           ", \"size\": " + json_number(o.size) + ", \"sentence\": " + json_string(other_inlet_sentence(s)) + "}";
}

std::string json_suggestions(const std::vector<Suggestion>& changes) {
    if (changes.empty()) return "[]";
    std::string out = "[";
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const Suggestion& c = changes[i];
        out += i == 0 ? "\n    " : ",\n    ";
        out += "{\"change\": " + json_string(change_word(c.change)) + ", \"value\": " + json_number(c.value) +
               ", \"limiting\": " + json_label(c.limiting) + ", \"size\": " + json_number(c.size) + "}";
    }
    return out + "\n  ]";
}

// The changes that leave the method aside, as checked_changes gives them;
// the field only where the standard check finds the size short.
std::string json_without_sizing_again(const Sizing& s) {
    if (shortfall_of(s) != Shortfall::ShortCheck) return "";
    const std::vector<CheckedChange> changes = checked_changes(s);
    std::string out = "  \"without_sizing_again\": [";
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const CheckedChange& c = changes[i];
        out += i == 0 ? "\n    " : ",\n    ";
        out += "{\"keep\": " + json_string(c.keep) + ", \"HW\": " + json_number(c.HW) +
               ", \"size\": " + json_number(c.size) + "}";
    }
    return out + (changes.empty() ? "],\n" : "\n  ],\n");
}

std::string json_warnings(const Sizing& s) {
    if (s.warnings.empty()) return "[]";
    std::string out = "[";
    for (std::size_t i = 0; i < s.warnings.size(); ++i) {
        out += i == 0 ? "\n    " : ",\n    ";
        out += json_string(s.warnings[i]);
    }
    return out + "\n  ]";
}

}  // namespace

// Two values shown side by side: at `decimals` places (an exponent from a
// million up), or, where those show the same text (so that the reader could
// not tell which is larger), each to seven significant digits; values alike
// to seven digits show alike.
std::pair<std::string, std::string> side_by_side(double left, double right, int decimals) {
    std::string left_text = sentence_figure(left, decimals);
    std::string right_text = sentence_figure(right, decimals);
    if (left_text == right_text) {
        left_text = seven_digit_figure(left);
        right_text = seven_digit_figure(right);
    }
    return {left_text, right_text};
}


std::string standard_check_text(const StandardCheck& c) {
    std::string out = "Standard check (HDS-5 inlet and outlet control; HW is the allowed headwater)\n";
    const std::string dimension(dimension_name(c.MODE));
    std::string culvert = "The " + dimension + " " + sentence_figure(c.size) + " m";
    if (c.MODE == WIDTH_SOUGHT) culvert += " with the given height " + shortest_decimal(c.given) + " m";
    if (c.MODE == HEIGHT_SOUGHT) culvert += " with the given width " + shortest_decimal(c.given) + " m";
    out += wrapped("  ", "  ", culvert + ", entrance " + std::string(c.entrance->name) + " (" +
                                   std::string(c.entrance->description) + "):");
    out += "    inlet control    HWi = " + sentence_figure(c.hw.inlet) + " m\n";
    out += "    outlet control   HWo = " + sentence_figure(c.hw.outlet) + " m\n";
    out += wrapped("  ", "  ", std::string(control_word(c.hw.control())) + " control governs: it needs HW = " +
                                   sentence_figure(c.hw.controlling()) + " m; the allowed HW = " +
                                   shortest_decimal(c.allowed) + " m " + (c.enough ? "is enough." : "is not enough."));
    out += wrapped("  ", "  ", "The water leaves the barrel " + sentence_figure(c.outlet_depth) + " m deep at " +
                                   sentence_figure(c.outlet_velocity) + " m/s.");
    if (c.least_size) {
        out += wrapped("  ", "  ", "The least " + dimension + " whose headwater is within HW: " +
                                       sentence_figure(*c.least_size) + " m.");
    } else {
        out += wrapped("  ", "  ", "No " + dimension + " from 0.1 m to 10 m has its headwater within HW.");
    }
    return out;
}

std::string standard_check_json(const StandardCheck& c) {
    return "{\"entrance\": " + json_string(c.entrance->name) + ", \"size\": " + json_number(c.size) +
           ", \"hw_inlet\": " + json_number(c.hw.inlet) + ", \"hw_outlet\": " + json_number(c.hw.outlet) +
           ", \"control\": " + json_string(control_word(c.hw.control())) +
           ", \"hw\": " + json_number(c.hw.controlling()) + ", \"allowed\": " + json_number(c.allowed) +
           ", \"enough\": " + json_bool(c.enough) + ", \"outlet_depth\": " + json_number(c.outlet_depth) +
           ", \"outlet_velocity\": " + json_number(c.outlet_velocity) +
           ", \"least_size\": " + (c.least_size ? json_number(*c.least_size) : std::string("null")) + "}";
}

std::string outcome_sentence(const Sizing& s) {
    switch (s.outcome) {
        case Outcome::Completed: return "";
        case Outcome::NoSuitableCondition: return no_condition_sentence(s);
        case Outcome::HeadwaterError: return headwater_sentence(s);
        case Outcome::UnknownInlet: return unknown_inlet_sentence(s.INLET) + "; nothing was sized";
        case Outcome::UnknownRunKind: return unknown_run_kind_sentence(s.MODE) + "; nothing was sized";
        case Outcome::SearchLimit: return s.search_limit;
        case Outcome::ArithmeticFailure:
            return std::string(diagnostic_of(s.results.failure.fault)) + failure_detail(s);
    }
    return "";
}

std::string explanation_text(const Sizing& s) {
    std::string out = title(s) + "\n" + result_text(s);
    if (!design_was_read(s)) return out;
    out += "\n" + design_text(s);
    if (has_candidates(s)) out += "\n" + candidates_text(s);
    if (s.trace.count > 0) out += "\n" + tests_text(s);
    if (s.outcome == Outcome::NoSuitableCondition) out += "\n" + failing_text(s);
    if (const std::string other = other_inlet_sentence(s); !other.empty()) {
        out += "\n" + wrapped("Other inlet option: ", "  ", other);
    }
    if (s.headwater_check) out += "\n" + headwater_text(s);
    if (s.standard_check) out += "\n" + standard_check_text(*s.standard_check);
    if (shortfall_of(s) != Shortfall::None) out += "\n" + suggestions_text(s, suggest_changes(s));
    if (s.order) out += "\n" + order_text(s);
    out += "\n" + warnings_text(s);
    return out;
}

std::string explanation_json(const Sizing& s) {
    std::string out = "{\n";
    out += "  \"mode\": " + std::to_string(s.MODE) + ",\n";
    out += "  \"inlet\": " + std::to_string(s.INLET) + ",\n";
    out += "  \"design\": " + json_design(s) + ",\n";
    out += "  \"status\": " + std::to_string(static_cast<int>(s.exit_status())) + ",\n";
    out += "  \"outcome\": " + json_string(outcome_word(s.outcome)) + ",\n";
    out += "  \"message\": " + json_optional_string(outcome_sentence(s)) + ",\n";
    out += "  \"limiting\": " + json_label(s.limiting) + ",\n";
    out += "  \"size\": " + json_number(s.size()) + ",\n";
    out += "  \"candidates\": " + json_candidates(s) + ",\n";
    out += "  \"tests\": " + json_tests(s) + ",\n";
    out += "  \"headwater_check\": " + json_headwater_check(s) + ",\n";
    out += "  \"standard_check\": " + json_standard_check(s) + ",\n";
    out += "  \"barrels\": " + std::to_string(s.barrels) + ",\n";
    out += "  \"order\": " + json_order(s) + ",\n";
    out += "  \"other_inlet\": " + json_other_inlet(s) + ",\n";
    out += "  \"suggestions\": " + json_suggestions(suggest_changes(s)) + ",\n";
    out += json_without_sizing_again(s);
    out += "  \"warnings\": " + json_warnings(s) + "\n";
    return out + "}\n";
}

}  // namespace culvert
