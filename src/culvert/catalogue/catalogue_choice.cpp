#include "culvert/catalogue/catalogue_choice.hpp"

namespace culvert {

const Catalogue& CatalogueChoice::for_shape(Shape shape) const {
    const std::optional<Catalogue>& own = shape == Shape::Pipe ? pipes : boxes;
    return own ? *own : standard_catalogue(shape);
}

CatalogueChoiceReading read_catalogue_files(std::span<const std::string> paths) {
    CatalogueChoiceReading reading;
    for (const std::string& path : paths) {
        CatalogueReading file = read_catalogue_file(path);
        if (!file.catalogue) {
            reading.problem = std::move(file.problem);
            return reading;
        }
        std::optional<Catalogue>& slot = file.catalogue->shape == Shape::Pipe ? reading.choice.pipes : reading.choice.boxes;
        if (slot) {
            reading.problem = "the catalogues " + slot->source + " and " + path + " both list " +
                              (slot->shape == Shape::Pipe ? "pipes" : "boxes") +
                              "; give at most one of pipes and one of boxes";
            return reading;
        }
        slot = std::move(file.catalogue);
    }
    return reading;
}

std::string catalogue_shape_problem(const CatalogueChoice& choice, Shape shape) {
    if (choice.empty() || choice.has(shape)) return {};
    const Catalogue& other = shape == Shape::Pipe ? *choice.boxes : *choice.pipes;
    return "the catalogue " + other.source + " lists " + (other.shape == Shape::Pipe ? "pipes" : "boxes") +
           ", and the design is a " + (shape == Shape::Pipe ? "pipe" : "box");
}

}  // namespace culvert
