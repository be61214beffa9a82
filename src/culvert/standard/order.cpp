#include "culvert/standard/order.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "culvert/decimal/decimal_text.hpp"

namespace culvert {

namespace {

// A length in whole millimetres, for comparing a catalogue's given side with
// the design's: 1.2 and 1.2004 are the same side, 1.2 and 1.201 are not.
std::int64_t millimetres(double metres) { return std::llround(metres * 1000.0); }

// The dimension a run kind seeks of a catalogue size, and the one it fixes.
double sought_side(int MODE, const CatalogueSize& size) { return MODE == HEIGHT_SOUGHT ? size.rise : size.span; }
double given_side(int MODE, const CatalogueSize& size) { return MODE == WIDTH_SOUGHT ? size.rise : size.span; }

const char* sought_name(int MODE) {
    switch (MODE) {
        case WIDTH_SOUGHT: return "width";
        case HEIGHT_SOUGHT: return "height";
        default: return "diameter";
    }
}

// "the catalogue has no box of the given height 1.25 m; the nearest heights it
// has are 1.2 m and 1.5 m"
std::string no_given_side(int MODE, double given, const std::vector<double>& sides) {
    const char* side = MODE == WIDTH_SOUGHT ? "height" : "width";
    std::string sentence = std::string("the catalogue has no box of the given ") + side + " " + shortest_decimal(given) +
                           " m";
    if (sides.empty()) return sentence;
    const auto above = std::lower_bound(sides.begin(), sides.end(), given);
    std::vector<double> nearest;
    if (above != sides.begin()) nearest.push_back(*(above - 1));
    if (above != sides.end()) nearest.push_back(*above);
    sentence += std::string("; the nearest ") + side + (nearest.size() == 1 ? " it has is " : "s it has are ");
    for (std::size_t i = 0; i < nearest.size(); ++i) {
        if (i > 0) sentence += " and ";
        sentence += shortest_decimal(nearest[i]) + " m";
    }
    return sentence;
}

}  // namespace

const char* set_by_word(SetBy set_by) { return set_by == SetBy::Method ? "method" : "standard"; }

Order order_size(int MODE, std::optional<double> method_size, const Entrance& entrance, const DESIGN& design,
                 const Catalogue& catalogue) {
    const std::optional<double> least = method_size ? least_size(MODE, entrance, design) : std::nullopt;
    return order_size(MODE, method_size, least, entrance, design, catalogue);
}

Order order_size(int MODE, std::optional<double> method_size, std::optional<double> least, const Entrance& entrance,
                 const DESIGN& design, const Catalogue& catalogue) {
    Order order;
    order.source = catalogue.source;
    if (catalogue.shape != shape_of_run_kind(MODE)) {
        order.reason = catalogue.shape == Shape::Pipe ? "the catalogue lists pipes, and the culvert is a box"
                                                      : "the catalogue lists boxes, and the culvert is a pipe";
        order.set_by = method_size ? SetBy::Method : SetBy::Standard;
        return order;
    }
    // The catalogue's sizes with the design's given side (every size of a
    // pipe), as sought side and given side, smallest first.
    std::vector<CatalogueSize> fitting;
    std::vector<double> given_sides;
    for (const CatalogueSize& size : catalogue.sizes) {
        if (MODE != DIAMETER_SOUGHT) {
            given_sides.push_back(given_side(MODE, size));
            if (millimetres(given_side(MODE, size)) != millimetres(design.GIVEN)) continue;
        }
        fitting.push_back(size);
    }
    if (fitting.empty()) {
        std::sort(given_sides.begin(), given_sides.end());
        given_sides.erase(std::unique(given_sides.begin(), given_sides.end()), given_sides.end());
        order.reason = MODE == DIAMETER_SOUGHT ? "the catalogue has no pipe" : no_given_side(MODE, design.GIVEN, given_sides);
        order.set_by = method_size ? SetBy::Method : SetBy::Standard;
        return order;
    }
    std::stable_sort(fitting.begin(), fitting.end(), [MODE](const CatalogueSize& a, const CatalogueSize& b) {
        return sought_side(MODE, a) < sought_side(MODE, b);
    });
    // The culvert as the catalogue makes it: its own given side.
    const auto design_of = [&](const CatalogueSize& size) {
        DESIGN d = design;
        if (MODE != DIAMETER_SOUGHT) d.GIVEN = given_side(MODE, size);
        return d;
    };
    // The first size at least the method's whose controlling headwater is
    // within HW. The method's own size is the least it allows; the check
    // may ask for more, also past sizes that are not enough where the
    // headwater does not fall steadily with the size.
    // The method sets it where its size is the larger bound of the two, or
    // where the check finds the method's own size enough: the least size is
    // on a millimetre grid, so it may lie above a method's size that passes.
    const auto method_size_enough = [&] {
        const Headwaters hw = headwaters(culvert_of_run_kind(MODE, *method_size, design), entrance, design);
        return hw.controlling() <= design.HW;
    };
    bool first_at_least_method = method_size && ((least && !(*least > *method_size)) || method_size_enough());
    for (const CatalogueSize& size : fitting) {
        const double sought = sought_side(MODE, size);
        if (method_size && sought < *method_size) continue;
        const DESIGN d = design_of(size);
        const Headwaters hw = headwaters(culvert_of_run_kind(MODE, sought, d), entrance, d);
        if (hw.controlling() <= d.HW) {
            order.size = sought;
            // The least size is the design's; a box's side from the catalogue
            // may differ from the design's by less than a millimetre.
            order.check = d.GIVEN == design.GIVEN && method_size ? check_culvert(MODE, sought, entrance, d, least)
                                                                 : check_culvert(MODE, sought, entrance, d);
            order.set_by = first_at_least_method ? SetBy::Method : SetBy::Standard;
            return order;
        }
        first_at_least_method = false;
    }
    const double largest = sought_side(MODE, fitting.back());
    const std::string dimension = sought_name(MODE);
    // The method rules out every size where its own is above the largest.
    order.set_by = method_size && largest < *method_size ? SetBy::Method : SetBy::Standard;
    if (method_size && largest < *method_size) {
        order.reason = "no " + dimension + " in the catalogue is at least the method's " + sentence_figure(*method_size) +
                       " m; the largest is " + shortest_decimal(largest) + " m";
    } else {
        const DESIGN d = design_of(fitting.back());
        const Headwaters hw = headwaters(culvert_of_run_kind(MODE, largest, d), entrance, d);
        order.reason = "no " + dimension + " in the catalogue is enough for HW = " + shortest_decimal(design.HW) +
                       " m; the largest, " + shortest_decimal(largest) + " m, needs HW = " +
                       sentence_figure(hw.controlling()) + " m";
    }
    return order;
}

}  // namespace culvert
