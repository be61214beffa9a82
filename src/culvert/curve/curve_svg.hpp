#pragma once
// The picture of a curve: one self-contained SVG file (no scripts, no
// external fonts or images; generic font families only), drawn with plain
// presentation attributes so that web browsers and office programs show it
// alike.
//
// The varied quantity runs along the horizontal axis, the computed dimension
// in metres up the vertical one. The three candidates are thin lines
// labelled with their flow types, the result a bold line coloured by its
// limiting condition; points without a result are shaded gaps that no line
// crosses. The design point is marked and labelled, the design values held
// fixed are in a caption. Long words wrap onto lines that a sans-serif font
// keeps inside the picture, which grows taller to hold them; the legend names
// only what the picture shows.

#include <string>

#include "culvert/curve/curve_points.hpp"

namespace culvert {

std::string curve_svg(const Curve& curve);

}  // namespace culvert
