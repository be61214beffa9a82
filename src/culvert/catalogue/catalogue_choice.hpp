#pragma once
// The catalogues a run takes its sizes to order from: a user's own, at most
// one of pipes and one of boxes, and for a shape without one the series
// shipped with the program.

#include <optional>
#include <span>
#include <string>

#include "culvert/catalogue/catalogue_file.hpp"

namespace culvert {

struct CatalogueChoice {
    std::optional<Catalogue> pipes;
    std::optional<Catalogue> boxes;

    // The user's catalogue of the shape, or the shipped series.
    const Catalogue& for_shape(Shape shape) const;
    // Whether the user gave a catalogue of the shape.
    bool has(Shape shape) const { return shape == Shape::Pipe ? pipes.has_value() : boxes.has_value(); }
    bool empty() const { return !pipes && !boxes; }
};

// The catalogues of the files `paths` (--catalogue, once or twice), or why
// not: a file that is no catalogue, or two of the same shape.
struct CatalogueChoiceReading {
    CatalogueChoice choice;
    std::string problem;  // empty when every file was read
};
CatalogueChoiceReading read_catalogue_files(std::span<const std::string> paths);

// Where a user chose catalogues but none of a single design's shape: "the
// catalogue boxes.csv lists boxes, and the design is a pipe"; empty when the
// shape has one or the user chose none.
std::string catalogue_shape_problem(const CatalogueChoice& choice, Shape shape);

}  // namespace culvert
