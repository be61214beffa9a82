#pragma once
// The text of the shipped catalogues (data/catalogues/pipes.csv and
// boxes.csv), compiled into the program by the build: defined in a source
// that CMake writes from shipped_catalogues.cpp.in.

#include <string_view>

#include "culvert/standard/entrances.hpp"

namespace culvert {

std::string_view shipped_catalogue_text(Shape shape);

}  // namespace culvert
