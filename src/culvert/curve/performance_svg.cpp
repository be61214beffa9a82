#include "culvert/curve/performance_svg.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "culvert/curve/axis_ticks.hpp"
#include "culvert/curve/chart_svg.hpp"
#include "culvert/standard/order.hpp"

namespace culvert {

namespace {

using namespace chart;

constexpr std::size_t INLET_SERIES = 0;
constexpr std::size_t OUTLET_SERIES = 1;
constexpr std::array<std::string_view, 2> CONTROL_LABELS = {"inlet control", "outlet control"};
// At the lines' ends, between the plot and the legend.
constexpr std::array<std::string_view, 2> SIDE_LABELS = {"inlet", "outlet"};
constexpr double LIMIT_WIDTH = 1.6;
constexpr const char* LIMIT_DASHES = "8 4";

std::size_t series_of(Control control) { return control == Control::Inlet ? INLET_SERIES : OUTLET_SERIES; }

std::string metres(double value) { return unbroken(shortest(value) + " m"); }

std::string discharge(double Q) { return shortest(Q) + std::string(NO_BREAK) + "m³/s"; }

// "a box culvert 2 m wide and 1.2 m high", "a pipe culvert 1.2 m in diameter"
std::string culvert_words(const PerformanceCurve& curve) {
    const Section section = performance_section(curve.culvert, curve.design);
    if (section.circular) return "pipe culvert " + metres(section.span) + " in diameter";
    return "box culvert " + metres(section.span) + " wide and " + metres(section.rise) + " high";
}

std::string title(const PerformanceCurve& curve) {
    std::string text = "Headwater of a " + culvert_words(curve);
    if (curve.culvert.barrels > 1) text += ", " + std::to_string(curve.culvert.barrels) + " barrels";
    return text;
}

// The culvert and the values held fixed, in the order of INPUT.TXT.
std::string caption(const PerformanceCurve& curve) {
    const PerformanceCulvert& c = curve.culvert;
    const DESIGN& d = curve.design;
    std::string text = "Culvert: " + culvert_words(curve) + ", " + std::string(c.entrance->description) + " (" +
                       std::string(c.entrance->name) + ")";
    if (c.barrels > 1) {
        text += ", " + std::to_string(c.barrels) + " barrels side by side, each carrying " +
                unbroken("Q/" + std::to_string(c.barrels));
    }
    if (!c.order_source.empty()) {
        text += "; the size to order from the " +
                (c.order_source == SHIPPED_SOURCE ? std::string("shipped catalogue") : "catalogue " + c.order_source) +
                " for " + unbroken("Q = " + shortest(d.Q)) + std::string(NO_BREAK) + "m³/s";
    }
    text += ". Held fixed: " + unbroken("S0 = " + shortest(d.S0)) + ", " + unbroken("L = " + shortest(d.CLEN) + " m") +
            ", " + unbroken("TW = " + shortest(d.TW) + " m") + ", " + unbroken("n = " + shortest(d.RN)) + ", " +
            unbroken("Ke = " + shortest(d.KE)) + ", " + unbroken("Kx = " + shortest(d.KX)) + "; allowed " +
            unbroken("HW = " + shortest(d.HW) + " m") + ".";
    return text;
}

bool finite(const PerformancePoint& point) {
    return std::isfinite(point.hw_inlet) && std::isfinite(point.hw_outlet) && std::isfinite(point.hw);
}

// The controlling headwater as bold runs, each in the colour of its
// control; where the control changes between two points, the line changes
// colour where the two controls' lines cross.
std::vector<std::pair<std::size_t, std::vector<Point>>> controlling_runs(const PerformanceCurve& curve,
                                                                          const Mapping& m) {
    std::vector<std::pair<std::size_t, std::vector<Point>>> runs;
    const auto add = [&](std::size_t series, Point a, Point b) {
        const Point pa = m.page(a);
        const Point pb = m.page(b);
        const bool joins = !runs.empty() && runs.back().first == series && runs.back().second.back().x == pa.x &&
                           runs.back().second.back().y == pa.y;
        if (!joins) runs.push_back({series, {pa}});
        runs.back().second.push_back(pb);
    };
    const std::vector<PerformancePoint>& p = curve.points;
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        if (!finite(p[i]) || !finite(p[i + 1])) continue;
        const Point a{p[i].Q, p[i].hw};
        const Point b{p[i + 1].Q, p[i + 1].hw};
        if (p[i].control == p[i + 1].control) {
            add(series_of(p[i].control), a, b);
            continue;
        }
        // outlet - inlet changes sign between the points.
        const double before = p[i].hw_outlet - p[i].hw_inlet;
        const double after = p[i + 1].hw_outlet - p[i + 1].hw_inlet;
        const double t = std::clamp(before / (before - after), 0.0, 1.0);
        const Point cross{a.x + t * (b.x - a.x), p[i].hw_inlet + t * (p[i + 1].hw_inlet - p[i].hw_inlet)};
        add(series_of(p[i].control), a, cross);
        add(series_of(p[i + 1].control), cross, b);
    }
    return runs;
}

// The largest headwater on the vertical axis: the controlling one, the
// design's, the marks' and HW, though no thin line draws the axis beyond
// twice the largest controlling headwater.
double largest_plotted(const PerformanceCurve& curve, bool design_shown) {
    double controlling = curve.design.HW;
    double thin = 0.0;
    for (const PerformancePoint& point : curve.points) {
        if (!finite(point)) continue;
        controlling = std::max(controlling, point.hw);
        thin = std::max(thin, std::max(point.hw_inlet, point.hw_outlet));
    }
    if (design_shown && finite(curve.design_point)) controlling = std::max(controlling, curve.design_point.hw);
    for (const PerformanceMark& mark : curve.marks) {
        if (finite(mark.point)) controlling = std::max(controlling, mark.point.hw);
    }
    return std::max(controlling, std::min(thin, 2.0 * controlling));
}

std::string headwater_words(const PerformancePoint& point) {
    if (!finite(point)) return "no headwater";
    return "HW " + unbroken(as_reported(point.hw) + " m") + " (" + control_word(point.control) + " control)";
}

}  // namespace

