#include "culvert/curve/curve_svg.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "culvert/curve/axis_ticks.hpp"
#include "culvert/decimal/decimal_text.hpp"
#include "culvert/report/report_writer.hpp"
#include "culvert/text/line_output.hpp"

namespace culvert {

namespace {

// The page and the plot area inside it, in user units (pixels at 100 %).
// The plot lies below the title and above the caption, and the page is as
// tall as their lines need.
constexpr double PAGE_WIDTH = 900.0;
constexpr double PLOT_LEFT = 80.0;
constexpr double PLOT_RIGHT = 680.0;
constexpr double PLOT_HEIGHT = 370.0;
constexpr double LEGEND_LEFT = 738.0;
// The title's first baseline; the lines of the title and the caption run
// from PLOT_LEFT to TEXT_RIGHT.
constexpr double TITLE_BASELINE = 30.0;
constexpr double TEXT_RIGHT = PAGE_WIDTH - 20.0;

constexpr const char* FONT = "sans-serif";

// Colours told apart with every kind of colour vision (Okabe and Ito): the
// limiting conditions 1 to 4 of the inlet option, and the three candidates in
// the colours of the conditions they give.
constexpr std::array<const char*, 4> CONDITION_COLOURS = {"#0072B2", "#E69F00", "#009E73", "#CC79A7"};
constexpr std::array<const char*, 3> CANDIDATE_DASHES = {"9 4", "2 3", "12 3 2 3"};
constexpr const char* GAP_FILL = "#e6e6e6";
constexpr const char* GRID = "#d9d9d9";
constexpr const char* INK = "#222222";
constexpr const char* MUTED = "#555555";

constexpr double RESULT_WIDTH = 3.5;
constexpr double CANDIDATE_WIDTH = 1.4;

std::string shortest(double value) { return shortest_decimal(value); }

// A coordinate: two decimals are a hundredth of a pixel.
std::string coordinate(double value) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    std::string text = buffer;
    if (text == "-0.00") text = "0.00";
    return text;
}

// A computed dimension as the report prints it (F10.3), without its blanks.
std::string as_reported(double value) {
    std::string field = fixed_field(value, 10, 3);
    field.erase(0, field.find_first_not_of(' '));
    return field;
}

std::string escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c; break;
        }
    }
    return out;
}

// The advances of the printable ASCII characters, blank to tilde, in
// thousandths of an em: the larger of DejaVu Sans (the sans-serif of most
// Linux systems, and the widest of the common ones) and Liberation Sans (the
// widths of Arial and Helvetica), rounded up. Measured with them, a line is
// no wider in any of these fonts than its measure says.
constexpr std::array<std::uint16_t, 95> REGULAR_ADVANCES = {
    318, 401, 460, 838, 637, 951, 780, 275, 391, 391, 500, 838, 318, 361, 318, 337,    //  !"#$%&'()*+,-./
    637, 637, 637, 637, 637, 637, 637, 637, 637, 637, 337, 337, 838, 838, 838, 557,    // 0123456789:;<=>?
    1016, 685, 687, 723, 771, 667, 611, 778, 752, 295, 500, 667, 558, 863, 749, 788,   // @ABCDEFGHIJKLMNO
    667, 788, 723, 667, 611, 732, 685, 989, 686, 667, 686, 391, 337, 391, 838, 557,    // PQRSTUVWXYZ[\]^_
    500, 613, 635, 550, 635, 616, 353, 635, 634, 278, 278, 580, 278, 975, 634, 612,    // `abcdefghijklmno
    635, 635, 412, 521, 393, 634, 592, 818, 592, 592, 525, 637, 337, 637, 838,         // pqrstuvwxyz{|}~
};
constexpr std::array<std::uint16_t, 95> BOLD_ADVANCES = {
    349, 457, 521, 838, 696, 1002, 873, 307, 458, 458, 523, 838, 380, 416, 380, 366,   //  !"#$%&'()*+,-./
    696, 696, 696, 696, 696, 696, 696, 696, 696, 696, 400, 400, 838, 838, 838, 611,    // 0123456789:;<=>?
    1000, 774, 763, 734, 831, 684, 684, 821, 837, 373, 557, 775, 638, 996, 837, 851,   // @ABCDEFGHIJKLMNO
    733, 851, 771, 721, 683, 813, 774, 1104, 771, 725, 726, 458, 366, 458, 838, 557,   // PQRSTUVWXYZ[\]^_
    500, 675, 716, 593, 716, 679, 436, 716, 712, 343, 343, 666, 343, 1042, 712, 688,   // `abcdefghijklmno
    716, 716, 494, 596, 479, 712, 652, 924, 646, 652, 583, 712, 366, 712, 838,         // pqrstuvwxyz{|}~
};
// Any other character (³, an accented letter) counts as wider than these
// fonts draw it.
constexpr double OTHER_ADVANCE = 1000.0;

enum class Weight { Regular, Bold };

// A blank where a line must not break ("HW = 2.2 m" stays whole): written
// between the words that belong together, drawn as a plain blank.
constexpr std::string_view NO_BREAK = "\xC2\xA0";

