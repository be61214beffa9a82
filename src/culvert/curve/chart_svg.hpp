#pragma once
// What the curve's pictures share: the page and its plot, the colours, the
// text measured as a sans-serif font draws it at most and wrapped to fit,
// the drawing of SVG elements, the title, axes, grid and caption laid out
// alike, labels placed where they cover the least, and the marked values
// of the horizontal axis. The sizing curve (curve_svg) and the performance
// curve (performance_svg) draw with these.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "culvert/curve/axis_ticks.hpp"

namespace culvert::chart {

// The page and the plot area inside it, in user units (pixels at 100 %).
// The plot lies below the title and above the caption, and the page is as
// tall as their lines need.
inline constexpr double PAGE_WIDTH = 900.0;
inline constexpr double PLOT_LEFT = 80.0;
inline constexpr double PLOT_RIGHT = 680.0;
inline constexpr double PLOT_HEIGHT = 370.0;
inline constexpr double LEGEND_LEFT = 738.0;
// The title's first baseline; the lines of the title and the caption run
// from PLOT_LEFT to TEXT_RIGHT.
inline constexpr double TITLE_BASELINE = 30.0;
inline constexpr double TEXT_RIGHT = PAGE_WIDTH - 20.0;

inline constexpr const char* FONT = "sans-serif";

// Colours told apart with every kind of colour vision (Okabe and Ito): the
// series of a picture (the limiting conditions 1 to 4, the controls), and
// the dashes of its thin lines.
inline constexpr std::array<const char*, 4> SERIES_COLOURS = {"#0072B2", "#E69F00", "#009E73", "#CC79A7"};
inline constexpr std::array<const char*, 3> THIN_DASHES = {"9 4", "2 3", "12 3 2 3"};
// The allowed headwater: red, which no series uses (the palette's
// vermilion read as the outlet control's orange), and dashed, so that it
// is told apart without its colour too.
inline constexpr const char* LIMIT_COLOUR = "#C00000";
inline constexpr const char* GAP_FILL = "#e6e6e6";
inline constexpr const char* GRID = "#d9d9d9";
inline constexpr const char* INK = "#222222";
inline constexpr const char* MUTED = "#555555";

inline constexpr double RESULT_WIDTH = 3.5;
inline constexpr double CANDIDATE_WIDTH = 1.4;

std::string shortest(double value);

// A coordinate: two decimals are a hundredth of a pixel.
std::string coordinate(double value);

// A computed dimension as the report prints it (F10.3), without its blanks.
std::string as_reported(double value);

std::string escaped(std::string_view text);

enum class Weight { Regular, Bold };

// A blank where a line must not break ("HW = 2.2 m" stays whole): written
// between the words that belong together, drawn as a plain blank.
inline constexpr std::string_view NO_BREAK = "\xC2\xA0";

// The words with their blanks made no-break blanks.
std::string unbroken(std::string_view words);
// The words with their no-break blanks made plain blanks, as they are drawn.
std::string plain(std::string_view text);

// How wide a text is drawn at most in a sans-serif font: the measure that
// wraps lines and keeps labels apart and inside the page. A character of
// several bytes counts once.
double text_width(std::string_view text, double font_size, Weight weight = Weight::Regular);

// The text in lines no wider than `width`, broken at blanks (not at
// no-break ones); a word wider than a line is broken between its
// characters. SVG draws a text on one line however long it is.
std::vector<std::string> wrapped(std::string_view text, double font_size, double width,
                                 Weight weight = Weight::Regular);

// The widest of some lines of text.
double widest_line(const std::vector<std::string>& lines, double font_size);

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
std::optional<std::pair<Point, Point>> clip(Point a, Point b, const Box& box);

// A line through data points as runs of page points, clipped to the plot:
// a point that is none (nullopt) breaks the line; a run of one point has no
// neighbour on the plot.
std::vector<std::vector<Point>> clipped_runs(const std::vector<std::optional<Point>>& points, const Mapping& m);

class Drawing {
public:
    void raw(std::string_view text) { out_ += text; }
    void line(double x1, double y1, double x2, double y2, std::string_view stroke, double width,
              std::string_view dashes = "", std::string_view attributes = "");
    void rect(double x, double y, double w, double h, std::string_view attributes);
    void circle(Point centre, double r, std::string_view attributes);
    // A path through page points, M then L.
    void path(const std::vector<Point>& points, std::string_view attributes);
    // anchor: start, middle or end; y is the baseline.
    void text(double x, double y, std::string_view words, double size, std::string_view anchor,
              std::string_view attributes = "");
    // Lines of one text, `leading` apart, the first on the baseline y: one
    // <tspan> a line, each placed itself, as SVG 1.1 readers all place them.
    void text_lines(double x, double y, const std::vector<std::string>& lines, double size, double leading,
                    std::string_view anchor, std::string_view attributes = "");
    std::string take() { return std::move(out_); }

private:
    std::string out_;
};

// A label at the right end of a thin line.
struct SideLabel {
    std::size_t k;
    double x;      // where the text starts
    double y;      // the height of the line it names (the text is centred on it)
    double width;
};

// Pushes labels that would overlap apart, downwards in the order of their
// heights, then back up where the lowest would leave the plot (whose foot is
// at plot_bottom).
void spread(std::vector<SideLabel>& labels, double gap, double plot_bottom);

// Where a label at the end of a line starting at page point `end` begins: to
// the right of the plot where the line reaches it, otherwise just after the
// line's end, inside the plot.
double side_label_x(Point end, double width);

// What a label should not cover: the drawn lines (a bold line weighs more
// than a thin one) and boxes of text already placed.
//
// A label that covers another label, or a line the reader must follow
// along its whole length (the allowed headwater), hides what it covers:
// that weighs COVERS_A_LABEL, and place_label looks farther for a place
// that hides nothing.
inline constexpr double COVERS_A_LABEL = 500.0;
struct Obstacles {
    struct Segment {
        Point a;
        Point b;
        double weight;
    };
    Box plot;  // a label stays inside
    std::vector<Segment> segments;
    std::vector<Box> boxes;