std::string performance_svg(const PerformanceCurve& curve) {
    const std::vector<PerformancePoint>& points = curve.points;
    const double x_low = points.front().Q;
    const double x_high = points.back().Q;
    const PerformancePoint& design = curve.design_point;
    const bool design_shown = design.Q >= x_low && design.Q <= x_high;
    const bool design_marked = design_shown && finite(design);
    const int barrels = curve.culvert.barrels;

    const std::string crossing = barrels > 1 ? " of the crossing" : "";
    std::string note =
        "Thin lines: the headwater by inlet control and by outlet control; bold: the controlling headwater, in the "
        "colour of its control; red dashes: the allowed headwater";
    if (!design_shown) note += ". The design discharge " + unbroken("Q = ") + discharge(design.Q) + " lies outside this range";
    const Layout layout = lay_out(
        title(curve),
        "Headwater against the discharge Q" + crossing + ": " + std::to_string(points.size()) + " points from " +
            shortest(x_low) + " to " + discharge(x_high) +
            (barrels > 1 ? ", Q/" + std::to_string(barrels) + " through each barrel" : std::string()) +
            ", by the inlet- and outlet-control equations",
        caption(curve), note + ".");
    const double plot_top = layout.plot_top;
    const double plot_bottom = layout.plot_bottom;

    const double largest = largest_plotted(curve, design_shown) * 1.03;
    const TickStep y_step = choose_tick_step(largest > 0.0 ? largest : 1.0, 6);
    const Mapping m{x_low, x_high, 0.0, step_ceiling(largest > 0.0 ? largest : 1.0, y_step), plot_top, plot_bottom};
    const std::string ink = std::string("fill=\"") + INK + "\"";
    const std::string bold = "font-weight=\"bold\" " + ink;

    std::vector<MarkDrawn> marks;
    for (const PerformanceMark& mark : curve.marks) {
        std::optional<double> y;
        if (finite(mark.point)) y = mark.point.hw;
        marks.push_back({mark.point.Q, y, unbroken(mark.name + " = ") + discharge(mark.point.Q) + ": " +
                                              headwater_words(mark.point)});
    }

    Drawing svg;
    begin_page(svg, layout, title(curve));
    Obstacles obstacles;
    obstacles.plot = {PLOT_LEFT, plot_top, PLOT_RIGHT, plot_bottom};

    draw_grid(svg, m, y_step);
    if (design_shown) draw_design_line(svg, m, design.Q);
    draw_mark_lines(svg, m, marks);

    // The allowed headwater, under the curves; no label hides it.
    const double limit_y = m.py(curve.design.HW);
    svg.line(PLOT_LEFT, limit_y, PLOT_RIGHT, limit_y, LIMIT_COLOUR, LIMIT_WIDTH, LIMIT_DASHES, "class=\"allowed\"");
    obstacles.add_path({{PLOT_LEFT, limit_y}, {PLOT_RIGHT, limit_y}}, COVERS_A_LABEL);

    // The headwater by each control: thin lines, clipped to the plot.
    std::vector<SideLabel> labels;
    std::array<bool, 2> shown_thin{};
    for (const std::size_t k : {INLET_SERIES, OUTLET_SERIES}) {
        std::vector<std::optional<Point>> line;
        for (const PerformancePoint& point : points) {
            const double hw = k == INLET_SERIES ? point.hw_inlet : point.hw_outlet;
            if (std::isfinite(hw)) {
                line.push_back(Point{point.Q, hw});
            } else {
                line.push_back(std::nullopt);
            }
        }
        const std::vector<std::vector<Point>> runs = clipped_runs(line, m);
        shown_thin[k] = !runs.empty();
        for (const std::vector<Point>& run : runs) {
            if (run.size() >= 2) {
                svg.path(run, std::string("class=\"") + (k == INLET_SERIES ? "inlet" : "outlet") + "\" stroke=\"" +
                                  SERIES_COLOURS[k] + "\" stroke-width=\"" + coordinate(CANDIDATE_WIDTH) +
                                  "\" stroke-dasharray=\"" + THIN_DASHES[k] + "\"");
            } else {
                svg.circle(run.front(), 1.5, std::string("fill=\"") + SERIES_COLOURS[k] + "\"");
            }
            obstacles.add_path(run, 1.0);
        }
        if (runs.empty()) continue;
        const Point end = runs.back().back();
        const double width = text_width(SIDE_LABELS[k], 12.0);
        labels.push_back({k, side_label_x(end, width), end.y, width});
    }

    // The controlling headwater: bold, in the colour of its control.
    std::array<bool, 2> shown_control{};
    for (const auto& [series, run] : controlling_runs(curve, m)) {
        shown_control[series] = true;
        svg.path(run, std::string("class=\"controlling\" stroke=\"") + SERIES_COLOURS[series] + "\" stroke-width=\"" +
                          coordinate(RESULT_WIDTH) + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"");
        obstacles.add_path(run, 4.0);
    }

    draw_frame(svg, layout);

    spread(labels, 14.0, plot_bottom);
    for (const SideLabel& label : labels) {
        svg.text(label.x, label.y + 4.0, SIDE_LABELS[label.k], 12.0, "start",
                 std::string("class=\"control-label\" fill=\"") + SERIES_COLOURS[label.k] + "\"");
        obstacles.boxes.push_back({label.x, label.y - 8.0, label.x + label.width, label.y + 6.0});
    }

    // The allowed headwater's label, above its line at the left, or below
    // it where the plot's top is too near.
    {
        const std::string words = "allowed " + unbroken("HW = " + shortest(curve.design.HW) + " m");
        const double width = text_width(words, 12.0);
        const double baseline = limit_y - 16.0 < plot_top ? limit_y + 15.0 : limit_y - 5.0;
        const Box box{PLOT_LEFT + 4.0, baseline - 12.0, PLOT_LEFT + 10.0 + width, baseline + 4.0};
        svg.rect(box.x_min, box.y_min, box.x_max - box.x_min, box.y_max - box.y_min,
                 "fill=\"#ffffff\" fill-opacity=\"0.85\"");
        svg.text(PLOT_LEFT + 7.0, baseline, words, 12.0, "start",
                 std::string("class=\"allowed-label\" fill=\"") + LIMIT_COLOUR + "\"");
        obstacles.boxes.push_back(box);
    }

    // The design point and the marks, labelled where they cover the least.
    if (design_shown) {
        Point anchor{m.px(design.Q), plot_top + 40.0};
        if (design_marked) anchor.y = m.py(design.hw);
        draw_label(svg, anchor, "design " + unbroken("Q = ") + discharge(design.Q) + ": " + headwater_words(design),
                   "design-label", obstacles);
        if (design_marked) draw_design_point(svg, anchor);
    }
    draw_mark_labels(svg, m, marks, obstacles);

    draw_axis_titles(svg, layout, "Discharge Q" + crossing + " (m³/s)", "Headwater HW (m)");
    draw_headings(svg, layout);

    // Legend: the controls the bold line shows, the thin lines, the allowed
    // headwater, the design and the marks.
    double y = plot_top + 8.0;
    if (shown_control[0] || shown_control[1]) {
        svg.text(LEGEND_LEFT, y, "Controlling", 12.0, "start", bold);
        y += 4.0;
        for (const std::size_t k : {INLET_SERIES, OUTLET_SERIES}) {
            if (!shown_control[k]) continue;
            y += 18.0;
            svg.line(LEGEND_LEFT, y - 4.0, LEGEND_LEFT + 28.0, y - 4.0, SERIES_COLOURS[k], RESULT_WIDTH);
            svg.text(LEGEND_LEFT + 36.0, y, CONTROL_LABELS[k], 12.0, "start", "class=\"legend-control\" " + ink);
        }
        y += 30.0;
    }
    if (shown_thin[0] || shown_thin[1]) {
        svg.text(LEGEND_LEFT, y, "By each control", 12.0, "start", bold);
        y += 4.0;
        for (const std::size_t k : {INLET_SERIES, OUTLET_SERIES}) {
            if (!shown_thin[k]) continue;
            y += 18.0;
            svg.line(LEGEND_LEFT, y - 4.0, LEGEND_LEFT + 28.0, y - 4.0, SERIES_COLOURS[k], CANDIDATE_WIDTH,
                     THIN_DASHES[k]);
            svg.text(LEGEND_LEFT + 36.0, y, CONTROL_LABELS[k], 12.0, "start", "class=\"legend-thin\" " + ink);
        }
        y += 30.0;
    }
    svg.line(LEGEND_LEFT, y - 4.0, LEGEND_LEFT + 28.0, y - 4.0, LIMIT_COLOUR, LIMIT_WIDTH, LIMIT_DASHES);
    svg.text(LEGEND_LEFT + 36.0, y, "Allowed HW", 12.0, "start", ink);
    y += 26.0;
    if (design_shown) {
        draw_design_legend(svg, y, design_marked);
        y += 22.0;
    }
    if (!marks.empty()) draw_mark_legend(svg, y);

    draw_caption(svg, layout);
    svg.raw("</svg>\n");
    return svg.take();
}

}  // namespace culvert