bool starts_character(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

// The words with their blanks made no-break blanks.
std::string unbroken(std::string_view words) {
    std::string out;
    for (const char c : words) {
        if (c == ' ') {
            out += NO_BREAK;
        } else {
            out += c;
        }
    }
    return out;
}

// The words with their no-break blanks made plain blanks, as they are drawn.
std::string plain(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i, NO_BREAK.size()) == NO_BREAK) {
            out += ' ';
            i += NO_BREAK.size() - 1;
        } else {
            out += text[i];
        }
    }
    return out;
}

// How wide a text is drawn at most in a sans-serif font: the measure that
// wraps lines and keeps labels apart and inside the page. A character of
// several bytes counts once.
double text_width(std::string_view text, double font_size, Weight weight = Weight::Regular) {
    const std::array<std::uint16_t, 95>& advances = weight == Weight::Bold ? BOLD_ADVANCES : REGULAR_ADVANCES;
    double thousandths = 0.0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte < 0x7F) {
            thousandths += advances[byte - 0x20];
        } else if (text.substr(i, NO_BREAK.size()) == NO_BREAK) {
            thousandths += advances[0];
            i += NO_BREAK.size() - 1;
        } else if (starts_character(text[i])) {
            thousandths += OTHER_ADVANCE;
        }
    }
    return thousandths / 1000.0 * font_size;
}

// The text in lines no wider than `width`, broken at blanks (not at
// no-break ones); a word wider than a line is broken between its
// characters. SVG draws a text on one line however long it is.
std::vector<std::string> wrapped(std::string_view text, double font_size, double width,
                                 Weight weight = Weight::Regular) {
    const auto fits = [&](std::string_view line) { return text_width(line, font_size, weight) <= width; };
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t blank = std::min(text.find(' ', start), text.size());
        std::string_view word = text.substr(start, blank - start);
        start = blank + 1;
        if (word.empty()) continue;
        if (!line.empty() && fits(line + " " + std::string(word))) {
            line += " " + std::string(word);
            continue;
        }
        if (!line.empty()) lines.push_back(std::move(line));
        // The longest head of the word that fits, and never less than a character.
        while (!fits(word)) {
            std::size_t cut = 1;
            while (cut < word.size() && !starts_character(word[cut])) ++cut;
            for (std::size_t next = cut + 1; next <= word.size(); ++next) {
                if (next < word.size() && !starts_character(word[next])) continue;
                if (!fits(word.substr(0, next))) break;
                cut = next;
            }
            if (cut == word.size()) break;
            lines.emplace_back(word.substr(0, cut));
            word.remove_prefix(cut);
        }
        line = std::string(word);
    }
    if (!line.empty() || lines.empty()) lines.push_back(std::move(line));
    for (std::string& each : lines) each = plain(each);
    return lines;
}

std::string counted(const std::string& reason, int count) {
    return reason + " (" + std::to_string(count) + (count == 1 ? " point)" : " points)");
}

std::string_view sought_words(int MODE) {
    switch (MODE) {
        case WIDTH_SOUGHT: return "width";
        case HEIGHT_SOUGHT: return "height";
        default: return "diameter";
    }
}

std::string_view inlet_words(int INLET) { return INLET == 1 ? "unsubmerged" : "submerged"; }

std::size_t condition_index(const FlowCondition& condition) {
    return static_cast<std::size_t>(condition.FLOWCODE % 10 - 1);
}

struct Point {
    double x;
    double y;
};

// A rectangle, in data or in page coordinates.
struct Box {
    double x_min;
    double y_min;
    double x_max;
    double y_max;
};

// From data values to the page.
struct Mapping {
    double x_low;
    double x_high;
    double y_low;
    double y_high;
    double top;  // of the plot on the page
    double bottom;

    double px(double x) const { return PLOT_LEFT + (x - x_low) / (x_high - x_low) * (PLOT_RIGHT - PLOT_LEFT); }
    double py(double y) const { return bottom - (y - y_low) / (y_high - y_low) * (bottom - top); }
    Point page(Point data) const { return {px(data.x), py(data.y)}; }
    Box data_box() const { return {x_low, y_low, x_high, y_high}; }
};

// The part of the segment a-b inside the box (Liang and Barsky), or nothing.
std::optional<std::pair<Point, Point>> clip(Point a, Point b, const Box& box) {
    double enter = 0.0;
    double leave = 1.0;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const std::array<std::pair<double, double>, 4> edges = {{
        {-dx, a.x - box.x_min}, {dx, box.x_max - a.x}, {-dy, a.y - box.y_min}, {dy, box.y_max - a.y}}};
    for (const auto& [p, q] : edges) {
        if (p == 0.0) {
            if (q < 0.0) return std::nullopt;
        } else {
            const double t = q / p;
            if (p < 0.0) {
                enter = std::max(enter, t);
            } else {
                leave = std::min(leave, t);
            }
        }
    }
    if (enter > leave) return std::nullopt;
    return std::pair{Point{a.x + enter * dx, a.y + enter * dy}, Point{a.x + leave * dx, a.y + leave * dy}};
}

class Drawing {
public:
    void raw(std::string_view text) { out_ += text; }

