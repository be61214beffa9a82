#include "culvert/curve/curve_svg.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "culvert/curve/axis_ticks.hpp"
#include "culvert/curve/chart_svg.hpp"
#include "culvert/decimal/decimal_text.hpp"
#include "culvert/standard/order.hpp"

namespace culvert {

namespace {

using namespace chart;

// The limiting conditions 1 to 4 of the inlet option, and the three candidates in
// the colours of the conditions they give.
constexpr const std::array<const char*, 4>& CONDITION_COLOURS = SERIES_COLOURS;
constexpr const std::array<const char*, 3>& CANDIDATE_DASHES = THIN_DASHES;
constexpr double ORDER_WIDTH = 1.6;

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
    for (const CurveMark& mark : curve.marks) {
        if (mark.point.status == PointStatus::Ok) result = std::max(result, mark.point.size);
    }
    // The sizes to order, which are at least the results where both are.
    for (const CurvePoint& point : curve.points) {
        if (point.order) result = std::max(result, *point.order);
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
    if (curve.barrels > 1) {
        text += "; " + std::to_string(curve.barrels) + " barrels side by side share the discharge, each sized for " +
                unbroken("Q/" + std::to_string(curve.barrels));
    }
    return text;
}

// The candidate's line in page coordinates: runs between points whose search
// found a root, clipped to the plot; a run of one point has no neighbour.
std::vector<std::vector<Point>> candidate_runs(const Curve& curve, std::size_t k, const Mapping& m) {
    std::vector<std::optional<Point>> points;
    for (const CurvePoint& point : curve.points) {
        if (candidate_found(point, k)) {
            points.push_back(Point{point.x, point.results.SIZE[k]});
        } else {
            points.push_back(std::nullopt);
        }
    }
    return clipped_runs(points, m);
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


// The sizes to order as steps: level from a point to the next, then up or
// down to the next point's size; broken where a point has none.
std::vector<std::vector<Point>> order_steps(const Curve& curve, const Mapping& m) {
    std::vector<std::vector<Point>> runs;
    const std::vector<CurvePoint>& p = curve.points;
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (!p[i].order) continue;
        const Point here = m.page({p[i].x, *p[i].order});
        if (i == 0 || !p[i - 1].order) {
            runs.push_back({here});
            continue;
        }
        runs.back().push_back(m.page({p[i].x, *p[i - 1].order}));
        runs.back().push_back(here);
    }
    return runs;
}

bool has_order(const Curve& curve) {
    return std::any_of(curve.points.begin(), curve.points.end(), [](const CurvePoint& point) { return point.order; });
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
    if (has_order(curve)) {
        parts.emplace_back("black steps: the size to order from the " +
                           (curve.order_source == SHIPPED_SOURCE ? std::string("shipped catalogue")
                                                             : "catalogue " + curve.order_source));
    }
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

    // The words above and below the plot, wrapped to the page.
    std::string note = line_note(curve, !gaps.empty());
    if (!design_shown) note += ". The design value " + design_value + " lies outside this range";
    const Layout layout = lay_out(
        title(curve),
        "Computed " + std::string(sought) + " against the " + std::string(info.words) + " " + std::string(info.name) +
            ": " + std::to_string(points.size()) + " points from " + shortest(x_low) + " to " +
            with_unit(x_high, info) + ", each sized as its report would be",
        fixed_values(curve), note + ".");
    const double plot_top = layout.plot_top;
    const double plot_bottom = layout.plot_bottom;

    const double largest = largest_plotted(curve, design_shown) * 1.03;
    const TickStep y_step = choose_tick_step(largest, 6);
    const Mapping m{x_low, x_high, 0.0, step_ceiling(largest, y_step), plot_top, plot_bottom};
    const std::size_t family = static_cast<std::size_t>(curve.INLET - 1);
    const std::string ink = std::string("fill=\"") + INK + "\"";
    const std::string bold = "font-weight=\"bold\" " + ink;

    // The marked discharges, with the size there.
    std::vector<MarkDrawn> marks;
    for (const CurveMark& mark : curve.marks) {
        std::string words = unbroken(mark.name + " = ") + with_unit(mark.point.x, info) + ": ";
        std::optional<double> y;
        if (mark.point.status == PointStatus::Ok) {
            words += std::string(sought) + " " + unbroken(as_reported(mark.point.size) + " m");
            y = mark.point.size;
        } else {
            words += "no result (" + std::string(mark.point.short_reason) + ")";
        }
        if (mark.point.order) words += ", to order " + unbroken(shortest(*mark.point.order) + " m");
        marks.push_back({mark.point.x, y, words});
    }

    Drawing svg;
    begin_page(svg, layout, title(curve));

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

    draw_grid(svg, m, y_step);
    if (design_shown) draw_design_line(svg, m, design.x);
    draw_mark_lines(svg, m, marks);

    // The candidates: thin lines, clipped to the plot, labelled at their last points.
    std::vector<SideLabel> labels;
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
        labels.push_back({k, side_label_x(end, width), end.y, width});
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

    // The sizes to order: thin black steps over the result.
    const std::vector<std::vector<Point>> steps = order_steps(curve, m);
    for (const std::vector<Point>& run : steps) {
        if (run.size() >= 2) {
            svg.path(run, std::string("class=\"order\" stroke=\"") + INK + "\" stroke-width=\"" + coordinate(ORDER_WIDTH) + "\"");
        } else {
            svg.circle(run.front(), 2.0, std::string("class=\"order\" fill=\"") + INK + "\"");
        }
        obstacles.add_path(run, 2.0);
    }

    // The frame over the lines' ends.
    draw_frame(svg, layout);

    // Candidate labels, kept apart.
    spread(labels, 14.0, plot_bottom);
    for (const SideLabel& label : labels) {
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
        std::string words = "design " + design_value + ": ";
        Point anchor{m.px(design.x), plot_top + 40.0};
        if (design_marked) {
            words += std::string(design.condition->FLOWLABEL) + ", " + std::string(sought) + " " +
                     unbroken(as_reported(design.size) + " m");
            anchor.y = m.py(design.size);
        } else {
            words += "no result (" + design.reason + ")";
        }
        draw_label(svg, anchor, words, "design-label", obstacles);
        if (design_marked) draw_design_point(svg, anchor);
    }
    draw_mark_labels(svg, m, marks, obstacles);

    // Axis titles, title and subtitle.
    const std::string x_title = curve.barrels > 1 && curve.quantity == Quantity::Q
                                    ? "Discharge Q of the crossing (m³/s)"
                                    : std::string(info.axis);
    draw_axis_titles(svg, layout, x_title, "Computed " + std::string(sought) + " (m)");
    draw_headings(svg, layout);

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
    if (!steps.empty()) {
        svg.path({{LEGEND_LEFT, y}, {LEGEND_LEFT + 14.0, y}, {LEGEND_LEFT + 14.0, y - 8.0}, {LEGEND_LEFT + 28.0, y - 8.0}},
                 std::string("stroke=\"") + INK + "\" stroke-width=\"" + coordinate(ORDER_WIDTH) + "\"");
        svg.text(LEGEND_LEFT + 36.0, y, "Size to order", 12.0, "start", ink);
        y += 22.0;
    }
    if (!gaps.empty()) {
        svg.rect(LEGEND_LEFT, y - 11.0, 28.0, 14.0, std::string("fill=\"") + GAP_FILL + "\"");
        svg.text(LEGEND_LEFT + 36.0, y, "No result", 12.0, "start", ink);
        y += 22.0;
    }
    if (design_shown) {
        draw_design_legend(svg, y, design_marked);
        y += 22.0;
    }
    if (!marks.empty()) draw_mark_legend(svg, y);

    // Caption: the values held fixed, what the lines are, and the design when outside the range.
    draw_caption(svg, layout);

    svg.raw("</svg>\n");
    return svg.take();
}

}  // namespace culvert
