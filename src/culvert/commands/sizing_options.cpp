#include "culvert/commands/sizing_options.hpp"

namespace culvert {

ChosenSizing choose_sizing(int MODE, const SizingOptions& options, CatalogueChoice& catalogues) {
    ChosenSizing chosen;
    chosen.choices.barrels = options.barrels;
    if (MODE < WIDTH_SOUGHT || MODE > DIAMETER_SOUGHT) return chosen;  // nothing is sized
    const Shape shape = shape_of_run_kind(MODE);
    const EntranceChoice entrance = choose_entrance(shape, options.entrance);
    if (entrance.entrance == nullptr) {
        chosen.problem = entrance.problem;
        chosen.entrance_problem = true;
        return chosen;
    }
    chosen.choices.entrance = entrance.entrance;
    CatalogueChoiceReading reading = read_catalogue_files(options.catalogues);
    if (!reading.problem.empty()) {
        chosen.problem = std::move(reading.problem);
        return chosen;
    }
    catalogues = std::move(reading.choice);
    if (std::string problem = catalogue_shape_problem(catalogues, shape); !problem.empty()) {
        chosen.problem = std::move(problem);
        return chosen;
    }
    chosen.choices.catalogue = &catalogues.for_shape(shape);
    return chosen;
}

}  // namespace culvert