    void line(double x1, double y1, double x2, double y2, std::string_view stroke, double width,
              std::string_view dashes = "", std::string_view attributes = "") {
        out_ += "<line ";
        if (!attributes.empty()) out_ += std::string(attributes) + " ";
        out_ += "x1=\"" + coordinate(x1) + "\" y1=\"" + coordinate(y1) + "\" x2=\"" + coordinate(x2) +
                "\" y2=\"" + coordinate(y2) + "\" stroke=\"" + std::string(stroke) + "\" stroke-width=\"" +
                coordinate(width) + "\"";
        if (!dashes.empty()) out_ += " stroke-dasharray=\"" + std::string(dashes) + "\"";
        out_ += "/>\n";
    }

    void rect(double x, double y, double w, double h, std::string_view attributes) {
        out_ += "<rect x=\"" + coordinate(x) + "\" y=\"" + coordinate(y) + "\" width=\"" + coordinate(w) +
                "\" height=\"" + coordinate(h) + "\" " + std::string(attributes) + "/>\n";
    }

    void circle(Point centre, double r, std::string_view attributes) {
        out_ += "<circle cx=\"" + coordinate(centre.x) + "\" cy=\"" + coordinate(centre.y) + "\" r=\"" +
                coordinate(r) + "\" " + std::string(attributes) + "/>\n";
    }

    // A path through page points, M then L.
    void path(const std::vector<Point>& points, std::string_view attributes) {
        out_ += "<path d=\"";
        for (std::size_t i = 0; i < points.size(); ++i) {
            out_ += i == 0 ? "M" : " L";
            out_ += coordinate(points[i].x) + " " + coordinate(points[i].y);
        }
        out_ += "\" fill=\"none\" " + std::string(attributes) + "/>\n";
    }

    // anchor: start, middle or end; y is the baseline.
    void text(double x, double y, std::string_view words, double size, std::string_view anchor,
              std::string_view attributes = "") {
        out_ += "<text x=\"" + coordinate(x) + "\" y=\"" + coordinate(y) + "\" font-family=\"" + FONT +
                "\" font-size=\"" + coordinate(size) + "\" text-anchor=\"" + std::string(anchor) + "\"";
        if (!attributes.empty()) out_ += " " + std::string(attributes);
        out_ += ">" + escaped(words) + "</text>\n";
    }

    // Lines of one text, `leading` apart, the first on the baseline y: one
    // <tspan> a line, each placed itself, as SVG 1.1 readers all place them.
    void text_lines(double x, double y, const std::vector<std::string>& lines, double size, double leading,
                    std::string_view anchor, std::string_view attributes = "") {
        if (lines.size() == 1) {
            text(x, y, lines.front(), size, anchor, attributes);
            return;
        }
        out_ += "<text x=\"" + coordinate(x) + "\" y=\"" + coordinate(y) + "\" font-family=\"" + FONT +
                "\" font-size=\"" + coordinate(size) + "\" text-anchor=\"" + std::string(anchor) + "\"";
        if (!attributes.empty()) out_ += " " + std::string(attributes);
        out_ += ">";
        for (std::size_t i = 0; i < lines.size(); ++i) {
            out_ += "<tspan x=\"" + coordinate(x) + "\" y=\"" + coordinate(y + leading * static_cast<double>(i)) +
                    "\">" + escaped(lines[i]) + "</tspan>";
        }
        out_ += "</text>\n";
    }

    std::string take() { return std::move(out_); }

private:
    std::string out_;
};

// The largest value of the vertical axis: the results, the design point and
// the candidates, though no candidate draws the axis beyond twice the
// largest result.
double largest_plotted(const Curve& curve, bool design_shown) {
    double result = 0.0;
    double candidate = 0.0;
    for (const CurvePoint& point : curve.points) {
        if (point.status == PointStatus::Ok) result = std::max(result, point.size);
        for (std::size_t k = 0; k < 3; ++k) {
            if (candidate_found(point, k) && point.results.SIZE[k] > 0.0) {
                candidate = std::max(candidate, point.results.SIZE[k]);
            }
        }
    }
    if (design_shown && curve.design_point.status == PointStatus::Ok) {
        result = std::max(result, curve.design_point.size);
    }
    if (result > 0.0) return std::max(result, std::min(candidate, 2.0 * result));
    return candidate > 0.0 ? candidate : 1.0;
}

// A run of points without a result, as an x span halfway to the neighbouring
// points, with the short reason they share (or none).
struct GapSpan {
    double left;
    double right;
    std::string_view reason;
};

std::vector<GapSpan> gap_spans(const Curve& curve) {
    std::vector<GapSpan> spans;
    const std::vector<CurvePoint>& p = curve.points;
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (p[i].status == PointStatus::Ok) continue;
        const double left = i == 0 ? p[i].x : (p[i - 1].x + p[i].x) / 2.0;
        const double right = i + 1 == p.size() ? p[i].x : (p[i].x + p[i + 1].x) / 2.0;
        if (i > 0 && p[i - 1].status != PointStatus::Ok) {
            spans.back().right = right;
            if (spans.back().reason != p[i].short_reason) spans.back().reason = "";
        } else {
            spans.push_back({left, right, p[i].short_reason});
        }
    }
    return spans;
}

struct ResultSegment {
    Point a;
    Point b;
    std::size_t colour;
};

