#pragma once
// The points of a curve as a table: one row per step, the varied quantity
// under its own name, then status, limiting, size, size_1, size_2, size_3
// (the columns of the batch table), numbers in the shortest form that reads
// back to the same double; with a catalogue, last the column order, the size
// to order (empty where the catalogue has none). Marks are not in it.

#include <string>

#include "culvert/curve/curve_points.hpp"

namespace culvert {

// The whole table, header first, every record ending with CR LF.
std::string curve_csv(const Curve& curve);

}  // namespace culvert
