#pragma once
// The size to order: the least size of a catalogue of standard sizes that
// is at least the sizing method's size and whose standard check is within
// the allowed headwater, with the run kind's given dimension fixed. Pure
// functions of the catalogue, the method's size and the design values.

#include <optional>
#include <string>
#include <vector>

#include "culvert/hydraulics/design.hpp"
#include "culvert/standard/entrances.hpp"
#include "culvert/standard/standard_check.hpp"

namespace culvert {

// One size of a catalogue, in metres: a box's span and rise, or a pipe's
// diameter (in both).
struct CatalogueSize {
    double span = 0.0;
    double rise = 0.0;
};

// A series of standard sizes of one shape.
struct Catalogue {
    Shape shape = Shape::Pipe;
    // Where the sizes come from: "catalogue" for the series shipped with
    // the program, otherwise the name of the user's file.
    std::string source;
    // The standard or the manufacturer's range the series follows (the
    // shipped ones; empty for a user's file).
    std::string follows;
    std::vector<CatalogueSize> sizes;  // in any order
};

// The source of the shipped series, and how a sentence names a source:
// "the shipped series", or the user's file by its name.
inline constexpr std::string_view SHIPPED_SOURCE = "catalogue";
inline std::string source_words(const std::string& source) {
    return source == SHIPPED_SOURCE ? std::string("the shipped series") : source;
}

// Which rule set the size to order: the method (its size is at least the
// standard least size, and the least catalogue size at least the method's is
// enough), or the standard check (the method gave no size, or the standard
// least size is above the method's, or the catalogue sizes just above the
// method's need more than HW).
enum class SetBy : unsigned char { Method, Standard };
const char* set_by_word(SetBy set_by);  // "method" or "standard"

// The size to order of one barrel, or why there is none.
struct Order {
    std::optional<double> size;      // the sought dimension of the catalogue size
    std::optional<StandardCheck> check;  // of `size`, with the discharge of one barrel
    SetBy set_by = SetBy::Method;
    std::string source;              // the catalogue's
    // Why there is no size: no catalogue size big enough, or (a box) no
    // catalogue row with the design's given side, naming the nearest given
    // sides the catalogue has. Empty when there is a size.
    std::string reason;
};

// The size to order for a design of run kind MODE (the design's Q that of
// one barrel) from `catalogue`, whose shape must be the run kind's:
// `method_size` is the sizing method's size, none where the method gave no
// size (the size is then set by the standard check alone). The standard
// check sets it also where its least size is above the method's, or where
// catalogue sizes at least the method's are not enough.
Order order_size(int MODE, std::optional<double> method_size, const Entrance& entrance, const DESIGN& design,
                 const Catalogue& catalogue);
// The same with the design's standard least size known already (that of
// the check of the method's size), which it then need not search again.
Order order_size(int MODE, std::optional<double> method_size, std::optional<double> least_size, const Entrance& entrance,
                 const DESIGN& design, const Catalogue& catalogue);

}  // namespace culvert