// The result drawn between neighbouring points that both have one: in the
// colour of their condition, split halfway where CR1 meets CR2 (the same
// candidate, so the same line); not at all where the limiting condition
// jumps to another candidate.
std::vector<ResultSegment> result_segments(const Curve& curve, const Mapping& m) {
    std::vector<ResultSegment> segments;
    const std::vector<CurvePoint>& p = curve.points;
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        if (p[i].status != PointStatus::Ok || p[i + 1].status != PointStatus::Ok) continue;
        const Point a = m.page({p[i].x, p[i].size});
        const Point b = m.page({p[i + 1].x, p[i + 1].size});
        const std::size_t colour_a = condition_index(*p[i].condition);
        const std::size_t colour_b = condition_index(*p[i + 1].condition);
        if (colour_a == colour_b) {
            segments.push_back({a, b, colour_a});
        } else if (p[i].condition->size_entry == p[i + 1].condition->size_entry) {
            const Point middle{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
            segments.push_back({a, middle, colour_a});
            segments.push_back({middle, b, colour_b});
        }
    }
    return segments;
}

struct CandidateLabel {
    std::size_t k;
    double x;      // where the text starts
    double y;      // the height of the line it names (the text is centred on it)
    double width;
};

// Pushes labels that would overlap apart, downwards in the order of their
// heights, then back up where the lowest would leave the plot (whose foot is
// at plot_bottom).
void spread(std::vector<CandidateLabel>& labels, double gap, double plot_bottom) {
    std::sort(labels.begin(), labels.end(), [](const auto& a, const auto& b) { return a.y < b.y; });
    const auto side_by_side = [](const CandidateLabel& a, const CandidateLabel& b) {
        return a.x < b.x + b.width + 2.0 && b.x < a.x + a.width + 2.0;
    };
    for (std::size_t i = 1; i < labels.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (side_by_side(labels[i], labels[j])) labels[i].y = std::max(labels[i].y, labels[j].y + gap);
        }
    }
    for (std::size_t i = labels.size(); i-- > 0;) {
        double lowest = plot_bottom - 6.0;
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
            if (side_by_side(labels[i], labels[j])) lowest = std::min(lowest, labels[j].y - gap);
        }
        labels[i].y = std::min(labels[i].y, lowest);
    }
}

std::string given_words(const Curve& curve) {
    if (curve.MODE == WIDTH_SOUGHT) return unbroken("height H = " + shortest(curve.design.GIVEN) + " m");
    if (curve.MODE == HEIGHT_SOUGHT) return unbroken("width B = " + shortest(curve.design.GIVEN) + " m");
    return "";
}

std::string title(const Curve& curve) {
    switch (curve.MODE) {
        case WIDTH_SOUGHT:
            return "Width of a box culvert " + unbroken(shortest(curve.design.GIVEN) + " m") + " high, " +
                   std::string(inlet_words(curve.INLET)) + " inlet";
        case HEIGHT_SOUGHT:
            return "Height of a box culvert " + unbroken(shortest(curve.design.GIVEN) + " m") + " wide, " +
                   std::string(inlet_words(curve.INLET)) + " inlet";
        default: return "Diameter of a pipe culvert, " + std::string(inlet_words(curve.INLET)) + " inlet";
    }
}

std::string with_unit(double value, const QuantityInfo& info) {
    std::string text = shortest(value);
    if (!info.unit.empty()) text += std::string(NO_BREAK) + std::string(info.unit);
    return text;
}

// The design values that stay as read, in the order of INPUT.TXT.
std::string fixed_values(const Curve& curve) {
    struct Entry {
        std::string_view name;
        std::optional<Quantity> quantity;  // the quantity when a curve can vary the value
        double value;
        std::string_view unit;
    };
    const DESIGN& d = curve.design;
    const std::array<Entry, 8> entries = {{
        {"Q", Quantity::Q, d.Q, " m³/s"},
        {"S0", Quantity::S0, d.S0, ""},
        {"L", std::nullopt, d.CLEN, " m"},
        {"HW", Quantity::HW, d.HW, " m"},
        {"TW", Quantity::TW, d.TW, " m"},
        {"n", Quantity::n, d.RN, ""},
        {"Ke", std::nullopt, d.KE, ""},
        {"Kx", std::nullopt, d.KX, ""},
    }};
    std::string text = "Held fixed: ";
    bool first = true;
    for (const Entry& entry : entries) {
        if (entry.quantity == curve.quantity) continue;
        if (!first) text += ", ";
        first = false;
        text += unbroken(std::string(entry.name) + " = " + shortest(entry.value) + std::string(entry.unit));
    }
    if (curve.MODE != DIAMETER_SOUGHT) text += ", " + unbroken("given ") + given_words(curve);
    return text;
}

// The candidate's line in page coordinates: runs between points whose search
// found a root, clipped to the plot; a run of one point has no neighbour.
std::vector<std::vector<Point>> candidate_runs(const Curve& curve, std::size_t k, const Mapping& m) {
    std::vector<std::vector<Point>> runs;
    std::optional<Point> previous;
    for (const CurvePoint& point : curve.points) {
        if (!candidate_found(point, k)) {
            previous.reset();
            continue;
        }
        const Point here{point.x, point.results.SIZE[k]};
        if (previous) {
            if (const auto part = clip(*previous, here, m.data_box())) {
                const Point a = m.page(part->first);
                const Point b = m.page(part->second);
                const bool joins = !runs.empty() && runs.back().back().x == a.x && runs.back().back().y == a.y;
                if (!joins) runs.push_back({a});
                runs.back().push_back(b);
            }
        } else if (here.y <= m.y_high) {
            runs.push_back({m.page(here)});
        }
        previous = here;
    }
    return runs;
}

