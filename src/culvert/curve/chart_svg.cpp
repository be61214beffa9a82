#include "culvert/curve/chart_svg.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "culvert/decimal/decimal_text.hpp"
#include "culvert/report/report_writer.hpp"
#include "culvert/text/utf8.hpp"

namespace culvert::chart {

namespace {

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

bool starts_character(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

}  // namespace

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

// Text as XML holds it: the markup characters escaped, and a byte that is
// not well-formed UTF-8 or a control character XML does not allow (a mark's
// name typed in another encoding, say) replaced with U+FFFD, so that the
// picture stays readable.
std::string escaped(std::string_view text) {
    constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') {
                    out += REPLACEMENT;
                } else if (const std::size_t length = utf8_sequence(text, i); length > 0) {
                    out.append(text.substr(i, length));
                    i += length;
                    continue;
                } else {
                    out += REPLACEMENT;
                }
                break;
        }
        ++i;
    }
    return out;
}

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
double text_width(std::string_view text, double font_size, Weight weight) {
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
std::vector<std::string> wrapped(std::string_view text, double font_size, double width, Weight weight) {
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
void Drawing::line(double x1, double y1, double x2, double y2, std::string_view stroke, double width,
          std::string_view dashes, std::string_view attributes) {
    out_ += "<line ";
    if (!attributes.empty()) out_ += std::string(attributes) + " ";
    out_ += "x1=\"" + coordinate(x1) + "\" y1=\"" + coordinate(y1) + "\" x2=\"" + coordinate(x2) +
            "\" y2=\"" + coordinate(y2) + "\" stroke=\"" + std::string(stroke) + "\" stroke-width=\"" +
            coordinate(width) + "\"";
    if (!dashes.empty()) out_ += " stroke-dasharray=\"" + std::string(dashes) + "\"";
    out_ += "/>\n";
}

void Drawing::rect(double x, double y, double w, double h, std::string_view attributes) {
    out_ += "<rect x=\"" + coordinate(x) + "\" y=\"" + coordinate(y) + "\" width=\"" + coordinate(w) +
            "\" height=\"" + coordinate(h) + "\" " + std::string(attributes) + "/>\n";
}

void Drawing::circle(Point centre, double r, std::string_view attributes) {
    out_ += "<circle cx=\"" + coordinate(centre.x) + "\" cy=\"" + coordinate(centre.y) + "\" r=\"" +
            coordinate(r) + "\" " + std::string(attributes) + "/>\n";
}

void Drawing::path(const std::vector<Point>& points, std::string_view attributes) {
    out_ += "<path d=\"";
    for (std::size_t i = 0; i < points.size(); ++i) {
        out_ += i == 0 ? "M" : " L";
        out_ += coordinate(points[i].x) + " " + coordinate(points[i].y);
    }
    out_ += "\" fill=\"none\" " + std::string(attributes) + "/>\n";
}

void Drawing::text(double x, double y, std::string_view words, double size, std::string_view anchor,
          std::string_view attributes) {
    out_ += "<text x=\"" + coordinate(x) + "\" y=\"" + coordinate(y) + "\" font-family=\"" + FONT +
            "\" font-size=\"" + coordinate(size) + "\" text-anchor=\"" + std::string(anchor) + "\"";
    if (!attributes.empty()) out_ += " " + std::string(attributes);
    out_ += ">" + escaped(words) + "</text>\n";
}

void Drawing::text_lines(double x, double y, const std::vector<std::string>& lines, double size, double leading,
                std::string_view anchor, std::string_view attributes) {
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


void spread(std::vector<SideLabel>& labels, double gap, double plot_bottom) {
    std::sort(labels.begin(), labels.end(), [](const auto& a, const auto& b) { return a.y < b.y; });
    const auto side_by_side = [](const SideLabel& a, const SideLabel& b) {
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
void Obstacles::add_path(const std::vector<Point>& points, double weight) {
    for (std::size_t i = 0; i + 1 < points.size(); ++i) segments.push_back({points[i], points[i + 1], weight});
    if (points.size() == 1) segments.push_back({points[0], points[0], weight});
}

double Obstacles::cost(const Box& box) const {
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

Box place_label(Point anchor, double width, double height, const Obstacles& obstacles) {
    const Box anchor_box{anchor.x - 6.0, anchor.y - 6.0, anchor.x + 6.0, anchor.y + 6.0};
    std::optional<Box> best;
    double best_cost = 0.0;
    const auto consider = [&](double rise) {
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
    };
    for (const double rise : {-6.0, 6.0, -26.0, 26.0, -46.0, 46.0, -66.0, 66.0}) consider(rise);
    // Farther, a step at a time, where everything near hides something.
    const double plot_height = obstacles.plot.y_max - obstacles.plot.y_min;
    for (double rise = 86.0; best_cost >= COVERS_A_LABEL && rise <= plot_height; rise += 20.0) {
        consider(-rise);
        consider(rise);
    }
    return *best;
}
double widest_line(const std::vector<std::string>& lines, double font_size) {
    double width = 0.0;
    for (const std::string& line : lines) width = std::max(width, text_width(line, font_size));
    return width;
}

std::vector<std::vector<Point>> clipped_runs(const std::vector<std::optional<Point>>& points, const Mapping& m) {
    std::vector<std::vector<Point>> runs;
    std::optional<Point> previous;
    for (const std::optional<Point>& here : points) {
        if (!here) {
            previous.reset();
            continue;
        }
        if (previous) {
            if (const auto part = clip(*previous, *here, m.data_box())) {
                const Point a = m.page(part->first);
                const Point b = m.page(part->second);
                const bool joins = !runs.empty() && runs.back().back().x == a.x && runs.back().back().y == a.y;
                if (!joins) runs.push_back({a});
                runs.back().push_back(b);
            }
        } else if (here->y <= m.y_high) {
            runs.push_back({m.page(*here)});
        }
        previous = here;
    }
    return runs;
}

double side_label_x(Point end, double width) {
    return end.x >= PLOT_RIGHT - 0.5 ? PLOT_RIGHT + 6.0 : std::min(end.x + 5.0, PLOT_RIGHT - 4.0 - width);
}

double extra_lines(const std::vector<std::string>& lines) { return static_cast<double>(lines.size() - 1); }

Layout lay_out(std::string_view title, std::string_view subtitle, std::string_view fixed, std::string_view note) {
    const double width = TEXT_RIGHT - PLOT_LEFT;
    Layout l;
    l.title_lines = wrapped(title, 17.0, width, Weight::Bold);
    l.subtitle_lines = wrapped(subtitle, 12.0, width);
    l.fixed_lines = wrapped(fixed, 12.0, width);
    l.note_lines = wrapped(note, 12.0, width);
    l.subtitle_baseline = TITLE_BASELINE + 21.0 * extra_lines(l.title_lines) + 22.0;
    l.plot_top = l.subtitle_baseline + 16.0 * extra_lines(l.subtitle_lines) + 18.0;
    l.plot_bottom = l.plot_top + PLOT_HEIGHT;
    l.fixed_baseline = l.plot_bottom + 72.0;
    l.note_baseline = l.fixed_baseline + 16.0 * extra_lines(l.fixed_lines) + 20.0;
    l.page_height = l.note_baseline + 16.0 * extra_lines(l.note_lines) + 28.0;
    return l;
}

void begin_page(Drawing& svg, const Layout& layout, std::string_view title) {
    svg.raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    svg.raw("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + coordinate(PAGE_WIDTH) +
            "\" height=\"" + coordinate(layout.page_height) + "\" viewBox=\"0 0 " + coordinate(PAGE_WIDTH) + " " +
            coordinate(layout.page_height) + "\">\n");
    svg.raw("<title>" + escaped(plain(title)) + "</title>\n");
    svg.rect(0, 0, PAGE_WIDTH, layout.page_height, "fill=\"#ffffff\"");
}

void draw_grid(Drawing& svg, const Mapping& m, const TickStep& y_step) {
    const std::string ink = std::string("fill=\"") + INK + "\"";
    for (const Tick& tick : ticks_between(m.x_low, m.x_high, choose_tick_step(m.x_high - m.x_low, 8))) {
        const double x = m.px(tick.value);
        svg.line(x, m.top, x, m.bottom, GRID, 1.0, "", "class=\"x-grid\"");
        svg.line(x, m.bottom, x, m.bottom + 5.0, INK, 1.0);
        svg.text(x, m.bottom + 19.0, tick.label, 12.0, "middle", "class=\"x-tick\" " + ink);
    }
    for (const Tick& tick : ticks_between(0.0, m.y_high, y_step)) {
        const double y = m.py(tick.value);
        svg.line(PLOT_LEFT, y, PLOT_RIGHT, y, GRID, 1.0, "", "class=\"y-grid\"");
        svg.line(PLOT_LEFT - 5.0, y, PLOT_LEFT, y, INK, 1.0);
        svg.text(PLOT_LEFT - 8.0, y + 4.0, tick.label, 12.0, "end", "class=\"y-tick\" " + ink);
    }
}

void draw_axis_titles(Drawing& svg, const Layout& layout, std::string_view x_title, std::string_view y_title) {
    const std::string ink = std::string("fill=\"") + INK + "\"";
    svg.text((PLOT_LEFT + PLOT_RIGHT) / 2.0, layout.plot_bottom + 42.0, x_title, 13.0, "middle", ink);
    svg.raw("<text transform=\"translate(24 " + coordinate((layout.plot_top + layout.plot_bottom) / 2.0) +
            ") rotate(-90)\" x=\"0\" y=\"0\" font-family=\"" + FONT +
            "\" font-size=\"13.00\" text-anchor=\"middle\" " + ink + ">" + escaped(y_title) + "</text>\n");
}

void draw_headings(Drawing& svg, const Layout& layout) {
    svg.text_lines(PLOT_LEFT, TITLE_BASELINE, layout.title_lines, 17.0, 21.0, "start",
                   std::string("font-weight=\"bold\" fill=\"") + INK + "\"");
    svg.text_lines(PLOT_LEFT, layout.subtitle_baseline, layout.subtitle_lines, 12.0, 16.0, "start",
                   std::string("fill=\"") + MUTED + "\"");
}

void draw_caption(Drawing& svg, const Layout& layout) {
    svg.text_lines(PLOT_LEFT, layout.fixed_baseline, layout.fixed_lines, 12.0, 16.0, "start",
                   std::string("fill=\"") + INK + "\"");
    svg.text_lines(PLOT_LEFT, layout.note_baseline, layout.note_lines, 12.0, 16.0, "start",
                   std::string("class=\"line-note\" fill=\"") + MUTED + "\"");
}

void draw_frame(Drawing& svg, const Layout& layout) {
    svg.rect(PLOT_LEFT, layout.plot_top, PLOT_RIGHT - PLOT_LEFT, layout.plot_bottom - layout.plot_top,
             std::string("fill=\"none\" stroke=\"") + INK + "\" stroke-width=\"1\"");
}

Box draw_label(Drawing& svg, Point anchor, std::string_view words, std::string_view css_class, Obstacles& obstacles) {
    const std::vector<std::string> lines = wrapped(words, 12.0, PLOT_RIGHT - PLOT_LEFT - 14.0);
    const Box box = place_label(anchor, widest_line(lines, 12.0) + 6.0, 17.0 + 15.0 * extra_lines(lines), obstacles);
    svg.rect(box.x_min, box.y_min, box.x_max - box.x_min, box.y_max - box.y_min,
             "fill=\"#ffffff\" fill-opacity=\"0.85\"");
    svg.text_lines(box.x_min + 3.0, box.y_min + 12.5, lines, 12.0, 15.0, "start",
                   "class=\"" + std::string(css_class) + "\" fill=\"" + INK + "\"");
    obstacles.boxes.push_back(box);
    return box;
}

void draw_design_line(Drawing& svg, const Mapping& m, double x) {
    svg.line(m.px(x), m.top, m.px(x), m.bottom, MUTED, 1.0, "3 3", "class=\"design-value\"");
}

void draw_design_point(Drawing& svg, Point anchor) {
    svg.circle(anchor, 5.0, std::string("class=\"design\" fill=\"#ffffff\" stroke=\"") + INK + "\" stroke-width=\"2\"");
}

void draw_design_legend(Drawing& svg, double y, bool with_point) {
    svg.line(LEGEND_LEFT + 14.0, y - 12.0, LEGEND_LEFT + 14.0, y + 4.0, MUTED, 1.0, "3 3");
    if (with_point) {
        svg.circle({LEGEND_LEFT + 14.0, y - 4.0}, 5.0, std::string("fill=\"#ffffff\" stroke=\"") + INK + "\" stroke-width=\"2\"");
    }
    svg.text(LEGEND_LEFT + 36.0, y, "Design", 12.0, "start", std::string("fill=\"") + INK + "\"");
}

// A mark's line: dotted, darker than the grid and lighter than the design's.
constexpr const char* MARK_DASHES = "1 3";

void draw_mark_lines(Drawing& svg, const Mapping& m, const std::vector<MarkDrawn>& marks) {
    for (const MarkDrawn& mark : marks) {
        const double x = m.px(mark.x);
        svg.line(x, m.top, x, m.bottom, INK, 1.2, MARK_DASHES, "class=\"mark\"");
    }
}

void draw_mark_labels(Drawing& svg, const Mapping& m, const std::vector<MarkDrawn>& marks, Obstacles& obstacles) {
    // The dots first, so that no label covers another mark's dot.
    for (const MarkDrawn& mark : marks) {
        if (mark.y) obstacles.boxes.push_back(Box{m.px(mark.x) - 4.0, m.py(*mark.y) - 4.0, m.px(mark.x) + 4.0,
                                                  m.py(*mark.y) + 4.0});
    }
    for (const MarkDrawn& mark : marks) {
        const Point anchor{m.px(mark.x), mark.y ? m.py(*mark.y) : m.top + 40.0};
        draw_label(svg, anchor, mark.label, "mark-label", obstacles);
        if (mark.y) svg.circle(anchor, 3.5, std::string("class=\"mark-point\" fill=\"") + INK + "\"");
    }
}

void draw_mark_legend(Drawing& svg, double y) {
    svg.line(LEGEND_LEFT + 14.0, y - 12.0, LEGEND_LEFT + 14.0, y + 4.0, INK, 1.2, MARK_DASHES);
    svg.circle({LEGEND_LEFT + 14.0, y - 4.0}, 3.5, std::string("fill=\"") + INK + "\"");
    svg.text(LEGEND_LEFT + 36.0, y, "Marked flows", 12.0, "start", std::string("fill=\"") + INK + "\"");
}

}  // namespace culvert::chart