    void add_path(const std::vector<Point>& points, double weight);
    double cost(const Box& box) const;
};

// The place of a label of `width` beside the anchor point: right or left of
// it, above or below, nearer or farther, moved into the plot where it would
// stick out; the first place that covers the least, and never the anchor.
// Where every place near the anchor hides something (COVERS_A_LABEL: a
// crowd of marks), the nearest place above or below that hides nothing,
// as far as the plot's height.
Box place_label(Point anchor, double width, double height, const Obstacles& obstacles);

// The words above and below the plot, wrapped to the page, and where
// everything lies: the plot moves down by the title's extra lines, the page
// grows by all of them.
struct Layout {
    std::vector<std::string> title_lines;
    std::vector<std::string> subtitle_lines;
    std::vector<std::string> fixed_lines;
    std::vector<std::string> note_lines;
    double subtitle_baseline = 0.0;
    double plot_top = 0.0;
    double plot_bottom = 0.0;
    double fixed_baseline = 0.0;
    double note_baseline = 0.0;
    double page_height = 0.0;
};
Layout lay_out(std::string_view title, std::string_view subtitle, std::string_view fixed, std::string_view note);

// One less than the number of lines.
double extra_lines(const std::vector<std::string>& lines);

// The XML declaration, the <svg> element with its size, the title and the
// white ground.
void begin_page(Drawing& svg, const Layout& layout, std::string_view title);

// The grid lines and the ticks of both axes, the vertical one from zero.
void draw_grid(Drawing& svg, const Mapping& m, const TickStep& y_step);

// The titles of the axes, the picture's title and subtitle.
void draw_axis_titles(Drawing& svg, const Layout& layout, std::string_view x_title, std::string_view y_title);
void draw_headings(Drawing& svg, const Layout& layout);

// The caption below the plot: the values held fixed, and what the lines are.
void draw_caption(Drawing& svg, const Layout& layout);

// The outline of the plot, over the lines' ends.
void draw_frame(Drawing& svg, const Layout& layout);

// A label of some words beside an anchor point, where it covers the least,
// in lines that fit the plot, on a white ground; its box becomes an obstacle.
Box draw_label(Drawing& svg, Point anchor, std::string_view words, std::string_view css_class, Obstacles& obstacles);

// The design value: a dashed vertical line, a ringed point, and its entry in
// the legend at baseline y.
void draw_design_line(Drawing& svg, const Mapping& m, double x);
void draw_design_point(Drawing& svg, Point anchor);
void draw_design_legend(Drawing& svg, double y, bool with_point);

// A value of the horizontal axis marked by name: a thin vertical line at x,
// a dot where the picture's value is there (none without one), and a label
// placed where it covers the least.
struct MarkDrawn {
    double x = 0.0;
    std::optional<double> y;
    std::string label;  // "Q100 = 5 m³/s: HW 1.84 m"
};
void draw_mark_lines(Drawing& svg, const Mapping& m, const std::vector<MarkDrawn>& marks);
void draw_mark_labels(Drawing& svg, const Mapping& m, const std::vector<MarkDrawn>& marks, Obstacles& obstacles);
// The legend's entry of the marks at baseline y.
void draw_mark_legend(Drawing& svg, double y);

}  // namespace culvert::chart