struct ResultLines {
    std::vector<std::pair<std::size_t, std::vector<Point>>> runs;  // colour, page points
    std::vector<std::pair<std::size_t, Point>> dots;                // points with no line on either side
};

ResultLines result_lines(const Curve& curve, const Mapping& m) {
    ResultLines lines;
    for (const ResultSegment& segment : result_segments(curve, m)) {
        const bool joins = !lines.runs.empty() && lines.runs.back().first == segment.colour &&
                           lines.runs.back().second.back().x == segment.a.x &&
                           lines.runs.back().second.back().y == segment.a.y;
        if (!joins) lines.runs.push_back({segment.colour, {segment.a}});
        lines.runs.back().second.push_back(segment.b);
    }
    const std::vector<CurvePoint>& p = curve.points;
    const auto on_line = [&](std::size_t i, std::size_t j) {
        return p[i].status == PointStatus::Ok && p[j].status == PointStatus::Ok &&
               p[i].condition->size_entry == p[j].condition->size_entry;
    };
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (p[i].status != PointStatus::Ok) continue;
        if ((i > 0 && on_line(i - 1, i)) || (i + 1 < p.size() && on_line(i, i + 1))) continue;
        lines.dots.emplace_back(condition_index(*p[i].condition), m.page({p[i].x, p[i].size}));
    }
    return lines;
}

// What a label should not cover: the drawn lines (the result weighs more
// than a candidate) and boxes of text already placed.
struct Obstacles {
    struct Segment {
        Point a;
        Point b;
        double weight;
    };
    Box plot;  // a label stays inside
    std::vector<Segment> segments;
    std::vector<Box> boxes;

    void add_path(const std::vector<Point>& points, double weight) {
        for (std::size_t i = 0; i + 1 < points.size(); ++i) segments.push_back({points[i], points[i + 1], weight});
        if (points.size() == 1) segments.push_back({points[0], points[0], weight});
    }

    double cost(const Box& box) const {
        const Box inside{plot.x_min + 3.0, plot.y_min + 3.0, plot.x_max - 3.0, plot.y_max - 3.0};
        double total = 0.0;
        if (box.x_min < inside.x_min || box.x_max > inside.x_max || box.y_min < inside.y_min ||
            box.y_max > inside.y_max) {
            total += 1000.0;
        }
        for (const Segment& segment : segments) {
            if (clip(segment.a, segment.b, box)) total += segment.weight;
        }
        for (const Box& other : boxes) {
            if (box.x_min < other.x_max && other.x_min < box.x_max && box.y_min < other.y_max &&
                other.y_min < box.y_max) {
                total += 500.0;
            }
        }
        return total;
    }
};

// The place of a label of `width` beside the anchor point: right or left of
// it, above or below, nearer or farther, moved into the plot where it would
// stick out; the first place that covers the least, and never the anchor.
Box place_label(Point anchor, double width, double height, const Obstacles& obstacles) {
    const Box anchor_box{anchor.x - 6.0, anchor.y - 6.0, anchor.x + 6.0, anchor.y + 6.0};
    std::optional<Box> best;
    double best_cost = 0.0;
    for (const double rise : {-6.0, 6.0, -26.0, 26.0, -46.0, 46.0, -66.0, 66.0}) {
        for (const bool right : {true, false}) {
            double x_min = right ? anchor.x + 9.0 : anchor.x - 9.0 - width;
            x_min = std::max(PLOT_LEFT + 4.0, std::min(x_min, PLOT_RIGHT - 4.0 - width));
            const double y_min = rise < 0.0 ? anchor.y + rise - height : anchor.y + rise;
            const Box box{x_min, y_min, x_min + width, y_min + height};
            double cost = obstacles.cost(box);
            if (box.x_min < anchor_box.x_max && anchor_box.x_min < box.x_max && box.y_min < anchor_box.y_max &&
                anchor_box.y_min < box.y_max) {
                cost += 2000.0;
            }
            if (!best || cost < best_cost) {
                best = box;
                best_cost = cost;
            }
        }
    }
    return *best;
}

// What the lines and the shading of the plot are: only those the plot
// shows (a range without a result has no bold line; one where no candidate's
// search found a root, no thin one either).
std::string line_note(const Curve& curve, bool has_gaps) {
    std::size_t candidates_drawn = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        const bool found = std::any_of(curve.points.begin(), curve.points.end(),
                                       [k](const CurvePoint& point) { return candidate_found(point, k); });
        if (found) ++candidates_drawn;
    }
    std::vector<std::string> parts;
    if (candidates_drawn == 3) parts.emplace_back("thin lines: the three candidate flow conditions");
    if (candidates_drawn > 0 && candidates_drawn < 3) parts.emplace_back("thin lines: the candidate flow conditions");
    if (has_result(curve)) parts.emplace_back("bold: the size of the limiting condition");
    if (has_gaps) parts.emplace_back("shaded: no result");
    std::string note;
    for (const std::string& part : parts) note += (note.empty() ? "" : "; ") + part;
    if (!note.empty()) note[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
    return note;
}

}  // namespace

std::string curve_svg(const Curve& curve) {
    const QuantityInfo& info = quantity_info(curve.quantity);
    const std::vector<CurvePoint>& points = curve.points;
    const double x_low = points.front().x;
    const double x_high = points.back().x;
    const CurvePoint& design = curve.design_point;
    const bool design_shown = design.x >= x_low && design.x <= x_high;
    const bool design_marked = design_shown && design.status == PointStatus::Ok;
    const std::vector<GapSpan> gaps = gap_spans(curve);
    const std::string_view sought = sought_words(curve.MODE);
    const std::string design_value = unbroken(std::string(info.name) + " = ") + with_unit(design.x, info);

    // The words above and below the plot, wrapped to the page; the plot
    // moves down by the title's extra lines, the page grows by all of them.
    const double text_width_available = TEXT_RIGHT - PLOT_LEFT;
    const std::vector<std::string> title_lines = wrapped(title(curve), 17.0, text_width_available, Weight::Bold);
    const std::vector<std::string> subtitle_lines = wrapped(
        "Computed " + std::string(sought) + " against the " + std::string(info.words) + " " + std::string(info.name) +
            ": " + std::to_string(points.size()) + " points from " + shortest(x_low) + " to " +
            with_unit(x_high, info) + ", each sized as its report would be",
        12.0, text_width_available);
    std::string note = line_note(curve, !gaps.empty());
    if (!design_shown) note += ". The design value " + design_value + " lies outside this range";
    const std::vector<std::string> fixed_lines = wrapped(fixed_values(curve), 12.0, text_width_available);
    const std::vector<std::string> note_lines = wrapped(note + ".", 12.0, text_width_available);
    const auto extra_lines = [](const std::vector<std::string>& lines) {
        return static_cast<double>(lines.size() - 1);
    };
    const double subtitle_baseline = TITLE_BASELINE + 21.0 * extra_lines(title_lines) + 22.0;
    const double plot_top = subtitle_baseline + 16.0 * extra_lines(subtitle_lines) + 18.0;
    const double plot_bottom = plot_top + PLOT_HEIGHT;
    const double fixed_baseline = plot_bottom + 72.0;
    const double note_baseline = fixed_baseline + 16.0 * extra_lines(fixed_lines) + 20.0;
    const double page_height = note_baseline + 16.0 * extra_lines(note_lines) + 28.0;

    const double largest = largest_plotted(curve, design_shown) * 1.03;
    const TickStep y_step = choose_tick_step(largest, 6);
    const Mapping m{x_low, x_high, 0.0, step_ceiling(largest, y_step), plot_top, plot_bottom};
    const std::size_t family = static_cast<std::size_t>(curve.INLET - 1);
    const std::string ink = std::string("fill=\"") + INK + "\"";
    const std::string bold = "font-weight=\"bold\" " + ink;

    Drawing svg;
    svg.raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    svg.raw("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + coordinate(PAGE_WIDTH) +
            "\" height=\"" + coordinate(page_height) + "\" viewBox=\"0 0 " + coordinate(PAGE_WIDTH) + " " +
            coordinate(page_height) + "\">\n");
    svg.raw("<title>" + escaped(plain(title(curve))) + "</title>\n");
    svg.rect(0, 0, PAGE_WIDTH, page_height, "fill=\"#ffffff\"");

    // Gaps first, under the grid and the lines.
    Obstacles obstacles;
    obstacles.plot = {PLOT_LEFT, plot_top, PLOT_RIGHT, plot_bottom};
    for (const GapSpan& gap : gaps) {
        const double x1 = m.px(gap.left);
        const double x2 = std::max(m.px(gap.right), x1 + 1.0);
        svg.rect(x1, plot_top, x2 - x1, plot_bottom - plot_top, std::string("class=\"gap\" fill=\"") + GAP_FILL + "\"");
        // Named where there is room: why these points have no result.
        const std::string words = gap.reason.empty() ? "no result" : std::string(gap.reason);
        const double width = text_width(words, 11.0);
        if (x2 - x1 >= width + 8.0) {
            const double middle = (x1 + x2) / 2.0;
            svg.text(middle, plot_top + 16.0, words, 11.0, "middle",
                     std::string("fill=\"") + MUTED + "\" font-style=\"italic\"");
            obstacles.boxes.push_back({middle - width / 2.0, plot_top + 5.0, middle + width / 2.0, plot_top + 20.0});
        }
    }

    // Grid and ticks.
    for (const Tick& tick : ticks_between(x_low, x_high, choose_tick_step(x_high - x_low, 8))) {
        const double x = m.px(tick.value);
        svg.line(x, plot_top, x, plot_bottom, GRID, 1.0, "", "class=\"x-grid\"");
        svg.line(x, plot_bottom, x, plot_bottom + 5.0, INK, 1.0);
        svg.text(x, plot_bottom + 19.0, tick.label, 12.0, "middle", "class=\"x-tick\" " + ink);
    }
    for (const Tick& tick : ticks_between(0.0, m.y_high, y_step)) {
        const double y = m.py(tick.value);
        svg.line(PLOT_LEFT, y, PLOT_RIGHT, y, GRID, 1.0, "", "class=\"y-grid\"");
        svg.line(PLOT_LEFT - 5.0, y, PLOT_LEFT, y, INK, 1.0);
        svg.text(PLOT_LEFT - 8.0, y + 4.0, tick.label, 12.0, "end", "class=\"y-tick\" " + ink);
    }
    if (design_shown) {
        const double x = m.px(design.x);
        svg.line(x, plot_top, x, plot_bottom, MUTED, 1.0, "3 3", "class=\"design-value\"");
    }

    // The candidates: thin lines, clipped to the plot, labelled at their last points.
    std::vector<CandidateLabel> labels;
    std::array<bool, 3> shown_candidates{};
    for (std::size_t k = 0; k < 3; ++k) {
        const std::vector<std::vector<Point>> runs = candidate_runs(curve, k, m);
        shown_candidates[k] = !runs.empty();
        const std::string colour = CONDITION_COLOURS[k];
        for (const std::vector<Point>& run : runs) {
            if (run.size() >= 2) {
                svg.path(run, "class=\"candidate\" stroke=\"" + colour + "\" stroke-width=\"" +
                                  coordinate(CANDIDATE_WIDTH) + "\" stroke-dasharray=\"" + CANDIDATE_DASHES[k] + "\"");
            } else {
                svg.circle(run.front(), 1.5, "class=\"candidate\" fill=\"" + colour + "\"");
            }
            obstacles.add_path(run, 1.0);
        }
        if (runs.empty()) continue;
        // At the right of the plot, or where the line ends inside it.
        const Point end = runs.back().back();
        const double width = text_width(CANDIDATE_LABELS[family][k], 12.0);
        const double x = end.x >= PLOT_RIGHT - 0.5 ? PLOT_RIGHT + 6.0 : std::min(end.x + 5.0, PLOT_RIGHT - 4.0 - width);
        labels.push_back({k, x, end.y, width});
    }

    // The result: bold, in the colour of its limiting condition.
    const ResultLines result = result_lines(curve, m);
    for (const auto& [colour, run] : result.runs) {
        svg.path(run, std::string("class=\"result\" stroke=\"") + CONDITION_COLOURS[colour] + "\" stroke-width=\"" +
                          coordinate(RESULT_WIDTH) + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"");
        obstacles.add_path(run, 4.0);
    }
    for (const auto& [colour, centre] : result.dots) {
        svg.circle(centre, RESULT_WIDTH * 0.75, std::string("class=\"result\" fill=\"") + CONDITION_COLOURS[colour] + "\"");
        obstacles.add_path({centre}, 4.0);
    }

    // The frame over the lines' ends.
    svg.rect(PLOT_LEFT, plot_top, PLOT_RIGHT - PLOT_LEFT, plot_bottom - plot_top,
             std::string("fill=\"none\" stroke=\"") + INK + "\" stroke-width=\"1\"");

    // Candidate labels, kept apart.
    spread(labels, 14.0, plot_bottom);
    for (const CandidateLabel& label : labels) {
        svg.text(label.x, label.y + 4.0, CANDIDATE_LABELS[family][label.k], 12.0, "start",
                 std::string("class=\"candidate-label\" fill=\"") + CONDITION_COLOURS[label.k] + "\"");
        obstacles.boxes.push_back({label.x, label.y - 8.0, label.x + label.width, label.y + 6.0});
    }

    // No result anywhere: say so, and why, on a ground of its own inside the plot.
    if (!has_result(curve)) {
        const std::string heading = "No result anywhere in this range";
        const double widest = PLOT_RIGHT - PLOT_LEFT - 28.0;
        std::vector<std::vector<std::string>> reasons;
        double width = text_width(heading, 16.0, Weight::Bold);
        double height = 30.0;
        for (const auto& [reason, count] : reasons_without_result(curve)) {
            reasons.push_back(wrapped(counted(reason, count), 13.0, widest));
            for (const std::string& line : reasons.back()) width = std::max(width, text_width(line, 13.0));
            height += 20.0 + 16.0 * extra_lines(reasons.back());
        }
        const double middle = (PLOT_LEFT + PLOT_RIGHT) / 2.0;
        const Box box{middle - width / 2.0 - 10.0, (plot_top + plot_bottom - height) / 2.0,
                      middle + width / 2.0 + 10.0, (plot_top + plot_bottom + height) / 2.0};
        svg.rect(box.x_min, box.y_min, box.x_max - box.x_min, box.y_max - box.y_min,
                 std::string("fill=\"#ffffff\" fill-opacity=\"0.9\" stroke=\"") + MUTED + "\" stroke-width=\"1\"");
        obstacles.boxes.push_back(box);
        double y = box.y_min + 22.0;
        svg.text(middle, y, heading, 16.0, "middle", "class=\"no-result\" " + bold);
        for (const std::vector<std::string>& lines : reasons) {
            y += 20.0;
            svg.text_lines(middle, y, lines, 13.0, 16.0, "middle", ink);
            y += 16.0 * extra_lines(lines);
        }
    }

    // The design point, and its label where it covers the least, in lines
    // that fit the plot.
    if (design_shown) {
        const double x = m.px(design.x);
        std::string words = "design " + design_value + ": ";
        Point anchor{x, plot_top + 40.0};
        if (design_marked) {
            words += std::string(design.condition->FLOWLABEL) + ", " + std::string(sought) + " " +
                     unbroken(as_reported(design.size) + " m");
            anchor.y = m.py(design.size);
        } else {
            words += "no result (" + design.reason + ")";
        }
        const std::vector<std::string> lines = wrapped(words, 12.0, PLOT_RIGHT - PLOT_LEFT - 14.0);
        double width = 0.0;
        for (const std::string& line : lines) width = std::max(width, text_width(line, 12.0));
        const Box box = place_label(anchor, width + 6.0, 17.0 + 15.0 * extra_lines(lines), obstacles);
        svg.rect(box.x_min, box.y_min, box.x_max - box.x_min, box.y_max - box.y_min,
                 "fill=\"#ffffff\" fill-opacity=\"0.85\"");
        svg.text_lines(box.x_min + 3.0, box.y_min + 12.5, lines, 12.0, 15.0, "start", "class=\"design-label\" " + ink);
        if (design_marked) {
            svg.circle(anchor, 5.0, std::string("class=\"design\" fill=\"#ffffff\" stroke=\"") + INK +
                                        "\" stroke-width=\"2\"");
        }
    }

    // Axis titles.
    svg.text((PLOT_LEFT + PLOT_RIGHT) / 2.0, plot_bottom + 42.0, info.axis, 13.0, "middle", ink);
    const std::string y_title = "Computed " + std::string(sought) + " (m)";
    svg.raw("<text transform=\"translate(24 " + coordinate((plot_top + plot_bottom) / 2.0) +
            ") rotate(-90)\" x=\"0\" y=\"0\" font-family=\"" + FONT +
            "\" font-size=\"13.00\" text-anchor=\"middle\" " + ink + ">" + escaped(y_title) + "</text>\n");

    // Title and subtitle.
    svg.text_lines(PLOT_LEFT, TITLE_BASELINE, title_lines, 17.0, 21.0, "start", bold);
    svg.text_lines(PLOT_LEFT, subtitle_baseline, subtitle_lines, 12.0, 16.0, "start",
                   std::string("fill=\"") + MUTED + "\"");

    // Legend: what the picture shows of the limiting conditions' colours, the
    // candidates' lines, the gaps and the design.
    std::array<bool, 4> shown_conditions{};
    for (const CurvePoint& point : points) {
        if (point.status == PointStatus::Ok) shown_conditions[condition_index(*point.condition)] = true;
    }
    double y = plot_top + 8.0;
    if (std::find(shown_conditions.begin(), shown_conditions.end(), true) != shown_conditions.end()) {
        svg.text(LEGEND_LEFT, y, "Result", 12.0, "start", bold);
        y += 4.0;
        for (const FlowCondition& condition : FLOW_CONDITIONS) {
            if (condition.FLOWCODE / 10 != curve.INLET || !shown_conditions[condition_index(condition)]) continue;
            y += 18.0;
            svg.line(LEGEND_LEFT, y - 4.0, LEGEND_LEFT + 28.0, y - 4.0, CONDITION_COLOURS[condition_index(condition)],
                     RESULT_WIDTH);
            svg.text(LEGEND_LEFT + 36.0, y, condition.FLOWLABEL, 12.0, "start", "class=\"legend-condition\" " + ink);
        }
        y += 30.0;
    }
    if (std::find(shown_candidates.begin(), shown_candidates.end(), true) != shown_candidates.end()) {
        svg.text(LEGEND_LEFT, y, "Candidates", 12.0, "start", bold);
        y += 4.0;
        for (std::size_t k = 0; k < 3; ++k) {
            if (!shown_candidates[k]) continue;
            y += 18.0;
            svg.line(LEGEND_LEFT, y - 4.0, LEGEND_LEFT + 28.0, y - 4.0, CONDITION_COLOURS[k], CANDIDATE_WIDTH,
                     CANDIDATE_DASHES[k]);
            svg.text(LEGEND_LEFT + 36.0, y, CANDIDATE_LABELS[family][k], 12.0, "start",
                     "class=\"legend-candidate\" " + ink);
        }
        y += 30.0;
    }
    if (!gaps.empty()) {
        svg.rect(LEGEND_LEFT, y - 11.0, 28.0, 14.0, std::string("fill=\"") + GAP_FILL + "\"");
        svg.text(LEGEND_LEFT + 36.0, y, "No result", 12.0, "start", ink);
        y += 22.0;
    }
    if (design_shown) {
        svg.line(LEGEND_LEFT + 14.0, y - 12.0, LEGEND_LEFT + 14.0, y + 4.0, MUTED, 1.0, "3 3");
        if (design_marked) {
            svg.circle({LEGEND_LEFT + 14.0, y - 4.0}, 5.0, std::string("fill=\"#ffffff\" stroke=\"") + INK +
                                                              "\" stroke-width=\"2\"");
        }
        svg.text(LEGEND_LEFT + 36.0, y, "Design", 12.0, "start", ink);
    }

    // Caption: the values held fixed, what the lines are, and the design when outside the range.
    svg.text_lines(PLOT_LEFT, fixed_baseline, fixed_lines, 12.0, 16.0, "start", ink);
    svg.text_lines(PLOT_LEFT, note_baseline, note_lines, 12.0, 16.0, "start",
                   std::string("class=\"line-note\" fill=\"") + MUTED + "\"");

    svg.raw("</svg>\n");
    return svg.take();
}

}  // namespace culvert
